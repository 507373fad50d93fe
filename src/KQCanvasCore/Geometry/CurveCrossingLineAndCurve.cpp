#include "KQCanvasCore/Geometry/CurveCrossingLineAndCurve.h"

#include "KQCanvasCore/Geometry/CurveCrossingLines.h"
#include "KQCanvasCore/Geometry/PointMath.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace KQCanvasCore::CrossingSearch {

namespace {

// The Bernstein coefficients of a cubic polynomial on a stretch of the curve.
using Coefficients = std::array<double, 4>;

// A stretch of the curve still to be told, with the coefficients on it of the curve's offset
// across the line and of its course along it, both scaled by the line's length.
// Left uninitialised where made in bulk: the stack of them is written before it is read.
struct Stretch {
    double from;
    double to;
    Coefficients across;
    Coefficients along;
    int depth;
};

void halve(const Coefficients& c, Coefficients& left, Coefficients& right)
{
    const double c01 = (c[0] + c[1]) / 2;
    const double c12 = (c[1] + c[2]) / 2;
    const double c23 = (c[2] + c[3]) / 2;
    const double c012 = (c01 + c12) / 2;
    const double c123 = (c12 + c23) / 2;
    const double middle = (c012 + c123) / 2;
    left = {c[0], c01, c012, middle};
    right = {middle, c123, c23, c[3]};
}

double valueAt(const Coefficients& c, double u)
{
    const double v = 1 - u;
    return v * v * v * c[0] + 3 * v * v * u * c[1] + 3 * v * u * u * c[2] + u * u * u * c[3];
}

double slopeAt(const Coefficients& c, double u)
{
    const double v = 1 - u;
    return 3 * (v * v * (c[1] - c[0]) + 2 * v * u * (c[2] - c[1]) + u * u * (c[3] - c[2]));
}

double least(const Coefficients& c)
{
    return std::min({c[0], c[1], c[2], c[3]});
}

double greatest(const Coefficients& c)
{
    return std::max({c[0], c[1], c[2], c[3]});
}

} // namespace

