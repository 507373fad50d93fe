#include "OrvaneCore/Stroke/AlignedStrokeOutlines.h"

#include "KQCanvasCore/Geometry/BooleanOperandPreparation.h"
#include "KQCanvasCore/Geometry/GeometryTolerance.h"
#include "KQCanvasCore/Geometry/PathAlignment.h"
#include "KQCanvasCore/Geometry/PointMath.h"
#include "OrvaneCore/Fillet/InnerCornerFillets.h"
#include "OrvaneCore/Geometry/NonZeroArea.h"
#include "OrvaneCore/Geometry/PointInPathIndex.h"
#include "OrvaneCore/Geometry/SegmentCrossings.h"
#include "OrvaneCore/Geometry/ShapeGeometry.h"
#include "OrvaneCore/Stroke/OffsetLoopCrossing.h"
#include "OrvaneCore/Stroke/RasterStrokePolygon.h"
#include "OrvaneCore/Stroke/StrokeMath.h"
#include "platform/foundation/ConcurrentLoop.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <limits>
#include <numbers>
#include <span>

namespace OrvaneCore {

using KQCanvasCore::CubicSegment;
using KQCanvasCore::FillRule;
using KQCanvasCore::Path;
using KQCanvasCore::Subpath;
using platform::GraphicsPath;
using platform::GraphicsPathBuilder;
using platform::Point;
using BandLoops = FixedSampleStroker::BandLoops;

namespace {

using StrokeMath::cross;
using StrokeMath::dot;
using StrokeMath::length;

// Strokes every subpath of the path at offset `distance` into one new path, keeping the given
// loops of closed subpaths. The trim ratio depends on the full width only.
GraphicsPath strokeOnKeptLoops(
    const Path& path, double distance, BandLoops kept, double width, const AlignedStrokeSettings& settings)
{
    std::optional<double> ratio;
    if (settings.concaveTrimWidth)
        ratio = std::max(*settings.concaveTrimWidth / (2 * width), 1.0);
    GraphicsPathBuilder builder;
    for (std::size_t i = 0; i < path.subpaths.size(); ++i) {
        const Subpath& subpath = path.subpaths[i];
        if (subpath.segments.empty())
            continue;
        const auto entries
            = CurveFitPlan::entries(settings.plan ? &*settings.plan : nullptr, i, subpath.segments.size());
        settings.stroker.outlineSubpath(subpath.segments, subpath.isClosed, distance, settings.cap,
            settings.join, settings.miterLimit, settings.elideStraightRuns, ratio, entries.segments,
            *entries.concaveTrims, entries.smoothJoints, *entries.cornerSides,
            settings.stroker.keptSides(subpath.segments, subpath.isClosed, kept), builder,
            {entries.undecidedJoints, settings.windsClockwise});
    }
    return builder.build();
}

// The band at offset `width` keeping `kept`, the settings' remembered one when they remember it.
GraphicsPath oneSidedStroke(
    const Path& path, double width, BandLoops kept, const AlignedStrokeSettings& settings)
{
    const auto make = [&] { return strokeOnKeptLoops(path, width, kept, width, settings); };
    return settings.strokes ? settings.strokes->stroked(path, width, kept, make) : make();
}

bool isOneSided(const Path& path, StrokeAlignment alignment)
{
    return !path.subpaths.empty() && path.subpaths.front().isClosed && alignment != StrokeAlignment::center;
}

// The band between the subpath and the far loop: the input and the inner loop, or the outer loop
// and the first subpath reversed.
GraphicsPath exactBoundaryBand(const Path& input, const std::vector<Subpath>& loops, BandLoops kept)
{
    GraphicsPathBuilder builder;
    if (kept == BandLoops::inner) {
        builder.addPath(input.graphicsPath());
        builder.addPath(Path({loops[1]}, FillRule::nonZero).graphicsPath());
    } else {
        builder.addPath(Path({loops[0]}, FillRule::nonZero).graphicsPath());
        builder.addPath(
            Path({reversedSubpath(input.subpaths.front().segments, true)}, FillRule::nonZero).graphicsPath());
    }
    return builder.build();
}

// Twice the area of the region the path fills under the non-zero rule: its boundary is the set of
// segments that separate filled from unfilled, each with the fill on its left, so the shoelace sum
// over them does not depend on how they chain into loops.
double normalizedRegionShoelaceSum(const Path& path)
{
    double sum = 0;
    for (const CubicSegment& segment : KQCanvasCore::PathBoolean::preparedOperand(path, FillRule::nonZero)) {
        const std::vector<Point> points = segment.flattened(8);
        for (std::size_t k = 0; k + 1 < points.size(); ++k)
            sum += cross(points[k], points[k + 1]);
    }
    return sum;
}

// The path without its specks: segments whose points all lie within `reach` of their start, as
// aligning a master to others with more nodes leaves behind, and as the stroker leaves where an
// offset turns back on itself at a tight bend. A speck bounds no area worth keeping, but the
// crossing search of a curve against a speck lying on it runs for milliseconds before it gives up.
// The segment after a speck starts where the speck started, so the contours stay closed.
Path withoutSpecks(const Path& path, double reach)
{
    const auto isSpeck = [reach](const CubicSegment& segment) {
        return distance(segment.start, segment.control1) <= reach
            && distance(segment.start, segment.control2) <= reach
            && distance(segment.start, segment.end) <= reach;
    };
    if (std::ranges::none_of(path.subpaths,
            [&](const Subpath& subpath) { return std::ranges::any_of(subpath.segments, isSpeck); }))
        return path;
    Path cleaned = path;
    for (Subpath& subpath : cleaned.subpaths) {
        std::vector<CubicSegment>& segments = subpath.segments;
        if (std::ranges::all_of(segments, isSpeck))
            continue;
        for (std::size_t k = 0; k < segments.size();) {
            if (!isSpeck(segments[k])) {
                ++k;
                continue;
            }
            const Point start = segments[k].start;
            segments.erase(segments.begin() + static_cast<std::ptrdiff_t>(k));
            if (k < segments.size())
                segments[k].start = start;
            else if (subpath.isClosed)
                segments.front().start = start;
        }
    }
    return cleaned;
}

// How far from its start a piece the stroker made may reach and still be a speck: half the
// tolerance its fits are held to, below which a fitted piece traces no part of the offset. Where an
// offset turns back on itself at a join the stroker leaves switchbacks a few weld distances long,
// out along the offset and back; the clip cut each into a loop of no area, so that a band clipped
// at one weight had more pieces than at the others and was refused, and it searched crossings among
// them for as long as among the rest of the band.
constexpr double strokerSpeckReach = CurveFitPlan::defaultTolerance / 2;

// Whether every point of the subpath, control points too, lies within `reach` of the line through
// its start and the point farthest from it, which lies farther than `reach`: the subpath then bounds
// no area worth keeping. Where a band is wider than the part of the shape it runs inside, the
// stroker leaves the offset that collapses there as such a loop, a run of tiny pieces out along a
// line and back, and the clip spent most of its time cutting those pieces against each other.
bool isFlatLoop(const Subpath& subpath, double reach)
{
    if (subpath.segments.empty())
        return false;
    const Point origin = subpath.segments.front().start;
    Point farthest = origin;
    double farthestDistance = 0;
    for (const CubicSegment& segment : subpath.segments) {
        for (const Point point : {segment.control1, segment.control2, segment.end}) {
            if (const double d = distance(origin, point); d > farthestDistance) {
                farthestDistance = d;
                farthest = point;
            }
        }
    }
    if (!(farthestDistance > reach) || !std::isfinite(farthestDistance))
        return false;
    const Point direction = (farthest - origin) / farthestDistance;
    return std::ranges::all_of(subpath.segments, [&](const CubicSegment& segment) {
        return std::ranges::all_of(std::array {segment.control1, segment.control2, segment.end},
            [&](Point point) { return std::abs(cross(point - origin, direction)) <= reach; });
    });
}

// The path without its flat loops, unless nothing else is left.
Path withoutFlatLoops(const Path& path, double reach)
{
    const auto flat = [reach](const Subpath& subpath) { return isFlatLoop(subpath, reach); };
    if (std::ranges::none_of(path.subpaths, flat) || std::ranges::all_of(path.subpaths, flat))
        return path;
    Path kept = path;
    std::erase_if(kept.subpaths, flat);
    return kept;
}

// The band two widths wide that a member's clip cuts with its filled subpath. The stroker fits its
// offsets far more loosely than the weld distance, so the pieces it makes within a fraction of its
// tolerance of where they start are noise; left in, they lie along their neighbours and the clip
// spends most of its time searching crossings among them.
Path centredBandToClip(const AlignedStrokeMember& member, const AlignedStrokeSettings& settings)
{
    const double w = member.width;
    return withoutFlatLoops(
        withoutSpecks(
            Path(strokeOnKeptLoops(member.path, w, BandLoops::both, w, settings), FillRule::nonZero),
            strokerSpeckReach),
        KQCanvasCore::GeometryTolerance::weld);
}

// The centred band as the clip to the kept side needs it. Outside the subpath the band covers what
// lies within its width of it, which its outer loop alone bounds: the inner loop bounds the band's
// hole inside the subpath, which the subtraction takes away whatever it is. Inside, the outer loop
// only closes the band from without, and a rectangle around everything, whose sides cross nothing,
// closes it as well. Where the band is wider than the shape it runs inside, the loop that is dropped
// collapses into a tangle of small pieces, and resolving those against each other was most of the
// clip's time. The band as it is when its loops cannot be told apart by their areas.
Path keptSideOfCentredBand(Path centred, const Path& filled, BandLoops kept)
{
    if (centred.subpaths.size() != 2)
        return centred;
    const double filledArea = KQCanvasCore::PathBoolean::signedArea(filled.subpaths.front().segments);
    const std::array<double, 2> areas {KQCanvasCore::PathBoolean::signedArea(centred.subpaths[0].segments),
        KQCanvasCore::PathBoolean::signedArea(centred.subpaths[1].segments)};
    // The outer loop runs the way the subpath does and encloses the inner one.
    const auto isOuter = [&](std::size_t k) {
        return (areas[k] > 0) == (filledArea > 0) && std::abs(areas[k]) > std::abs(areas[1 - k]);
    };
    if (!(filledArea != 0) || isOuter(0) == isOuter(1))
        return centred;
    const std::size_t outer = isOuter(0) ? 0 : 1;
    if (kept == BandLoops::outer)
        return Path({std::move(centred.subpaths[outer])}, FillRule::nonZero);
    const platform::Rect box
        = centred.subpaths[outer].bounds().unionWith(filled.subpaths.front().bounds()).insetBy(-1, -1);
    Subpath around = rectangleSubpath(box);
    if (filledArea < 0)
        around = reversedSubpath(around.segments, true);
    return Path({std::move(around), std::move(centred.subpaths[1 - outer])}, FillRule::nonZero);
}

using MemberClip = AlignedBandClips::Clip;

std::optional<MemberClip> clippedMemberBand(
    const AlignedStrokeMember& member, const AlignedStrokeSettings& settings)
{
    const double w = member.width;
    if (!isOneSided(member.path, settings.alignment) || !(w > 0))
        return std::nullopt;
    const BandLoops kept = settings.keptLoops();
    const Path oneSided(oneSidedStroke(member.path, w, kept, settings), FillRule::nonZero);
    if (oneSided.subpaths.size() != 2)
        return std::nullopt;
    MemberClip clip;
    clip.band = Path(exactBoundaryBand(member.path, oneSided.subpaths, kept), FillRule::nonZero);
    const Path filled({Subpath {member.path.subpaths.front().segments, true}}, FillRule::nonZero);
    const Path centred = keptSideOfCentredBand(centredBandToClip(member, settings), filled, kept);
    Path::BooleanNotes notes;
    clip.clipped
        = kept == BandLoops::inner ? centred.intersection(filled, notes) : centred.subtracting(filled, notes);
    if (std::ranges::find(notes, Path::BooleanNote::openContourClosed) != notes.end())
        return std::nullopt;
    return clip;
}

// Whether a straight segment's control points run past an end of its chord, which the boundary
// resolution takes as the chord itself.
bool runsPastItsChord(const CubicSegment& segment)
{
    if (!segment.isLinear())
        return false;
    const Point chord = segment.end - segment.start;
    const double length = dot(chord, chord);
    return std::ranges::any_of(std::array {segment.control1, segment.control2}, [&](Point control) {
        const double along = dot(control - segment.start, chord);
        return along < 0 || along > length;
    });
}

// Whether a line through the joint has every control point of `before` (which ends at the joint) on
// one side and every one of `after` (which starts there) clearly on the other, or the other way
// round: the two then meet at the joint only, and no cut of either falls elsewhere.
bool meetOnlyAtJoint(const CubicSegment& before, const CubicSegment& after)
{
    const Point joint = after.start;
    std::array<Point, 3> first {before.start - joint, before.control1 - joint, before.control2 - joint};
    std::array<Point, 3> second {after.control1 - joint, after.control2 - joint, after.end - joint};
    // Clearly: by an angle a boundary resolution would not take for two pieces running along each
    // other from the joint.
    constexpr double clearSine = 0.05;
    const auto separates = [](Point line, const std::array<Point, 3>& near, const std::array<Point, 3>& far) {
        const double lineLength = length(line);
        if (!(lineLength > 0))
            return false;
        for (const double side : {1.0, -1.0}) {
            // Control points on the joint itself are on both sides.
            const bool nearHeld
                = std::ranges::all_of(near, [&](Point p) { return side * cross(line, p) <= 0; });
            const bool farClear = std::ranges::all_of(far, [&](Point p) {
                return p == Point {0, 0} || side * cross(line, p) > clearSine * lineLength * length(p);
            });
            if (nearHeld && farClear)
                return true;
        }
        return false;
    };
    // A separating line can be turned until it runs along one of the points, or, at a joint where
    // the two leave in opposite directions, across one.
    const auto either = [&](Point line) {
        return separates(line, first, second) || separates(line, second, first)
            || separates({-line.y, line.x}, first, second) || separates({-line.y, line.x}, second, first);
    };
    return std::ranges::any_of(first, either) || std::ranges::any_of(second, either);
}

// Whether the segment moves steadily along one direction, its chord's or one of its legs' (legs of
// no length aside): it then cannot cross itself.
bool cannotLoop(const CubicSegment& segment)
{
    const std::array<Point, 3> legs {segment.control1 - segment.start, segment.control2 - segment.control1,
        segment.end - segment.control2};
    return std::ranges::any_of(
        std::array {segment.end - segment.start, legs[0], legs[1], legs[2]}, [&](Point d) {
            return std::ranges::all_of(legs, [&](Point leg) {
                return leg == Point {0, 0} || dot(leg, d) > 0;
            });
        });
}

// Whether the control hulls of the two segments lie farther than `gap` apart, told by the axes
// across the lines through every two of one segment's control points (those across the hulls'
// edges among them), the segments halved a few times over where their hulls come nearer.
bool hullsApart(const CubicSegment& a, const CubicSegment& b, double gap, int halvings)
{
    const std::array<Point, 4> first {a.start, a.control1, a.control2, a.end};
    const std::array<Point, 4> second {b.start, b.control1, b.control2, b.end};
    const auto apartAlong = [&](Point axis) {
        const double size = length(axis);
        if (!(size > 0))
            return false;
        double lowA = std::numeric_limits<double>::infinity();
        double highA = -lowA;
        double lowB = lowA;
        double highB = -lowA;
        for (const Point p : first) {
            lowA = std::min(lowA, dot(p, axis));
            highA = std::max(highA, dot(p, axis));
        }
        for (const Point p : second) {
            lowB = std::min(lowB, dot(p, axis));
            highB = std::max(highB, dot(p, axis));
        }
        return lowB - highA > gap * size || lowA - highB > gap * size;
    };
    for (const std::array<Point, 4>* points : {&first, &second}) {
        for (std::size_t i = 0; i < 4; ++i) {
            for (std::size_t j = i + 1; j < 4; ++j) {
                const Point d = (*points)[j] - (*points)[i];
                if (apartAlong({-d.y, d.x}))
                    return true;
            }
        }
    }
    if (halvings <= 0)
        return false;
    const auto [a1, a2] = a.split(0.5);
    const auto [b1, b2] = b.split(0.5);
    return hullsApart(a1, b1, gap, halvings - 1) && hullsApart(a1, b2, gap, halvings - 1)
        && hullsApart(a2, b1, gap, halvings - 1) && hullsApart(a2, b2, gap, halvings - 1);
}

// Twice the largest pair tolerance the boundary resolution gives segments within `largest` across:
// how near two segments may come before it looks for their crossings, and how far it may weld a
// cut end. None when the band has gaps between its segments or points that are not finite. The
// lines closing the subpaths count, as the resolution closes them.
std::optional<double> resolutionReach(const Path& band)
{
    double largest = 0;
    const auto include = [&](const CubicSegment& s) {
        const std::array<Point, 4> points {s.start, s.control1, s.control2, s.end};
        if (!std::ranges::all_of(points, [](Point p) { return std::isfinite(p.x) && std::isfinite(p.y); }))
            return false;
        const platform::Rect box = OffsetLoopParts::controlBounds(s, 0);
        largest = std::max({largest, box.width(), box.height()});
        return true;
    };
    for (const Subpath& subpath : band.subpaths) {
        for (std::size_t k = 0; k < subpath.segments.size(); ++k) {
            const CubicSegment& s = subpath.segments[k];
            if ((k > 0 && distance(subpath.segments[k - 1].end, s.start) > 0) || !include(s))
                return std::nullopt;
        }
        if (!subpath.segments.empty()
            && !include(CubicSegment::line(subpath.segments.back().end, subpath.segments.front().start)))
            return std::nullopt;
    }
    const platform::Rect extent = platform::Rect::make(0, 0, largest, largest);
    return 2 * KQCanvasCore::PathBoolean::pairTolerance(extent, extent);
}

// Twice the area the weld of both ends of a piece by `reach` may move its chords by.
double weldedEndsReach(const CubicSegment& segment, double reach)
{
    const auto leg = [](Point a, Point b) { return length(b - a); };
    const double legs = leg(segment.start, segment.control1) + leg(segment.control1, segment.control2)
        + leg(segment.control2, segment.end);
    return 4 * reach * (legs + reach);
}

// Twice the area, off both ways, by which the segment's flattening in the sweep and that of the
// parts the resolution may cut it into may lie from the curve.
double flattenedBothWaysReach(const FlatteningErrorBounds& bounds)
{
    return 2 * (bounds.own + bounds.parts);
}

double flattenedBothWaysReach(const CubicSegment& segment)
{
    return flattenedBothWaysReach(flatteningErrorBounds(segment, 8));
}

// The flattening bounds of every segment of the band, subpath by subpath, as the sweep and both
// reaches below read them.
std::vector<FlatteningErrorBounds> segmentFlatteningBounds(const Path& band)
{
    std::vector<FlatteningErrorBounds> bounds;
    for (const Subpath& subpath : band.subpaths) {
        for (const CubicSegment& segment : subpath.segments)
            bounds.push_back(flatteningErrorBounds(segment, 8));
    }
    return bounds;
}

// How far the sum the boundary resolution of the band gives (normalizedRegionShoelaceSum) may lie
// from twice the band's flattened non-zero area: every piece the resolution keeps is a part of a
// segment, its ends welded by at most its pair tolerance, and each flattening lies within its
// flattening bound of the curves. `bounds` are the band's segmentFlatteningBounds and `reach` its
// resolutionReach, which holds only for a band without gaps or points that are not finite.
double everySegmentReach(const Path& band, std::span<const FlatteningErrorBounds> bounds, double reach)
{
    double sum = 0;
    std::size_t index = 0;
    for (const Subpath& subpath : band.subpaths) {
        if (subpath.segments.empty())
            continue;
        for (const CubicSegment& segment : subpath.segments)
            sum += flattenedBothWaysReach(bounds[index++]) + weldedEndsReach(segment, reach);
        const Point last = subpath.segments.back().end;
        const Point first = subpath.segments.front().start;
        if (distance(last, first) > KQCanvasCore::GeometryTolerance::samePoint)
            sum += weldedEndsReach(CubicSegment::line(last, first), reach);
    }
    return sum;
}

// The same bound, taken only where the two may differ: the resolution hands back unchanged every
// segment it cuts nowhere, flattened as the sweep flattens it (but for a straight one, which the
// sweep takes as its chord). The segments it may cut are those coming near a segment that is no
// neighbour, crossing a neighbour away from their joint, looping on themselves or running past
// their chords.
double resolvedSumReach(const Path& band, std::span<const FlatteningErrorBounds> bounds, double reach)
{
    struct Member {
        CubicSegment segment;
        platform::Rect box;
        std::size_t previous = 0;
        std::size_t next = 0;
        // None for the line closing a subpath.
        const FlatteningErrorBounds* bounds = nullptr;
    };
    std::vector<Member> members;
    std::size_t index = 0;
    for (const Subpath& subpath : band.subpaths) {
        if (subpath.segments.empty())
            continue;
        const std::size_t first = members.size();
        for (const CubicSegment& segment : subpath.segments)
            members.push_back({segment, {}, 0, 0, &bounds[index++]});
        if (distance(subpath.segments.back().end, subpath.segments.front().start)
            > KQCanvasCore::GeometryTolerance::samePoint)
            members.push_back(
                {CubicSegment::line(subpath.segments.back().end, subpath.segments.front().start), {}, 0, 0});
        const std::size_t count = members.size() - first;
        for (std::size_t k = 0; k < count; ++k) {
            members[first + k].previous = first + (k + count - 1) % count;
            members[first + k].next = first + (k + 1) % count;
        }
    }
    for (Member& member : members)
        member.box = OffsetLoopParts::controlBounds(member.segment, 0);
    std::vector<char> mayBeCut(members.size(), 0);
    for (std::size_t i = 0; i < members.size(); ++i) {
        const Member& member = members[i];
        if (member.previous == i || !cannotLoop(member.segment) || runsPastItsChord(member.segment)
            || !meetOnlyAtJoint(members[member.previous].segment, member.segment)) {
            mayBeCut[i] = 1;
            mayBeCut[member.previous] = 1;
        }
    }
    std::vector<std::size_t> byLeft(members.size());
    for (std::size_t i = 0; i < byLeft.size(); ++i)
        byLeft[i] = i;
    std::ranges::sort(byLeft, {}, [&](std::size_t i) { return members[i].box.minX(); });
    for (std::size_t a = 0; a < byLeft.size(); ++a) {
        const Member& one = members[byLeft[a]];
        for (std::size_t b = a + 1; b < byLeft.size(); ++b) {
            const std::size_t j = byLeft[b];
            const Member& other = members[j];
            if (other.box.minX() > one.box.maxX() + reach)
                break;
            // Both already cut, the pair can mark nothing more.
            if (j == one.previous || j == one.next || (mayBeCut[byLeft[a]] && mayBeCut[j]))
                continue;
            if (other.box.minY() <= one.box.maxY() + reach && one.box.minY() <= other.box.maxY() + reach
                && !hullsApart(one.segment, other.segment, reach, 3)) {
                mayBeCut[byLeft[a]] = 1;
                mayBeCut[j] = 1;
            }
        }
    }
    double sum = 0;
    for (std::size_t i = 0; i < members.size(); ++i) {
        const Member& member = members[i];
        // A weld at an end of a cut segment may also move the end a neighbour shares with it.
        if (mayBeCut[i] || flattensAsChord(member.segment))
            sum += member.bounds ? flattenedBothWaysReach(*member.bounds)
                                 : flattenedBothWaysReach(member.segment);
        if (mayBeCut[i] || mayBeCut[member.previous] || mayBeCut[member.next])
            sum += weldedEndsReach(member.segment, reach);
    }
    return sum;
}

// Whether the clip kept no more than a little over the exact band's area. The band leaves out the
// same specks as the clip.
bool clipMatchesBand(const Path& clipped, const Path& band)
{
    const Path kept = withoutSpecks(band, strokerSpeckReach);
    const double clippedArea = std::abs(flattenedShoelaceSum(clipped));
    // Resolving the band's boundary costs about as much as the clip, only to read its area: the
    // band's area measured by a sweep, with how far the resolved sum may lie from it, mostly
    // settles the comparison alone. The bound over every segment costs little and mostly does; the
    // one over the segments the resolution may cut is tried before giving up.
    if (const std::optional<double> reach = resolutionReach(kept)) {
        const std::vector<FlatteningErrorBounds> bounds = segmentFlatteningBounds(kept);
        const double twiceArea = 2 * nonZeroFlattenedArea(kept, 8, bounds).area;
        for (const auto& bound : {everySegmentReach, resolvedSumReach}) {
            // With a billionth of the area for the rounding of the two sums.
            const double slack = bound(kept, bounds, *reach) + 1e-9 * twiceArea;
            if (1.25 * (twiceArea - slack) >= clippedArea)
                return true;
            if (1.25 * (twiceArea + slack) < clippedArea)
                return false;
        }
    }
    const double bandArea = std::abs(normalizedRegionShoelaceSum(kept));
    return 1.25 * bandArea >= clippedArea;
}

// How far past its width a band may reach or fall short: as far as the stroker's fits may stray
// from the true offset.
constexpr double coverMargin = CurveFitPlan::defaultTolerance;

} // namespace

// A loop's segments cut into pieces, each with the box of its control points and its chord. A piece
// lies within its box, which bounds the distance to the loop from below; and its every point
// projects onto the chord, so that each point of the chord lies within the control points' reach
// off the chord of a point of the piece, which bounds the distance from above. The proofs ask for
// these bounds at hundreds of points, so each segment also keeps the box of its pieces' boxes:
// a segment whose box lies farther than the nearest piece found so far holds no nearer piece, and
// skipping it leaves both bounds as they are.
class LoopDistances {
public:
    explicit LoopDistances(const std::vector<CubicSegment>& segments)
    {
        for (const CubicSegment& segment : segments) {
            Bounds around;
            for (int k = 0; k < pieces; ++k) {
                const CubicSegment piece
                    = OffsetLoopParts::subsegment(segment, k / double(pieces), (k + 1) / double(pieces));
                const platform::Rect box = OffsetLoopParts::controlBounds(piece, 0);
                around.include(box);
                boxes_.push_back(box);
                chords_.push_back({piece.start, piece.end,
                    std::max(
                        KQCanvasCore::PointMath::distanceToSegment(piece.control1, piece.start, piece.end),
                        KQCanvasCore::PointMath::distanceToSegment(piece.control2, piece.start, piece.end))});
            }
            segmentBounds_.push_back(around);
        }
    }

