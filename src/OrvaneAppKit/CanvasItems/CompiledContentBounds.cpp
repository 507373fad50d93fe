/*
 * Unites the outline boxes of the layers at one weight into a single rectangle.
 */
#include "OrvaneAppKit/CanvasItems/CompiledContentBounds.h"

#include "OrvaneCore/Stroke/DashLengthScaling.h"

namespace OrvaneAppKit {

platform::Rect compiledContentBounds(
    const std::vector<OrvaneCore::CompiledSFLayer>& layers, OrvaneCore::Weight weight)
{
    // The null rectangle is neutral in a union; starting from a zero one would stretch the box to
    // the origin.
    platform::Rect bounds = platform::Rect::null();
    auto unite = [&](const OrvaneCore::OutlinesByWeight& paths) {
        const auto path = OrvaneCore::pathClosestTo(paths, weight);
        if (path && !path->isEmpty())
            bounds = bounds.unionWith(path->pathBoundingBox());
    };
    for (const OrvaneCore::CompiledSFLayer& layer : layers) {
        if (const auto* simple = std::get_if<OrvaneCore::CompiledLayer>(&layer)) {
            unite(simple->pathsByWeight);
            continue;
        }
        for (const OrvaneCore::CompositeStep& step : std::get<OrvaneCore::CompositeLayer>(layer).steps)
            unite(step.pathsByWeight);
    }
    // Callers get a zero rectangle at the origin, never the null one.
    return bounds.isNull() ? platform::Rect::make(0, 0, 0, 0) : bounds;
}

} // namespace OrvaneAppKit
