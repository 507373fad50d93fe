// Where along a segment in line form (controls on its ends) a fraction of its chord lies: its points
// run along the chord as 3t² − 2t³, not evenly, so a place found on the chord needs its parameter.
#pragma once

namespace KQCanvasCore::CrossingSearch {

// The parameter at a fraction of the chord, clamped to [0, 1], worked out.
double lineParameterOf(double fraction);

// Neighbouring lines meet at their ends, so most fractions asked are 0 or 1: their parameters are
// worked out once, exactly as for any other fraction (the rounding leaves the start a hair above 0).
extern const double lineParameterAtStart;
extern const double lineParameterAtEnd;

// The parameter at a fraction of the chord, clamped to [0, 1].
inline double lineParameter(double fraction)
{
    if (fraction <= 0)
        return lineParameterAtStart;
    if (fraction >= 1)
        return lineParameterAtEnd;
    return lineParameterOf(fraction);
}

} // namespace KQCanvasCore::CrossingSearch
