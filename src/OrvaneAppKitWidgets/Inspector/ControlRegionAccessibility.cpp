#include "OrvaneAppKitWidgets/Inspector/ControlRegionAccessibility.h"

#include "OrvaneAppKitWidgets/Controls/ControlRegionGroupAccessible.h"
#include "OrvaneAppKitWidgets/Inspector/AnchorPointControl.h"
#include "OrvaneAppKitWidgets/Inspector/ColourChooserControl.h"
#include "OrvaneAppKitWidgets/Inspector/DashRatioControl.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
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
        return new ControlRegionGroupAccessible(widget, regionsOf);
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
