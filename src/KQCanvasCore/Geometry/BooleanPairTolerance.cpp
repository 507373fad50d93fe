/*
 * Measures two segments by their bounding boxes alone, the segment form passing its bounds to the
 * box form.
 */
#include "KQCanvasCore/Geometry/BooleanPairTolerance.h"

#include <algorithm>

namespace KQCanvasCore::PathBoolean {

double pairTolerance(const CubicSegment& a, const CubicSegment& b)
{
    return pairTolerance(a.bounds(), b.bounds());
}

double pairTolerance(const platform::Rect& boundsA, const platform::Rect& boundsB)
{
    double largest
        = std::max({boundsA.size.width, boundsA.size.height, boundsB.size.width, boundsB.size.height});
    // The floor holds for sides up to 0.5, empty boxes included; a side of 10 gives 0.02.
    return std::max(largest * 0.002, 0.001);
}

} // namespace KQCanvasCore::PathBoolean
