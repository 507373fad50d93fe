/*
 * Turns a stroke style and three centrelines into one filled outline per master weight, choosing
 * between a dashed, an aligned and a centred route. The centred route seeks matching structure
 * beforehand, by making decisions once and handing them to the stroker for every weight. The
 * dashed route outlines each dash alone and aligns the matching dashes afterwards. Both halve the
 * style's width and collect the result in a path builder, so a weight without a positive width
 * still gets an entry, with nothing drawn in it.
 */
#include "OrvaneCore/Stroke/StrokeOutlines.h"

#include "KQCanvasCore/Geometry/PathAlignment.h"
#include "OrvaneCore/Stroke/DashLengthScaling.h"
#include "OrvaneCore/Stroke/InsideOutsideStrokes.h"
#include "OrvaneCore/Stroke/PerWeightPathUtilities.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace OrvaneCore {

using KQCanvasCore::FillRule;
using KQCanvasCore::Path;

namespace {

// The order of a closed subpath's two loops, taken from Regular's copy of it for every weight, so
// that a subpath of next to no area, whose sign rounding decides, orders its loops alike everywhere.
std::optional<bool> loopOrder(const Path& regular, std::size_t index, const FixedSampleStroker& stroker)
{
    // A weight may have more subpaths than Regular; the extra ones get no prescribed order.
    if (index >= regular.subpaths.size())
        return std::nullopt;
    return stroker.sampledSignedArea(regular.subpaths[index].segments) < 0;
}

} // namespace

std::vector<double> dashLengths(const std::vector<DashSegment>& dash, Weight weight)
{
    std::vector<double> lengths;
    for (const DashSegment& segment : dash) {
        const double length = segment.length();
        const Weighted<double>& ratio = segment.ratio();
        const double share = weight == Weight::ultralight ? ratio.ultralight
            : weight == Weight::regular                   ? ratio.regular
                                                          : ratio.black;
        // The dash never exceeds its segment, so the gap below can't go negative: for length 8, a
        // ratio of 0.25 gives dash 2 and gap 6, while 1.5 gives 8 and 0.
        double d = std::min(share * length, length);
        // The negated test also catches NaN, which `d < 0` would let through.
        if (!(d >= 0))
            d = 0;
        // Dashes sit at even indices and their gaps right after them; shortestDashLengths steps
        // through the list by that layout.
        lengths.push_back(d);
        lengths.push_back(length - d);
    }
    return lengths;
}

std::vector<double> shortestDashLengths(const std::vector<DashSegment>& dash)
{
    std::vector<double> lengths = dashLengths(dash, Weight::regular);
    for (Weight weight : allWeights) {
        const std::vector<double> other = dashLengths(dash, weight);
        for (std::size_t k = 0; k + 1 < lengths.size() && k + 1 < other.size(); k += 2) {
            // Dash and gap are taken together, so each pair still adds up to its segment's length.
            // For length 10 and ratios 0.2, 0.5 and 0.8, Regular's 5 and 5 give way to
            // Ultralight's 2 and 8, and Black's 8 changes nothing. Different segments may take
            // their pair from different weights.
            if (other[k] < lengths[k]) {
                lengths[k] = other[k];
                lengths[k + 1] = other[k + 1];
            }
        }
    }
    return lengths;
}

OutlinesByWeight strokeOutlines(const StrokeStyle& style, const PerWeight<Path>& centrelines,
    const std::string& name, std::vector<std::string>& warnings, const FixedSampleStroker& stroker)
{
    if (const std::optional<DashPattern>& dash = style.dash()) {
        if (style.alignment != StrokeAlignment::center)
            warnings.push_back(
                "Stroke “" + name + "” is dashed and aligned inside/outside; dashes were outlined centred.");
        return dashedStrokeOutlines(
            style, dash->segments(), dash->phase(), centrelines, name, warnings, stroker);
    }
    if (style.alignment != StrokeAlignment::center)
        return alignedStrokeOutlinesAcrossWeights(style, centrelines, name, warnings, stroker);
    return centredStrokeOutlines(style, centrelines, stroker);
}

OutlinesByWeight centredStrokeOutlines(
    const StrokeStyle& style, const PerWeight<Path>& centrelines, const FixedSampleStroker& stroker)
{
    const std::vector<Path> paths {centrelines.ultralight, centrelines.regular, centrelines.black};
    const bool elide = straightSegmentPatternsMatch(paths);
    std::optional<double> concaveTrimWidth;
    // A shared trim width makes sense only for equal centrelines, whose corners coincide;
    // otherwise it stays unset and no ratio is passed on.
    if (paths[0] == paths[1] && paths[1] == paths[2])
        concaveTrimWidth = std::max({style.width()[Weight::ultralight], style.width()[Weight::regular],
            style.width()[Weight::black]});
    // Filled in the order of allWeights, which has to match the order of the paths above, since
    // the plan is given both lists.
    std::vector<double> halves;
    for (Weight weight : allWeights)
        halves.push_back(style.width()[weight] * 0.5);
    const std::optional<CurveFitPlan> plan = FixedSampleStroker::curveFitPlan(
        paths, halves, CurveFitPlan::defaultTolerance, std::nullopt, elide);

    OutlinesByWeight result;
    for (Weight weight : allWeights) {
        const double half = style.width()[weight] * 0.5;
        platform::GraphicsPathBuilder builder;
        // A zero, negative or NaN width skips the outlining, which also keeps the ratio below from
        // dividing by zero.
        if (half > 0) {
            const Path& centreline = centrelines[weight];
            // The index counts empty subpaths too, because the plan's entries and Regular's loop
            // order are looked up by it.
            for (std::size_t i = 0; i < centreline.subpaths.size(); ++i) {
                const auto& subpath = centreline.subpaths[i];
                if (subpath.segments.empty())
                    continue;
                // The plan is optional, yet concaveTrims and cornerSides are dereferenced below,
                // so entries must supply both for a null plan as well.
                const auto entries
                    = CurveFitPlan::entries(plan ? &*plan : nullptr, i, subpath.segments.size());
                const auto kept = stroker.keptSides(
                    subpath.segments, subpath.isClosed, FixedSampleStroker::BandLoops::both);
                std::optional<double> ratio;
                // The common width in terms of this weight's own: widths 2, 4 and 8 give ratios 4,
                // 2 and 1. The floor keeps it from falling below 1.
                if (concaveTrimWidth)
                    ratio = std::max(*concaveTrimWidth / (2 * half), 1.0);
                stroker.outlineSubpath(subpath.segments, subpath.isClosed, half, style.cap, style.join,
                    style.miterLimit(), elide, ratio, entries.segments, *entries.concaveTrims,
                    entries.smoothJoints, *entries.cornerSides, kept, builder,
                    {entries.undecidedJoints, loopOrder(centrelines.regular, i, stroker)});
            }
        }
        result[weight] = builder.build();
    }
    return result;
}

