#include "OrvaneCore/Stroke/FixedSampleStroker.h"

#include "KQCanvasCore/Geometry/PointMath.h"
#include "KQCanvasCore/Geometry/SegmentBox.h"
#include "OrvaneCore/Stroke/RasterStrokePolygon.h"
#include "OrvaneCore/Stroke/StrokeMath.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>

namespace OrvaneCore {

using namespace StrokeMath;
using KQCanvasCore::CubicSegment;

namespace {

enum class ListKind { sampled, straight };

struct StationList {
    std::vector<FixedSampleStroker::Station> stations;
    int source = 0;
    ListKind kind = ListKind::sampled;
    std::optional<FixedSampleStroker::CollapsedSampling> collapsed;
    std::vector<FixedSampleStroker::PieceFit> leftFits;
    std::vector<FixedSampleStroker::PieceFit> rightFits;
};

bool isZero(Point p)
{
    return p.x == 0 && p.y == 0;
}

void spreadCollapsedNormals(std::vector<StationList>& lists, bool isClosed)
{
    const int count = static_cast<int>(lists.size());
    if (count < 2)
        return;
    const bool anyCollapsed
        = std::any_of(lists.begin(), lists.end(), [](const auto& l) { return l.collapsed.has_value(); });
    const bool anyRegular
        = std::any_of(lists.begin(), lists.end(), [](const auto& l) { return !l.collapsed.has_value(); });
    if (!anyCollapsed || !anyRegular)
        return;
    // Normals are taken from the lists as they were before any spreading.
    const std::vector<StationList> original = lists;
    for (int i = 0; i < count; ++i) {
        StationList& list = lists[static_cast<std::size_t>(i)];
        if (!list.collapsed || list.stations.size() < 2)
            continue;
        std::optional<Point> before;
        std::optional<Point> after;
        for (int distance = 1; distance < count && !before; ++distance) {
            int index = i - distance;
            if (index < 0) {
                if (!isClosed)
                    break;
                index += count;
            }
            const auto& candidate = original[static_cast<std::size_t>(index)];
            if (!candidate.collapsed)
                before = candidate.stations.back().normal;
        }
        for (int distance = 1; distance < count && !after; ++distance) {
            int index = i + distance;
            if (index >= count) {
                if (!isClosed)
                    break;
                index -= count;
            }
            const auto& candidate = original[static_cast<std::size_t>(index)];
            if (!candidate.collapsed)
                after = candidate.stations.front().normal;
        }
        if (!before && !after)
            continue;
        const Point startNormal = before ? *before : *after;
        const Point endNormal = after ? *after : *before;
        if (isZero(startNormal))
            continue;
        const double a0 = angleOf(startNormal);
        const double delta = wrappedAngle(angleOf(endNormal) - a0);
        const double m = static_cast<double>(list.stations.size());
        for (std::size_t l = 0; l < list.stations.size(); ++l) {
            double u = static_cast<double>(l);
            if (*list.collapsed == FixedSampleStroker::CollapsedSampling::centralDifference)
                u = std::min(std::max(u, 0.5), m - 1.5);
            const double a = a0 + delta * u / (m - 1);
            list.stations[l].normal = {std::cos(a), std::sin(a)};
        }
    }
}

bool normalsSmooth(Point a, Point b)
{
    return std::abs(cross(a, b)) <= 1e-4 && dot(a, b) > 0;
}

// Whether every point of the segments lies on the first one's start: a subpath that never leaves
// its place, such as the "M x y h0" of a dot.
bool staysAtItsStart(const std::vector<CubicSegment>& segments)
{
    const Point at = segments.front().start;
    return std::ranges::all_of(segments, [&](const CubicSegment& segment) {
        return std::ranges::all_of(
            std::array {segment.start, segment.control1, segment.control2, segment.end},
            [&](Point point) { return length(point - at) <= 1e-9 * (1 + length(at)); });
    });
}

// Whether the offset loop of a closed subpath to one side, joins and all, comes nowhere to the
// edge of the ink: every vertex of it and the middle of every edge lie nearer than h to some part of
// the centreline, so the loop bounds no paper. This is the inner side of a contour too small for its
// stroke (the dots many icon sets draw as tiny stroked squares or circles), whose inner offsets
// cross over to the far side. The segments' offsets alone do not tell: around a small star under a
// wide round-joined stroke the outer offsets of the arms lie inside the neighbouring arms' ink too,
// and only the join arcs about the tips make the edge. A loop that holds somewhere lies exactly h
// from its own foot there; the margin keeps such points (and a hole a hair wide) from counting as
// inside.
bool offsetLoopCollapses(
    const std::vector<FixedSampleStroker::Vertex>& loop, const std::vector<CubicSegment>& segments, double h)
{
    const double reach = h * (1 - 1e-3);
    // A segment lies within the box of its points, so one whose box is at least the reach away
    // from the point cannot hold it: most segments are passed over without a search.
    std::vector<KQCanvasCore::SegmentBox> boxes;
    boxes.reserve(segments.size());
    for (const CubicSegment& segment : segments)
        boxes.push_back(KQCanvasCore::SegmentBox::ofControls(segment));
    // The search's even samples of every segment, worked out once for all the loop's points rather
    // than again for each: a collapsing loop tests every point, and the samples mostly settle it.
    // A point within reach of a sample ends the search before any refinement, with the distance of
    // that sample, so reading the samples here answers as the search does; only the rest search.
    // The start and the even samples, in that order.
    constexpr int samples = 16;
    // Left unset until a segment is first sampled.
    const auto sampled = std::make_unique_for_overwrite<std::array<Point, samples + 1>[]>(segments.size());
    std::vector<bool> isSampled(segments.size(), false);
    // The sample of each segment that last held a point: the next point along the loop mostly lies
    // within reach of it too.
    std::vector<std::size_t> lastSample(segments.size(), 0);
    const double reachSquared = reach * reach;
    // Below this the distance is short of the reach by far more than any rounding of the square or
    // its root, so that no root need be taken; a reach whose square loses its precision takes roots.
    const double clearlyWithin = reach > 1e-100 && reach < 1e100 ? reachSquared * (1 - 1e-9) : 0;
    const auto holds = [&](std::size_t k, Point point) {
        const CubicSegment& segment = segments[k];
        std::array<Point, samples + 1>& points = sampled[k];
        if (!isSampled[k]) {
            points[0] = segment.start;
            for (int i = 1; i <= samples; ++i)
                points[static_cast<std::size_t>(i)] = segment.point(static_cast<double>(i) / samples);
            isSampled[k] = true;
        }
        // The nearest sample decides when one lies within the squared reach: it holds the point if
        // its distance is short of the reach. Any such sample decides the same, as the nearest lies
        // nearer still; and when none is short of it, neither is the nearest.
        bool withinSquared = false;
        for (std::size_t j = 0; j <= samples; ++j) {
            const std::size_t i = (lastSample[k] + j) % (samples + 1);
            const double squared = KQCanvasCore::PointMath::squaredDistance(points[i], point);
            if (squared <= reachSquared) {
                if (squared < clearlyWithin || std::sqrt(squared) < reach) {
                    lastSample[k] = i;
                    return true;
                }
                withinSquared = true;
            }
        }
        if (withinSquared)
            return false;
        return segment.closestPointWithin(point, samples, 8, reach).distance < reach;
    };
    // Neighbouring points of a loop mostly lie within reach of the same segment, so the one that
    // held the last point is asked first; which segment answers does not change the answer.
    std::size_t lastHolding = 0;
    const auto inside = [&](Point point) {
        for (std::size_t j = 0; j < segments.size(); ++j) {
            const std::size_t k = (lastHolding + j) % segments.size();
            const KQCanvasCore::SegmentBox& box = boxes[k];
            const double dx = std::max({box.minX - point.x, 0.0, point.x - box.maxX});
            const double dy = std::max({box.minY - point.y, 0.0, point.y - box.maxY});
            if (!(dx * dx + dy * dy < reach * reach))
                continue;
            if (holds(k, point)) {
                lastHolding = k;
                return true;
            }
        }
        return false;
    };
    const std::size_t n = loop.size();
    for (std::size_t i = 0; i < n; ++i) {
        const FixedSampleStroker::Vertex& from = loop[(i + n - 1) % n];
        const FixedSampleStroker::Vertex& to = loop[i];
        if (!inside(to.point))
            return false;
        // The edge arriving at the vertex, drawn as the loop is written out.
        Point c1 = from.point + (to.point - from.point) / 3;
        Point c2 = from.point + (to.point - from.point) * (2.0 / 3);
        if (to.handlesIn) {
            c1 = to.handlesIn->c1;
            c2 = to.handlesIn->c2;
        } else if (!to.straightIn) {
            const double a = to.arcHandleIn ? *to.arcHandleIn : length(to.point - from.point) / 3;
            c1 = from.point + from.tangent * a;
            c2 = to.point - to.tangent * a;
        }
        if (!inside(CubicSegment {from.point, c1, c2, to.point}.point(0.5)))
            return false;
    }
    return n > 0;
}

// The box of the loop's vertices and edge handles.
platform::Rect loopBox(const std::vector<FixedSampleStroker::Vertex>& loop)
{
    double minX = std::numeric_limits<double>::infinity();
    double minY = minX;
    double maxX = -minX;
    double maxY = -minX;
    const auto take = [&](Point p) {
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    };
    for (const auto& vertex : loop) {
        take(vertex.point);
        if (vertex.handlesIn) {
            take(vertex.handlesIn->c1);
            take(vertex.handlesIn->c2);
        }
    }
    return loop.empty() ? platform::Rect::null() : platform::Rect::make(minX, minY, maxX - minX, maxY - minY);
}

// The loop flattened onto a level line through its centre, a quarter of h long: out along the line
// and back, every vertex at a place of its own and every edge the same kind of element as before.
// It encloses no area, so it covers nothing, yet the outline keeps the structure it has at the
// weights where the loop still bounds a hole, and an in-between weight narrows that hole onto the
// line. The vertices share one y exactly, which no translation or rounding of the written numbers
// turns into an area of either sign.
void flattenLoop(std::vector<FixedSampleStroker::Vertex>& loop, double h)
{
    const std::size_t n = loop.size();
    if (n == 0)
        return;
    Point centre {0, 0};
    for (const auto& vertex : loop)
        centre = centre + vertex.point;
    centre = centre / static_cast<double>(n);
    // Even steps outwards, odd ones on the way back: no two neighbours meet.
    const std::size_t outward = (n + 1) / 2;
    const double step = h / (4.0 * static_cast<double>(std::max<std::size_t>(2 * outward - 1, 1)));
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t place = i < outward ? 2 * i : 2 * (n - i) - 1;
        loop[i].point = {centre.x - h / 8 + step * static_cast<double>(place), centre.y};
        loop[i].tangent = {0, 0};
    }
    for (std::size_t i = 0; i < n; ++i) {
        FixedSampleStroker::Vertex& vertex = loop[i];
        vertex.arcHandleIn.reset();
        vertex.handlesIn.reset();
        if (vertex.straightIn)
            continue;
        const Point from = loop[(i + n - 1) % n].point;
        const Point along = vertex.point - from;
        vertex.handlesIn = FixedSampleStroker::EdgeHandles {from + along / 3, from + along * (2.0 / 3)};
    }
}

} // namespace

