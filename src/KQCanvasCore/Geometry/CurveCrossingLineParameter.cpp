/*
 * Inverts the cubic 3t² − 2t³ in closed form, without iterating.
 */
#include "KQCanvasCore/Geometry/CurveCrossingLineParameter.h"

#include <algorithm>
#include <cmath>

namespace KQCanvasCore::CrossingSearch {

double lineParameterOf(double fraction)
{
    // Beyond [0, 1] the arcsine would give NaN.
    double s = std::clamp(fraction, 0.0, 1.0);
    // Of the cubic's three roots, the one within [0, 1]: 0.5 gives 0.5.
    return std::clamp(0.5 - std::sin(std::asin(1 - 2 * s) / 3), 0.0, 1.0);
}

const double lineParameterAtStart = lineParameterOf(0);

const double lineParameterAtEnd = lineParameterOf(1);

} // namespace KQCanvasCore::CrossingSearch
