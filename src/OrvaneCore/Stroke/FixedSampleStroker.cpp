#include "OrvaneCore/Stroke/FixedSampleStroker.h"

#include "OrvaneCore/Stroke/StrokeMath.h"

#include <algorithm>
#include <array>
#include <cmath>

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
        const PathDasher dasher {24};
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

void FixedSampleStroker::outlineSubpath(const std::vector<CubicSegment>& segments, bool isClosed, double h,
    StrokeCap cap, StrokeJoin join, double miterLimit, bool elideStraightRuns,
    std::optional<double> concaveTrimRatio, const std::vector<CurveFitPlan::Segment>* plan,
    const std::set<int>& concaveTrims, const std::set<int>* smoothJoints,
    const std::map<int, OffsetSide>& cornerSides, const std::set<OffsetSide>& keptSides,
    platform::GraphicsPathBuilder& into, const SharedStrokeDecisions& shared) const
{
    using Kind = CurveFitPlan::Segment::Kind;
    if (plan && plan->size() != segments.size())
        plan = nullptr;
    if (!segments.empty() && staysAtItsStart(segments)) {
        appendDot(segments.front().start, h, cap, into);
        return;
    }

    // First pass: one station list per kept segment.
    std::vector<StationList> lists;
    for (std::size_t j = 0; j < segments.size(); ++j) {
        const CubicSegment& segment = segments[j];
        const CurveFitPlan::Segment* entry = plan ? &(*plan)[j] : nullptr;
        if (entry && entry->kind == Kind::dropped)
            continue;
        // A fitted entry without pieces cannot be fitted; it is sampled densely.
        const bool fitted = entry && entry->kind == Kind::fitted && entry->pieces >= 1;
        StationList list;
        list.source = static_cast<int>(j);
        if (elideStraightRuns && StrokerRecords::isStraight(segment)) {
            const Point d = segment.end - segment.start;
            const Point normal = normalOf(d / length(d));
            list.stations = {{segment.start, normal}, {segment.end, normal}};
            list.kind = ListKind::straight;
        } else {
            std::optional<FittedStations> fit;
            if (fitted) {
                // Planning fitted the members at their widths on the way to the count.
                const CurveFitPlan::MemberFits* planned = nullptr;
                if (entry->fits) {
                    const auto found
                        = std::ranges::find_if(*entry->fits, [&](const CurveFitPlan::MemberFits& m) {
                              return sameBits(m.half, h) && sameBits(m.segment, segment);
                          });
                    if (found != entry->fits->end())
                        planned = &*found;
                }
                fit = fittedStations(segment, entry->pieces, h, keptSides, planned);
            }
            if (fit) {
                list.stations = std::move(fit->stations);
                list.leftFits = std::move(fit->left);
                list.rightFits = std::move(fit->right);
            } else {
                list.stations = stations(segment);
                const bool collapsed = std::all_of(list.stations.begin(), list.stations.end(),
                    [](const Station& s) { return isZero(s.normal); });
                if (collapsed) {
                    const std::size_t n = fitted
                        ? static_cast<std::size_t>(std::max(entry->pieces + 1, 2))
                        : static_cast<std::size_t>(std::max(samplesPerSegment_ + 1, 2));
                    list.stations.assign(n, Station {segment.start, {0, 0}});
                    list.collapsed = fitted ? CollapsedSampling::exact : CollapsedSampling::centralDifference;
                }
            }
        }
        lists.push_back(std::move(list));
    }
    spreadCollapsedNormals(lists, isClosed);
    if (std::none_of(lists.begin(), lists.end(), [](const StationList& l) { return l.stations.size() >= 2; }))
        return;

    std::vector<int> sourceIndices;
    std::vector<std::uint8_t> kinds;
    for (const StationList& list : lists) {
        sourceIndices.push_back(list.source);
        kinds.push_back(list.kind == ListKind::straight ? 1 : 0);
    }
    ConcaveTrimRefits refits = concaveTrimRefits(
        concaveTrims, sourceIndices, segments, plan, isClosed, elideStraightRuns, h, concaveTrimRatio, kinds);

    auto isSmoothJoint = [&](std::size_t o) {
        const StationList& previous = lists[o == 0 ? lists.size() - 1 : o - 1];
        const StationList& current = lists[o];
        if (smoothJoints)
            return smoothJoints->contains(current.source);
        if (previous.stations.empty() || current.stations.empty())
            return false;
        return normalsSmooth(previous.stations.back().normal, current.stations.front().normal);
    };
    auto forcedSide = [&](const StationList& list) -> std::optional<OffsetSide> {
        if (!smoothJoints)
            return std::nullopt;
        if (auto found = cornerSides.find(list.source); found != cornerSides.end())
            return found->second;
        return std::nullopt;
    };
    // A joint that turns left at one weight and right at another gets the join on both sides at
    // every weight; on the inner side its vertices lie within the join's reach, inside the ink.
    auto patchAt = [&](const StationList& list, Point at, Point nIn, Point nOut) {
        if (!shared.twoSidedJoints || !shared.twoSidedJoints->contains(list.source))
            return joinPatch(join, forcedSide(list), at, nIn, nOut, h, miterLimit);
        JoinPatch both = joinPatch(join, OffsetSide::left, at, nIn, nOut, h, miterLimit);
        JoinPatch right = joinPatch(join, OffsetSide::right, at, nIn, nOut, h, miterLimit);
        both.rightInsert = std::move(right.rightInsert);
        both.rightStraight = right.rightStraight;
        both.rightArcHandle = right.rightArcHandle;
        return both;
    };
    auto applyPatch = [](const JoinPatch& patch, Vertex& left, Vertex& right) {
        if (patch.leftStraight)
            left.straightIn = true;
        if (patch.rightStraight)
            right.straightIn = true;
        if (patch.leftArcHandle)
            left.arcHandleIn = patch.leftArcHandle;
        if (patch.rightArcHandle)
            right.arcHandleIn = patch.rightArcHandle;
    };

    std::size_t stationCount = 0;
    for (const StationList& list : lists)
        stationCount += list.stations.size();
    std::vector<Vertex> leftLoop;
    std::vector<Vertex> rightLoop;
    leftLoop.reserve(stationCount);
    rightLoop.reserve(stationCount);
    for (std::size_t o = 0; o < lists.size(); ++o) {
        const StationList& list = lists[o];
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
        if (auto found = refits.refits.find(static_cast<int>(o)); found != refits.refits.end()) {
            if (auto side = found->second.find(OffsetSide::left); side != found->second.end())
                left = std::move(side->second);
            if (auto side = found->second.find(OffsetSide::right); side != found->second.end())
                right = std::move(side->second);
        }

        if (o >= 1 && !left.empty() && !right.empty()) {
            const StationList& previous = lists[o - 1];
            const bool bothStraight = previous.kind == ListKind::straight && list.kind == ListKind::straight;
            if (isSmoothJoint(o)) {
                left.erase(left.begin());
                right.erase(right.begin());
                if (bothStraight) {
                    if (!leftLoop.empty())
                        leftLoop.pop_back();
                    if (!rightLoop.empty())
                        rightLoop.pop_back();
                }
            } else {
                const Point p = previous.stations.back().point;
                const Point nIn = previous.stations.back().normal;
                const Point nOut = list.stations.front().normal;
                const JoinPatch patch = patchAt(list, p, nIn, nOut);
                leftLoop.insert(leftLoop.end(), patch.leftInsert.begin(), patch.leftInsert.end());
                rightLoop.insert(rightLoop.end(), patch.rightInsert.begin(), patch.rightInsert.end());
                applyPatch(patch, left.front(), right.front());
                if (concaveTrimRatio && bothStraight) {
                    const double c = cross(nIn, nOut);
                    const Station& first = previous.stations.front();
                    if (c < -1e-4)
                        trimInnerStraightCorner(
                            rightLoop, right, first.point - h * first.normal, *concaveTrimRatio);
                    else if (c > 1e-4)
                        trimInnerStraightCorner(
                            leftLoop, left, first.point + h * first.normal, *concaveTrimRatio);
                } else if (auto trim = refits.trims.find(static_cast<int>(o)); trim != refits.trims.end()) {
                    std::vector<Vertex>& loop = trim->second.side == OffsetSide::left ? leftLoop : rightLoop;
                    std::vector<Vertex>& next = trim->second.side == OffsetSide::left ? left : right;
                    if (!loop.empty() && !next.empty()) {
                        loop.back().point = trim->second.point;
                        next.erase(next.begin());
                    }
                }
            }
        }
        leftLoop.insert(leftLoop.end(), left.begin(), left.end());
        rightLoop.insert(rightLoop.end(), right.begin(), right.end());
    }
    if (leftLoop.empty() || rightLoop.empty())
        return;

    if (isClosed) {
        const StationList& first = lists.front();
        const StationList& last = lists.back();
        const bool several = lists.size() >= 2;
        bool smoothSeam = false;
        if (leftLoop.size() >= 3) {
            smoothSeam = several ? isSmoothJoint(0)
                                 : normalsSmooth(first.stations.back().normal, first.stations.front().normal);
        }
        const bool bothStraight
            = several && first.kind == ListKind::straight && last.kind == ListKind::straight;
        if (smoothSeam) {
            const bool dropSeam = bothStraight && leftLoop.size() >= 4;
            dropClosingDuplicate(leftLoop, dropSeam);
            dropClosingDuplicate(rightLoop, dropSeam);
        } else {
            const Point nIn = last.stations.back().normal;
            const Point nOut = first.stations.front().normal;
            const JoinPatch patch = several
                ? patchAt(first, last.stations.back().point, nIn, nOut)
                : joinPatch(join, std::nullopt, last.stations.back().point, nIn, nOut, h, miterLimit);
            leftLoop.insert(leftLoop.end(), patch.leftInsert.begin(), patch.leftInsert.end());
            rightLoop.insert(rightLoop.end(), patch.rightInsert.begin(), patch.rightInsert.end());
            applyPatch(patch, leftLoop.front(), rightLoop.front());
            if (concaveTrimRatio && bothStraight) {
                const double c = cross(nIn, nOut);
                const Station& lastStart = last.stations.front();
                const Station& firstEnd = first.stations.back();
                if (c < -1e-4)
                    trimInnerStraightSeam(rightLoop, lastStart.point - h * lastStart.normal,
                        firstEnd.point - h * firstEnd.normal, *concaveTrimRatio);
                else if (c > 1e-4)
                    trimInnerStraightSeam(leftLoop, lastStart.point + h * lastStart.normal,
                        firstEnd.point + h * firstEnd.normal, *concaveTrimRatio);
            } else if (auto trim = refits.trims.find(0); trim != refits.trims.end()) {
                std::vector<Vertex>& loop = trim->second.side == OffsetSide::left ? leftLoop : rightLoop;
                dropClosingDuplicate(loop, false);
                loop.front().point = trim->second.point;
            }
        }
        // The area is worked out only when the caller did not decide the order.
        if (shared.windsClockwise ? *shared.windsClockwise : sampledSignedArea(segments) < 0) {
            appendLoop(leftLoop, into);
            appendLoop(reversedLoop(rightLoop, true), into);
        } else {
            appendLoop(flippedTangents(std::move(rightLoop)), into);
            appendLoop(reversedLoop(flippedTangents(std::move(leftLoop)), true), into);
        }
        return;
    }

    // Open subpath: one contour around both sides and the two caps.
    const Point ts = tangentOf(lists.front().stations.front().normal);
    const Point te = tangentOf(lists.back().stations.back().normal);
    std::vector<Vertex> reversedRight = reversedLoop(rightLoop, false);
    const Point leftEnd = leftLoop.back().point;
    const Point rightEnd = rightLoop.back().point;
    const Point rightStart = rightLoop.front().point;
    const Point leftStart = leftLoop.front().point;
    std::vector<Vertex> contour = std::move(leftLoop);

    switch (cap) {
    case StrokeCap::butt:
        reversedRight.front().straightIn = true;
        break;
    case StrokeCap::square: {
        const Point a = leftEnd + h * te;
        const Point b = rightEnd + h * te;
        const Point toB = b - a;
        const Point tangent = length(toB) > 1e-9 ? toB / length(toB) : Point {0, 0};
        contour.push_back({a, tangent, true, std::nullopt, std::nullopt});
        contour.push_back({b, -te, true, std::nullopt, std::nullopt});
        reversedRight.front().straightIn = true;
        break;
    }
    case StrokeCap::round: {
        RoundCap round = roundCapVertices((leftEnd + rightEnd) * 0.5, leftEnd, te);
        contour.insert(contour.end(), round.vertices.begin(), round.vertices.end());
        reversedRight.front().arcHandleIn = round.arcHandle;
        break;
    }
    }
    contour.insert(contour.end(), reversedRight.begin(), reversedRight.end());

    switch (cap) {
    case StrokeCap::butt:
        contour.front().straightIn = true;
        break;
    case StrokeCap::square: {
        const Point a = rightStart - h * ts;
        const Point b = leftStart - h * ts;
        const Point toB = b - a;
        const Point tangent = length(toB) > 1e-9 ? toB / length(toB) : Point {0, 0};
        contour.push_back({a, tangent, true, std::nullopt, std::nullopt});
        contour.push_back({b, ts, true, std::nullopt, std::nullopt});
        contour.front().straightIn = true;
        break;
    }
    case StrokeCap::round: {
        RoundCap round = roundCapVertices((leftStart + rightStart) * 0.5, rightStart, -ts);
        contour.insert(contour.end(), round.vertices.begin(), round.vertices.end());
        contour.front().arcHandleIn = round.arcHandle;
        break;
    }
    }
    appendLoop(contour, into);
}

} // namespace OrvaneCore