    double atLeast(Point point) const
    {
        double nearest = std::numeric_limits<double>::infinity();
        for (std::size_t s = 0; s < segmentBounds_.size(); ++s) {
            if (segmentBounds_[s].distance(point, nearest) > nearest)
                continue;
            for (std::size_t k = s * pieces; k < (s + 1) * pieces; ++k)
                nearest = std::min(nearest, boxDistance(boxes_[k], point, nearest));
        }
        return nearest;
    }

    double atMost(Point point) const
    {
        double nearest = std::numeric_limits<double>::infinity();
        for (std::size_t s = 0; s < segmentBounds_.size(); ++s) {
            // A chord lies within its piece's box; the allowance covers the rounding of the
            // distance to it.
            if (segmentBounds_[s].distance(point, nearest + chordRounding) > nearest + chordRounding)
                continue;
            for (std::size_t k = s * pieces; k < (s + 1) * pieces; ++k) {
                const Chord& chord = chords_[k];
                nearest = std::min(nearest,
                    KQCanvasCore::PointMath::distanceToSegment(point, chord.from, chord.to) + chord.spread);
            }
        }
        return nearest;
    }

private:
    struct Chord {
        Point from;
        Point to;
        double spread = 0;
    };

    // The extremes of a segment's piece boxes as those boxes give them, so that the distance to
    // them is never more than the distance to any of the boxes.
    struct Bounds {
        double minX = std::numeric_limits<double>::infinity();
        double minY = std::numeric_limits<double>::infinity();
        double maxX = -std::numeric_limits<double>::infinity();
        double maxY = -std::numeric_limits<double>::infinity();

