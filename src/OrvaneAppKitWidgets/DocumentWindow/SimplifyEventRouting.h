// What a running simplify-path session does with the application's mouse presses and key presses
// while its popover shows: presses in the popover (or a window it owns) and in the document
// window's title and toolbar area pass untouched; a press anywhere else ends the session and still
// passes; Escape in the popover ends it and is swallowed, so it reaches nothing else.
#pragma once

#include "OrvaneAppKitWidgets/Namespace.h"

#include <string>

namespace OrvaneAppKitWidgets {

struct SimplifyEventRouting {
    enum class EventKind { mouseDown, keyDown };
    enum class Place { popover, ownedByPopover, documentChrome, documentContent, otherWindow, noWindow };

    struct Outcome {
        bool endsSession = false;
        bool swallowed = false;
        friend bool operator==(const Outcome&, const Outcome&) = default;
    };

    static constexpr int escapeKeyCode = 53;

    static Outcome route(bool sessionRunning, EventKind kind, Place place, int keyCode = 0);
    // "1 node", else the count followed by " nodes".
    static std::string readout(long long remainingNodes);
};

} // namespace OrvaneAppKitWidgets
