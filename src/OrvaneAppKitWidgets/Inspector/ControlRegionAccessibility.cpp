/*
 * Gives widgets that are adjustable controls an accessible interface with a slider role. A factory
 * registered with Qt recognises such a widget by a cast and wraps it; the wrapper then passes
 * value reading and stepping on to the control.
 */
#include "OrvaneAppKitWidgets/Inspector/ControlRegionAccessibility.h"

#include "OrvaneAppKitWidgets/Controls/ControlRegionGroupAccessible.h"
#include "OrvaneAppKitWidgets/Inspector/AdjustableControl.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWidget>

namespace OrvaneAppKitWidgets {

namespace {

// An adjustable value: it reads as its control words it, increment and decrement step it.
class AdjustableControlAccessible final : public QAccessibleWidget {
public:
    AdjustableControlAccessible(QWidget* widget, AdjustableControl& control)
        : QAccessibleWidget(widget, QAccessible::Slider)
        , m_widget(widget)
        , m_control(control)
    {
    }

    // Only the value text comes from the control. Other kinds, and a widget that is already gone,
    // are left to the base class.
    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value && m_widget)
            return m_control.accessibilityValue();
        return QAccessibleWidget::text(kind);
    }
    QStringList actionNames() const override
    {
        return QAccessibleWidget::actionNames() << increaseAction() << decreaseAction();
    }
    void doAction(const QString& name) override
    {
        // m_control is a plain reference into the widget, so it must not be used once m_widget has
        // become null.
        if (!m_widget)
            return;
        if (name == increaseAction())
            m_control.accessibilityIncrement();
        else if (name == decreaseAction())
            m_control.accessibilityDecrement();
        else
            QAccessibleWidget::doAction(name);
    }

private:
    // The control is the widget: it is gone when the widget is.
    QPointer<QWidget> m_widget;
    AdjustableControl& m_control;
};

// Qt asks this for all sorts of objects. A non-widget turns into null in the first cast and stays
// null in the second, and returning null lets Qt try elsewhere.
QAccessibleInterface* adjustableControlFactory(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (auto* adjustable = dynamic_cast<AdjustableControl*>(widget))
        return new AdjustableControlAccessible(widget, *adjustable);
    return nullptr;
}

} // namespace

void installControlRegionAccessibility()
{
    installControlRegionGroupAccessibility();
    // The static's initialiser runs once however many controls call this, so the factory is not
    // registered again.
    static const bool installed = [] {
        QAccessible::installFactory(adjustableControlFactory);
        return true;
    }();
    (void)installed;
}

} // namespace OrvaneAppKitWidgets
