#pragma once

// Window frames remembered under autosave names in user defaults, restored so that the whole window
// is on a screen the user can see: a frame saved on a larger screen, left on a screen that is gone
// or partly off every screen moves onto the screen it overlaps most (else the first), shrunk to fit
// it. Frames are in screen coordinates, origin top left, y down, as the toolkit places windows.

#include "platform/foundation/UserDefaults.h"
#include "platform/graphics/Rect.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class WindowFrameAutosave {
public:
    // The defaults key a frame is kept under.
    static std::string key(std::string_view autosaveName);

    static void save(UserDefaults& defaults, std::string_view autosaveName, const Rect& frame);
    // The remembered frame, kept on the visible screens (their usable areas); nothing when none
    // is remembered or the stored value is not a frame.
    static std::optional<Rect> restore(
        const UserDefaults& defaults, std::string_view autosaveName, const std::vector<Rect>& visibleScreens);
    // The remembered frame as it was saved, before it is kept on any screen.
    static std::optional<Rect> saved(const UserDefaults& defaults, std::string_view autosaveName);

    // Whether the frame lies wholly within one of the screens as it is.
    static bool liesOn(const Rect& frame, const std::vector<Rect>& visibleScreens);

    // The frame moved and shrunk as little as needed to lie wholly within one of the screens.
    static Rect constrained(const Rect& frame, const std::vector<Rect>& visibleScreens);
};

} // namespace platform
