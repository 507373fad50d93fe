/*
 * Holds the shown properties of one toolbar item and calls a single change handler when one of
 * them gets a different value. The new value is stored before the call, so the handler can read it
 * from the item.
 */
#include "platform/ui/ToolbarItem.h"

namespace platform {

ToolbarItem::ToolbarItem(std::string identifier, std::string label, std::string action)
    : m_identifier(std::move(identifier))
    , m_label(std::move(label))
{
    UserInterfaceItem::setAction(std::move(action));
}

void ToolbarItem::setLabel(std::string label)
{
    if (m_label != label)
        m_label = std::move(label), changed();
}

void ToolbarItem::setToolTip(std::string toolTip)
{
    if (m_toolTip != toolTip)
        m_toolTip = std::move(toolTip), changed();
}

void ToolbarItem::setImageName(std::string name)
{
    if (m_imageName != name)
        m_imageName = std::move(name), changed();
}

void ToolbarItem::setState(ControlState state)
{
    if (m_state != state)
        m_state = state, changed();
}

void ToolbarItem::changed()
{
    // Calling an empty std::function would throw, and an item without a handler is normal, as
    // during construction.
    if (m_changeHandler)
        m_changeHandler(*this);
}

} // namespace platform
