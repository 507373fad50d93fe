/*
 * Resolves which nodes of the shape edited in place are selected, and reads them from the base
 * path or from the model at one weight. The selection is taken once, in of; the readers look the
 * identifiers up again on each call, so a node removed since then simply drops out. PathHandles
 * turns a handle's place into a length and an angle, and position turns these back.
 */
#include "OrvaneAppKit/Inspection/EditedPathNodes.h"

#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "KQCanvasCore/Layout/ExactItemType.h"
#include "KQCanvasPaths/PathGeometry.h"
#include "OrvaneAppKit/CanvasItems/ShapeItem.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "OrvaneCore/Shape/ShapeModelPathWeights.h"

#include <cmath>
#include <numbers>
#include <typeinfo>

namespace OrvaneAppKit {

using KQCanvasPaths::ControlSide;
using KQCanvasPaths::PathGeometry;
using KQCanvasPaths::PathNode;

std::optional<EditedPathNodes> EditedPathNodes::of(const OrvaneViewModel& viewModel)
{
    const auto& engine = *viewModel.engine();
    auto host = engine.selection().activeElementHost();
    // The exact type is checked before the static cast below, so an item of a derived class gives
    // none.
    if (!host || !isExactly<ShapeItem>(*host))
        return std::nullopt;
    EditedPathNodes edited {std::static_pointer_cast<ShapeItem>(host), {}};
    // A shape whose base geometry is no path still gives a result, with no identifiers.
    if (const auto* path = edited.basePath()) {
        for (const auto& id : engine.selection().selectedElementIDs(*edited.item)) {
            if (path->locate(id))
                edited.ids.push_back(id);
        }
    }
    return edited;
}

const PathGeometry* EditedPathNodes::basePath() const
{
    // Null for any other kind of geometry. The pointer leads into the item's own geometry, so
    // don't keep it across a change.
    return std::get_if<PathGeometry>(&item->baseGeometry().payload);
}

std::vector<PathNode> EditedPathNodes::nodes() const
{
    std::vector<PathNode> found;
    if (const auto* path = basePath()) {
        for (const auto& id : ids) {
            if (auto index = path->locate(id))
                found.push_back(path->subpaths[std::size_t(index->sub)].nodes[std::size_t(index->node)]);
        }
    }
    return found;
}

std::vector<PathNode> EditedPathNodes::nodesWithSegment(ControlSide side) const
{
    std::vector<PathNode> found;
    const auto* path = basePath();
    for (auto& node : nodes()) {
        // The path needs no null check here: without one nodes() is empty and the loop does not
        // run.
        if (path->hasSegment(node.id, side))
            found.push_back(std::move(node));
    }
    return found;
}

std::vector<PathNode> EditedPathNodes::nodesAt(OrvaneCore::Weight weight) const
{
    std::vector<PathNode> found;
    auto model = item->model();
    if (!model)
        return found;
    for (const auto& id : ids) {
        // Skipped nodes leave no gap, so the result's positions need not match those in ids.
        if (auto node = OrvaneCore::pathNode(*model, id, weight))
            found.push_back(std::move(*node));
    }
    return found;
}

namespace PathHandles {

std::optional<double> distance(const PathNode& node, ControlSide side)
{
    const auto& handle = node.control(side);
    if (!handle)
        return std::nullopt;
    return std::hypot(handle->x - node.point.x, handle->y - node.point.y);
}

std::optional<double> angle(const PathNode& node, ControlSide side)
{
    const auto& handle = node.control(side);
    if (!handle)
        return std::nullopt;
    // The y difference is negated because y grows downwards: a handle 10 above its point gives
    // atan2(10, 0), which is 90.
    double degrees
        = std::atan2(-(handle->y - node.point.y), handle->x - node.point.x) * 180 / std::numbers::pi;
    // A handle straight to the left has a negated difference of -0.0, for which atan2 gives -180;
    // it is reported as 180.
    if (degrees <= -180)
        degrees += 360;
    return degrees;
}

// The reverse of distance and angle: length 10 at 90 degrees from (0, 0) gives (0, -10), up to
// rounding.
platform::Point position(platform::Point point, double distance, double degrees)
{
    const double radians = degrees * std::numbers::pi / 180;
    return {point.x + std::cos(radians) * distance, point.y - std::sin(radians) * distance};
}

} // namespace PathHandles

} // namespace OrvaneAppKit
