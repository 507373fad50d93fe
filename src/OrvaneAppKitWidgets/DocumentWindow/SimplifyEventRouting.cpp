#include "OrvaneAppKitWidgets/DocumentWindow/SimplifyEventRouting.h"

namespace OrvaneAppKitWidgets {

SimplifyEventRouting::Outcome SimplifyEventRouting::route(
    bool sessionRunning, EventKind kind, Place place, int keyCode)
{
    if (!sessionRunning)
        return {};
    if (kind == EventKind::mouseDown) {
        const bool inside
            = place == Place::popover || place == Place::ownedByPopover || place == Place::documentChrome;
        return {!inside, false};
    }
    // Escape belongs to the popover only when the popover has the keyboard, or when neither it nor
    // the event has a window.
    if (keyCode == escapeKeyCode && (place == Place::popover || place == Place::noWindow))
        return {true, true};
    return {};
}

std::string SimplifyEventRouting::readout(long long remainingNodes)
{
    if (remainingNodes == 1)
        return "1 node";
    std::string text = std::to_string(remainingNodes);
    text += " nodes";
    return text;
}

} // namespace OrvaneAppKitWidgets