std::vector<FixedSampleStroker::Station> FixedSampleStroker::stations(const CubicSegment& segment) const
{
    const int n = samplesPerSegment_;
    std::vector<Point> points;
    points.reserve(static_cast<std::size_t>(n) + 1);
    for (int i = 0; i <= n; ++i)
        points.push_back(segment.point(static_cast<double>(i) / n));
    std::vector<Station> result;
    result.reserve(points.size());
    for (int i = 0; i <= n; ++i) {
        std::optional<Point> direction;
        if (i == 0 || i == n) {
            const double t = i == 0 ? 0.0 : 1.0;
            const Point first = cubicDerivative(segment, t);
            const Point second = cubicSecondDerivative(segment, t);
            const Point difference
                = segment.point(std::min(t + 0.001, 1.0)) - segment.point(std::max(t - 0.001, 0.0));
            if (length(first) > 1e-9)
                direction = first;
            else if (length(second) > 1e-9)
                direction = i == 0 ? second : -second;
            else if (length(difference) > 1e-12)
                direction = difference;
        }
        if (!direction) {
            const Point central = points[static_cast<std::size_t>(std::min(i + 1, n))]
                - points[static_cast<std::size_t>(std::max(i - 1, 0))];
            if (length(central) > 1e-9)
                direction = central;
        }
        Point normal {0, 0};
        if (direction)
            normal = normalOf(*direction / length(*direction));
        result.push_back({points[static_cast<std::size_t>(i)], normal});
    }
    return result;
}

