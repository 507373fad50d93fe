#include "KQCanvasCore/Geometry/CurveCrossingStretches.h"

#include "KQCanvasCore/Geometry/PointMath.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <utility>

namespace KQCanvasCore::CrossingSearch {

bool insideBoth(const CurveCrossing& crossing)
{
    constexpr double endMargin = 1e-3;
    auto inside = [](double t) { return t > endMargin && t < 1 - endMargin; };
    return inside(crossing.t1) && inside(crossing.t2);
}

void collapseShallowRuns(std::vector<CurveCrossing>& kept, const std::vector<std::size_t>& runOf,
    bool stretchesByBounds, const std::vector<std::pair<std::size_t, CurveCrossing>>& middles)
{
    // A run's crossings are kept one after another, so a run of three has one two places back.
    // Most searches keep none, and need no new list.
    bool anyRunOfThree = !middles.empty();
    for (std::size_t k = 2; k < runOf.size() && !anyRunOfThree; ++k)
        anyRunOfThree = runOf[k] == runOf[k - 2];
    if (!anyRunOfThree)
        return;
    std::vector<CurveCrossing> result;
    result.reserve(kept.size());
    for (std::size_t first = 0; first < kept.size();) {
        std::size_t last = first;
        while (last + 1 < kept.size() && runOf[last + 1] == runOf[first])
            ++last;
        const bool interior = insideBoth(kept[first]) && insideBoth(kept[last]);
        const auto measured = std::find_if(
            middles.begin(), middles.end(), [&](const std::pair<std::size_t, CurveCrossing>& middle) {
                return middle.first == runOf[first];
            });
        if (measured != middles.end()) {
            result.push_back(measured->second);
        } else if (last - first >= 2 && interior) {
            result.push_back(kept[first + (last - first) / 2]);
        } else if (last - first >= 2 && stretchesByBounds) {
            result.push_back(kept[first]);
            result.push_back(kept[last]);
        } else {
            for (std::size_t k = first; k <= last; ++k)
                result.push_back(kept[k]);
        }
        first = last + 1;
    }
    kept = std::move(result);
}

namespace {

// The nearest point's parameter and squared distance, and whether the search stopped short.
struct NearestFound {
    double t = 0;
    double squaredGap = 0;
    bool stoppedShort = false;
};

// nearestParameterWithin's search, cut short at the first point it evaluates whose squared
// distance is at most `enough` (never, for a negative one). Every point it evaluates is a
// candidate the search would only have improved on, so its answer then comes at least as near.
NearestFound nearestSearch(const CubicSegment& segment, platform::Point p, double low, double high,
    double enough, std::int64_t* points)
{
    constexpr int samples = 32;
    constexpr int refinements = 40;
    // A parameter step far below any the search's smallest pieces span.
    constexpr double smallestStep = 1e-10;
    auto squaredGap = [&](double t) {
        if (points)
            ++*points;
        const platform::Point q = segment.point(t);
        return (q.x - p.x) * (q.x - p.x) + (q.y - p.y) * (q.y - p.y);
    };
    std::array<double, samples + 1> gaps;
    for (int k = 0; k <= samples; ++k) {
        const double t = k == 0 ? low : low + (high - low) * k / samples;
        gaps[static_cast<std::size_t>(k)] = squaredGap(t);
        if (gaps[static_cast<std::size_t>(k)] <= enough)
            return {t, gaps[static_cast<std::size_t>(k)], true};
    }
    // Halving the step around a sample finds the nearest point of the arm it lies on. Where the
    // segment doubles back along itself, the nearest sample may lie on the other arm, a hair
    // farther than the point followed: each sample nearer than both its neighbours is refined, and
    // the nearest of those points wins (the nearest sample's first, as it would alone).
    auto refined = [&](int k) {
        double best = k == 0 ? low : low + (high - low) * k / samples;
        double bestGap = gaps[static_cast<std::size_t>(k)];
        double step = (high - low) / samples;
        for (int r = 0; r < refinements && step > smallestStep; ++r) {
            step /= 2;
            for (const double t : {best - step, best + step}) {
                const double clamped = std::clamp(t, low, high);
                if (const double gap = squaredGap(clamped); gap < bestGap) {
                    best = clamped;
                    bestGap = gap;
                    if (bestGap <= enough)
                        return NearestFound {best, bestGap, true};
                }
            }
        }
        return NearestFound {best, bestGap, false};
    };
    int nearest = 0;
    for (int k = 1; k <= samples; ++k) {
        if (gaps[static_cast<std::size_t>(k)] < gaps[static_cast<std::size_t>(nearest)])
            nearest = k;
    }
    NearestFound found = refined(nearest);
    for (int k = 0; k <= samples && !found.stoppedShort; ++k) {
        const auto at = static_cast<std::size_t>(k);
        const bool localMinimum
            = (k == 0 || gaps[at] < gaps[at - 1]) && (k == samples || gaps[at] < gaps[at + 1]);
        if (k == nearest || !localMinimum)
            continue;
        if (const NearestFound other = refined(k); other.squaredGap < found.squaredGap || other.stoppedShort)
            found = other;
    }
    return found;
}

} // namespace

double nearestParameterWithin(
    const CubicSegment& segment, platform::Point p, double low, double high, std::int64_t* points)
{
    return nearestSearch(segment, p, low, high, -1, points).t;
}

bool nearestWithinReach(const CubicSegment& segment, platform::Point p, double low, double high, double reach,
    std::int64_t* points)
{
    // The curve lies in the box of its control points (up to the rounding of its evaluation), and
    // a distance is never below either leg: a point that far outside the box is out of reach.
    const double slack = 1e-9
        * std::max({std::abs(segment.start.x), std::abs(segment.start.y), std::abs(segment.control1.x),
            std::abs(segment.control1.y), std::abs(segment.control2.x), std::abs(segment.control2.y),
            std::abs(segment.end.x), std::abs(segment.end.y), reach});
    const double beyond = reach + slack;
    auto outside = [&](double v, double a, double b, double c, double d) {
        return v < std::min({a, b, c, d}) - beyond || v > std::max({a, b, c, d}) + beyond;
    };
    if (outside(p.x, segment.start.x, segment.control1.x, segment.control2.x, segment.end.x)
        || outside(p.y, segment.start.y, segment.control1.y, segment.control2.y, segment.end.y))
        return false;
    // A squared distance this far inside the reach's square stays inside the reach however its
    // square root rounds.
    const double enough = reach * reach * (1 - 1e-9);
    const NearestFound found = nearestSearch(segment, p, low, high, enough, points);
    if (found.stoppedShort)
        return true;
    return platform::distance(p, segment.point(found.t)) <= reach;
}

std::optional<MeasuredStretch> measureStretch(const CubicSegment& self, const CubicSegment& other,
    const CurveCrossing& first, const CurveCrossing& last, double tolerance, bool bothWays,
    std::int64_t* points)
{
    const double along = last.t1 - first.t1;
    if (!(along != 0) || !std::isfinite(along))
        return std::nullopt;
    // Boxes no larger than the tolerance overlap only within 2√2 tolerances.
    const double reach = 3 * tolerance;
    // From a little behind the crossing walked from on the other segment to the end the walk
    // heads for: how fast the stretch moves along either segment may change a lot along it.
    const double back = std::abs(last.t2 - first.t2);
    auto walk = [&](const CurveCrossing& from, double sign, bool upOnOther) {
        const double low = upOnOther ? std::max(from.t2 - back, 0.0) : 0.0;
        const double high = upOnOther ? 1.0 : std::min(from.t2 + back, 1.0);
        auto nearestOnOther
            = [&](double t) { return nearestParameterWithin(other, self.point(t), low, high, points); };
        auto within
            = [&](double t) { return nearestWithinReach(other, self.point(t), low, high, reach, points); };
        const double end = sign > 0 ? 1 : 0;
        double good = from.t1;
        double step = std::abs(along);
        std::optional<double> bad;
        while (!bad && good != end) {
            const double t = sign * (good + sign * step - end) >= 0 ? end : good + sign * step;
            if (within(t))
                good = t;
            else
                bad = t;
            step *= 2;
        }
        if (bad) {
            // Down to a tolerance along the receiver, as exact as the search's own crossings.
            for (int k = 0; k < 60 && platform::distance(self.point(good), self.point(*bad)) > tolerance;
                 ++k) {
                const double middle = (good + *bad) / 2;
                if (middle == good || middle == *bad)
                    break;
                (within(middle) ? good : *bad) = middle;
            }
        }
        // A doubling step may have passed over a place where the two part; the stretch ends
        // before it.
        constexpr int checks = 16;
        const double start = from.t1;
        for (int k = 1; k < checks; ++k) {
            if (!within(start + (good - start) * k / checks)) {
                good = start + (good - start) * (k - 1) / checks;
                break;
            }
        }
        return CurveCrossing {good, nearestOnOther(good), self.point(good)};
    };
    const double sign = along > 0 ? 1 : -1;
    const bool upOnOther = last.t2 >= first.t2;
    const CurveCrossing after = walk(last, sign, upOnOther);
    const CurveCrossing before = bothWays ? walk(first, -sign, !upOnOther) : first;
    return MeasuredStretch {{std::min(before.t1, after.t1), std::max(before.t1, after.t1),
                                std::min(before.t2, after.t2), std::max(before.t2, after.t2)},
        before, after};
}

CurveCrossing middleOfStretch(const CubicSegment& self, const CubicSegment& other,
    const MeasuredStretch& measured, std::int64_t* points)
{
    const double t1 = (measured.before.t1 + measured.after.t1) / 2;
    const platform::Point point = self.point(t1);
    return {
        t1, nearestParameterWithin(other, point, measured.stretch.b0, measured.stretch.b1, points), point};
}

} // namespace KQCanvasCore::CrossingSearch
