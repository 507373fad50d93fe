/*
 * Builds inside- or outside-aligned stroke outlines for ultralight, regular and black so that the
 * results can share one structure. Probe points on Regular first settle which side of each subpath
 * is ink, and that choice, the straight-run setting and the curve fit plan then serve every
 * weight. Each subpath takes its outline from clipped bands when those correspond across the
 * weights, or else from its own exact-boundary band. Subpaths with an undecided side go to a
 * planned union instead, and fall back to the same two routes when no union exists. Finally loops
 * are oriented by Regular and the weights' structures unified.
 */
#include "OrvaneCore/Stroke/InsideOutsideStrokes.h"

#include "OrvaneCore/Geometry/PointInPathIndex.h"
#include "OrvaneCore/Stroke/AlignedBandClips.h"
#include "OrvaneCore/Stroke/AlignedBandsNeedClipping.h"
#include "OrvaneCore/Stroke/AlignedStrokeOutlines.h"
#include "OrvaneCore/Stroke/LoopOrientation.h"
#include "OrvaneCore/Stroke/PerWeightPathUtilities.h"
#include "OrvaneCore/Stroke/PlannedUnion.h"
#include "OrvaneCore/Stroke/StrokeOutlineStructure.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>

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

// Direction of travel at t, found by three fallbacks: first derivative, second derivative at the
// ends, then a short chord. Returns nothing for a segment that is in effect a single point, so
// callers must cope with a missing tangent.
std::optional<Point> unitTangent(const CubicSegment& segment, double t)
{
    const Point d = FixedSampleStroker::cubicDerivative(segment, t);
    const double speed = platform::hypot(d.x, d.y);
    if (speed > 1e-9)
        return d / speed;
    // The first derivative vanishes at an end whose control point coincides with it. Near t = 0
    // the velocity grows along the second derivative, but just before t = 1 it is the second
    // derivative times a negative step, hence the sign change there.
    if (t <= 0 || t >= 1) {
        const Point dd = FixedSampleStroker::cubicSecondDerivative(segment, t);
        const double length = platform::hypot(dd.x, dd.y);
        if (length > 1e-9)
            return (t >= 1 ? -dd : dd) / length;
    }
    // The clamps keep both parameters within the segment, so at t = 0 the chord spans 0 to 0.001
    // rather than 0.002.
    const Point chord = segment.point(std::min(t + 0.001, 1.0)) - segment.point(std::max(t - 0.001, 0.0));
    const double length = platform::hypot(chord.x, chord.y);
    if (length > 1e-12)
        return chord / length;
    return std::nullopt;
}

// Points 0.001 to the subpath's inner side at the middle of every sample interval.
std::vector<Point> probePoints(const Subpath& subpath, const FixedSampleStroker& stroker)
{
    std::vector<Point> probes;
    const int n = stroker.samplesPerSegment();
    // Turning the tangent (1, 0) left gives (0, 1), which points into a loop of positive area. A
    // loop of negative area has its interior on the right, so the sign flips the offset.
    const double s = stroker.sampledSignedArea(subpath.segments) < 0 ? -1 : 1;
    for (const CubicSegment& segment : subpath.segments) {
        for (int k = 0; k < n; ++k) {
            // With n = 4 the parameters are 0.125, 0.375, 0.625 and 0.875, so no probe sits on a
            // joint, where two tangents could disagree.
            const double t = (k + 0.5) / n;
            if (const auto u = unitTangent(segment, t))
                probes.push_back(segment.point(t) + Point {-u->y, u->x} * (s * 0.001));
        }
    }
    return probes;
}

// One flag per Regular subpath, in order: true when the subpath's inner side is filled. The
// indices in ambiguous also have a flag, but only a provisional one that serves when the union
// fails.
struct InkFlags {
    std::vector<bool> flags;
    std::set<int> ambiguous;
};

// A subpath is decided only if all its probes agree under the even-odd rule over the whole path. A
// square nested in another has probes enclosed twice, so its flag is false and it is treated as a
// hole. Open, empty and probeless subpaths count as ink.
InkFlags inkFlags(const Path& regular, const FixedSampleStroker& stroker)
{
    InkFlags result;
    const PointInPathIndex evenOdd(regular.subpaths);
    std::vector<std::optional<bool>> decided;
    for (const Subpath& subpath : regular.subpaths) {
        if (!subpath.isClosed || subpath.segments.empty()) {
            decided.push_back(true);
            continue;
        }
        const std::vector<Point> probes = probePoints(subpath, stroker);
        if (probes.empty()) {
            decided.push_back(true);
            continue;
        }
        const bool first = evenOdd.contains(probes.front(), platform::FillRule::evenOdd);
        const bool agree = std::ranges::all_of(probes,
            [&](Point probe) { return evenOdd.contains(probe, platform::FillRule::evenOdd) == first; });
        decided.push_back(agree ? std::optional<bool>(first) : std::nullopt);
    }
    for (std::size_t i = 0; i < decided.size(); ++i) {
        if (decided[i]) {
            result.flags.push_back(*decided[i]);
            continue;
        }
        // Disagreeing probes mean that other subpaths cross this one. The first probe under the
        // non-zero rule then supplies the fallback flag, so flags stays parallel to the subpaths.
        result.ambiguous.insert(static_cast<int>(i));
        const std::vector<Point> probes = probePoints(regular.subpaths[i], stroker);
        const PointInPathIndex winding(regular.subpaths);
        result.flags.push_back(
            probes.empty() || winding.contains(probes.front(), platform::FillRule::nonZero));
    }
    return result;
}

