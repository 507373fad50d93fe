// Whether a window can be opened at all. Qt aborts the process when its platform plugin cannot
// reach a display; a program asks first and says so plainly instead.
#pragma once

#include <string_view>

namespace platform::QtDisplay {

// False when the platform plugin would be X11's or Wayland's (the default) and neither DISPLAY
// nor WAYLAND_DISPLAY is set. `platformOption` is the value of a "-platform" option, when one was
// given: it overrides QT_QPA_PLATFORM, as it does for Qt.
bool available(std::string_view platformOption = {});

// The line a program prints, after its name and ": ", when there is none.
inline constexpr const char* unavailableMessage
    = "no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
      "Start it from a graphical session, or under xvfb-run for a virtual one.\n";

} // namespace platform::QtDisplay