        void include(const platform::Rect& box)
        {
            minX = std::min(minX, box.minX());
            minY = std::min(minY, box.minY());
            maxX = std::max(maxX, box.maxX());
            maxY = std::max(maxY, box.maxY());
        }

        // The distance, or where either offset alone already exceeds `beyond` that offset, which
        // the distance exceeds too: the callers only ask whether it exceeds `beyond`.
        double distance(Point point, double beyond) const
        {
            return cutDistance(std::max({minX - point.x, 0.0, point.x - maxX}),
                std::max({minY - point.y, 0.0, point.y - maxY}), beyond);
        }
    };

    static double cutDistance(double dx, double dy, double beyond)
    {
        const double larger = std::max(dx, dy);
        return larger > beyond ? larger : std::hypot(dx, dy);
    }

    // The distance to the box, or, when it exceeds `beyond`, some length that does too.
    static double boxDistance(const platform::Rect& box, Point point, double beyond)
    {
        const double dx = std::max({box.minX() - point.x, 0.0, point.x - box.maxX()});
        const double dy = std::max({box.minY() - point.y, 0.0, point.y - box.maxY()});
        return cutDistance(dx, dy, beyond);
    }

    static constexpr int pieces = 16;
    static constexpr double chordRounding = 1e-9;
    std::vector<platform::Rect> boxes_;
    std::vector<Chord> chords_;
    std::vector<Bounds> segmentBounds_;
};

namespace {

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

// The loop on the kept side of a one-sided band read back as two loops.
const Subpath& farLoop(const std::vector<Subpath>& loops, BandLoops kept)
{
    return kept == BandLoops::inner ? loops[1] : loops[0];
}

} // namespace

GraphicsPath AlignedBandStrokes::stroked(
    const Path& path, double width, BandLoops kept, const std::function<GraphicsPath()>& make)
{
    {
        std::lock_guard lock(m_mutex);
        for (const Entry& entry : m_entries) {
            if (entry.width == width && entry.kept == kept && entry.path == path)
                return entry.outline;
        }
    }
    GraphicsPath outline = make();
    std::lock_guard lock(m_mutex);
    m_entries.push_back({path, width, kept, outline});
    return outline;
}

FixedSampleStroker::BandLoops AlignedStrokeSettings::keptLoops() const
{
    const bool inside = alignment == StrokeAlignment::inside;
    return inside == ink ? BandLoops::inner : BandLoops::outer;
}

GraphicsPath alignedStrokeOutline(const Path& path, double width, const AlignedStrokeSettings& settings)
{
    if (isOneSided(path, settings.alignment)) {
        if (!(width > 0))
            return GraphicsPath {};
        const BandLoops kept = settings.keptLoops();
        const GraphicsPath stroked = oneSidedStroke(path, width, kept, settings);
        const Path loops(stroked, FillRule::nonZero);
        if (loops.subpaths.size() != 2)
            return stroked;
        return exactBoundaryBand(path, loops.subpaths, kept);
    }
    const double half = width / 2;
    if (!(half > 0))
        return GraphicsPath {};
    return strokeOnKeptLoops(path, half, BandLoops::both, width, settings);
}

std::optional<AlignedBandClips> AlignedBandClips::of(
    const std::vector<AlignedStrokeMember>& members, const AlignedStrokeSettings& settings)
{
    std::vector<std::optional<MemberClip>> made(members.size());
    platform::ConcurrentLoop::forEach(members.size(), [&](std::size_t index) {
        // Run in order, the loop skips the members after a failed one.
        if (platform::ConcurrentLoop::currentPriority() || index == 0 || made[index - 1])
            made[index] = clippedMemberBand(members[index], settings);
    });
    AlignedBandClips clips;
    for (std::optional<MemberClip>& clip : made) {
        if (!clip)
            return std::nullopt;
        clips.m_outlines.push_back(clip->clipped.graphicsPath());
        clips.m_clips.push_back(std::move(*clip));
    }
    return clips;
}

void AlignedBandClips::append(AlignedBandClips&& other)
{
    std::ranges::move(other.m_clips, std::back_inserter(m_clips));
    std::ranges::move(other.m_outlines, std::back_inserter(m_outlines));
}

bool AlignedBandClips::matchExactBands() const
{
    std::vector<char> matches(m_clips.size(), 0);
    platform::ConcurrentLoop::forEach(m_clips.size(), [&](std::size_t index) {
        if (platform::ConcurrentLoop::currentPriority() || index == 0 || matches[index - 1])
            matches[index] = clipMatchesBand(m_clips[index].clipped, m_clips[index].band) ? 1 : 0;
    });
    return std::ranges::find(matches, 0) == matches.end();
}

namespace {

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

std::optional<std::vector<GraphicsPath>> alignedSubpathStrokeOutlines(
    const std::vector<AlignedStrokeMember>& members, const AlignedStrokeSettings& settings,
    const std::function<bool(const std::vector<GraphicsPath>&)>& refuses)
{
    // Either a refusal or a failed area check gives none, so the area checks wait until the clips
    // have been shown to the caller: bands it refuses never have their exact boundary resolved.
    const auto clips = AlignedBandClips::of(members, settings);
    if (!clips || (refuses && refuses(clips->outlines())) || !clips->matchExactBands())
        return std::nullopt;
    return clips->outlines();
}

bool alignedBandsNeedClipping(
    const std::vector<AlignedStrokeMember>& members, const AlignedStrokeSettings& settings)
{
    if (members.empty())
        return false;
    std::size_t widest = 0;
    for (std::size_t i = 1; i < members.size(); ++i) {
        if (members[i].width > members[widest].width)
            widest = i;
    }
    const BandLoops kept = settings.keptLoops();
    const auto loopsOf = [&](const AlignedStrokeMember& member) -> std::optional<std::vector<Subpath>> {
        const Path& path = member.path;
        if (!isOneSided(path, settings.alignment) || path.subpaths.front().segments.empty()
            || !(member.width > 0.01))
            return std::nullopt;
        Path loops(oneSidedStroke(path, member.width, kept, settings), FillRule::nonZero);
        if (loops.subpaths.size() != 2)
            return std::nullopt;
        return std::move(loops.subpaths);
    };
    const auto strays = [&](const AlignedStrokeMember& member, const std::vector<Subpath>& loops) {
        return loopStraysFromSide(farLoop(loops, kept).segments, member.path.subpaths.front().segments, true,
            kept == BandLoops::inner, std::max(0.01 * member.width, 0.02));
    };
    if (const auto loops = loopsOf(members[widest])) {
        if (loopSelfCrosses(farLoop(*loops, kept).segments, 2 * members[widest].width))
            return true;
        if (strays(members[widest], *loops))
            return true;
    }
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (i == widest)
            continue;
        if (const auto loops = loopsOf(members[i]); loops && strays(members[i], *loops))
            return true;
    }
    return false;
}

OutlinesByWeight unifyStrokeOutlineStructure(
    const OutlinesByWeight& outlines, const std::string& name, std::vector<std::string>& warnings)
{
    std::vector<Weight> present;
    for (Weight weight : allWeights) {
        if (outlines.contains(weight))
            present.push_back(weight);
    }
    if (present.size() < 2)
        return outlines;
    std::vector<Path> paths;
    std::vector<std::vector<std::size_t>> signatures;
    for (Weight weight : present) {
        Path& path = paths.emplace_back(outlines.at(weight), FillRule::nonZero);
        std::vector<std::size_t>& signature = signatures.emplace_back();
        for (const Subpath& subpath : path.subpaths)
            signature.push_back(subpath.segments.size());
    }
    if (std::ranges::all_of(
            signatures, [&](const auto& signature) { return signature == signatures.front(); }))
        return outlines;

    if (const auto aligned = KQCanvasCore::PathAlignment::aligned(paths)) {
        OutlinesByWeight result;
        for (std::size_t i = 0; i < present.size() && i < aligned->size(); ++i)
            result[present[i]] = (*aligned)[i].graphicsPath();
        return result;
    }
    warnings.push_back("Stroke “" + name
        + "” can't be made point-compatible across weights (the stroke covers different regions at different "
          "weights); the exported stroke uses Regular's outline at every weight, so it won't vary with "
          "weight.");
    const GraphicsPath& fallback
        = outlines.contains(Weight::regular) ? outlines.at(Weight::regular) : outlines.at(present.front());
    OutlinesByWeight result;
    for (Weight weight : present)
        result[weight] = fallback;
    return result;
}

bool largestLoopHasNegativeArea(const GraphicsPath& outline)
{
    const Path path(outline, FillRule::nonZero);
    const Subpath* winner = nullptr;
    double largest = 0;
    for (const Subpath& subpath : path.subpaths) {
        const double size = std::abs(flattenedShoelaceSum(Path({subpath}, FillRule::nonZero)));
        if (!winner || size > largest) {
            winner = &subpath;
            largest = size;
        }
    }
    return winner && InnerCornerFillets::signedAreaSign(*winner) < 0;
}

bool keepsAlignedFace(const std::vector<bool>& flags, std::size_t strokeMembers, bool insideFlag)
{
    if (flags.size() <= strokeMembers)
        return false;
    const bool covered = std::any_of(flags.begin(),
        flags.begin() + static_cast<std::ptrdiff_t>(strokeMembers), [](bool flag) { return flag; });
    return covered && flags[strokeMembers] == insideFlag;
}

Subpath reversedSubpath(const std::vector<CubicSegment>& segments, bool isClosed)
{
    Subpath result {{}, isClosed};
    result.segments.reserve(segments.size());
    for (auto it = segments.rbegin(); it != segments.rend(); ++it)
        result.segments.push_back(it->reversed());
    return result;
}

double flattenedShoelaceSum(const Path& path)
{
    double total = 0;
    for (const Subpath& subpath : path.subpaths) {
        std::vector<Point> polygon;
        for (const CubicSegment& segment : subpath.segments) {
            const std::vector<Point> points = segment.flattened(8);
            polygon.insert(polygon.end(), points.begin(), points.end() - 1);
        }
        if (polygon.size() < 3)
            continue;
        for (std::size_t k = 0; k < polygon.size(); ++k)
            total += cross(polygon[k], polygon[(k + 1) % polygon.size()]);
    }
    return total;
}

} // namespace OrvaneCore
