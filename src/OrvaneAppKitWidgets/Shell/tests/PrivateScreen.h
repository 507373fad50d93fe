// An X server of its own for a test, with a screen of the size the test asks for and a window
// manager (openbox) framing its windows, as a desktop does: the editor run on it puts title bars
// and borders around its windows, which the test's own server has none of (or, asked for, a bare
// server without one, as a kiosk or a bare X session has). While it lives, the programs the test
// starts (xdotool among them) reach this server.
#pragma once

#include <QImage>
#include <QMargins>
#include <QProcess>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <vector>

namespace OrvaneShellTests {

class PrivateScreen {
public:
    // Whether the X server and the window manager are installed.
    static bool available();

    // Frames by the window manager, its title bars as tall as a large title font makes them (as on
    // a desktop set up for reading at a distance), or no frames at all.
    enum class Frames { windowManager, tallTitleBars, none };
    explicit PrivateScreen(QSize size, Frames frames = Frames::windowManager);
    ~PrivateScreen();
    PrivateScreen(const PrivateScreen&) = delete;
    PrivateScreen& operator=(const PrivateScreen&) = delete;

    // Whether the server and its window manager came up.
    bool running() const { return m_running; }
    QRect area() const { return QRect(QPoint(), m_size); }
    // The "DISPLAY=…" entry for a program to be started on this server.
    QString displayEntry() const { return QStringLiteral("DISPLAY=") + m_display; }

    // A window shown on the server: its title, the window's own area and the frame the window
    // manager put around it (the window's own area without one), in screen coordinates.
    struct Window {
        QString title;
        QRect inside;
        QRect frame;
    };
    std::vector<Window> shownWindows() const;
    // The same for the server the test's own programs reach now, for a test run inside one.
    static std::vector<Window> windowsOnThisDisplay();
    // The shown window whose title holds the text.
    std::optional<Window> window(const QString& title) const;
    // The areas of the shown pop-ups (menus, popovers, lists: windows the window manager leaves
    // unframed), in stacking order, the topmost last; specks a program keeps out of sight are left out.
    std::vector<QRect> shownPopups() const;

    // The area of the screen once two grabs in a row agree.
    QImage grab(const QRect& area) const;
    QImage grab() const { return grab(area()); }

private:
    static std::vector<Window> windowsOn(const QString& display);

    QSize m_size;
    QString m_display;
    QByteArray m_previousDisplay;
    QProcess m_server;
    QProcess m_windowManager;
    std::string m_windowManagerSettings;
    bool m_running = false;
};

// A frame as failure messages give it: "x,y wxh".
std::string describedFrame(const QRect& frame);
// A shown window as failure messages give it: its title, " framed at " and its frame.
std::string describedWindow(const PrivateScreen::Window& window);

} // namespace OrvaneShellTests
