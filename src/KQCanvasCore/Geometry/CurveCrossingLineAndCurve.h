// Where a line and a curve come near each other, for the crossing search of the two: the curve's
// offset from the line and its course along it are cubic polynomials, bounded on any stretch of the
// curve by their Bernstein coefficients, so the stretches of both segments that lie far from the
// other are told without halving the segments, and the search passes over the pairs of pieces cut
// from them.
#pragma once

#include "KQCanvasCore/Geometry/CubicSegment.h"
#include "KQCanvasCore/Geometry/CurveCrossingPieces.h"

#include <array>
#include <optional>

namespace KQCanvasCore::CrossingSearch {

// A stretch of the curve, by its parameters, with the stretch of the line (by the fractions of its
// chord) that holds every point of the line within the reach of it. Where the curve is known to
// cross the line in it, the brackets of that point on both are kept too.
struct NearStretch {
    double curveFrom = 0;
    double curveTo = 0;
    double lineFrom = 0;
    double lineTo = 0;
    bool crossing = false;
    double crossingCurveFrom = 0;
    double crossingCurveTo = 0;
    double crossingLineFrom = 0;
    double crossingLineTo = 0;

    bool operator==(const NearStretch&) const = default;
};

// The stretches of a line and a curve within the reach of each other: outside them, every point of
// the curve lies farther than the reach from the line, and every point of the line beside a stretch
// of the curve farther from that stretch.
struct LineCurveNearness {
    // Whether the line is the first segment of the search's pairs (the receiver) or the second.
    bool lineIsFirst = true;
    int count = 0;
    static constexpr int capacity = 4;
    std::array<NearStretch, capacity> stretches {};

    // What the stretches tell of a pair of pieces: that they lie within no stretch together, so
    // that no piece of the curve cut from them comes within the reach of one of the line; that
    // both hold a point where the two cross; or neither.
    enum class Verdict { apart, holdsACrossing, open };

    [[gnu::always_inline]] Verdict verdict(const Pair& pair) const
    {
        return verdictOfRanges(pair.a0, pair.a1, pair.b0, pair.b1);
    }

    // The verdict on the pieces of the pair's segments over these parameter ranges.
    [[gnu::always_inline]] bool apartRanges(double a0, double a1, double b0, double b1) const
    {
        return verdictOfRanges(a0, a1, b0, b1) == Verdict::apart;
    }

    [[gnu::always_inline]] Verdict verdictOfRanges(double a0, double a1, double b0, double b1) const
    {
        const double curveFrom = lineIsFirst ? b0 : a0;
        const double curveTo = lineIsFirst ? b1 : a1;
        bool apart = true;
        for (int k = 0; k < count; ++k) {
            const NearStretch& near = stretches[static_cast<std::size_t>(k)];
            if (curveTo < near.curveFrom || curveFrom > near.curveTo)
                continue;
            const double lineFrom = fractionAlong(lineIsFirst ? a0 : b0);
            const double lineTo = fractionAlong(lineIsFirst ? a1 : b1);
            if (lineTo < near.lineFrom || lineFrom > near.lineTo)
                continue;
            if (near.crossing && curveFrom <= near.crossingCurveFrom && curveTo >= near.crossingCurveTo
                && lineFrom <= near.crossingLineFrom && lineTo >= near.crossingLineTo)
                return Verdict::holdsACrossing;
            apart = false;
        }
        return apart ? Verdict::apart : Verdict::open;
    }

    // The fraction of the chord at which a segment in line form is at parameter s: 3s² − 2s³.
    // Rounded, it is off by a few units in the last place, which the stretches leave room for.
    [[gnu::always_inline]] static double fractionAlong(double s) { return s * s * (3 - 2 * s); }
};

// The stretches where a segment in line form (controls on its ends) and a curve come within the
// reach of each other, each no longer than `longest` in the curve's parameter; nothing where that is
// not told within a few dozen halvings of the curve's polynomials, where a stretch is longer (the
// two run along each other) or there are more than four, and for points that are not finite or
// whose coordinates exceed a billion reaches. Told with a margin over the rounding of the
// polynomials, which stays below a few thousandths of the reach for such coordinates.
std::optional<LineCurveNearness> lineCurveNearness(
    const CubicSegment& line, const CubicSegment& curve, double reach, double longest, bool lineIsFirst);

// The same for the two segments of a search where one is in line form and the other is not, within
// the reach of the crossings the search reports: pieces within the tolerance whose boxes touch, or
// pieces meeting at a point, lie within three tolerances of each other, and a fourth covers the
// rounding of the pieces. Only short stretches are taken: along a long one the search may run to its
// budget, where the pairs it passes over would count. Nothing for other segments.
std::optional<LineCurveNearness> nearnessForSearch(
    const CubicSegment& a, const CubicSegment& b, double tolerance);

} // namespace KQCanvasCore::CrossingSearch
