#include "KQCanvasCore/Geometry/CurveCrossingStretches.h"

#include "KQCanvasCore/Geometry/PointMath.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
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

// A parameter step far below any the search's smallest pieces span, where the nearest-point
// search stops halving.
constexpr double smallestStep = 1e-10;

// The nearest point's parameter and squared distance, and whether the search stopped short.
struct NearestFound {
    double t = 0;
    double squaredGap = 0;
    bool stoppedShort = false;
};

// Where the search may stop short of its answer, for a caller that asks only whether that answer
// comes within a reach: once a point comes within `enough` (squared; never, for a negative one),
// as every point the search evaluates is a candidate it would only have improved on; and a
// refinement whose point stays, however it moves in the steps left, farther than `beyond` from p,
// as its outcome cannot then be the nearest within the reach. `speed` bounds how far the curve
// moves per unit of parameter.
struct SearchCutoff {
    double enough = -1;
    double beyond = std::numeric_limits<double>::infinity();
    double speed = 0;
    // Where the nearest point was last found, for a search along a walk: the samples are followed
    // downhill from there first, and the local nearest they lead to refined, as the full search
    // would refine it. Not a number for none.
    double hint = std::numeric_limits<double>::quiet_NaN();
};

// nearestParameterWithin's search, cut short where the cutoff allows. A refinement left off as out
// of reach counts as infinitely far, so that the nearest of the rest is the full search's answer
// whenever that answer lies within the reach.
NearestFound nearestSearch(const CubicSegment& segment, platform::Point p, double low, double high,
    const SearchCutoff& cutoff, std::int64_t* points)
{
    constexpr int samples = 32;
    constexpr int refinements = 40;
    constexpr double farAway = std::numeric_limits<double>::infinity();
    auto squaredGap = [&](double t) {
        if (points)
            ++*points;
        const platform::Point q = segment.point(t);
        return (q.x - p.x) * (q.x - p.x) + (q.y - p.y) * (q.y - p.y);
    };
    std::array<double, samples + 1> gaps;
    std::array<bool, samples + 1> known {};
    auto sample = [&](int k) { return k == 0 ? low : low + (high - low) * k / samples; };
    auto gapAt = [&](int k) {
        const auto at = static_cast<std::size_t>(k);
        if (!known[at]) {
            gaps[at] = squaredGap(sample(k));
            known[at] = true;
        }
        return gaps[at];
    };
    // The steps left after one of `step` add up to less than it.
    auto outOfReach = [&](double gap, double step) {
        const double nearest = cutoff.beyond + cutoff.speed * step;
        return gap > nearest * nearest;
    };
    // Halving the step around a sample finds the nearest point of the arm it lies on. Where the
    // segment doubles back along itself, the nearest sample may lie on the other arm, a hair
    // farther than the point followed: each sample nearer than both its neighbours is refined, and
    // the nearest of those points wins (the nearest sample's first, as it would alone).
    auto refinedAfresh = [&](int k) {
        double best = sample(k);
        double bestGap = gaps[static_cast<std::size_t>(k)];
        double step = (high - low) / samples;
        for (int r = 0; r < refinements && step > smallestStep; ++r) {
            if (outOfReach(bestGap, step))
                return NearestFound {best, farAway, false};
            step /= 2;
            for (const double t : {best - step, best + step}) {
                const double clamped = std::clamp(t, low, high);
                if (const double gap = squaredGap(clamped); gap < bestGap) {
                    best = clamped;
                    bestGap = gap;
                    if (bestGap <= cutoff.enough)
                        return NearestFound {best, bestGap, true};
                }
            }
        }
        return NearestFound {best, bestGap, false};
    };
    // A refinement tried first near the hint is not done again.
    std::optional<std::pair<int, NearestFound>> refinedFirst;
    auto refined = [&](int k) {
        if (refinedFirst && refinedFirst->first == k)
            return refinedFirst->second;
        const NearestFound found = refinedAfresh(k);
        if (!refinedFirst)
            refinedFirst = {k, found};
        return found;
    };
    // Every sample, and every sample nearer than its neighbours once refined, is a candidate the
    // full search would only have improved on.
    const double hintAt = (cutoff.hint - low) / (high - low) * samples;
    if (cutoff.enough >= 0 && hintAt >= -0.5 && hintAt <= samples + 0.5) {
        int k = static_cast<int>(std::lround(hintAt));
        for (int moves = 0; moves <= samples; ++moves) {
            const double here = gapAt(k);
            const double left = k > 0 ? gapAt(k - 1) : farAway;
            const double right = k < samples ? gapAt(k + 1) : farAway;
            if (here <= cutoff.enough)
                return {sample(k), here, true};
            if (here < left && here < right) {
                if (const NearestFound found = refined(k); found.stoppedShort)
                    return found;
                break;
            }
            if (left < here && left <= right)
                --k;
            else if (right < here)
                ++k;
            else
                break;
        }
    }
    for (int k = 0; k <= samples; ++k) {
        if (gapAt(k) <= cutoff.enough)
            return {sample(k), gapAt(k), true};
    }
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
    return nearestSearch(segment, p, low, high, {}, points).t;
}

bool nearestWithinReach(const CubicSegment& segment, platform::Point p, double low, double high, double reach,
    double& hint, std::int64_t* points)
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
    // square root rounds; a point that far beyond it stays beyond.
    SearchCutoff cutoff;
    cutoff.enough = reach * reach * (1 - 1e-9);
    cutoff.beyond = reach * (1 + 1e-9) + slack;
    // The derivative is a quadratic with three times the control differences for its controls.
    cutoff.speed = 3 * (1 + 1e-9)
        * std::max({platform::distance(segment.control1, segment.start),
            platform::distance(segment.control2, segment.control1),
            platform::distance(segment.end, segment.control2)});
    // A line's points between two parameters within [0, 1] run one way along the chord between
    // its points there, so the search's distance falls to one least value and rises after it:
    // the search halves its step around the nearest sample down to the smallest step, and ends no
    // farther than that step's move from the chord's least distance, and never nearer. Only a
    // distance within that and the rounding of the reach takes the search itself. A line's points
    // and the chord's distance round by a few units in the last place of the largest coordinate,
    // far below a thousandth of the search's slack.
    if (segment.control1 == segment.start && segment.control2 == segment.end && low >= 0 && high <= 1) {
        const double chordGap = PointMath::distanceToSegment(p, segment.point(low), segment.point(high));
        if (points)
            *points += 2;
        const double rounding = slack * 1e-3;
        if (chordGap > reach * (1 + 1e-9) + rounding)
            return false;
        if (chordGap < reach * (1 - 1e-9) - rounding - 2 * cutoff.speed * smallestStep)
            return true;
    }
    cutoff.hint = hint;
    const NearestFound found = nearestSearch(segment, p, low, high, cutoff, points);
    if (found.stoppedShort) {
        hint = found.t;
        return true;
    }
    if (found.squaredGap == std::numeric_limits<double>::infinity())
        return false;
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
        // Where the other's nearest point was found last, the walk's next one is likely near.
        double hint = from.t2;
        auto within = [&](double t) {
            return nearestWithinReach(other, self.point(t), low, high, reach, hint, points);
        };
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
