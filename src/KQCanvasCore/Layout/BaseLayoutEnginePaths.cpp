/*
 * Converts items to paths in canvas coordinates, either one shape or a whole container tree
 * gathered recursively into a single path.
 */
#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "KQCanvasCore/Layout/ClippingContainer.h"
#include "KQCanvasCore/Layout/ContainerItem.h"
#include "platform/foundation/ProgrammerError.h"

namespace KQCanvasCore {

Path BaseLayoutEngine::canvasPath(const PathRepresentable& representable) const
{
    const auto* item = dynamic_cast<const LayoutItem*>(&representable);
    if (!item)
        platform::programmerError("KQCanvasCore", "canvasPath needs a layout item");
    return representable.path().applying(renderTransform(*item));
}

std::optional<Path> BaseLayoutEngine::canvasUnionPath(const LayoutItem& item) const
{
    // Tested before ContainerItem so that a clipping container cannot reach the branch that
    // gathers children.
    if (dynamic_cast<const ClippingContainer*>(&item))
        return std::nullopt;
    if (dynamic_cast<const ContainerItem*>(&item)) {
        const LayoutItems kids = children(item.id());
        if (kids.empty())
            return std::nullopt;
        // Outlines are only collected here, not merged; the nonzero fill rule given to the result
        // decides what they cover. Child paths are already in canvas coordinates, so no further
        // transform is applied.
        Path collected;
        for (const LayoutItemRef& child : kids) {
            std::optional<Path> childPath = canvasUnionPath(*child);
            // All or nothing: one child without a path, however deeply nested, leaves the whole
            // container without one.
            if (!childPath)
                return std::nullopt;
            for (Subpath& subpath : childPath->subpaths) {
                if (!subpath.segments.empty())
                    collected.subpaths.push_back(std::move(subpath));
            }
        }
        // The round trip through a platform path closes each closed outline with a real edge.
        return Path(collected.graphicsPath(), FillRule::nonZero);
    }
    if (const auto* representable = dynamic_cast<const PathRepresentable*>(&item)) {
        if (representable->pathConversion() == PathConversion::unsupported)
            return std::nullopt;
        return canvasPath(*representable);
    }
    return std::nullopt;
}

} // namespace KQCanvasCore
