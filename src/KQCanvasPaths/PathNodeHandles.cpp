// The handle and handle-mode operations of the editable path.
#include "KQCanvasCore/Geometry/GeometrySnapping.h"
#include "KQCanvasPaths/NodeNeighbours.h"
#include "KQCanvasPaths/PathGeometry.h"
#include "platform/graphics/PointMath.h"

#include <cmath>
#include <numbers>

namespace KQCanvasPaths {

using platform::Point;
using platform::UUID;

namespace {

// A direction this short (or shorter) gives no handle direction.
constexpr double shortestDirection = 0.000001;

using platform::PointMath::length;

Point snappedTo45Degrees(Point offset)
{
    return KQCanvasCore::GeometrySnapping::snapToAngle(offset, std::numbers::pi / 4);
}

// Makes the handle opposite `side` follow the handle on `side` as the node's mode asks.
void coupleOpposite(PathNode& node, ControlSide side)
{
    const std::optional<Point>& edited = node.control(side);
    if (!edited || node.handleMode == PathHandleMode::corner)
        return;
    const Point d = *edited - node.point;
    std::optional<Point>& other = node.control(opposite(side));
    if (node.handleMode == PathHandleMode::smooth) {
        const double editedLength = length(d);
        if (!other || !(editedLength > shortestDirection))
            return;
        other = node.point - (d / editedLength) * length(*other - node.point);
    } else {
        other = node.point - d;
    }
}

// Handles parallel to the chord from the previous to the next node, each a third as long as the
// distance to its neighbour; a side without a neighbour keeps what it had. False when nothing
// changed because the neighbours give no direction.
bool applyAutomaticHandles(PathSubpath& subpath, int index)
{
    NodeNeighbours neighbours = NodeNeighbours::of(subpath, index);
    PathNode& node = subpath.nodes[static_cast<std::size_t>(index)];
    const Point p = node.point;
    std::optional<Point> previous;
    std::optional<Point> next;
    if (neighbours.previous)
        previous = subpath.nodes[static_cast<std::size_t>(*neighbours.previous)].point;
    if (neighbours.next)
        next = subpath.nodes[static_cast<std::size_t>(*neighbours.next)].point;
    const Point direction = next.value_or(p) - previous.value_or(p);
    const double directionLength = length(direction);
    if (!(directionLength > shortestDirection))
        return false;
    const Point unit = direction / directionLength;
    if (next)
        node.controlOut = p + unit * (length(*next - p) / 3);
    if (previous)
        node.controlIn = p - unit * (length(*previous - p) / 3);
    return true;
}

} // namespace

void PathGeometry::setControlHandle(
    const UUID& id, ControlSide side, Point toLocal, bool breakSymmetry, bool snap45, double retractRadius)
{
    PathNode* node = findNode(id);
    if (!node)
        return;
    const Point d = toLocal - node->point;
    if (retractRadius >= length(d)) {
        node->control(side).reset();
        return;
    }
    node->control(side) = snap45 ? node->point + snappedTo45Degrees(d) : toLocal;
    if (breakSymmetry)
        node->handleMode = PathHandleMode::corner;
    else
        coupleOpposite(*node, side);
}

void PathGeometry::retractControlHandle(const UUID& id, ControlSide side)
{
    if (PathNode* node = findNode(id)) {
        node->control(side).reset();
        node->handleMode = PathHandleMode::corner;
    }
}

void PathGeometry::retractBothHandles(const UUID& id)
{
    if (PathNode* node = findNode(id)) {
        node->controlIn.reset();
        node->controlOut.reset();
        node->handleMode = PathHandleMode::corner;
    }
}

void PathGeometry::extrudeHandle(const UUID& id, Point towardLocal, bool snap45, double retractRadius)
{
    PathNode* node = findNode(id);
    if (!node)
        return;
    const Point p = node->point;
    const Point target = snap45 ? p + snappedTo45Degrees(towardLocal - p) : towardLocal;
    if (retractRadius >= length(target - p)) {
        node->controlIn.reset();
        node->controlOut.reset();
        node->handleMode = PathHandleMode::corner;
        return;
    }
    node->controlOut = target;
    node->controlIn = p - (target - p);
    node->handleMode = PathHandleMode::symmetric;
}

void PathGeometry::setPenDragHandle(const UUID& id, Point draggedToLocal)
{
    if (PathNode* node = findNode(id)) {
        node->controlOut = draggedToLocal;
        node->controlIn = node->point - (draggedToLocal - node->point);
        node->handleMode = PathHandleMode::symmetric;
    }
}

void PathGeometry::setHandleMode(const UUID& id, PathHandleMode mode)
{
    PathSubpath* subpath = nullptr;
    int index = 0;
    PathNode* node = findNode(id, &subpath, &index);
    if (!node)
        return;
    if (mode == PathHandleMode::corner) {
        node->handleMode = mode;
        return;
    }
    if (node->isSharpCorner())
        applyAutomaticHandles(*subpath, index);
    node->handleMode = mode;
    if (node->controlIn)
        coupleOpposite(*node, ControlSide::in);
    else if (node->controlOut)
        coupleOpposite(*node, ControlSide::out);
}

void PathGeometry::setHandlePresent(const UUID& id, ControlSide side, bool present)
{
    PathSubpath* subpath = nullptr;
    int index = 0;
    PathNode* node = findNode(id, &subpath, &index);
    if (!node)
        return;
    if (!present) {
        node->control(side).reset();
        return;
    }
    if (node->control(side))
        return;
    NodeNeighbours neighbours = NodeNeighbours::of(*subpath, index);
    if (!(side == ControlSide::in ? neighbours.previous : neighbours.next))
        return;
    const std::optional<Point>& other = node->control(opposite(side));
    if (node->handleMode != PathHandleMode::corner && other) {
        node->control(side) = node->point - (*other - node->point);
        return;
    }
    // Worked out on a copy so that the opposite handle stays where it is.
    PathSubpath scratch = *subpath;
    if (applyAutomaticHandles(scratch, index))
        node->control(side) = scratch.nodes[static_cast<std::size_t>(index)].control(side);
}

void PathGeometry::toggleSmoothCorner(const UUID& id)
{
    PathSubpath* subpath = nullptr;
    int index = 0;
    PathNode* node = findNode(id, &subpath, &index);
    if (!node)
        return;
    if (node->isSharpCorner()) {
        if (applyAutomaticHandles(*subpath, index))
            node->handleMode = PathHandleMode::smooth;
        return;
    }
    node->controlIn.reset();
    node->controlOut.reset();
    node->handleMode = PathHandleMode::corner;
}

} // namespace KQCanvasPaths