double FixedSampleStroker::sampledSignedArea(const std::vector<CubicSegment>& segments) const
{
    return sampledSignedArea(segments, samplesPerSegment_);
}

double FixedSampleStroker::sampledSignedArea(const std::vector<CubicSegment>& segments, int perSegment)
{
    std::vector<Point> samples;
    samples.reserve(segments.size() * static_cast<std::size_t>(std::max(perSegment, 0)));
    for (const CubicSegment& segment : segments) {
        for (int k = 0; k < perSegment; ++k)
            samples.push_back(segment.point(static_cast<double>(k) / perSegment));
    }
    if (samples.size() < 3)
        return 0;
    double sum = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const Point a = samples[i];
        const Point b = i + 1 < samples.size() ? samples[i + 1] : samples.front();
        sum += a.x * b.y - b.x * a.y;
    }
    return 0.5 * sum;
}

std::set<FixedSampleStroker::OffsetSide> FixedSampleStroker::keptSides(
    const std::vector<CubicSegment>& segments, bool isClosed, BandLoops alignment) const
{
    if (alignment == BandLoops::both || !isClosed)
        return {OffsetSide::left, OffsetSide::right};
    const double area = sampledSignedArea(segments);
    if (alignment == BandLoops::outer)
        return {area < 0 ? OffsetSide::left : OffsetSide::right};
    return {area < 0 ? OffsetSide::right : OffsetSide::left};
}

