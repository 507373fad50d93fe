/*
 * Tests the display's frame against the given handle squares and shifts it by a fixed diagonal
 * while one of them intersects it, keeping nothing between calls.
 */
#include "OrvaneAppKitWidgets/DocumentWindow/LinkHUDPlacement.h"

#include <algorithm>

namespace OrvaneAppKitWidgets::LinkHUDPlacement {

platform::Rect handleSquare(platform::Point centre)
{
    return platform::Rect::make(centre.x - handleSide / 2, centre.y - handleSide / 2, handleSide, handleSide);
}

platform::Point origin(
    platform::Point proposed, platform::Size size, const std::vector<platform::Rect>& handles)
{
    platform::Point at = proposed;
    for (int step = 0; step < maximumSteps; ++step) {
        const platform::Rect frame = platform::Rect::make(at.x, at.y, size.width, size.height);
        if (std::ranges::none_of(
                handles, [&](const platform::Rect& handle) { return frame.intersects(handle); }))
            return at;
        at.x -= 10;
        at.y += 10;
    }
    // A display that never came free ends 600 left of and 600 below the proposed point, a place
    // not itself tested.
    return at;
}

} // namespace OrvaneAppKitWidgets::LinkHUDPlacement
