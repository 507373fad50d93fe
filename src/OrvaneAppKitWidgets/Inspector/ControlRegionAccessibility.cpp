#include "OrvaneAppKitWidgets/Inspector/ControlRegionAccessibility.h"

#include "OrvaneAppKitWidgets/Inspector/AnchorPointControl.h"
#include "OrvaneAppKitWidgets/Inspector/ColourChooserControl.h"
#include "OrvaneAppKitWidgets/Inspector/DashRatioControl.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWindow>
#include <vector>

namespace OrvaneAppKitWidgets {

namespace {

// The regions of a control, read afresh on every request: its owner may have changed them.
std::vector<ControlRegionAccessibilityElement> regionsOf(QWidget* control)
{
    if (auto* chooser = dynamic_cast<ColourChooserControl*>(control))
        return chooser->accessibilityChildren();
    if (auto* anchor = dynamic_cast<AnchorPointControl*>(control))
        return anchor->accessibilityChildren();
    return {};
}

// One region; inert once its control has gone or when the control has fewer regions now.
class RegionAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    RegionAccessible(QWidget* control, int index)
        : m_control(control)
        , m_index(index)
    {
    }

    bool isValid() const override { return m_control; }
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
        if (kind == QAccessible::Value && region->value)
            return QString::number(*region->value);
        return {};
    }
    void setText(QAccessible::Text, const QString&) override { }
    QRect rect() const override
    {
        const auto region = element();
        if (!region || !m_control)
            return {};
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
        state.disabled = !m_control->isEnabled();
        state.invisible = !m_control->isVisible();
        if (region->role == ControlRegionAccessibilityElement::Role::radioButton) {
            state.checkable = true;
            state.checked = region->value.value_or(0) == 1;
        }
        return state;
    }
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
        if (const auto region = element())
            region->press();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    std::optional<ControlRegionAccessibilityElement> element() const
    {
        if (!m_control)
            return std::nullopt;
        auto regions = regionsOf(m_control.data());
        if (m_index < 0 || m_index >= static_cast<int>(regions.size()))
            return std::nullopt;
        return regions[static_cast<std::size_t>(m_index)];
    }

    QPointer<QWidget> m_control;
    int m_index;
};

// A control made of regions: a group whose children are the regions it has now.
class RegionGroupAccessible final : public QAccessibleWidget {
public:
    explicit RegionGroupAccessible(QWidget* control)
        : QAccessibleWidget(control, QAccessible::Grouping)
    {
    }
    ~RegionGroupAccessible() override
    {
        for (const auto id : m_childIDs)
            if (id)
                QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return static_cast<int>(regionsOf(widget()).size()); }
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        if (m_childIDs.size() <= static_cast<std::size_t>(index))
            m_childIDs.resize(static_cast<std::size_t>(index) + 1);
        auto& id = m_childIDs[static_cast<std::size_t>(index)];
        if (!id)
            id = QAccessible::registerAccessibleInterface(new RegionAccessible(widget(), index));
        return QAccessible::accessibleInterface(id);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        for (std::size_t index = 0; index < m_childIDs.size(); ++index)
            if (m_childIDs[index] && QAccessible::accessibleInterface(m_childIDs[index]) == child)
                return static_cast<int>(index);
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QPoint local = widget()->mapFromGlobal(QPoint(x, y));
        const auto regions = regionsOf(widget());
        // The first region in order wins, as a click does.
        for (std::size_t index = 0; index < regions.size(); ++index)
            if (regions[index].frame.contains(local))
                return child(static_cast<int>(index));
        return nullptr;
    }

private:
    mutable std::vector<QAccessible::Id> m_childIDs;
};

// The dash ratio: its value reads as the two shares, increment and decrement step it.
class DashRatioAccessible final : public QAccessibleWidget {
public:
    explicit DashRatioAccessible(DashRatioControl* control)
        : QAccessibleWidget(control, QAccessible::Slider)
        , m_control(control)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value && m_control)
            return m_control->accessibilityValue();
        return QAccessibleWidget::text(kind);
    }
    QStringList actionNames() const override
    {
        return QAccessibleWidget::actionNames() << increaseAction() << decreaseAction();
    }
    void doAction(const QString& name) override
    {
        if (!m_control)
            return;
        if (name == increaseAction())
            m_control->accessibilityIncrement();
        else if (name == decreaseAction())
            m_control->accessibilityDecrement();
        else
            QAccessibleWidget::doAction(name);
    }

private:
    QPointer<DashRatioControl> m_control;
};

QAccessibleInterface* controlRegionAccessibleFactory(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    if (auto* dash = dynamic_cast<DashRatioControl*>(widget))
        return new DashRatioAccessible(dash);
    if (dynamic_cast<ColourChooserControl*>(widget) || dynamic_cast<AnchorPointControl*>(widget))
        return new RegionGroupAccessible(widget);
    return nullptr;
}

} // namespace

void installControlRegionAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(controlRegionAccessibleFactory);
        return true;
    }();
    (void)installed;
}

} // namespace OrvaneAppKitWidgets