platform::GraphicsPath FixedSampleStroker::outline(const KQCanvasCore::Path& centreline, double width,
    StrokeCap cap, StrokeJoin join, double miterLimit, std::span<const double> dashLengths, double dashPhase,
    const std::optional<DashReference>& dashReference, bool elideStraightRuns,
    std::optional<double> concaveTrimWidth, const CurveFitPlan* curveFit, BandLoops keeping,
    std::vector<std::string>* warnings) const
{
    const double h = width * 0.5;
    platform::GraphicsPathBuilder result;
    if (!(h > 0) || !std::isfinite(h))
        return result.build();
    std::optional<double> ratio;
    if (concaveTrimWidth)
        ratio = std::max(*concaveTrimWidth / (2 * h), 1.0);

    const bool dashed = std::any_of(dashLengths.begin(), dashLengths.end(), [](double l) { return l > 0; });
    if (dashed) {
        const PathDasher dasher {24, cap != StrokeCap::butt};
        const std::vector<KQCanvasCore::Path> pieces
            = dasher.applyDash(centreline, dashLengths, dashPhase, dashReference, warnings);
        for (const auto& piece : pieces) {
            platform::GraphicsPathBuilder piecePath;
            for (const auto& subpath : piece.subpaths) {
                if (subpath.segments.empty())
                    continue;
                outlineSubpath(subpath.segments, subpath.isClosed, h, cap, join, miterLimit, false,
                    std::nullopt, nullptr, {}, nullptr, {}, {OffsetSide::left, OffsetSide::right}, piecePath);
            }
            result.addPath(piecePath.build());
        }
        return result.build();
    }

    for (std::size_t i = 0; i < centreline.subpaths.size(); ++i) {
        const auto& subpath = centreline.subpaths[i];
        if (subpath.segments.empty())
            continue;
        const auto entries = CurveFitPlan::entries(curveFit, i, subpath.segments.size());
        const std::set<OffsetSide> kept = keptSides(subpath.segments, subpath.isClosed, keeping);
        outlineSubpath(subpath.segments, subpath.isClosed, h, cap, join, miterLimit, elideStraightRuns, ratio,
            entries.segments, *entries.concaveTrims, entries.smoothJoints, *entries.cornerSides, kept,
            result);
    }
    return result.build();
}

void FixedSampleStroker::appendDot(
    Point at, double h, StrokeCap cap, platform::GraphicsPathBuilder& into) const
{
    // With no direction to stroke along, the caps stand as if the subpath ran along the x axis:
    // two round caps make a disc, two square ones an upright square; butt caps mark nothing.
    const Point normal {0, 1};
    const Point forward = tangentOf(normal);
    std::vector<Vertex> contour;
    switch (cap) {
    case StrokeCap::butt:
        return;
    case StrokeCap::square:
        for (const Point corner : {at + h * (normal + forward), at + h * (forward - normal),
                 at - h * (normal + forward), at + h * (normal - forward)})
            contour.push_back({corner, {0, 0}, true, std::nullopt, std::nullopt});
        break;
    case StrokeCap::round: {
        const RoundCap ahead = roundCapVertices(at, at + h * normal, forward);
        const RoundCap behind = roundCapVertices(at, at - h * normal, -forward);
        contour.push_back({at + h * normal, forward, false, behind.arcHandle, std::nullopt});
        contour.insert(contour.end(), ahead.vertices.begin(), ahead.vertices.end());
        contour.push_back({at - h * normal, -forward, false, ahead.arcHandle, std::nullopt});
        contour.insert(contour.end(), behind.vertices.begin(), behind.vertices.end());
        break;
    }
    }
    appendLoop(contour, into);
}

namespace {

// One subpath's outline, worked out in steps: the station lists of its kept segments, the two
// side loops joined across the joints, then either the closed seam or the open ends' caps.
class FixedSampleSubpathOutline {
public:
    using Stroker = FixedSampleStroker;
    using Station = Stroker::Station;
    using Vertex = Stroker::Vertex;
    using JoinPatch = Stroker::JoinPatch;
    using OffsetSide = Stroker::OffsetSide;

    struct Settings {
        bool isClosed = false;
        double h = 0;
        StrokeCap cap = StrokeCap::butt;
        StrokeJoin join = StrokeJoin::miter;
        double miterLimit = 0;
        bool elideStraightRuns = false;
        std::optional<double> concaveTrimRatio;
    };

    FixedSampleSubpathOutline(const Stroker& stroker, const std::vector<CubicSegment>& segments,
        const Settings& settings, const std::vector<CurveFitPlan::Segment>* plan,
        const std::set<int>* smoothJoints, const std::map<int, OffsetSide>& cornerSides,
        const SharedStrokeDecisions& shared)
        : m_stroker(stroker)
        , m_segments(segments)
        , m_settings(settings)
        , m_plan(plan)
        , m_smoothJoints(smoothJoints)
        , m_cornerSides(cornerSides)
        , m_shared(shared)
    {
    }