// The weight whose subpath count the clipping route walks: the strictly widest, ties going to the
// earlier weight.
Weight widestWeight(const std::vector<double>& widths)
{
    // Widths {2, 6, 6} give regular, because black must beat both others strictly; {4, 4, 4} gives
    // ultralight.
    if (widths[2] > widths[0] && widths[2] > widths[1])
        return Weight::black;
    if (widths[1] > widths[0])
        return Weight::regular;
    return Weight::ultralight;
}

// Reverses each subpath in place, so the order of the subpaths, and with it their match across
// weights, is unchanged.
GraphicsPath reversedOutline(const GraphicsPath& outline)
{
    Path path(outline, FillRule::nonZero);
    for (Subpath& subpath : path.subpaths)
        subpath = reversedSubpath(subpath.segments, subpath.isClosed);
    return path.graphicsPath();
}

} // namespace

OutlinesByWeight alignedStrokeOutlinesAcrossWeights(const StrokeStyle& style,
    const PerWeight<Path>& centrelines, const std::string& name, std::vector<std::string>& warnings,
    const FixedSampleStroker& stroker)
{
    // This order, ultralight, regular, black, must match that of widths, since both go to the
    // curve fit plan together and widthOf indexes widths by the weight's numeric value.
    const std::vector<Path> paths {centrelines.ultralight, centrelines.regular, centrelines.black};
    const std::vector<double> widths {
        style.width()[Weight::ultralight], style.width()[Weight::regular], style.width()[Weight::black]};
    const bool elide = straightSegmentPatternsMatch(paths);
    std::optional<double> concaveTrimWidth;
    // Only when the three centrelines are identical do all weights trim concave corners at one
    // width, that of the widest band. Widths 2, 5 and 9 give 18.
    if (paths[0] == paths[1] && paths[1] == paths[2])
        concaveTrimWidth = 2 * std::ranges::max(widths);
    const bool inside = style.alignment == StrokeAlignment::inside;

    const Path& regular = centrelines.regular;
    const InkFlags ink = inkFlags(regular, stroker);
    // A subpath that Regular lacks has no flag and counts as ink.
    const auto inkOf = [&](std::size_t i) { return i < ink.flags.size() ? bool(ink.flags[i]) : true; };

    std::vector<std::set<FixedSampleStroker::OffsetSide>> requiredSides;
    for (std::size_t m = 0; m < regular.subpaths.size(); ++m) {
        const Subpath& subpath = regular.subpaths[m];
        // The kept loop follows from alignment and ink together. Inside on ink keeps the inner
        // loop and outside on ink the outer; on a hole the two swap, because there the ink lies
        // beyond the loop.
        requiredSides.push_back(stroker.keptSides(
            subpath.segments, subpath.isClosed, inside == inkOf(m) ? BandLoops::inner : BandLoops::outer));
    }
    const std::optional<CurveFitPlan> plan = FixedSampleStroker::curveFitPlan(
        paths, widths, CurveFitPlan::defaultTolerance, requiredSides, elide);

    // One subpath's settings are made again for each route; its bands are stroked once for all.
    std::map<std::size_t, std::shared_ptr<AlignedBandStrokes>> bandStrokes;
    // Everything that must agree between weights is taken from Regular or from values shared by
    // the weights, so the result depends on the subpath index alone. The store of strokes is
    // created on first use and handed out again to the later per-weight pass.
    const auto settingsFor = [&](std::size_t i) {
        AlignedStrokeSettings settings;
        settings.alignment = style.alignment;
        settings.ink = inkOf(i);
        settings.cap = style.cap;
        settings.join = style.join;
        settings.miterLimit = style.miterLimit();
        settings.elideStraightRuns = elide;
        settings.concaveTrimWidth = concaveTrimWidth;
        if (plan)
            settings.plan = plan->subpathPlan(i);
        settings.stroker = stroker;
        // A sliver of no area would otherwise order its two loops by rounding, weight by weight.
        if (i < regular.subpaths.size())
            settings.windsClockwise = stroker.sampledSignedArea(regular.subpaths[i].segments) < 0;
        std::shared_ptr<AlignedBandStrokes>& strokes = bandStrokes[i];
        if (!strokes)
            strokes = std::make_shared<AlignedBandStrokes>();
        settings.strokes = strokes;
        return settings;
    };
    const auto widthOf = [&](Weight weight) { return widths[static_cast<std::size_t>(weight)]; };

    std::map<std::size_t, OutlinesByWeight> clipped;
    // Subpaths past the widest weight's count are not tried here; the outline pass below still
    // gives them their exact band.
    const std::size_t count = centrelines[widestWeight(widths)].subpaths.size();
    for (std::size_t i = 0; i < count; ++i) {
        std::vector<Weight> weights;
        std::vector<AlignedStrokeMember> members;
        for (Weight weight : allWeights) {
            const Path& centreline = centrelines[weight];
            if (i >= centreline.subpaths.size())
                continue;
            // A weight without this subpath is left out, so weights and members are filled in step
            // and outs[k] belongs to weights[k].
            weights.push_back(weight);
            members.push_back({Path({centreline.subpaths[i]}, centreline.fillRule), widthOf(weight)});
        }
        const AlignedStrokeSettings settings = settingsFor(i);
        // Without an entry in clipped, the subpath is outlined by alignedStrokeOutline at each
        // weight.
        if (!alignedBandsNeedClipping(members, settings))
            continue;
        // Clipped bands that fall apart differently per weight are left to each weight's own
        // exact-boundary band, which follows the subpath loop for loop. That is known before the
        // costlier checks of the clips against their exact bands.
        const auto clips = AlignedBandClips::of(members, settings);
        std::optional<std::vector<GraphicsPath>> outs;
        if (clips)
            outs = correspondingOutlines(clips->outlines());
        // outs is only set when clips is, so the dereference holds. Failing this check drops the
        // result for every weight at once, never for one alone, as mixed routes would give unlike
        // structures.
        if (outs && !clips->matchExactBands())
            outs.reset();
        if (outs) {
            for (std::size_t k = 0; k < weights.size() && k < outs->size(); ++k)
                clipped[i][weights[k]] = (*outs)[k];
        }
    }

    std::optional<OutlinesByWeight> united;
    // The union needs every ambiguous index at every weight. When it fails, those subpaths stay in
    // the loop below and use their provisional ink flag, which is what the warning tells the user.
    if (!ink.ambiguous.empty()) {
        united = unitedAlignedOutlines(std::vector<int>(ink.ambiguous.begin(), ink.ambiguous.end()), style,
            centrelines, widths, elide, concaveTrimWidth, stroker);
        if (!united)
            warnings.push_back("Stroke “" + name + "” is aligned " + (inside ? "inside" : "outside")
                + " on parts that cross each other differently at different weights; where they cross, each "
                  "part's stroke follows its own side, which may not match the canvas.");
    }

    std::map<Weight, std::map<std::size_t, GraphicsPath>> outlines;
    for (Weight weight : allWeights) {
        const Path& centreline = centrelines[weight];
        // Routes are tried in order: an empty subpath gives nothing, a united one is already
        // covered and would be drawn twice, a clipped result is reused, and whatever remains gets
        // its exact band. Keys are subpath indices, so outlines come out in centreline order at
        // each weight.
        for (std::size_t i = 0; i < centreline.subpaths.size(); ++i) {
            if (centreline.subpaths[i].segments.empty())
                continue;
            if (united && ink.ambiguous.contains(static_cast<int>(i)))
                continue;
            if (auto entry = clipped.find(i); entry != clipped.end() && entry->second.contains(weight)) {
                outlines[weight][i] = entry->second.at(weight);
                continue;
            }
            outlines[weight][i] = alignedStrokeOutline(
                Path({centreline.subpaths[i]}, centreline.fillRule), widthOf(weight), settingsFor(i));
        }
    }

    // Orientation is judged on Regular alone, so a subpath's three outlines keep one orientation.
    std::set<std::size_t> reversed;
    // The decision is stored by index and applied to every weight below. Judging each weight
    // separately could turn a near-zero loop one way at one weight and the other way at the next.
    for (const auto& [i, outline] : outlines[Weight::regular]) {
        if (largestLoopHasNegativeArea(outline))
            reversed.insert(i);
    }

    OutlinesByWeight result;
    for (Weight weight : allWeights) {
        GraphicsPathBuilder builder;
        // The united outline goes first at every weight and is not reversed; the remaining
        // subpaths follow by ascending index, which keeps the sequence alike before the structures
        // are unified.
        if (united && united->contains(weight))
            builder.addPath(united->at(weight));
        for (const auto& [i, outline] : outlines[weight])
            builder.addPath(reversed.contains(i) ? reversedOutline(outline) : outline);
        result[weight] = builder.build();
    }
    return unifyStrokeOutlineStructure(result, name, warnings);
}

