// The crossing search's shortcut for two segments in line form (controls on their ends): where
// their lines cross, settled without subdividing when the lines are far from parallel.
#pragma once

#include "KQCanvasCore/Geometry/CubicSegment.h"
#include "KQCanvasCore/Geometry/CurveCrossing.h"

#include <optional>
#include <vector>

namespace KQCanvasCore::CrossingSearch {

bool inLineForm(const CubicSegment& segment);

// Two segments in line form meet at most once unless they are nearly parallel: where their lines
// cross, or where one comes within the tolerance of the other's end. The subdivision would report
// the same place, within the tolerance, after many steps, and would report nothing for two lines
// farther apart than a few tolerances, however long it took to rule out. Nothing when this does not
// settle the case (curves, nearby lines that are short or nearly parallel, non-finite points),
// which leaves it to the subdivision.
std::optional<std::vector<CurveCrossing>> crossingOfLines(
    const CubicSegment& a, const CubicSegment& b, double tolerance);

std::optional<std::vector<CurveCrossing>> crossingOfLines(
    const CubicSegment& a, const CubicSegment& b, double tolerance);

} // namespace KQCanvasCore::CrossingSearch
