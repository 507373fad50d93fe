#include "platform/ui-qt/QtDisplay.h"

#include <cstdlib>

namespace platform::QtDisplay {

bool available(std::string_view platformOption)
{
    std::string_view platform = platformOption;
    if (platform.empty()) {
        const char* variable = std::getenv("QT_QPA_PLATFORM");
        platform = variable ? variable : "";
    }
    // Another plugin (offscreen, minimal, vnc…) needs no display of these.
    if (!platform.empty() && !platform.starts_with("xcb") && !platform.starts_with("wayland"))
        return true;
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (display && *display) || (wayland && *wayland);
}

} // namespace platform::QtDisplay
