// The state of space-bar panning in the canvas view: holding space turns the pointer into a hand,
// and dragging with it held scrolls the canvas. The view runs the transitions.
#pragma once

#include "platform/graphics/Point.h"

namespace KQCanvasAppKit {

struct SpacebarPanController {
    // Armed: space held, no drag. Panning: dragging with space held, or finishing a drag after
    // space was released.
    enum class State { inactive, armed, panning };

    State state = State::inactive;
    bool spaceIsDown = false;
    // Window position of the last pan step.
    platform::Point lastWindowPoint;

    bool isEngaged() const { return state != State::inactive; }
    void reset()
    {
        state = State::inactive;
        spaceIsDown = false;
    }

    friend bool operator==(const SpacebarPanController&, const SpacebarPanController&) = default;
};

} // namespace KQCanvasAppKit
