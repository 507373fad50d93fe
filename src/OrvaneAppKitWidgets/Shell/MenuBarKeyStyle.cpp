#include "OrvaneAppKitWidgets/Shell/MenuBarKeyStyle.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QStyleOptionMenuItem>

namespace OrvaneAppKitWidgets {

void MenuBarKeyStyle::install()
{
    if (dynamic_cast<MenuBarKeyStyle*>(QApplication::style()))
        return;
    // The application owns the style it is given, and this one the style it wraps.
    QApplication::setStyle(new MenuBarKeyStyle);
}

namespace {

// A menu bar that has the keyboard after a tap of Alt, no menu open.
bool menuBarTakesTheKeyboard(const QWidget* widget)
{
    return qobject_cast<const QMenuBar*>(widget) && widget->hasFocus();
}

} // namespace

int MenuBarKeyStyle::styleHint(
    StyleHint hint, const QStyleOption* option, const QWidget* widget, QStyleHintReturn* returnData) const
{
    if (hint == SH_MenuBar_AltKeyNavigation)
        return 1;
    // With the keyboard, the bar shows its letters even where the desktop hides them otherwise.
    if (hint == SH_UnderlineShortcut && menuBarTakesTheKeyboard(widget))
        return 1;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void MenuBarKeyStyle::drawControl(
    ControlElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    // The title the keyboard is on is drawn as it is while its menu is open, so that the tap of Alt
    // shows where the keyboard went.
    if (element == CE_MenuBarItem && option && (option->state & State_Selected)
        && menuBarTakesTheKeyboard(widget)) {
        if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
            QStyleOptionMenuItem shown = *item;
            shown.state |= State_Sunken;
            QProxyStyle::drawControl(element, &shown, painter, widget);
            return;
        }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

bool MenuBarKeyStyle::opensFirstMenu(const QKeyEvent& key)
{
    const auto modifiers = key.modifiers() & ~Qt::KeypadModifier;
    return key.key() == Qt::Key_F10 && modifiers == Qt::NoModifier && !key.isAutoRepeat();
}

void MenuBarKeyStyle::openFirstMenu(QMenuBar& bar)
{
    for (QAction* action : bar.actions())
        if (action->isVisible() && action->isEnabled() && action->menu()) {
            bar.setActiveAction(action);
            return;
        }
}

} // namespace OrvaneAppKitWidgets
