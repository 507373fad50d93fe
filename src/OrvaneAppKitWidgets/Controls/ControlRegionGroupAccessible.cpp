/*
 * Gives assistive technology a tree for a control that paints its own regions: a grouping node for
 * the widget and one child node per region. Installing registers a factory that makes the group
 * for any widget that is also a ControlRegionProvider. The group and its children call the region
 * source again on each request and cache no region data; a child keeps only its control, the
 * source and an index. Child nodes are made on first request and remembered by id until the group
 * is destroyed.
 */
#include "OrvaneAppKitWidgets/Controls/ControlRegionGroupAccessible.h"

#include "OrvaneAppKitWidgets/Controls/ControlRegionProvider.h"

#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <optional>

namespace OrvaneAppKitWidgets {

namespace {

// One region of a control, found again by its index on every request.
class ControlRegionAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    ControlRegionAccessible(QWidget* control, ControlRegionSource regions, int index)
        : m_control(control)
        , m_regions(std::move(regions))
        , m_index(index)
    {
    }

    bool isValid() const override { return m_control; }
    // A region has no QObject of its own, so Qt can't tie the node's lifetime to one; the group
    // deletes it by id instead.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_control ? m_control->window()->windowHandle() : nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override
    {
        return m_control ? QAccessible::queryAccessibleInterface(m_control.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QString text(QAccessible::Text kind) const override
    {
        const auto region = element();
        if (!region)
            return {};
        if (kind == QAccessible::Name)
            return region->label;
        // The number wins when there is one, so a chosen radio button reads "1"; valueText is used
        // only when `value` is empty.
        if (kind == QAccessible::Value)
            return region->value ? QString::number(*region->value) : region->valueText;
        return {};
    }
    void setText(QAccessible::Text, const QString&) override { }
    QRect rect() const override
    {
        const auto region = element();
        if (!region || !m_control)
            return {};
        // Rounds outwards so that the whole region is covered: a frame from x 1.5 to 5.5 becomes 1
        // to 6, which is 5 wide.
        const QRect local = region->frame.toAlignedRect();
        return QRect(m_control->mapToGlobal(local.topLeft()), local.size());
    }
    QAccessible::Role role() const override
    {
        const auto region = element();
        return region && region->role == ControlRegionAccessibilityElement::Role::radioButton
            ? QAccessible::RadioButton
            : QAccessible::Button;
    }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        const auto region = element();
        if (!m_control || !region) {
            state.invalid = true;
            return state;
        }
        // Either the region or the whole control being disabled is enough.
        state.disabled = !region->enabled || !m_control->isEnabled();
        state.invisible = !m_control->isVisible();
        if (region->role == ControlRegionAccessibilityElement::Role::radioButton) {
            state.checkable = true;
            // Only the value 1 counts as checked; a radio button without a value is treated as 0.
            state.checked = region->value.value_or(0) == 1;
        }
        return state;
    }
    // Qt asks here for the optional interfaces, so without this answer the press action would not
    // be found.
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override
    {
        if (name != pressAction())
            return;
        // element() returns a copy, so the region and its handler stay alive during the press even
        // if it changes the control's list.
        if (const auto region = element())
            region->press();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    // Fetches the whole list and picks the entry at m_index, so the node stands for a position and
    // not for a particular region: if the list is reordered, it describes whatever is there now.
    // The result is empty once the control is gone or the list has become too short.
    std::optional<ControlRegionAccessibilityElement> element() const
    {
        if (!m_control)
            return std::nullopt;
        auto regions = m_regions(m_control.data());
        if (m_index < 0 || m_index >= static_cast<int>(regions.size()))
            return std::nullopt;
        return regions[static_cast<std::size_t>(m_index)];
    }

    QPointer<QWidget> m_control;
    ControlRegionSource m_regions;
    int m_index;
};

// The regions of a control, read afresh on every request: its owner may have changed them.
std::vector<ControlRegionAccessibilityElement> providedRegions(QWidget* control)
{
    auto* provider = dynamic_cast<ControlRegionProvider*>(control);
    return provider ? provider->accessibilityChildren() : std::vector<ControlRegionAccessibilityElement> {};
}

// Null tells Qt that this factory doesn't handle the object. An object that is no widget also ends
// there, because the dynamic_cast of a null pointer gives null.
QAccessibleInterface* controlRegionGroupFactory(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (auto* provider = dynamic_cast<ControlRegionProvider*>(widget))
        return new ControlRegionGroupAccessible(widget, providedRegions, provider->accessibilityGroupName());
    return nullptr;
}

} // namespace

// The base class is initialised before the members, so it reads `name` before m_name moves it
// away.
ControlRegionGroupAccessible::ControlRegionGroupAccessible(
    QWidget* control, ControlRegionSource regions, QString name)
    : QAccessibleWidget(control, QAccessible::Grouping, name)
    , m_regions(std::move(regions))
    , m_name(std::move(name))
{
}

ControlRegionGroupAccessible::~ControlRegionGroupAccessible()
{
    // An id of 0 marks a child that was never asked for, so there is nothing to delete.
    for (const auto id : m_childIDs)
        if (id)
            QAccessible::deleteAccessibleInterface(id);
}

QString ControlRegionGroupAccessible::text(QAccessible::Text kind) const
{
    if (kind == QAccessible::Name && !m_name.isEmpty())
        return m_name;
    return QAccessibleWidget::text(kind);
}

int ControlRegionGroupAccessible::childCount() const
{
    return static_cast<int>(m_regions(widget()).size());
}

QAccessibleInterface* ControlRegionGroupAccessible::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    // Grows the table just far enough: asking for child 2 first leaves slots 0 and 1 at 0 until
    // they are requested. It never shrinks, so a region that disappears and returns gets the same
    // node back.
    if (m_childIDs.size() <= static_cast<std::size_t>(index))
        m_childIDs.resize(static_cast<std::size_t>(index) + 1);
    auto& id = m_childIDs[static_cast<std::size_t>(index)];
    if (!id)
        id = QAccessible::registerAccessibleInterface(
            new ControlRegionAccessible(widget(), m_regions, index));
    return QAccessible::accessibleInterface(id);
}

// Finds only children that child() has already handed out; for any other the answer is -1.
int ControlRegionGroupAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    for (std::size_t index = 0; index < m_childIDs.size(); ++index)
        if (m_childIDs[index] && QAccessible::accessibleInterface(m_childIDs[index]) == child)
            return static_cast<int>(index);
    return -1;
}

QAccessibleInterface* ControlRegionGroupAccessible::childAt(int x, int y) const
{
    const QPoint local = widget()->mapFromGlobal(QPoint(x, y));
    const auto regions = m_regions(widget());
    // Regions lying on top are searched first. If a well at index 0 and an on-top corner control
    // at index 1 both contain the point, the first pass returns child 1. Within a pass the lowest
    // index wins.
    for (const bool onTop : {true, false})
        for (std::size_t index = 0; index < regions.size(); ++index)
            if (regions[index].liesOnTop == onTop && regions[index].frame.contains(local))
                return child(static_cast<int>(index));
    return nullptr;
}

void installControlRegionGroupAccessibility()
{
    // A function-local static is initialised once, so repeated calls don't register the factory
    // again.
    static const bool installed = [] {
        QAccessible::installFactory(controlRegionGroupFactory);
        return true;
    }();
    (void)installed;
}

} // namespace OrvaneAppKitWidgets
