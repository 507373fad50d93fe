// Hit tests on an item's editable path with a reach in screen points, so that the feel of a click
// does not change with the zoom: the nearest point on the path, and the nearest anchor.
#pragma once

#include "KQCanvasPaths/PathGeometry.h"
#include "KQCanvasPaths/PathHit.h"

#include <optional>

namespace KQCanvasCore {
class BaseLayoutEngine;
class LayoutItem;
} // namespace KQCanvasCore

namespace KQCanvasPaths {

struct CanvasPathHit {
    PathHit hit;
    platform::Point canvas;

    friend bool operator==(const CanvasPathHit&, const CanvasPathHit&) = default;
};

// The nearest point, found in the item's local space, when it lies within reach on the canvas.
std::optional<CanvasPathHit> pathHit(const KQCanvasCore::BaseLayoutEngine& engine,
    const PathGeometry& geometry, const KQCanvasCore::LayoutItem& item, platform::Point canvasPoint,
    double screenTolerance);
// The nearest anchor within reach; the earlier one on a tie. Control points are never tested.
std::optional<PathGeometry::NodeIndex> nodeHit(const KQCanvasCore::BaseLayoutEngine& engine,
    const PathGeometry& geometry, const KQCanvasCore::LayoutItem& item, platform::Point canvasPoint,
    double screenTolerance);

} // namespace KQCanvasPaths