    // First pass: one station list per kept segment. False when no list has two stations.
    bool sampleStations(const std::set<OffsetSide>& keptSides)
    {
        for (std::size_t j = 0; j < m_segments.size(); ++j) {
            const CurveFitPlan::Segment* entry = m_plan ? &(*m_plan)[j] : nullptr;
            if (entry && entry->kind == CurveFitPlan::Segment::Kind::dropped)
                continue;
            m_lists.push_back(stationList(j, entry, keptSides));
        }
        spreadCollapsedNormals(m_lists, m_settings.isClosed);
        return std::any_of(
            m_lists.begin(), m_lists.end(), [](const StationList& l) { return l.stations.size() >= 2; });
    }

    // Second pass: each list's offset vertices on both sides, with the joins (or the smooth
    // continuation) between consecutive lists and the inner corners trimmed. False when a side
    // came out empty.
    bool joinSides(const std::set<int>& concaveTrims)
    {
        std::vector<int> sourceIndices;
        std::vector<std::uint8_t> kinds;
        for (const StationList& list : m_lists) {
            sourceIndices.push_back(list.source);
            kinds.push_back(list.kind == ListKind::straight ? 1 : 0);
        }
        m_refits
            = Stroker::concaveTrimRefits(concaveTrims, sourceIndices, m_segments, m_plan, m_settings.isClosed,
                m_settings.elideStraightRuns, m_settings.h, m_settings.concaveTrimRatio, kinds);

        std::size_t stationCount = 0;
        for (const StationList& list : m_lists)
            stationCount += list.stations.size();
        m_leftLoop.reserve(stationCount);
        m_rightLoop.reserve(stationCount);
        for (std::size_t o = 0; o < m_lists.size(); ++o) {
            auto [left, right] = offsetVertices(o);
            if (o >= 1 && !left.empty() && !right.empty())
                joinToPrevious(o, left, right);
            m_leftLoop.insert(m_leftLoop.end(), left.begin(), left.end());
            m_rightLoop.insert(m_rightLoop.end(), right.begin(), right.end());
        }
        return !m_leftLoop.empty() && !m_rightLoop.empty();
    }

    // A closed subpath: the seam between the last list and the first, then both loops in the
    // winding the fill rule needs.
    void appendClosed(platform::GraphicsPathBuilder& into)
    {
        const double h = m_settings.h;
        const StationList& first = m_lists.front();
        const StationList& last = m_lists.back();
        const bool several = m_lists.size() >= 2;
        bool smoothSeam = false;
        if (m_leftLoop.size() >= 3) {
            smoothSeam = several ? isSmoothJoint(0)
                                 : normalsSmooth(first.stations.back().normal, first.stations.front().normal);
        }
        const bool bothStraight
            = several && first.kind == ListKind::straight && last.kind == ListKind::straight;
        if (smoothSeam) {
            const bool dropSeam = bothStraight && m_leftLoop.size() >= 4;
            Stroker::dropClosingDuplicate(m_leftLoop, dropSeam);
            Stroker::dropClosingDuplicate(m_rightLoop, dropSeam);
        } else {
            const Point nIn = last.stations.back().normal;
            const Point nOut = first.stations.front().normal;
            const JoinPatch patch = several
                ? patchAt(first, last.stations.back().point, nIn, nOut)
                : m_stroker.joinPatch(m_settings.join, std::nullopt, last.stations.back().point, nIn, nOut, h,
                    m_settings.miterLimit);
            m_leftLoop.insert(m_leftLoop.end(), patch.leftInsert.begin(), patch.leftInsert.end());
            m_rightLoop.insert(m_rightLoop.end(), patch.rightInsert.begin(), patch.rightInsert.end());
            applyPatch(patch, m_leftLoop.front(), m_rightLoop.front());
            if (m_settings.concaveTrimRatio && bothStraight) {
                const double c = cross(nIn, nOut);
                const Station& lastStart = last.stations.front();
                const Station& firstEnd = first.stations.back();
                if (c < -1e-4)
                    Stroker::trimInnerStraightSeam(m_rightLoop, lastStart.point - h * lastStart.normal,
                        firstEnd.point - h * firstEnd.normal, *m_settings.concaveTrimRatio);
                else if (c > 1e-4)
                    Stroker::trimInnerStraightSeam(m_leftLoop, lastStart.point + h * lastStart.normal,
                        firstEnd.point + h * firstEnd.normal, *m_settings.concaveTrimRatio);
            } else if (auto trim = m_refits.trims.find(0); trim != m_refits.trims.end()) {
                std::vector<Vertex>& loop = trim->second.side == OffsetSide::left ? m_leftLoop : m_rightLoop;
                Stroker::dropClosingDuplicate(loop, false);
                loop.front().point = trim->second.point;
            }
        }
        // A loop inside the ink bounds no paper of its own, yet renderers fill a stroke's two sides
        // with the nonzero rule and keep the hole such a loop winds against the outer one (the
        // inside of a circle narrower than its stroke), unless the joins cover it: only a loop whose
        // hole no renderer draws is flattened.
        std::optional<RasterStrokePolygon> drawn;
        for (std::vector<Vertex>* loop : {&m_leftLoop, &m_rightLoop}) {
            if (!offsetLoopCollapses(*loop, m_segments, h))
                continue;
            if (!drawn)
                drawn.emplace(m_segments, h, m_settings.join, m_settings.miterLimit);
            if (!drawn->leavesHoleWithin(loopBox(*loop), h / 16))
                flattenLoop(*loop, h);
        }
        // The area is worked out only when the caller did not decide the order.
        if (m_shared.windsClockwise ? *m_shared.windsClockwise
                                    : m_stroker.sampledSignedArea(m_segments) < 0) {
            Stroker::appendLoop(m_leftLoop, into);
            Stroker::appendLoop(Stroker::reversedLoop(m_rightLoop, true), into);
        } else {
            Stroker::appendLoop(Stroker::flippedTangents(std::move(m_rightLoop)), into);
            Stroker::appendLoop(
                Stroker::reversedLoop(Stroker::flippedTangents(std::move(m_leftLoop)), true), into);
        }
    }

