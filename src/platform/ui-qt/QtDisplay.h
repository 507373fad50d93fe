// Whether a window can be opened at all. Qt aborts the process when its platform plugin cannot
// reach a display; a program asks first and says so plainly instead, and holds a StartupGuard while
// it makes its application object, for a display that is named but cannot be reached.
#pragma once

#include <QtGlobal>
#include <string>
#include <vector>

namespace platform::QtDisplay {

// False when the platform plugin would be X11's or Wayland's (the default) and no display is named:
// neither DISPLAY nor WAYLAND_DISPLAY is set and no "-display" option was given. `qtArguments` are
// the ones the application object is made with: a "-platform" option among them overrides
// QT_QPA_PLATFORM, as it does for Qt.
bool available(const std::vector<char*>& qtArguments);

// The line a program prints, after its name and ": ", when there is none.
inline constexpr const char* unavailableMessage
    = "no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
      "Start it from a graphical session, or under xvfb-run for a virtual one.\n";

// While it is held, Qt's fatal message (its platform plugin connected to no display: DISPLAY names
// no server, the server refuses the connection, the Wayland socket is gone) ends the program with
// "<program>: no display to open a window on (<what Qt said>)." and the advice of
// `unavailableMessage`, status 1, instead of an abort. Qt's other messages wait, and are passed
// on once it is released.
class StartupGuard {
public:
    explicit StartupGuard(std::string programName);
    ~StartupGuard();
    StartupGuard(const StartupGuard&) = delete;
    StartupGuard& operator=(const StartupGuard&) = delete;

    // Passes on what Qt said meanwhile and restores its message handling.
    void release();

private:
    QtMessageHandler m_previous = nullptr;
    bool m_released = false;
};

} // namespace platform::QtDisplay
