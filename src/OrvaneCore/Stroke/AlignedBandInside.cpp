#include "OrvaneCore/Stroke/AlignedBandInside.h"

#include "OrvaneCore/Geometry/PointInPathIndex.h"
#include "OrvaneCore/Geometry/SegmentCrossings.h"
#include "OrvaneCore/Stroke/AlignedBandClips.h"
#include "OrvaneCore/Stroke/LoopDistances.h"
#include "OrvaneCore/Stroke/LoopOrientation.h"
#include "OrvaneCore/Stroke/OffsetLoopCrossing.h"
#include "OrvaneCore/Stroke/RasterStrokePolygon.h"
#include "OrvaneCore/Stroke/StrokeMath.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

namespace OrvaneCore {

using KQCanvasCore::CubicSegment;
using KQCanvasCore::FillRule;
using KQCanvasCore::Path;
using KQCanvasCore::Subpath;
using platform::Point;
using BandLoops = FixedSampleStroker::BandLoops;

namespace {

using StrokeMath::cross;

// How far past its width a band may reach or fall short: as far as the stroker's fits may stray
// from the true offset.
constexpr double coverMargin = CurveFitPlan::defaultTolerance;

// Whether every point inside the loop lies within `reach` of it. The loop's box is cut into
// quarters until each square lies wholly within reach of a point of the loop, or wholly outside
// the loop (its centre outside and the loop farther than its corners); false when squares a
// 256th of the reach across still do neither, or too many are needed.
bool insideWithinReach(
    const LoopDistances& distances, const PointInPathIndex& region, Point centre, double half, double reach)
{
    struct Square {
        Point centre;
        double half = 0;
    };
    std::vector<Square> open {{centre, half}};
    for (int budget = 4096; !open.empty(); --budget) {
        const Square square = open.back();
        open.pop_back();
        const double corner = square.half * std::numbers::sqrt2;
        if (distances.atMost(square.centre) + corner <= reach)
            continue;
        if (region.windingNumber(square.centre) == 0 && distances.atLeast(square.centre) > corner)
            continue;
        if (budget <= 0 || square.half < reach / 512)
            return false;
        const double h = square.half / 2;
        for (const Point offset : {Point {-h, -h}, Point {h, -h}, Point {-h, h}, Point {h, h}})
            open.push_back({square.centre + offset, h});
    }
    return true;
}

// A point inside the loop farther than `reach` from it, searched over the squares of the loop's box
// that could hold one, the farthest-reaching first: a square is dropped once even its farthest
// point lies within reach of the loop, or once it lies wholly outside. The middle of the inside is
// a poor guess for a right triangle or a bent hole, whose farthest point lies well off its
// centroid; none when squares a 64th of the reach across, or the budget, run out first.
std::optional<Point> someInsideBeyond(
    const LoopDistances& distances, const PointInPathIndex& region, const platform::Rect& box, double reach)
{
    struct Square {
        Point centre;
        double half = 0;
        double reachable = 0;
    };
    const auto farther = [](const Square& a, const Square& b) { return a.reachable < b.reachable; };
    std::vector<Square> open;
    const auto consider = [&](Point centre, double half) {
        const double reachable = distances.atMost(centre) + half * std::numbers::sqrt2;
        if (reachable > reach) {
            open.push_back({centre, half, reachable});
            std::ranges::push_heap(open, farther);
        }
    };
    consider({box.midX(), box.midY()}, std::max(box.width(), box.height()) / 2);
    for (int budget = 256; !open.empty() && budget > 0; --budget) {
        std::ranges::pop_heap(open, farther);
        const Square square = open.back();
        open.pop_back();
        // The winding is asked only where the answer decides something.
        const double nearest = distances.atLeast(square.centre);
        const bool clear = nearest > square.half * std::numbers::sqrt2;
        if ((nearest > reach || clear) && region.windingNumber(square.centre) != 0) {
            if (nearest > reach)
                return square.centre;
        } else if (clear) {
            continue;
        }
        if (square.half < reach / 64)
            continue;
        const double h = square.half / 2;
        for (const Point offset : {Point {-h, -h}, Point {h, -h}, Point {-h, h}, Point {h, h}})
            consider(square.centre + offset, h);
    }
    return std::nullopt;
}

// The member's subpath when its band is clipped to the subpath's inside and the subpath's points
// are finite; none otherwise.
const std::vector<CubicSegment>* insideClippedSubpath(
    const AlignedStrokeMember& member, const AlignedStrokeSettings& settings)
{
    if (settings.keptLoops() != BandLoops::inner || !isOneSided(member.path, settings.alignment)
        || !(member.width > 0) || member.path.subpaths.front().segments.empty())
        return nullptr;
    const std::vector<CubicSegment>& segments = member.path.subpaths.front().segments;
    const bool finite = std::ranges::all_of(segments, [](const CubicSegment& segment) {
        return std::ranges::all_of(
            std::array {segment.start, segment.control1, segment.control2, segment.end},
            [](Point p) { return std::isfinite(p.x) && std::isfinite(p.y); });
    });
    return finite ? &segments : nullptr;
}

// Whether the loop neither crosses nor runs along itself: its inside then has the loop as its one
// edge, which a clip to the inside keeps as one piece at every width.
bool isSimpleLoop(const std::vector<CubicSegment>& segments)
{
    const CrossingSurvey survey = segmentCrossings({Subpath {segments, true}});
    return survey.crossings.empty() && !survey.hasRunAlong;
}

platform::Rect controlBox(const std::vector<CubicSegment>& segments)
{
    platform::Rect box = OffsetLoopParts::controlBounds(segments.front(), 0);
    for (const CubicSegment& segment : segments)
        box = box.unionWith(OffsetLoopParts::controlBounds(segment, 0));
    return box;
}

} // namespace

struct AlignedBandInside::State {
    const AlignedStrokeMember* member = nullptr;
    const AlignedStrokeSettings* settings = nullptr;
    const std::vector<CubicSegment>* segments = nullptr;
    platform::Rect box;
    std::optional<PointInPathIndex> region;
    std::optional<LoopDistances> distances;
    std::optional<bool> simple;
    // The open point found at the middle of the inside, and the one searched for over all of it,
    // each before the loop is shown simple.
    std::optional<std::optional<Point>> middleOpen;
    std::optional<std::optional<Point>> searchedOpen;