OutlinesByWeight dashedStrokeOutlines(const StrokeStyle& style, const std::vector<DashSegment>& dash,
    double phase, const PerWeight<Path>& centrelines, const std::string& name,
    std::vector<std::string>& warnings, const FixedSampleStroker& stroker)
{
    const bool drops = dropsLeadingPartialDash(DashPattern {dash, phase});
    const DashReference reference {
        centrelines.regular, dashLengths(dash, Weight::regular), drops, shortestDashLengths(dash)};
    const PathDasher dasher {24, style.cap != StrokeCap::butt};

    // One path per dash instead of one per weight, so that the k-th dash of each weight can be
    // matched later.
    PerWeight<std::vector<platform::GraphicsPath>> outlines;
    for (Weight weight : allWeights) {
        const std::vector<Path> pieces
            = dasher.applyDash(centrelines[weight], dashLengths(dash, weight), phase, reference, &warnings);
        const double half = style.width()[weight] * 0.5;
        for (const Path& piece : pieces) {
            platform::GraphicsPathBuilder builder;
            if (half > 0) {
                for (const auto& subpath : piece.subpaths) {
                    if (subpath.segments.empty())
                        continue;
                    // No plan, trim ratio or loop order is shared here; each dash is outlined by
                    // itself, and its structure is matched across weights only by the alignment
                    // below.
                    stroker.outlineSubpath(subpath.segments, subpath.isClosed, half, style.cap, style.join,
                        style.miterLimit(), true, std::nullopt, nullptr, {}, nullptr, {},
                        stroker.keptSides(
                            subpath.segments, subpath.isClosed, FixedSampleStroker::BandLoops::both),
                        builder);
                }
            }
            // Added even when empty, so a weight of no width keeps its dash count and the pairing
            // by index holds.
            outlines[weight].push_back(builder.build());
        }
    }

    // A set collapses equal counts: 5, 5, 5 becomes {5}, but 5, 5, 4 becomes {4, 5} and rules out
    // pairing.
    const std::set<std::size_t> counts {
        outlines.ultralight.size(), outlines.regular.size(), outlines.black.size()};
    OutlinesByWeight result;
    if (counts.size() == 1 && *counts.begin() >= 1) {
        PerWeight<platform::GraphicsPathBuilder> builders;
        bool warned = false;
        for (std::size_t k = 0; k < *counts.begin(); ++k) {
            const std::vector<Path> three {Path {outlines.ultralight[k], FillRule::nonZero},
                Path {outlines.regular[k], FillRule::nonZero}, Path {outlines.black[k], FillRule::nonZero}};
            const auto aligned = KQCanvasCore::PathAlignment::aligned(three);
            // One warning per stroke, however many dashes fail; the loop goes on, so the other
            // dashes are still aligned.
            if (!aligned && !warned) {
                warnings.push_back("A dash in stroke “" + name
                    + "” can't be made point-compatible across weights; SF interpolation may be affected.");
                warned = true;
            }
            // The index stands for the same weight in three, aligned and allWeights, so their
            // orders must agree. A dash that couldn't be aligned goes in as it was outlined.
            for (std::size_t w = 0; w < 3; ++w) {
                const platform::GraphicsPath path
                    = aligned ? (*aligned)[w].graphicsPath() : three[w].graphicsPath();
                builders[allWeights[w]].addPath(path);
            }
        }
        for (Weight weight : allWeights)
            result[weight] = builders[weight].build();
        return result;
    }
    // No dashes at any weight is no mismatch, so it passes without a warning and yields empty
    // outlines.
    if (counts != std::set<std::size_t> {0})
        warnings.push_back("Dashed stroke “" + name
            + "” produces a different number of dashes per weight; SF interpolation may be affected.");
    // Without equal counts there is no k-th dash to pair, so each weight's dashes are joined as
    // they are, unaligned.
    for (Weight weight : allWeights) {
        platform::GraphicsPathBuilder builder;
        for (const auto& outline : outlines[weight])
            builder.addPath(outline);
        result[weight] = builder.build();
    }
    return result;
}

} // namespace OrvaneCore
