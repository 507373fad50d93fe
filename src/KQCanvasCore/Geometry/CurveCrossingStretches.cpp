#include "KQCanvasCore/Geometry/CurveCrossingStretches.h"

#include "KQCanvasCore/Geometry/PointMath.h"

#include <algorithm>
#include <array>
#include <cmath>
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

double nearestParameterWithin(const CubicSegment& segment, platform::Point p, double low, double high)
{
    constexpr int samples = 32;
    constexpr int refinements = 40;
    // A parameter step far below any the search's smallest pieces span.
    constexpr double smallestStep = 1e-10;
    auto squaredGap = [&](double t) {
        const platform::Point q = segment.point(t);
        return (q.x - p.x) * (q.x - p.x) + (q.y - p.y) * (q.y - p.y);
    };
    std::array<double, samples + 1> gaps;
    for (int k = 0; k <= samples; ++k)
        gaps[static_cast<std::size_t>(k)] = squaredGap(k == 0 ? low : low + (high - low) * k / samples);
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
                }
            }
        }
        return std::pair {best, bestGap};
    };
    int nearest = 0;
    for (int k = 1; k <= samples; ++k) {
        if (gaps[static_cast<std::size_t>(k)] < gaps[static_cast<std::size_t>(nearest)])
            nearest = k;
    }
    auto [best, bestGap] = refined(nearest);
    for (int k = 0; k <= samples; ++k) {
        const auto at = static_cast<std::size_t>(k);
        const bool localMinimum
            = (k == 0 || gaps[at] < gaps[at - 1]) && (k == samples || gaps[at] < gaps[at + 1]);
        if (k == nearest || !localMinimum)
            continue;
        if (const auto [t, gap] = refined(k); gap < bestGap) {
            best = t;
            bestGap = gap;
        }
    }
    return best;
}

std::optional<MeasuredStretch> measureStretch(const CubicSegment& self, const CubicSegment& other,
    const CurveCrossing& first, const CurveCrossing& last, double tolerance, bool bothWays)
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
            = [&](double t) { return nearestParameterWithin(other, self.point(t), low, high); };
        auto within = [&](double t) {
            return platform::distance(self.point(t), other.point(nearestOnOther(t))) <= reach;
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

CurveCrossing middleOfStretch(
    const CubicSegment& self, const CubicSegment& other, const MeasuredStretch& measured)
{
    const double t1 = (measured.before.t1 + measured.after.t1) / 2;
    const platform::Point point = self.point(t1);
    return {t1, nearestParameterWithin(other, point, measured.stretch.b0, measured.stretch.b1), point};
}

} // namespace KQCanvasCore::CrossingSearch
