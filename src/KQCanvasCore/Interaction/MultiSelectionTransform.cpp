/*
 * mappedFrame carries a frame's corners through a canvas change and decomposes the result, and
 * placement turns such a decomposition into scale, translation, rotation and shear.
 */
#include "KQCanvasCore/Interaction/MultiSelectionTransform.h"

#include "KQCanvasCore/Layout/BaseLayoutEngine.h"

#include <cmath>

namespace KQCanvasCore::MultiSelectionTransform {

using platform::Point;

std::optional<DecomposedFrame> decompose(Point topLeft, Point topRight, Point bottomLeft)
{
    return decomposeParallelogram(topLeft, topRight, bottomLeft);
}

Placement placement(const DecomposedFrame& frame, const platform::Rect& localBounds,
    std::optional<platform::Size> size, std::optional<double> rotation)
{
    const double width = std::abs(size ? size->width : frame.frame.size.width);
    const double height = std::abs(size ? size->height : frame.frame.size.height);
    Placement result;
    result.scale = {width / std::abs(localBounds.size.width), height / std::abs(localBounds.size.height)};
    // Scaling acts from the local origin, so the scaled centre is subtracted: bounds of 10 by 20
    // at the origin, fitted to 30 by 20 around (100, 50), get scale (3, 1) and translation (85,
    // 40).
    result.translation = frame.center
        - Point {localBounds.midX() * result.scale.width, localBounds.midY() * result.scale.height};
    result.rotation = rotation.value_or(frame.rotation);
    result.shear = frame.shear;
    // The pivot is pinned only when there is something to turn or shear about it.
    if (result.rotation != 0 || result.shear.x != 0 || result.shear.y != 0)
        result.pinnedPivot = frame.center;
    return result;
}

std::optional<DecomposedFrame> mappedFrame(const platform::Rect& frame,
    const platform::AffineTransform& effective, const platform::AffineTransform& change,
    const LayoutItem& item, const BaseLayoutEngine& engine)
{
    // Order matters: item to canvas, then the change, then back through the parent's inverse.
    const platform::AffineTransform toParent
        = effective.concatenating(change).concatenating(engine.parentTransform(item).inverted());
    // Three corners suffice, because an affine map turns a rectangle into a parallelogram.
    return decompose(toParent.apply(Point {frame.minX(), frame.minY()}),
        toParent.apply(Point {frame.maxX(), frame.minY()}),
        toParent.apply(Point {frame.minX(), frame.maxY()}));
}

} // namespace KQCanvasCore::MultiSelectionTransform