    // An open subpath: one contour around both sides and the two caps.
    void appendOpen(platform::GraphicsPathBuilder& into)
    {
        const Point ts = tangentOf(m_lists.front().stations.front().normal);
        const Point te = tangentOf(m_lists.back().stations.back().normal);
        std::vector<Vertex> reversedRight = Stroker::reversedLoop(m_rightLoop, false);
        const Point leftEnd = m_leftLoop.back().point;
        const Point rightEnd = m_rightLoop.back().point;
        const Point rightStart = m_rightLoop.front().point;
        const Point leftStart = m_leftLoop.front().point;
        std::vector<Vertex> contour = std::move(m_leftLoop);
        appendCap(contour, leftEnd, rightEnd, te).handTo(reversedRight.front());
        contour.insert(contour.end(), reversedRight.begin(), reversedRight.end());
        appendCap(contour, rightStart, leftStart, -ts).handTo(contour.front());
        Stroker::appendLoop(contour, into);
    }

private:
    StationList stationList(
        std::size_t j, const CurveFitPlan::Segment* entry, const std::set<OffsetSide>& keptSides) const
    {
        const CubicSegment& segment = m_segments[j];
        // A fitted entry without pieces cannot be fitted; it is sampled densely.
        const bool fitted = entry && entry->kind == CurveFitPlan::Segment::Kind::fitted && entry->pieces >= 1;
        StationList list;
        list.source = static_cast<int>(j);
        if (m_settings.elideStraightRuns && StrokerRecords::isStraight(segment)) {
            const Point d = segment.end - segment.start;
            const Point normal = normalOf(d / length(d));
            list.stations = {{segment.start, normal}, {segment.end, normal}};
            list.kind = ListKind::straight;
            return list;
        }
        std::optional<Stroker::FittedStations> fit;
        if (fitted) {
            // Planning fitted the members at their widths on the way to the count.
            const CurveFitPlan::MemberFits* planned = nullptr;
            if (entry->fits) {
                const auto found = std::ranges::find_if(*entry->fits, [&](const CurveFitPlan::MemberFits& m) {
                    return sameBits(m.half, m_settings.h) && sameBits(m.segment, segment);
                });
                if (found != entry->fits->end())
                    planned = &*found;
            }
            // The outline reads the fits' handles only.
            fit = Stroker::fittedStations(segment, entry->pieces, m_settings.h, keptSides, planned, false);
        }
        if (fit) {
            list.stations = std::move(fit->stations);
            list.leftFits = std::move(fit->left);
            list.rightFits = std::move(fit->right);
            return list;
        }
        list.stations = m_stroker.stations(segment);
        const bool collapsed = std::all_of(
            list.stations.begin(), list.stations.end(), [](const Station& s) { return isZero(s.normal); });
        if (collapsed) {
            const std::size_t n = fitted
                ? static_cast<std::size_t>(std::max(entry->pieces + 1, 2))
                : static_cast<std::size_t>(std::max(m_stroker.samplesPerSegment() + 1, 2));
            list.stations.assign(n, Station {segment.start, {0, 0}});
            list.collapsed
                = fitted ? Stroker::CollapsedSampling::exact : Stroker::CollapsedSampling::centralDifference;
        }
        return list;
    }

