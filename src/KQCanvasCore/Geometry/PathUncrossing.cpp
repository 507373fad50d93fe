#include "KQCanvasCore/Geometry/PathUncrossing.h"

#include "KQCanvasCore/Geometry/BooleanContourChaining.h"
#include "KQCanvasCore/Geometry/BooleanOperandPreparation.h"
#include "KQCanvasCore/Geometry/GeometryTolerance.h"

namespace KQCanvasCore {

std::optional<Path> uncrossedPath(const Path& path)
{
    const auto boundary
        = PathBoolean::resolvedBoundary(path, PathBoolean::closedSegments(path), path.fillRule);
    if (!boundary)
        return std::nullopt;
    Path::BooleanNotes notes;
    Path result({}, FillRule::nonZero);
    for (const auto& chain : PathBoolean::chainContours(*boundary, notes, GeometryTolerance::weld)) {
        if (auto contour = PathBoolean::cleanedContour(chain))
            result.subpaths.push_back(std::move(*contour));
    }
    return result;
}

} // namespace KQCanvasCore
