// Turns a canvas displacement into the displacement a movable thing takes in its own parent or
// host coordinates, so that it follows the pointer on screen whatever transforms lie above it.
#pragma once

#include "KQCanvasCore/Layout/ItemCapabilities.h"
#include "platform/graphics/AffineTransform.h"
#include "platform/graphics/Point.h"

#include <vector>

namespace KQCanvasCore {

class BaseLayoutEngine;
class LayoutItem;

// The inverse of the transform's linear part (translation dropped).
platform::AffineTransform inverseLinearPart(const platform::AffineTransform& transform);

// Items through their parent transform; elements through their host's own matrix and parent
// transform; anything else unchanged.
platform::Point localMoveDelta(
    const Movable& movable, platform::Point canvasDelta, const BaseLayoutEngine& engine);

// The items among the things, in order.
std::vector<std::shared_ptr<LayoutItem>> layoutItemsAmong(
    const std::vector<std::shared_ptr<Movable>>& things);

} // namespace KQCanvasCore
