#include "OrvaneCore/Geometry/ShapeGeometryJSONForm.h"

#include "OrvaneCore/Values/ValueJSON.h"

#include <algorithm>
#include <cmath>

namespace OrvaneCore {

bool hasPlainCodedForm(const KQCanvasPaths::PathGeometry& path)
{
    const auto finite
        = [](platform::Point point) { return std::isfinite(point.x) && std::isfinite(point.y); };
    const auto knownMode = [](KQCanvasPaths::PathHandleMode mode) {
        return std::ranges::any_of(platform::RawValueCases<KQCanvasPaths::PathHandleMode>::cases,
            [mode](const auto& known) { return known.first == mode; });
    };
    for (const KQCanvasPaths::PathSubpath& subpath : path.subpaths) {
        for (const KQCanvasPaths::PathNode& node : subpath.nodes) {
            if (!finite(node.point) || (node.controlIn && !finite(*node.controlIn))
                || (node.controlOut && !finite(*node.controlOut)) || !std::isfinite(node.cornerRadius)
                || (node.minimumInnerRadius && !std::isfinite(*node.minimumInnerRadius))
                || !knownMode(node.handleMode))
                return false;
        }
    }
    return true;
}

bool hasJSONForm(const ShapeGeometry& geometry)
{
    if (const auto* path = geometry.as<KQCanvasPaths::PathGeometry>())
        return hasPlainCodedForm(*path);
    try {
        encodeValueJSON(geometry);
        return true;
    } catch (const platform::EncodingError&) {
        return false;
    }
}

} // namespace OrvaneCore