    // The vertices of list `o` on both sides, with its fitted handles, or the refits planned for it.
    std::pair<std::vector<Vertex>, std::vector<Vertex>> offsetVertices(std::size_t o)
    {
        const double h = m_settings.h;
        const StationList& list = m_lists[o];
        std::vector<Vertex> left;
        std::vector<Vertex> right;
        left.reserve(list.stations.size());
        right.reserve(list.stations.size());
        for (const Station& s : list.stations) {
            left.push_back({s.point + h * s.normal, tangentOf(s.normal), false, std::nullopt, std::nullopt});
            right.push_back(
                {s.point - h * s.normal, -tangentOf(s.normal), false, std::nullopt, std::nullopt});
        }
        if (list.kind == ListKind::straight && left.size() >= 2) {
            left[1].straightIn = true;
            right[1].straightIn = true;
        }
        for (std::size_t i = 0; i < list.leftFits.size() && i + 1 < left.size(); ++i)
            left[i + 1].handlesIn = list.leftFits[i].handles;
        for (std::size_t i = 0; i < list.rightFits.size() && i + 1 < right.size(); ++i)
            right[i + 1].handlesIn = list.rightFits[i].handles;
        // Each list's refits are read once.
        if (auto found = m_refits.refits.find(static_cast<int>(o)); found != m_refits.refits.end()) {
            if (auto side = found->second.find(OffsetSide::left); side != found->second.end())
                left = std::move(side->second);
            if (auto side = found->second.find(OffsetSide::right); side != found->second.end())
                right = std::move(side->second);
        }
        return {std::move(left), std::move(right)};
    }

    // The joint between list `o - 1` (already in the loops) and list `o` (its vertices `left`
    // and `right`): a smooth joint drops the repeated station, a corner gets its join patch and,
    // on its inner side, its trim.
    void joinToPrevious(std::size_t o, std::vector<Vertex>& left, std::vector<Vertex>& right)
    {
        const double h = m_settings.h;
        const StationList& list = m_lists[o];
        const StationList& previous = m_lists[o - 1];
        const bool bothStraight = previous.kind == ListKind::straight && list.kind == ListKind::straight;
        if (isSmoothJoint(o)) {
            left.erase(left.begin());
            right.erase(right.begin());
            if (bothStraight) {
                if (!m_leftLoop.empty())
                    m_leftLoop.pop_back();
                if (!m_rightLoop.empty())
                    m_rightLoop.pop_back();
            }
            return;
        }
        const Point p = previous.stations.back().point;
        const Point nIn = previous.stations.back().normal;
        const Point nOut = list.stations.front().normal;
        const JoinPatch patch = patchAt(list, p, nIn, nOut);
        m_leftLoop.insert(m_leftLoop.end(), patch.leftInsert.begin(), patch.leftInsert.end());
        m_rightLoop.insert(m_rightLoop.end(), patch.rightInsert.begin(), patch.rightInsert.end());
        applyPatch(patch, left.front(), right.front());
        if (m_settings.concaveTrimRatio && bothStraight) {
            const double c = cross(nIn, nOut);
            const Station& first = previous.stations.front();
            const Station& end = list.stations.back();
            if (c < -1e-4)
                Stroker::trimInnerStraightCorner(m_rightLoop, right, first.point - h * first.normal,
                    end.point - h * end.normal, *m_settings.concaveTrimRatio);
            else if (c > 1e-4)
                Stroker::trimInnerStraightCorner(m_leftLoop, left, first.point + h * first.normal,
                    end.point + h * end.normal, *m_settings.concaveTrimRatio);
        } else if (auto trim = m_refits.trims.find(static_cast<int>(o)); trim != m_refits.trims.end()) {
            std::vector<Vertex>& loop = trim->second.side == OffsetSide::left ? m_leftLoop : m_rightLoop;
            std::vector<Vertex>& next = trim->second.side == OffsetSide::left ? left : right;
            if (!loop.empty() && !next.empty()) {
                loop.back().point = trim->second.point;
                next.erase(next.begin());
            }
        }
    }

    // How the edge into the vertex after a cap is drawn: straight, or along the cap's arc.
    struct CapExit {
        bool straight = false;
        bool arc = false;
        std::optional<double> arcHandle;

        void handTo(Vertex& after) const
        {
            if (straight)
                after.straightIn = true;
            if (arc)
                after.arcHandleIn = arcHandle;
        }
    };