// Gives each weight the same list of operands: one stroked band per listed subpath, in the order
// listed, then one operand holding the centreline. The fill rules and the face test rely on that
// order.
std::optional<OutlinesByWeight> unitedAlignedOutlines(const std::vector<int>& subpaths,
    const StrokeStyle& style, const PerWeight<Path>& centrelines, const std::vector<double>& widths,
    bool elideStraightRuns, std::optional<double> concaveTrimWidth, const FixedSampleStroker& stroker)
{
    std::map<Weight, std::vector<PlannedUnion::Operand>> byWeight;
    // If widths is short, the weights beyond it get no operands and the conversion to PerWeight
    // below yields nothing.
    for (std::size_t w = 0; w < allWeights.size() && w < widths.size(); ++w) {
        const Weight weight = allWeights[w];
        const std::vector<Subpath>& lines = centrelines[weight].subpaths;
        if (std::ranges::any_of(subpaths,
                [&](int index) { return index < 0 || static_cast<std::size_t>(index) >= lines.size(); }))
            return std::nullopt;
        // Each band is a centred stroke twice the stroke width wide; the union keeps one side of it.
        const double half = (widths[w] * 2) * 0.5;
        // The trim width is restated relative to this weight's own band. With a trim width of 18,
        // a stroke of width 5 has a band of 10 and a ratio of 1.8, while width 9 gives 1. The
        // ratio goes unused at zero width, since nothing is stroked then.
        std::optional<double> ratio;
        if (concaveTrimWidth)
            ratio = std::max(*concaveTrimWidth / (2 * half), 1.0);

        std::vector<PlannedUnion::Operand>& members = byWeight[weight];
        for (int index : subpaths) {
            const Subpath& line = lines[static_cast<std::size_t>(index)];
            GraphicsPathBuilder builder;
            if (half > 0 && !line.segments.empty())
                stroker.outlineSubpath(line.segments, line.isClosed, half, style.cap, style.join,
                    style.miterLimit(), elideStraightRuns, ratio, nullptr, {}, nullptr, {},
                    stroker.keptSides(line.segments, line.isClosed, BandLoops::both), builder);
            // The operand is added even when nothing was stroked, so its position still matches
            // its entry in subpaths and the number of rules.
            PlannedUnion::Operand& member = members.emplace_back();
            for (const Subpath& loop : Path(builder.build(), FillRule::nonZero).subpaths) {
                if (!loop.segments.empty())
                    member.push_back(closedLoop(loop.segments));
            }
        }
        // Takes all the weight's lines, not just the listed ones, because whether a point is in
        // the ink depends on every subpath. Open lines are closed first, as filling would close
        // them.
        PlannedUnion::Operand& centrelineMember = members.emplace_back();
        for (const Subpath& line : lines) {
            if (line.segments.empty())
                continue;
            const Path closed(
                Path({Subpath {line.segments, true}}, FillRule::nonZero).graphicsPath(), FillRule::nonZero);
            centrelineMember.push_back(closed.subpaths.empty()
                    ? std::vector<CubicSegment> {}
                    : closedLoop(closed.subpaths.front().segments));
        }
    }
    const auto members = PerWeight<std::vector<PlannedUnion::Operand>>::fromDictionary(byWeight);
    if (!members)
        return std::nullopt;

    const std::size_t strokeMembers = subpaths.size();
    // One non-zero rule per band, then even-odd for the centreline, the same rule by which
    // inkFlags tells ink from holes.
    std::vector<platform::FillRule> rules(strokeMembers, platform::FillRule::nonZero);
    rules.push_back(platform::FillRule::evenOdd);
    const bool inside = style.alignment == StrokeAlignment::inside;
    return PlannedUnion::unite(members->ultralight, members->regular, members->black, rules,
        [strokeMembers, inside](
            const std::vector<bool>& flags) { return keepsAlignedFace(flags, strokeMembers, inside); });
}

// With two stroke members and inside alignment, flags {false, true, true} keep the face: a band
// covers it and so does the centreline. For outside alignment the same flags drop it.
bool keepsAlignedFace(const std::vector<bool>& flags, std::size_t strokeMembers, bool insideFlag)
{
    // The centreline's flag sits at index strokeMembers, so a shorter list has none to read and
    // the face is dropped.
    if (flags.size() <= strokeMembers)
        return false;
    const bool covered = std::any_of(flags.begin(),
        flags.begin() + static_cast<std::ptrdiff_t>(strokeMembers), [](bool flag) { return flag; });
    return covered && flags[strokeMembers] == insideFlag;
}

} // namespace OrvaneCore