std::optional<LineCurveNearness> lineCurveNearness(
    const CubicSegment& line, const CubicSegment& curve, double reach, double longest, bool lineIsFirst)
{
    using namespace PointMath;
    double largest = 0;
    for (const CubicSegment* segment : {&line, &curve}) {
        for (platform::Point p : {segment->start, segment->control1, segment->control2, segment->end})
            largest = std::max({largest, std::abs(p.x), std::abs(p.y)});
    }
    const platform::Point origin = line.start;
    const platform::Point d = minus(line.end, line.start);
    const double lengthSquared = dot(d, d);
    // Not numbers fail these too.
    if (!(reach > 0) || !(largest <= 1e9 * reach) || !(lengthSquared > 0))
        return std::nullopt;
    const double length = std::sqrt(lengthSquared);
    // Fractions of the chord are worked out by a product: the billionth they are given to spare
    // covers its rounding.
    const double perLengthSquared = 1 / lengthSquared;
    Stretch whole {0, 1, {}, {}, 0};
    double size = 0;
    const platform::Point points[] {curve.start, curve.control1, curve.control2, curve.end};
    for (std::size_t k = 0; k < 4; ++k) {
        const platform::Point offset = minus(points[k], origin);
        whole.across[k] = cross(d, offset);
        whole.along[k] = dot(d, offset);
        size = std::max({size, std::abs(offset.x), std::abs(offset.y)});
    }
    // Each coefficient is off by a few units in the last place of the length times the size, and
    // each halving or evaluation below adds less than one more: a trillionth of that covers them
    // all, which for such coordinates stays below a few thousandths of the reach times the length.
    const double slack = 1e-12 * length * (size + length);
    const double acrossReach = reach * length + slack;
    const double alongLow = -reach * length - slack;
    const double alongHigh = lengthSquared + reach * length + slack;

    LineCurveNearness nearness;
    nearness.lineIsFirst = lineIsFirst;
    // Where a stretch of the curve has no point of the line within the reach, it is added nowhere.
    NearStretch nowhere;
    // Adds the stretch of the curve from `from` to `to`, whose course along the line (scaled by its
    // length) spans low to high, with the stretch of the line within the reach of it; false where
    // the stretch is too long or one too many.
    const auto add = [&](double from, double to, double low, double high) -> NearStretch* {
        // A point of the line within the reach of a point of the curve lies within it along the
        // line too.
        const double fromFraction = (low - reach * length - slack) * perLengthSquared;
        const double toFraction = (high + reach * length + slack) * perLengthSquared;
        if (toFraction < 0 || fromFraction > 1)
            return &nowhere;
        if (!(to - from <= longest) || nearness.count == LineCurveNearness::capacity)
            return nullptr;
        // The stretch's bounds and the fractions of the line's pieces are off by a few units in the
        // last place; a billionth to spare.
        constexpr double spare = 1e-9;
        NearStretch& added = nearness.stretches[static_cast<std::size_t>(nearness.count++)];
        added = {from - spare, to + spare, fromFraction - spare, toFraction + spare};
        return &added;
    };

    // Most curves are told in a few steps: a stretch lying farther than the reach across the line or
    // along it beyond an end is left, and one crossing the line one way only is within the reach of
    // it only about where it crosses. Others are halved, down to a limit.
    constexpr int stepLimit = 48;
    constexpr int depthLimit = 16;
    // Each step takes one stretch and adds at most two, the later half below the earlier.
    std::array<Stretch, depthLimit + 2> waiting;
    std::size_t count = 0;
    waiting[count++] = whole;
    for (int step = 0; count > 0; ++step) {
        if (step >= stepLimit)
            return std::nullopt;
        const Stretch stretch = waiting[--count];
        const Coefficients& across = stretch.across;
        const Coefficients& along = stretch.along;
        if (least(across) > acrossReach || greatest(across) < -acrossReach || greatest(along) < alongLow
            || least(along) > alongHigh)
            continue;
        const double steps[] {across[1] - across[0], across[2] - across[1], across[3] - across[2]};
        const bool rising = steps[0] > 0 && steps[1] > 0 && steps[2] > 0;
        const bool falling = steps[0] < 0 && steps[1] < 0 && steps[2] < 0;
        // The offset's slope is at least three times the least step, less the rounding.
        const double slowest
            = 3 * (std::min({std::abs(steps[0]), std::abs(steps[1]), std::abs(steps[2])}) - 2 * slack);
        if ((rising || falling) && slowest > 0) {
            // The offset runs between its ends, the first and last coefficients.
            if ((across[0] > acrossReach && across[3] > acrossReach)
                || (across[0] < -acrossReach && across[3] < -acrossReach))
                continue;
            // Where it passes nought, or the end nearer to it, found by a few steps of Newton's
            // method from where the chord of its coefficients does; wherever that lands, the offset
            // is within the reach only within (reach + |offset there|) / slope of it.
            double u
                = across[0] == across[3] ? 0.5 : std::clamp(across[0] / (across[0] - across[3]), 0.0, 1.0);
            double atU = valueAt(across, u);
            for (int iteration = 0; iteration < 6 && std::abs(atU) > acrossReach; ++iteration) {
                const double slope = slopeAt(across, u);
                if (!(std::abs(slope) > 0))
                    break;
                u = std::clamp(u - atU / slope, 0.0, 1.0);
                atU = valueAt(across, u);
            }
            const double half = (acrossReach + std::abs(atU) + slack) / slowest;
            const double low = std::max(0.0, u - half);
            const double high = std::min(1.0, u + half);
            // The course along the line moves no faster than three times its largest step.
            const double fastest = 3
                * std::max({std::abs(along[1] - along[0]), std::abs(along[2] - along[1]),
                    std::abs(along[3] - along[2])});
            const double moved = fastest * std::max(u - low, high - u) + slack;
            const double at = valueAt(along, u);
            const double width = stretch.to - stretch.from;
            NearStretch* added
                = add(stretch.from + low * width, stretch.from + high * width, at - moved, at + moved);
            if (!added)
                return std::nullopt;
            // Where the offset takes opposite signs at the two bounds (by more than its rounding),
            // the curve crosses the line's line between them, at a point whose course along it lies
            // within the same bounds.
            const double atLow = valueAt(across, low);
            const double atHigh = valueAt(across, high);
            if (added != &nowhere
                && ((atLow < -slack && atHigh > slack) || (atLow > slack && atHigh < -slack))) {
                constexpr double spare = 1e-9;
                added->crossing = true;
                added->crossingCurveFrom = stretch.from + low * width - spare;
                added->crossingCurveTo = stretch.from + high * width + spare;
                added->crossingLineFrom = (at - moved - slack) * perLengthSquared - spare;
                added->crossingLineTo = (at + moved + slack) * perLengthSquared + spare;
            }
            continue;
        }
        if (stretch.depth >= depthLimit) {
            if (!add(stretch.from, stretch.to, least(along), greatest(along)))
                return std::nullopt;
            continue;
        }
        const double middle = (stretch.from + stretch.to) / 2;
        Stretch& right = waiting[count++];
        Stretch& left = waiting[count++];
        right.from = middle;
        right.to = stretch.to;
        right.depth = stretch.depth + 1;
        left.from = stretch.from;
        left.to = middle;
        left.depth = stretch.depth + 1;
        halve(across, left.across, right.across);
        halve(along, left.along, right.along);
    }
    return nearness;
}

std::optional<LineCurveNearness> nearnessForSearch(
    const CubicSegment& a, const CubicSegment& b, double tolerance)
{
    const bool aIsLine = inLineForm(a);
    if (aIsLine == inLineForm(b))
        return std::nullopt;
    constexpr double longest = 1.0 / 64;
    return aIsLine ? lineCurveNearness(a, b, 4 * tolerance, longest, true)
                   : lineCurveNearness(b, a, 4 * tolerance, longest, false);
}

} // namespace KQCanvasCore::CrossingSearch