    // The cap at one end, from the side that arrives there (`from`) to the other (`to`), facing
    // along `outward`.
    CapExit appendCap(std::vector<Vertex>& contour, Point from, Point to, Point outward) const
    {
        const double h = m_settings.h;
        switch (m_settings.cap) {
        case StrokeCap::butt:
            return {true, false, std::nullopt};
        case StrokeCap::square: {
            const Point a = from + h * outward;
            const Point b = to + h * outward;
            const Point toB = b - a;
            const Point tangent = length(toB) > 1e-9 ? toB / length(toB) : Point {0, 0};
            contour.push_back({a, tangent, true, std::nullopt, std::nullopt});
            contour.push_back({b, -outward, true, std::nullopt, std::nullopt});
            return {true, false, std::nullopt};
        }
        case StrokeCap::round: {
            Stroker::RoundCap round = m_stroker.roundCapVertices((from + to) * 0.5, from, outward);
            contour.insert(contour.end(), round.vertices.begin(), round.vertices.end());
            return {false, true, round.arcHandle};
        }
        }
        return {};
    }

    bool isSmoothJoint(std::size_t o) const
    {
        const StationList& previous = m_lists[o == 0 ? m_lists.size() - 1 : o - 1];
        const StationList& current = m_lists[o];
        if (m_smoothJoints)
            return m_smoothJoints->contains(current.source);
        if (previous.stations.empty() || current.stations.empty())
            return false;
        return normalsSmooth(previous.stations.back().normal, current.stations.front().normal);
    }

    std::optional<OffsetSide> forcedSide(const StationList& list) const
    {
        if (!m_smoothJoints)
            return std::nullopt;
        if (auto found = m_cornerSides.find(list.source); found != m_cornerSides.end())
            return found->second;
        return std::nullopt;
    }

    // A joint that turns left at one weight and right at another gets the join on both sides at
    // every weight; on the inner side its vertices lie within the join's reach, inside the ink.
    JoinPatch patchAt(const StationList& list, Point at, Point nIn, Point nOut) const
    {
        const double h = m_settings.h;
        const StrokeJoin join = m_settings.join;
        const double miterLimit = m_settings.miterLimit;
        if (!m_shared.twoSidedJoints || !m_shared.twoSidedJoints->contains(list.source))
            return m_stroker.joinPatch(join, forcedSide(list), at, nIn, nOut, h, miterLimit);
        JoinPatch both = m_stroker.joinPatch(join, OffsetSide::left, at, nIn, nOut, h, miterLimit);
        JoinPatch right = m_stroker.joinPatch(join, OffsetSide::right, at, nIn, nOut, h, miterLimit);
        both.rightInsert = std::move(right.rightInsert);
        both.rightStraight = right.rightStraight;
        both.rightArcHandle = right.rightArcHandle;
        return both;
    }

    static void applyPatch(const JoinPatch& patch, Vertex& left, Vertex& right)
    {
        if (patch.leftStraight)
            left.straightIn = true;
        if (patch.rightStraight)
            right.straightIn = true;
        if (patch.leftArcHandle)
            left.arcHandleIn = patch.leftArcHandle;
        if (patch.rightArcHandle)
            right.arcHandleIn = patch.rightArcHandle;
    }

    const Stroker& m_stroker;
    const std::vector<CubicSegment>& m_segments;
    Settings m_settings;
    const std::vector<CurveFitPlan::Segment>* m_plan;
    const std::set<int>* m_smoothJoints;
    const std::map<int, OffsetSide>& m_cornerSides;
    const SharedStrokeDecisions& m_shared;
    std::vector<StationList> m_lists;
    Stroker::ConcaveTrimRefits m_refits;
    std::vector<Vertex> m_leftLoop;
    std::vector<Vertex> m_rightLoop;
};

} // namespace

void FixedSampleStroker::outlineSubpath(const std::vector<CubicSegment>& segments, bool isClosed, double h,
    StrokeCap cap, StrokeJoin join, double miterLimit, bool elideStraightRuns,
    std::optional<double> concaveTrimRatio, const std::vector<CurveFitPlan::Segment>* plan,
    const std::set<int>& concaveTrims, const std::set<int>* smoothJoints,
    const std::map<int, OffsetSide>& cornerSides, const std::set<OffsetSide>& keptSides,
    platform::GraphicsPathBuilder& into, const SharedStrokeDecisions& shared) const
{
    if (plan && plan->size() != segments.size())
        plan = nullptr;
    if (!segments.empty() && staysAtItsStart(segments)) {
        appendDot(segments.front().start, h, cap, into);
        return;
    }
    FixedSampleSubpathOutline outline(*this, segments,
        {isClosed, h, cap, join, miterLimit, elideStraightRuns, concaveTrimRatio}, plan, smoothJoints,
        cornerSides, shared);
    if (!outline.sampleStations(keptSides) || !outline.joinSides(concaveTrims))
        return;
    if (isClosed)
        outline.appendClosed(into);
    else
        outline.appendOpen(into);
}

} // namespace OrvaneCore
