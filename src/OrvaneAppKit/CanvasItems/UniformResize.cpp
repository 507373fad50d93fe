/*
 * Turns a free corner drag into a proportional one: a single scale is chosen from the proposed
 * width and height, then the scaled box is placed against a fixed corner. Only the size of the
 * proposed rectangle counts; its position is ignored.
 */
#include "OrvaneAppKit/CanvasItems/UniformResize.h"

#include <algorithm>

namespace OrvaneAppKit {

using KQCanvasCore::ResizeHandle;
using platform::Rect;

namespace {

constexpr double noExtent = 1e-9;

} // namespace

std::optional<Rect> uniformResize(
    const Rect& current, const Rect& proposed, ResizeHandle handle, double margin)
{
    const double innerWidth = current.width() - 2 * margin;
    const double innerHeight = current.height() - 2 * margin;
    std::optional<double> growth;
    auto consider = [&](double inner, double proposedExtent) {
        // Skipping an axis without ink avoids dividing by zero.
        if (inner <= noExtent)
            return;
        const double ratio = (proposedExtent - 2 * margin) / inner;
        growth = growth ? std::max(*growth, ratio) : ratio;
    };
    consider(innerWidth, proposed.width());
    consider(innerHeight, proposed.height());
    if (!growth)
        return std::nullopt;
    // A NaN growth fails the comparison and is held at the minimum too.
    const double scale = *growth > 0.01 ? *growth : 0.01;
    // A current box of 100 by 60 with margin 10 has ink of 80 by 40; proposing 120 by 60 gives
    // ratios 1.25 and 1, so the result is 120 by 70.
    const double width = 2 * margin + scale * std::max(innerWidth, 0.0);
    const double height = 2 * margin + scale * std::max(innerHeight, 0.0);

    double fixedX = current.minX();
    double fixedY = current.minY();
    switch (handle) {
    case ResizeHandle::topLeft:
        fixedX = current.maxX();
        fixedY = current.maxY();
        break;
    case ResizeHandle::topRight:
        fixedY = current.maxY();
        break;
    case ResizeHandle::bottomLeft:
        fixedX = current.maxX();
        break;
    default:
        break;
    }
    // Dragging topLeft on that box at origin (0, 0) holds (100, 60) and gives x = -20, y = -10.
    const double x = fixedX == current.minX() ? fixedX : fixedX - width;
    const double y = fixedY == current.minY() ? fixedY : fixedY - height;
    return Rect::make(x, y, width, height);
}

std::unordered_set<ResizeHandle> cornerResizeHandles()
{
    return {
        ResizeHandle::topLeft, ResizeHandle::topRight, ResizeHandle::bottomLeft, ResizeHandle::bottomRight};
}

} // namespace OrvaneAppKit
