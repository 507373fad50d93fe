#include "OrvaneCore/Compile/KnockoutMoat.h"

#include "KQCanvasCore/Geometry/PathAlignmentArcLength.h"
#include "OrvaneCore/Compile/MoatAndBandUnions.h"
#include "OrvaneCore/Fillet/AppendWedges.h"
#include "OrvaneCore/Geometry/PointInPathIndex.h"
#include "OrvaneCore/Stroke/AlignedBandClips.h"
#include "OrvaneCore/Stroke/AlignedBandInside.h"
#include "OrvaneCore/Stroke/AlignedStrokeOutlines.h"
#include "OrvaneCore/Stroke/DashLengthScaling.h"
#include "OrvaneCore/Stroke/StrokeOutlines.h"
#include "OrvaneCore/Stroke/SubpathContainment.h"
#include "OrvaneCore/Stroke/SubpathStrokeOutlines.h"
#include "platform/foundation/ConcurrentLoop.h"
#include "platform/graphics/GraphicsPathBuilder.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>
#include <span>

namespace OrvaneCore {

using KQCanvasCore::CubicSegment;
using KQCanvasCore::FillRule;
using KQCanvasCore::Path;
using KQCanvasCore::Subpath;
using platform::GraphicsPath;
using platform::Point;

namespace {

Point derivative(const CubicSegment& s, double t)
{
    const double u = 1 - t;
    return (s.control1 - s.start) * (3 * u * u) + (s.control2 - s.control1) * (6 * u * t)
        + (s.end - s.control2) * (3 * t * t);
}

std::optional<Point> unitTangent(const CubicSegment& segment, double t)
{
    const Point d = derivative(segment, t);
    const double l = std::hypot(d.x, d.y);
    if (l > 1e-9)
        return d / l;
    const Point chord = segment.point(std::min(t + 0.001, 1.0)) - segment.point(std::max(t - 0.001, 0.0));
    const double chordLength = std::hypot(chord.x, chord.y);
    if (chordLength > 1e-12)
        return chord / chordLength;
    return std::nullopt;
}

InkSide sideOf(const Subpath& subpath, const PointInPathIndex& region, platform::FillRule rule, int samples)
{
    const double s = FixedSampleStroker::sampledSignedArea(subpath.segments, 1) >= 0 ? 1 : -1;
    bool someInside = false;
    bool someOutside = false;
    for (const CubicSegment& segment : subpath.segments) {
        for (int j = 0; j < samples; ++j) {
            const double t = (j + 0.5) / samples;
            const auto tangent = unitTangent(segment, t);
            if (!tangent)
                continue;
            const Point test = segment.point(t) + Point {-tangent->y, tangent->x} * (0.001 * s);
            if (region.contains(test, rule))
                someInside = true;
            else
                someOutside = true;
        }
    }
    if (someInside && someOutside)
        return InkSide::mixed;
    return someOutside ? InkSide::outside : InkSide::inside;
}

} // namespace

std::optional<InkReach> inkReach(bool fillPresent, const std::optional<StrokeStyle>& stroke)
{
    if (!stroke)
        return fillPresent ? std::optional {InkReach::outline} : std::nullopt;
    if (stroke->dash())
        return InkReach::halfBand;
    switch (stroke->alignment) {
    case KQCanvasCore::StrokeAlignment::inside:
        return InkReach::outline;
    case KQCanvasCore::StrokeAlignment::outside:
        return InkReach::outsideBand;
    case KQCanvasCore::StrokeAlignment::center:
        break;
    }
    return InkReach::halfBand;
}

double moatDistance(
    InkReach reach, const std::optional<StrokeStyle>& stroke, Weight weight, double knockoutWidth)
{
    const double strokeWidth = stroke ? stroke->width()[weight] : 0;
    switch (reach) {
    case InkReach::outline:
        return std::max(0.005, knockoutWidth);
    case InkReach::outsideBand:
        return std::max(0.005, knockoutWidth + strokeWidth);
    case InkReach::halfBand:
        break;
    }
    return std::max(0.01, 2 * knockoutWidth + strokeWidth) * 0.5;
}

std::vector<InkSide> inkSides(const std::vector<Subpath>& subpaths, KQCanvasCore::FillRule fillRule,
    std::optional<InkReach> reach, bool fillPresent, const FixedSampleStroker& stroker)
{
    const bool evenOdd = reach == InkReach::outsideBand || (reach == InkReach::outline && !fillPresent);
    const platform::FillRule rule
        = evenOdd ? platform::FillRule::evenOdd : KQCanvasCore::graphicsPathFillRule(fillRule);
    const PointInPathIndex region(subpaths);
    std::vector<InkSide> sides;
    for (const Subpath& subpath : subpaths) {
        if (!subpath.isClosed || subpath.segments.empty())
            sides.push_back(InkSide::inside);
        else
            sides.push_back(sideOf(subpath, region, rule, stroker.samplesPerSegment()));
    }
    return sides;
}

KQCanvasCore::StrokeAlignment strokeAlignment(InkSide side)
{
    switch (side) {
    case InkSide::inside:
        return KQCanvasCore::StrokeAlignment::inside;
    case InkSide::outside:
        return KQCanvasCore::StrokeAlignment::outside;
    case InkSide::mixed:
        break;
    }
    return KQCanvasCore::StrokeAlignment::center;
}

MoatLine moatLine(InkReach reach, const std::optional<StrokeStyle>& stroke)
{
    MoatLine line;
    if (reach == InkReach::outsideBand && stroke) {
        line.cap = stroke->cap;
        line.join = stroke->join == StrokeJoin::bevel ? StrokeJoin::round : stroke->join;
    }
    if (stroke)
        line.miterLimit = stroke->miterLimit();
    return line;
}

namespace {

// The settings of a band on the side of a subpath away from its ink.
AlignedStrokeSettings bandAwayFromInk(InkSide side, const MoatLine& line, bool elideStraightRuns,
    std::optional<CurveFitPlan> plan, const FixedSampleStroker& stroker,
    std::optional<bool> windsClockwise = std::nullopt)
{
    AlignedStrokeSettings settings;
    settings.alignment = KQCanvasCore::StrokeAlignment::outside;
    settings.ink = side == InkSide::inside;
    settings.cap = line.cap;
    settings.join = line.join;
    settings.miterLimit = line.miterLimit;
    settings.elideStraightRuns = elideStraightRuns;
    settings.plan = std::move(plan);
    settings.stroker = stroker;
    settings.windsClockwise = windsClockwise;
    return settings;
}

std::optional<bool> loopOrderAt(const std::vector<bool>& orders, std::size_t index)
{
    if (index >= orders.size())
        return std::nullopt;
    return orders[index];
}

std::vector<bool> loopOrders(const Path& regular, const FixedSampleStroker& stroker)
{
    std::vector<bool> orders;
    for (const Subpath& subpath : regular.subpaths)
        orders.push_back(stroker.sampledSignedArea(subpath.segments) < 0);
    return orders;
}

std::optional<CurveFitPlan> planOfSubpath(const std::optional<CurveFitPlan>& plan, std::size_t index)
{
    if (!plan)
        return std::nullopt;
    return singleSubpathOutline(*plan, index);
}

PerWeight<double> moatDistances(
    InkReach reach, const std::optional<StrokeStyle>& stroke, const PerWeight<double>& knockoutWidths)
{
    return PerWeight<double>::generate(
        [&](Weight weight) { return moatDistance(reach, stroke, weight, knockoutWidths[weight]); });
}

std::size_t subpathCount(const GraphicsPath& path)
{
    return Path(path, FillRule::nonZero).subpaths.size();
}

// Every weight's subpath count equals the number of indices the groups hold together.
bool subpathCountsMatch(const OutlinesByWeight& part, const std::vector<std::vector<std::size_t>>& groups)
{
    std::size_t total = 0;
    for (const auto& group : groups)
        total += group.size();
    return std::ranges::all_of(part, [&](const auto& entry) { return subpathCount(entry.second) == total; });
}

// Per weight, a path of the listed subpaths in list order.
OutlinesByWeight selectingSubpaths(const OutlinesByWeight& part, const std::vector<std::size_t>& indices)
{
    OutlinesByWeight selected;
    for (const auto& [weight, path] : part) {
        const std::vector<Subpath> subpaths = Path(path, FillRule::nonZero).subpaths;
        std::vector<Subpath> chosen;
        for (std::size_t index : indices) {
            if (index < subpaths.size())
                chosen.push_back(subpaths[index]);
        }
        selected[weight] = Path(std::move(chosen), FillRule::nonZero).graphicsPath();
    }
    return selected;
}

GraphicsPath addPaths(const std::vector<GraphicsPath>& paths)
{
    platform::GraphicsPathBuilder builder;
    for (const GraphicsPath& path : paths)
        builder.addPath(path);
    return builder.build();
}

// Every listed weight has an entry; an empty list is always covered.
bool coversWeights(const std::vector<Weight>& weights, const OutlinesByWeight& outlines)
{
    return std::ranges::all_of(weights, [&](Weight weight) { return outlines.contains(weight); });
}

// Per weight, a path of the subpaths after the first `counts[w]`, for weights that have more.
OutlinesByWeight subpathsBeyond(const OutlinesByWeight& outlines, const std::map<Weight, std::size_t>& counts)
{
    OutlinesByWeight beyond;
    for (const auto& [weight, path] : outlines) {
        const auto count = counts.find(weight);
        const std::size_t n = count == counts.end() ? 0 : count->second;
        std::vector<Subpath> subpaths = Path(path, FillRule::nonZero).subpaths;
        if (subpaths.size() <= n)
            continue;
        subpaths.erase(subpaths.begin(), subpaths.begin() + static_cast<std::ptrdiff_t>(n));
        beyond[weight] = Path(std::move(subpaths), FillRule::nonZero).graphicsPath();
    }
    return beyond;
}

// The weight whose centreline the joint bands walk: the largest moat distance, ties going to the
// earlier weight.
Weight farthestReachingWeight(const PerWeight<double>& distances)
{
    Weight reference = Weight::ultralight;
    for (Weight weight : allWeights) {
        if (distances[weight] > distances[reference])
            reference = weight;
    }
    return reference;
}

// The subpaths an alignment of the outlines would pair up: those of more than one distinct point.
std::size_t alignableSubpathCount(const GraphicsPath& outline)
{
    return static_cast<std::size_t>(std::ranges::count_if(Path(outline, FillRule::nonZero).subpaths,
        [](const Subpath& subpath) { return KQCanvasCore::PathAlignment::polyline(subpath).size() > 1; }));
}

// Two clipped bands that differ in structure and in the number of pieces an alignment pairs up:
// no set of outlines holding both can be brought to one structure.
bool piecesCannotCorrespond(const GraphicsPath& a, const GraphicsPath& b)
{
    const auto structure = [](const GraphicsPath& outline) {
        std::vector<std::pair<std::size_t, bool>> counts;
        for (const Subpath& subpath : Path(outline, FillRule::nonZero).subpaths)
            counts.emplace_back(subpath.segments.size(), subpath.isClosed);
        return counts;
    };
    return structure(a) != structure(b) && alignableSubpathCount(a) != alignableSubpathCount(b);
}

// The band of the mixed subpaths of an outside stroke, centred so that it clears both sides.
std::optional<OutlinesByWeight> centredMoatPart(const std::vector<std::size_t>& mixed,
    const StrokeStyle& stroke, const PerWeight<Path>& centrelines, const PerWeight<double>& knockoutWidths,
    bool elideStraightRuns, const FixedSampleStroker& stroker)
{
    StrokeStyle centred = stroke;
    if (centred.join == StrokeJoin::bevel)
        centred.join = StrokeJoin::round;
    centred.setMinimumInnerRadius(std::nullopt);
    const PerWeight<double> widths = PerWeight<double>::generate(
        [&](Weight weight) { return knockoutWidths[weight] + stroke.width()[weight]; });
    std::optional<double> uniformWidth;
    if (centrelines.ultralight == centrelines.regular && centrelines.regular == centrelines.black)
        uniformWidth = 2 * std::max({widths.ultralight, widths.regular, widths.black});
    return centredStrokeOutlines(
        mixed, centred, centrelines, widths, elideStraightRuns, uniformWidth, stroker);
}

// The band that clears the inner side of an unfilled stroke ring: as far inside as the ink reaches
// plus the knockout.
std::optional<OutlinesByWeight> innerEdgePart(const ShapeProductKey& key, const StrokeStyle& stroke,
    const PerWeight<Path>& centrelines, const PerWeight<double>& knockoutWidths,
    const FixedSampleStroker& stroker)
{
    const bool inside = stroke.alignment == KQCanvasCore::StrokeAlignment::inside;
    StrokeStyle edge = stroke;
    edge.setDash(std::nullopt);
    edge.alignment = KQCanvasCore::StrokeAlignment::inside;
    edge.setMinimumInnerRadius(std::nullopt);
    const auto widthAt = [&](Weight weight) {
        return inside ? knockoutWidths[weight] + stroke.width()[weight] : knockoutWidths[weight];
    };
    edge.setWidth(Weighted<double>(
        true, widthAt(Weight::ultralight), widthAt(Weight::regular), widthAt(Weight::black)));
    edge.normalise();
    std::vector<std::string> dropped;
    OutlinesByWeight outline = strokeOutlines(edge, centrelines, key.name, dropped, stroker);
    if (!coversWeights({allWeights.begin(), allWeights.end()}, outline))
        return std::nullopt;
    return outline;
}

// The fillet wedges of the stroke pushed out by the knockout, as they would sit on the moat.
std::optional<OutlinesByWeight> wedgePart(const ShapeProductKey& key, const StrokeStyle& stroke,
    const PerWeight<std::vector<GraphicsPath>>& pieces,
    const PerWeight<platform::AffineTransform>& transforms, const PerWeight<double>& knockoutWidths,
    InnerCornerFillets::SeatCache* seats)
{
    OutlinesByWeight combined;
    std::map<Weight, std::size_t> counts;
    for (Weight weight : allWeights) {
        combined[weight] = addPaths(pieces[weight]);
        counts[weight] = subpathCount(combined[weight]);
    }
    const InnerCornerFillets::FilletShape shape {key.name, key.cornerStyle, key.geometryByWeight};
    std::vector<std::string> dropped;
    InnerCornerFillets::appendWedges(
        combined, stroke, shape, transforms, [&](Weight weight) { return knockoutWidths[weight]; }, seats,
        dropped);
    const OutlinesByWeight wedges = subpathsBeyond(combined, counts);
    const bool countsEqual = counts[Weight::ultralight] == counts[Weight::regular]
        && counts[Weight::regular] == counts[Weight::black];
    if (!countsEqual || !coversWeights({allWeights.begin(), allWeights.end()}, wedges))
        return std::nullopt;
    return wedges;
}

} // namespace

std::optional<std::vector<GraphicsPath>> correspondingClippedBands(
    const std::vector<AlignedStrokeMember>& members, const AlignedStrokeSettings& settings)
{
    // A band that leaves the middle of its hole open clips to a ring of at least two pieces, and one
    // that covers its hole whole clips to the hole itself, one piece: no alignment brings the two to
    // one structure, and neither clip need be made to know it. The covering test costs more, so it
    // runs only once some band is shown to leave its hole open, looked for at the middle of the hole
    // first and over all of it only when no band leaves the middle open (where every band leaves
    // some point open, none covers). The open band is then looked at as stroked, where a small inner
    // loop can have been fitted away.
    std::vector<AlignedBandInside> insides;
    insides.reserve(members.size());
    for (const AlignedStrokeMember& member : members)
        insides.emplace_back(member, settings);
    const auto openBands = [&](bool searched) {
        std::vector<bool> open;
        for (AlignedBandInside& inside : insides)
            open.push_back(searched ? inside.clipLeavesInsideOpen() : inside.clipLeavesMiddleOpen());
        return open;
    };
    std::vector<bool> open = openBands(false);
    if (std::ranges::find(open, true) == open.end())
        open = openBands(true);
    if (std::ranges::find(open, true) != open.end()) {
        for (std::size_t k = 0; k < members.size(); ++k) {
            if (open[k] || !insides[k].clipCoversInsideWhole())
                continue;
            for (std::size_t j = 0; j < members.size(); ++j) {
                if (open[j] && insides[j].strokedBandLeavesInsideOpen())
                    return std::nullopt;
            }
            break;
        }
    }
    std::optional<AlignedBandClips> clips;
    std::vector<GraphicsPath> outlines;
    if (members.size() < 3) {
        clips = AlignedBandClips::of(members, settings);
        if (!clips)
            return std::nullopt;
        outlines = clips->outlines();
    } else {
        // Each clip is a boolean operation on a band two widths wide, and where a narrow gap closes
        // at one weight and not at another the clipped bands fall apart into different numbers of
        // pieces, which no alignment can bring to one structure. Gaps close first in the widest
        // band, so the narrowest and the widest are clipped first and the others only when those
        // two could still correspond: on icons drawn at three weights the two narrowest nearly
        // always agree, and clipping them first only put off finding out at the widest.
        std::vector<std::size_t> order(members.size());
        for (std::size_t index = 0; index < order.size(); ++index)
            order[index] = index;
        std::ranges::stable_sort(
            order, [&](std::size_t a, std::size_t b) { return members[a].width < members[b].width; });
        std::rotate(order.begin() + 1, order.end() - 1, order.end());
        const auto clip = [&](std::span<const std::size_t> indices) {
            std::vector<AlignedStrokeMember> chosen;
            for (std::size_t index : indices)
                chosen.push_back(members[index]);
            return AlignedBandClips::of(chosen, settings);
        };
        clips = clip(std::span(order).first(2));
        if (!clips || piecesCannotCorrespond(clips->outlines().front(), clips->outlines().back()))
            return std::nullopt;
        auto others = clip(std::span(order).subspan(2));
        if (!others)
            return std::nullopt;
        // The bands clipped last can still fall apart unlike the first: then no alignment brings
        // them to one structure, and both the correspondence and the exact-band checks (which run
        // beside it) would be spent on bands that are turned down.
        const GraphicsPath& first = clips->outlines().front();
        if (std::ranges::any_of(others->outlines(),
                [&](const GraphicsPath& outline) { return piecesCannotCorrespond(first, outline); }))
            return std::nullopt;
        clips->append(std::move(*others));
        outlines.resize(members.size());
        for (std::size_t k = 0; k < order.size(); ++k)
            outlines[order[k]] = clips->outlines()[k];
    }
    // Checking a clip against its exact band costs about as much as the clip, and bands that fall
    // apart differently per weight are turned down whatever the checks say, so in order the checks
    // run last. Side by side they run beside the correspondence: both stand between the band and
    // the rest of the shape, and once the narrowest and the widest band could correspond, the
    // checks seldom run in vain.
    std::optional<std::vector<GraphicsPath>> corresponding;
    bool matched = false;
    platform::ConcurrentLoop::forEach(2, [&](std::size_t index) {
        if (index == 0)
            corresponding = correspondingOutlines(outlines);
        else if (platform::ConcurrentLoop::currentPriority() || corresponding)
            matched = clips->matchExactBands();
    });
    if (!corresponding || !matched)
        return std::nullopt;
    return corresponding;
}

std::map<std::size_t, OutlinesByWeight> jointMoatBands(std::optional<InkReach> reach,
    const PerWeight<Path>& centrelines, const std::optional<StrokeStyle>& stroke, bool elideStraightRuns,
    const std::optional<CurveFitPlan>& plan, const std::vector<InkSide>& inkSides,
    const PerWeight<double>& knockoutWidths, const FixedSampleStroker& stroker,
    std::map<std::size_t, std::shared_ptr<AlignedBandStrokes>>* strokes)
{
    std::map<std::size_t, OutlinesByWeight> bands;
    if (!reach || *reach == InkReach::halfBand)
        return bands;
    const PerWeight<double> distances = moatDistances(*reach, stroke, knockoutWidths);
    const MoatLine line = moatLine(*reach, stroke);
    const std::vector<Subpath>& walked = centrelines[farthestReachingWeight(distances)].subpaths;
    // Each subpath's band on its own, side by side under a concurrent loop scope.
    struct SubpathBand {
        std::shared_ptr<AlignedBandStrokes> strokes;
        std::optional<OutlinesByWeight> outlines;
    };
    const std::vector<bool> orders = loopOrders(centrelines.regular, stroker);
    std::vector<SubpathBand> made(walked.size());
    // Side by side, the subpaths with the most segments start first: a band's clips grow with its
    // outline, and a large ring taken last (after the small holes before it) kept the whole shape
    // waiting for it after every other band was done.
    std::vector<std::size_t> order(walked.size());
    std::iota(order.begin(), order.end(), std::size_t {0});
    if (platform::ConcurrentLoop::currentPriority())
        std::ranges::stable_sort(order, [&](std::size_t a, std::size_t b) {
            return walked[a].segments.size() > walked[b].segments.size();
        });
    platform::ConcurrentLoop::forEach(walked.size(), [&](std::size_t position) {
        const std::size_t index = order[position];
        const Subpath& subpath = walked[index];
        if (!subpath.isClosed || subpath.segments.empty() || index >= inkSides.size()
            || inkSides[index] == InkSide::mixed)
            return;
        std::vector<Weight> weights;
        std::vector<AlignedStrokeMember> members;
        for (Weight weight : allWeights) {
            const Path& centreline = centrelines[weight];
            if (index >= centreline.subpaths.size())
                continue;
            weights.push_back(weight);
            members.push_back({Path({centreline.subpaths[index]}, centreline.fillRule), distances[weight]});
        }
        AlignedStrokeSettings settings = bandAwayFromInk(inkSides[index], line, elideStraightRuns,
            planOfSubpath(plan, index), stroker, loopOrderAt(orders, index));
        settings.strokes = std::make_shared<AlignedBandStrokes>();
        made[index].strokes = settings.strokes;
        if (!strokeOutlineFitsSubpaths(members, settings))
            return;
        // Clipped bands that fall apart differently per weight are left to each weight's own band.
        const auto outlines = correspondingClippedBands(members, settings);
        if (!outlines)
            return;
        OutlinesByWeight& band = made[index].outlines.emplace();
        for (std::size_t k = 0; k < weights.size() && k < outlines->size(); ++k)
            band[weights[k]] = (*outlines)[k];
    });
    for (std::size_t index = 0; index < made.size(); ++index) {
        if (strokes && made[index].strokes)
            (*strokes)[index] = std::move(made[index].strokes);
        if (made[index].outlines && !made[index].outlines->empty())
            bands[index] = std::move(*made[index].outlines);
    }
    return bands;
}

std::vector<GraphicsPath> moatPieces(Weight weight, std::optional<InkReach> reach, const Path& centreline,
    const std::optional<StrokeStyle>& stroke, double knockoutWidth, const MoatPieceInputs& shared,
    const FixedSampleStroker& stroker)
{
    if (!reach)
        return {};
    const double d = moatDistance(*reach, stroke, weight, knockoutWidth);
    const MoatLine line = moatLine(*reach, stroke);
    if (*reach == InkReach::halfBand) {
        // A centred or dashed stroke reaches half a width to both sides, dashed like the stroke.
        if (!stroke)
            return {stroker.outline(centreline, 2 * d, line.cap, line.join, line.miterLimit)};
        if (shared.centredBand) {
            if (const auto band = shared.centredBand->find(weight); band != shared.centredBand->end())
                return {band->second};
        }
        std::vector<double> lengths;
        double phase = 0;
        if (stroke->dash()) {
            lengths = dashLengths(stroke->dash()->segments(), weight);
            phase = stroke->dash()->phase();
        }
        return {stroker.outline(centreline, 2 * d, stroke->cap, stroke->join, stroke->miterLimit(), lengths,
            phase, shared.dashReference, shared.elideStraightRuns)};
    }
    std::vector<GraphicsPath> pieces;
    for (std::size_t index = 0; index < centreline.subpaths.size(); ++index) {
        const Subpath& subpath = centreline.subpaths[index];
        if (subpath.segments.empty() || shared.centred.contains(index))
            continue;
        std::optional<CurveFitPlan> plan = planOfSubpath(shared.plan, index);
        const InkSide side = index < shared.inkSides.size() ? shared.inkSides[index] : InkSide::inside;
        const Path single({subpath}, centreline.fillRule);
        if (subpath.isClosed && side != InkSide::mixed) {
            if (const auto band = shared.jointBands.find(index); band != shared.jointBands.end()) {
                if (const auto entry = band->second.find(weight); entry != band->second.end()) {
                    pieces.push_back(entry->second);
                    continue;
                }
            }
            AlignedStrokeSettings settings = bandAwayFromInk(side, line, shared.elideStraightRuns,
                std::move(plan), stroker, loopOrderAt(shared.loopOrders, index));
            if (const auto strokes = shared.bandStrokes.find(index); strokes != shared.bandStrokes.end())
                settings.strokes = strokes->second;
            pieces.push_back(alignedStrokeOutline(single, d, settings));
            continue;
        }
        platform::GraphicsPathBuilder band;
        const auto entries = CurveFitPlan::entries(plan ? &*plan : nullptr, 0, subpath.segments.size());
        stroker.outlineSubpath(subpath.segments, subpath.isClosed, d, line.cap, line.join, line.miterLimit,
            shared.elideStraightRuns, std::nullopt, entries.segments, *entries.concaveTrims,
            entries.smoothJoints, *entries.cornerSides,
            stroker.keptSides(subpath.segments, subpath.isClosed, FixedSampleStroker::BandLoops::both), band,
            {entries.undecidedJoints, loopOrderAt(shared.loopOrders, index)});
        pieces.push_back(band.build());
    }
    return pieces;
}

MoatOutline buildMoat(const ShapeProductKey& key, const PerWeight<Path>& centrelines,
    const FixedSampleStroker& stroker, const PerWeight<platform::AffineTransform>& transforms,
    InnerCornerFillets::SeatCache* seats)
{
    const ShapeProductContext& context = key.context;
    const std::optional<StrokeStyle> stroke
        = context.strokePresent ? std::optional<StrokeStyle>(key.stroke) : std::nullopt;
    const Weighted<double>& k = context.knockout.width();
    const PerWeight<double> knockoutWidths {k.ultralight, k.regular, k.black};
    const bool dashed = stroke && stroke->dash();

    MoatPieceInputs shared;
    shared.elideStraightRuns
        = straightSegmentPatternsMatch({centrelines.ultralight, centrelines.regular, centrelines.black});
    const std::optional<InkReach> reach = inkReach(context.fillPresent, stroke);
    const Path& regular = centrelines.regular;
    shared.inkSides = inkSides(regular.subpaths, regular.fillRule, reach, context.fillPresent, stroker);
    shared.loopOrders = loopOrders(regular, stroker);

    if ((reach == InkReach::outline || reach == InkReach::outsideBand) && !dashed) {
        const PerWeight<double> halves = moatDistances(*reach, stroke, knockoutWidths);
        const MoatLine line = moatLine(*reach, stroke);
        std::vector<std::set<FixedSampleStroker::OffsetSide>> requiredSides;
        for (std::size_t index = 0; index < regular.subpaths.size(); ++index) {
            const Subpath& subpath = regular.subpaths[index];
            // The sides the pieces keep: away from the ink, or both around a mixed subpath.
            const InkSide side = shared.inkSides[index];
            const FixedSampleStroker::BandLoops loops = side == InkSide::mixed
                ? FixedSampleStroker::BandLoops::both
                : bandAwayFromInk(side, line, false, std::nullopt, stroker).keptLoops();
            requiredSides.push_back(stroker.keptSides(subpath.segments, subpath.isClosed, loops));
        }
        shared.plan = FixedSampleStroker::curveFitPlan(
            {centrelines.ultralight, centrelines.regular, centrelines.black},
            {halves.ultralight, halves.regular, halves.black}, CurveFitPlan::defaultTolerance, requiredSides,
            shared.elideStraightRuns);
    }

    shared.jointBands = jointMoatBands(reach, centrelines, stroke, shared.elideStraightRuns, shared.plan,
        shared.inkSides, knockoutWidths, stroker, &shared.bandStrokes);

    std::optional<OutlinesByWeight> centredPart;
    if (reach == InkReach::outsideBand && stroke) {
        std::vector<std::size_t> mixed;
        for (std::size_t index = 0; index < regular.subpaths.size(); ++index) {
            if (regular.subpaths[index].isClosed && shared.inkSides[index] == InkSide::mixed)
                mixed.push_back(index);
        }
        if (!mixed.empty()) {
            centredPart = centredMoatPart(
                mixed, *stroke, centrelines, knockoutWidths, shared.elideStraightRuns, stroker);
            if (centredPart)
                shared.centred.insert(mixed.begin(), mixed.end());
        }
    }

    if (reach == InkReach::halfBand && stroke && !dashed) {
        // Outlined like the stroke itself, with one plan for every weight, so that the band's loops
        // correspond across weights where each weight outlined alone would turn its corners its own way.
        StrokeStyle band = *stroke;
        const PerWeight<double> distances = moatDistances(*reach, stroke, knockoutWidths);
        band.setWidth(
            Weighted<double>(true, 2 * distances.ultralight, 2 * distances.regular, 2 * distances.black));
        shared.centredBand = centredStrokeOutlines(band, centrelines, stroker);
    }

    if (dashed) {
        const DashPattern& dash = *stroke->dash();
        shared.dashReference = DashReference {regular, dashLengths(dash.segments(), Weight::regular),
            dropsLeadingPartialDash(dash), shortestDashLengths(dash.segments())};
    }

    const PerWeight<std::vector<GraphicsPath>> pieces
        = PerWeight<std::vector<GraphicsPath>>::generate([&](Weight weight) {
              return moatPieces(
                  weight, reach, centrelines[weight], stroke, knockoutWidths[weight], shared, stroker);
          });

    std::vector<OutlinesByWeight> parts;
    const std::size_t n = pieces.regular.size();
    if (pieces.ultralight.size() == n && pieces.black.size() == n) {
        for (std::size_t a = 0; a < n; ++a) {
            OutlinesByWeight part = pathsByWeight(pieces.ultralight[a], pieces.regular[a], pieces.black[a]);
            if (reach == InkReach::halfBand) {
                const auto groups
                    = oppositeWindingNesting(Path(pieces.regular[a], FillRule::nonZero).subpaths);
                if (groups.size() > 1 && subpathCountsMatch(part, groups)) {
                    for (const auto& group : groups)
                        parts.push_back(selectingSubpaths(part, group));
                    continue;
                }
            }
            parts.push_back(std::move(part));
        }
    } else {
        parts.push_back(
            pathsByWeight(addPaths(pieces.ultralight), addPaths(pieces.regular), addPaths(pieces.black)));
    }
    if (centredPart)
        parts.push_back(std::move(*centredPart));
    if (stroke) {
        if (!context.fillPresent && stroke->alignment != KQCanvasCore::StrokeAlignment::center && !dashed) {
            if (auto part = innerEdgePart(key, *stroke, centrelines, knockoutWidths, stroker))
                parts.push_back(std::move(*part));
        }
        if (auto part = wedgePart(key, *stroke, pieces, transforms, knockoutWidths, seats))
            parts.push_back(std::move(*part));
    }

    MoatOutline moat;
    moat.paths = uniteMoatParts(parts, key.name, moat.warnings);
    return moat;
}

} // namespace OrvaneCore
