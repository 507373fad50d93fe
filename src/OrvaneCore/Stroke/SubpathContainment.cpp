#include "OrvaneCore/Stroke/SubpathContainment.h"

#include "OrvaneCore/Fillet/InnerCornerFillets.h"
#include "OrvaneCore/Geometry/PointInPathIndex.h"
#include "OrvaneCore/Geometry/RectSides.h"
#include "platform/graphics/HashCombine.h"
#include "platform/graphics/Rect.h"

#include <algorithm>
#include <cmath>

namespace OrvaneCore {

using KQCanvasCore::CubicSegment;
using KQCanvasCore::Path;
using KQCanvasCore::Subpath;
using platform::FillRule;
using platform::Point;

namespace {

// +1 or −1 for the way a subpath winds (+1 for one without segments).
int areaSign(const Subpath& subpath)
{
    return InnerCornerFillets::signedAreaSign(subpath) < 0 ? -1 : 1;
}

std::vector<PointInPathIndex> singleSubpathIndices(const std::vector<Subpath>& subpaths)
{
    std::vector<PointInPathIndex> indices;
    indices.reserve(subpaths.size());
    for (const Subpath& subpath : subpaths)
        indices.emplace_back(subpath);
    return indices;
}

void addNormalPair(const CubicSegment& segment, double t, std::vector<Point>& samples)
{
    const Point p = segment.point(t);
    const Point d = segment.point(std::min(t + 0.01, 1.0)) - p;
    const double l = platform::hypot(d.x, d.y);
    if (!(l > 1e-9))
        return;
    const Point normal = Point {-d.y, d.x} / l * 0.01;
    samples.push_back(p + normal);
    samples.push_back(p - normal);
}

std::optional<std::vector<bool>> singleSubpathContainment(
    const std::vector<Subpath>& subpaths, const CrossingSurvey& survey, int sign)
{
    if (survey.crossings.empty() && !survey.hasRunAlong)
        return std::vector<bool> {sign < 0};
    PointInPathIndex index(subpaths.front());
    index.prepareWindings();
    bool negative = false;
    bool positive = false;
    for (Point sample : coverageSamples(subpaths, survey.crossings, survey.hasRunAlong)) {
        const int winding = index.windingNumber(sample);
        negative = negative || winding < 0;
        positive = positive || winding > 0;
        if (negative && positive)
            return std::nullopt;
    }
    return std::vector<bool> {negative};
}

// depthParityReversals with an index of every subpath on its own already built.
std::vector<bool> depthParityReversals(
    const std::vector<Subpath>& subpaths, const std::vector<PointInPathIndex>& indices);

bool keepsCoverage(const std::vector<int>& sums, const std::vector<int>& reference)
{
    for (std::size_t i = 0; i < sums.size(); ++i) {
        if (sums[i] < 0 || (sums[i] == 0) != (reference[i] == 0))
            return false;
    }
    return true;
}

} // namespace

std::optional<std::vector<bool>> subpathContainment(const std::vector<Subpath>& subpaths)
{
    if (subpaths.empty())
        return std::vector<bool> {};
    std::vector<int> signs;
    for (const Subpath& subpath : subpaths)
        signs.push_back(areaSign(subpath));
    const CrossingSurvey survey = segmentCrossings(subpaths);
    if (subpaths.size() == 1)
        return singleSubpathContainment(subpaths, survey, signs.front());

    std::vector<PointInPathIndex> indices = singleSubpathIndices(subpaths);
    std::vector<RectSides> boxes;
    boxes.reserve(subpaths.size());
    for (const Subpath& subpath : subpaths)
        boxes.push_back(RectSides::of(subpath.bounds().insetBy(-1e-9, -1e-9)));
    // Read once per subpath rather than looked up in the survey's set for every sample.
    std::vector<bool> windsExactly(subpaths.size(), survey.hasRunAlong);
    for (std::size_t i : survey.selfCrossingSubpaths)
        windsExactly[i] = true;
    for (std::size_t i = 0; i < subpaths.size(); ++i) {
        if (windsExactly[i])
            indices[i].prepareWindings();
    }

    // The hits of every sample in one list, sample k's from starts[k] to starts[k + 1], and the
    // winding each sample has as drawn.
    std::vector<SubpathHit> hits;
    std::vector<std::size_t> starts;
    std::vector<int> reference;
    for (Point sample : coverageSamples(subpaths, survey.crossings, survey.hasRunAlong)) {
        starts.push_back(hits.size());
        int sum = 0;
        for (std::size_t i = 0; i < subpaths.size(); ++i) {
            if (subpaths[i].segments.empty() || !boxes[i].contains(sample))
                continue;
            if (windsExactly[i]) {
                const int winding = indices[i].windingNumber(sample);
                if (winding != 0) {
                    hits.push_back({i, winding});
                    sum += winding;
                }
            } else if (indices[i].contains(sample, FillRule::evenOdd)) {
                hits.push_back({i, signs[i]});
                sum += signs[i];
            }
        }
        reference.push_back(sum);
    }
    starts.push_back(hits.size());

    // Keeping every subpath as drawn gives the reference itself, and reversing all of them its
    // negation.
    if (keepsCoverage(reference, reference))
        return std::vector<bool>(subpaths.size(), false);
    std::vector<int> negated;
    negated.reserve(reference.size());
    for (int sum : reference)
        negated.push_back(-sum);
    if (keepsCoverage(negated, reference))
        return std::vector<bool>(subpaths.size(), true);
    // The reversals by nesting depth cost a containment test per pair of subpaths, so they are
    // worked out only when neither plain choice keeps the coverage.
    std::vector<bool> byDepth = depthParityReversals(subpaths, indices);
    std::vector<int> sums;
    sums.reserve(reference.size());
    for (std::size_t k = 0; k + 1 < starts.size(); ++k) {
        int sum = 0;
        for (std::size_t h = starts[k]; h < starts[k + 1]; ++h)
            sum += byDepth[hits[h].subpath] ? -hits[h].contribution : hits[h].contribution;
        sums.push_back(sum);
    }
    if (keepsCoverage(sums, reference))
        return byDepth;
    return std::nullopt;
}

std::vector<std::vector<std::size_t>> oppositeWindingNesting(const std::vector<Subpath>& subpaths)
{
    std::vector<std::vector<std::size_t>> groups;
    std::size_t h = 0;
    while (h < subpaths.size()) {
        const auto nestsHole = [&] {
            if (h + 1 >= subpaths.size())
                return false;
            const Subpath& outer = subpaths[h];
            const Subpath& hole = subpaths[h + 1];
            if (outer.segments.empty() || hole.segments.empty() || areaSign(outer) == areaSign(hole))
                return false;
            // Inside by the winding the outer contour fills with: where its own offset loops
            // (round a tight turn of a stroke's centreline) wind twice, a hole there is still
            // within it.
            const PointInPathIndex index(outer);
            return std::all_of(hole.segments.begin(), hole.segments.end(), [&](const CubicSegment& segment) {
                return index.contains(segment.start, FillRule::nonZero)
                    && index.contains(segment.point(0.5), FillRule::nonZero);
            });
        };
        if (nestsHole()) {
            groups.push_back({h, h + 1});
            h += 2;
        } else {
            groups.push_back({h});
            h += 1;
        }
    }
    return groups;
}

std::vector<bool> depthParityReversals(const std::vector<Subpath>& subpaths)
{
    if (subpaths.empty())
        return {};
    return depthParityReversals(subpaths, singleSubpathIndices(subpaths));
}

namespace {

std::vector<bool> depthParityReversals(
    const std::vector<Subpath>& subpaths, const std::vector<PointInPathIndex>& indices)
{
    std::vector<bool> flags;
    for (std::size_t e = 0; e < subpaths.size(); ++e) {
        if (subpaths[e].segments.empty()) {
            flags.push_back(false);
            continue;
        }
        const Point p = subpaths[e].segments.front().point(0.5);
        int depth = 0;
        for (std::size_t i = 0; i < subpaths.size(); ++i) {
            if (i != e && !subpaths[i].segments.empty() && indices[i].contains(p, FillRule::nonZero))
                ++depth;
        }
        const int expected = depth % 2 == 0 ? 1 : -1;
        flags.push_back(areaSign(subpaths[e]) != expected);
    }
    return flags;
}

} // namespace

std::vector<int> windingSums(
    const std::vector<bool>& reversing, const std::vector<std::vector<SubpathHit>>& samples)
{
    std::vector<int> sums;
    sums.reserve(samples.size());
    for (const auto& hits : samples) {
        int sum = 0;
        for (const SubpathHit& hit : hits) {
            const bool reversed = hit.subpath < reversing.size() && reversing[hit.subpath];
            sum += reversed ? -hit.contribution : hit.contribution;
        }
        sums.push_back(sum);
    }
    return sums;
}

std::vector<Point> coverageSamples(
    const std::vector<Subpath>& subpaths, const std::vector<SegmentCrossing>& crossings, bool dense)
{
    std::vector<Point> samples;
    if (crossings.empty() && !dense) {
        for (const Subpath& subpath : subpaths) {
            const CubicSegment* longest = nullptr;
            double longestChord = 0;
            for (const CubicSegment& segment : subpath.segments) {
                const double chord = platform::distance(segment.start, segment.end);
                if (!longest || chord > longestChord) {
                    longest = &segment;
                    longestChord = chord;
                }
            }
            if (longest)
                addNormalPair(*longest, 0.5, samples);
        }
    } else {
        for (const Subpath& subpath : subpaths) {
            for (const CubicSegment& segment : subpath.segments) {
                for (double t : {0.25, 0.5, 0.75})
                    addNormalPair(segment, t, samples);
            }
        }
    }
    for (const SegmentCrossing& crossing : crossings) {
        const Point x = crossing.point;
        const Point a = crossing.directionA;
        const Point b = crossing.directionB;
        samples.push_back(x + (a + b) * 0.01);
        samples.push_back(x + (a - b) * 0.01);
        samples.push_back(x + (b - a) * 0.01);
        samples.push_back(x - (a + b) * 0.01);
    }
    return samples;
}

bool combinedFillMatchesUnion(const std::vector<Path>& paths)
{
    std::vector<Subpath> all;
    for (const Path& path : paths)
        all.insert(all.end(), path.subpaths.begin(), path.subpaths.end());
    if (all.empty())
        return true;
    const CrossingSurvey survey = segmentCrossings(all);
    const PointInPathIndex whole(all);
    std::vector<PointInPathIndex> perPath;
    for (const Path& path : paths)
        perPath.emplace_back(path.subpaths);
    for (Point sample : coverageSamples(all, survey.crossings, survey.hasRunAlong)) {
        const bool inWhole = whole.contains(sample, FillRule::nonZero);
        const bool inSome = std::any_of(perPath.begin(), perPath.end(),
            [&](const PointInPathIndex& index) { return index.contains(sample, FillRule::nonZero); });
        if (inWhole != inSome)
            return false;
    }
    return true;
}

} // namespace OrvaneCore

std::size_t std::hash<OrvaneCore::SubpathHit>::operator()(const OrvaneCore::SubpathHit& hit) const noexcept
{
    std::size_t seed = 0;
    platform::hashCombine(seed, hit.subpath);
    platform::hashCombine(seed, static_cast<std::size_t>(hit.contribution));
    return seed;
}
