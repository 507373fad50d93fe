#pragma once

// When the application has really gone behind another program, as opposed to losing the keyboard
// for a moment. The toolkit calls the application inactive as soon as none of its windows has the
// keyboard, which also happens while the focus passes between two of its own windows and for as
// long as the window manager holds the pointer to move or resize one of them (the move takes the
// keyboard until the button is let go): what hides while the application is away would hide
// under the pointer that drags it, and end the drag. Away is an inactive spell that has lasted a
// short moment with no pointer button held; it ends as the application is active again.

#include <functional>

class QObject;

namespace platform {

class QtApplicationAway {
public:
    // How long the application stays inactive, with no pointer button held, before it is away.
    static constexpr int settleMilliseconds = 250;

    // Calls `away` each time the application goes away and `back` when it is active again after
    // one; for as long as `owner` lives.
    static void watch(QObject& owner, std::function<void()> away, std::function<void()> back);

    // Whether a pointer button is held now, also while the window manager holds the pointer and
    // the toolkit sees none of its presses.
    static bool pointerButtonHeld();
};

} // namespace platform