    const PointInPathIndex& loopRegion()
    {
        if (!region)
            region.emplace(Subpath {*segments, true});
        return *region;
    }

    const LoopDistances& loopDistances()
    {
        if (!distances)
            distances.emplace(*segments);
        return *distances;
    }

    bool simpleLoop()
    {
        if (!simple)
            simple = isSimpleLoop(*segments);
        return *simple;
    }

    // Farther than the band reaches by the margin again, so that what stays open is no speck.
    double openReach() const { return member->width + 2 * coverMargin; }

    // The middle of the inside, tried at its centroid and at the middle of its box.
    std::optional<Point> middlePoint()
    {
        const Subpath loop {*segments, true};
        const double area = flattenedShoelaceSum(Path({loop}, FillRule::nonZero));
        Point centroid {0, 0};
        for (const CubicSegment& segment : *segments) {
            const std::vector<Point> points = segment.flattened(8);
            for (std::size_t k = 0; k + 1 < points.size(); ++k)
                centroid = centroid + (points[k] + points[k + 1]) * cross(points[k], points[k + 1]);
        }
        std::vector<Point> middles {{box.midX(), box.midY()}};
        if (area != 0)
            middles.insert(middles.begin(), centroid / (3 * area));
        const double reach = openReach();
        for (const Point middle : middles) {
            if (loopRegion().windingNumber(middle) != 0 && loopDistances().atLeast(middle) > reach)
                return middle;
        }
        return std::nullopt;
    }

    // A point inside the member's subpath farther from it than the band reaches, with room for how
    // far the stroker's fits may stray, when the subpath is simple and the band is clipped to its
    // inside: the middle of the inside, or with `searched` any point of it.
    std::optional<Point> openInsidePoint(bool searched)
    {
        if (!segments)
            return std::nullopt;
        if (!middleOpen)
            middleOpen = middlePoint();
        std::optional<Point> open = *middleOpen;
        if (!open && searched) {
            if (!searchedOpen)
                searchedOpen = someInsideBeyond(loopDistances(), loopRegion(), box, openReach());
            open = *searchedOpen;
        }
        if (!open || !simpleLoop())
            return std::nullopt;
        return open;
    }
};

AlignedBandInside::AlignedBandInside(const AlignedStrokeMember& member, const AlignedStrokeSettings& settings)
    : m_state(std::make_unique<State>())
{
    m_state->member = &member;
    m_state->settings = &settings;
    m_state->segments = insideClippedSubpath(member, settings);
    if (m_state->segments)
        m_state->box = controlBox(*m_state->segments);
}

AlignedBandInside::~AlignedBandInside() = default;
AlignedBandInside::AlignedBandInside(AlignedBandInside&&) noexcept = default;
AlignedBandInside& AlignedBandInside::operator=(AlignedBandInside&&) noexcept = default;

bool AlignedBandInside::clipLeavesInsideOpen()
{
    return m_state->openInsidePoint(true).has_value();
}

bool AlignedBandInside::clipLeavesMiddleOpen()
{
    return m_state->openInsidePoint(false).has_value();
}

bool AlignedBandInside::strokedBandLeavesInsideOpen()
{
    const std::optional<Point> open = m_state->openInsidePoint(true);
    if (!open)
        return false;
    const Path band = centredBandToClip(*m_state->member, *m_state->settings);
    if (PointInPathIndex(band.subpaths).windingNumber(*open) != 0)
        return false;
    // Most of the band lies far from the point: a segment's control box clear of it by the room
    // needs no closer look.
    const auto clear = [&](const CubicSegment& segment) {
        const platform::Rect box = OffsetLoopParts::controlBounds(segment, 0);
        const double dx = std::max({box.minX() - open->x, 0.0, open->x - box.maxX()});
        const double dy = std::max({box.minY() - open->y, 0.0, open->y - box.maxY()});
        return std::hypot(dx, dy) > coverMargin
            || LoopDistances(std::vector<CubicSegment> {segment}).atLeast(*open) > coverMargin;
    };
    return std::ranges::all_of(
        band.subpaths, [&](const Subpath& loop) { return std::ranges::all_of(loop.segments, clear); });
}

bool AlignedBandInside::clipCoversInsideWhole()
{
    State& state = *m_state;
    if (!state.segments || !(state.member->width > coverMargin))
        return false;
    const platform::Rect& box = state.box;
    const double width = state.member->width;
    if (!insideWithinReach(state.loopDistances(), state.loopRegion(), {box.midX(), box.midY()},
            std::max(box.width(), box.height()) / 2, width - coverMargin)
        || !state.simpleLoop())
        return false;
    // Within reach everywhere is not yet covered: the stroker keeps the hole that the nonzero fill
    // of the band's two sides leaves inside a contour smaller than its reach, as renderers draw it.
    return !RasterStrokePolygon(*state.segments, width, state.settings->join, state.settings->miterLimit)
                .leavesHoleWithin(box, width / 16);
}

} // namespace OrvaneCore
