/*
 * Maps each action to its texts and to one call on the engine's z-order. The whole list goes over
 * in a single call, leaving the order among the items to the engine.
 */
#include "KQCanvasCore/Operations/ZOrderOperation.h"

#include "KQCanvasCore/Layout/BaseLayoutEngine.h"

#include <algorithm>

namespace KQCanvasCore {

std::string_view rawValue(ZOrderAction action)
{
    return platform::rawValue(action);
}

std::optional<ZOrderAction> zOrderActionFromRawValue(std::string_view text)
{
    return platform::fromRawValue<ZOrderAction>(text);
}

std::string_view displayName(ZOrderAction action)
{
    // Must follow the order of the enumerators, whose values are the indexes: bringForward is 2
    // and gives "Bring Forward".
    constexpr std::array<std::string_view, 4> names {
        "Bring to Front", "Send to Back", "Bring Forward", "Send Backward"};
    return names[static_cast<std::size_t>(action)];
}

LayoutItems ZOrderOperation::performLayoutItemMutations(
    const LayoutItems& items, BaseLayoutEngine& engine) const
{
    if (items.empty())
        return {};
    switch (m_action) {
    case ZOrderAction::bringToFront:
        engine.zOrder().bringToFront(items);
        break;
    case ZOrderAction::sendToBack:
        engine.zOrder().sendToBack(items);
        break;
    case ZOrderAction::bringForward:
        engine.zOrder().bringForward(items);
        break;
    case ZOrderAction::sendBackward:
        engine.zOrder().sendBackward(items);
        break;
    }
    // Being empty, this keeps execute from announcing the modification a second time.
    return {};
}

} // namespace KQCanvasCore
