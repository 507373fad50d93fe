// What the inspector keys need from the program around them and cannot reach headless: the alert
// presenter for questions, the window a document shows in (an opaque identity for sheets) and the
// system beep. The program installs them once at launch; tests install stand-ins. Unset services
// do nothing (no alert answers as "Cancel"). Main thread only.
#pragma once

#include <functional>

namespace platform {
class AlertPresenter;
}

namespace OrvaneAppKit {

class OrvaneViewModel;

struct InspectorServices {
    platform::AlertPresenter* alerts = nullptr;
    std::function<const void*(const OrvaneViewModel&)> windowShowing;
    std::function<void()> beep;

    static InspectorServices& shared();
    // Plays the shared services' beep, if one is installed: how a key answers a value it refuses.
    static void alertSound();
};

} // namespace OrvaneAppKit
