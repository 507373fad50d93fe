// The menu bar's keys as this desktop's programs have them: a tap of Alt alone gives the menu bar
// the keyboard, the title it is on highlighted and the titles' letters underlined, and F10 opens
// the first menu. The style answers the toolkit's question whether Alt works the menu bar (the
// plain style says no) and draws the bar with the keyboard; F10 is the shell's to route to the bar
// of the document window in front.
#pragma once

#include <QProxyStyle>

class QKeyEvent;
class QMenuBar;

namespace OrvaneAppKitWidgets {

class MenuBarKeyStyle final : public QProxyStyle {
public:
    // Puts the style over the application's own, once for the process.
    static void install();

    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
        QStyleHintReturn* returnData = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
        const QWidget* widget = nullptr) const override;

    // Whether the key is the one that opens the first menu (F10 alone).
    static bool opensFirstMenu(const QKeyEvent& key);
    // Opens the bar's first menu, its title highlighted as the keyboard's place.
    static void openFirstMenu(QMenuBar& bar);
};

} // namespace OrvaneAppKitWidgets
