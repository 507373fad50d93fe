// Where the link display sits beside the selection without covering the handles of a path being
// node-edited: from its proposed origin it steps diagonally (10 left, 10 down) until it overlaps
// no handle, and stops after 60 steps wherever it is.
#pragma once

#include "OrvaneAppKitWidgets/Namespace.h"
#include "platform/graphics/Point.h"
#include "platform/graphics/Rect.h"

#include <vector>

namespace OrvaneAppKitWidgets::LinkHUDPlacement {

inline constexpr double handleSide = 16;
inline constexpr int maximumSteps = 60;

// The 16-point square a handle occupies around its position.
platform::Rect handleSquare(platform::Point centre);
platform::Point origin(
    platform::Point proposed, platform::Size size, const std::vector<platform::Rect>& handles);

} // namespace OrvaneAppKitWidgets::LinkHUDPlacement
