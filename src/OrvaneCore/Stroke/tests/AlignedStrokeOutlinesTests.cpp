#include "OrvaneCore/Stroke/AlignedBandClips.h"
#include "OrvaneCore/Stroke/AlignedBandInside.h"
#include "OrvaneCore/Stroke/AlignedBandsNeedClipping.h"
#include "OrvaneCore/Stroke/AlignedStrokeOutlines.h"
#include "OrvaneCore/Stroke/InsideOutsideStrokes.h"
#include "OrvaneCore/Stroke/LoopOrientation.h"
#include "OrvaneCore/Stroke/StrokeOutlineStructure.h"
#include "OrvaneCore/Stroke/tests/StrokeTestSupport.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace OrvaneCore {
namespace {

using namespace StrokeTestSupport;
using KQCanvasCore::FillRule;

AlignedStrokeSettings settings(StrokeAlignment alignment, bool ink = true)
{
    AlignedStrokeSettings result;
    result.alignment = alignment;
    result.ink = ink;
    result.join = StrokeJoin::round;
    return result;
}

Path reversedPath(const Path& path)
{
    Path result = path;
    for (Subpath& subpath : result.subpaths)
        subpath = reversedSubpath(subpath.segments, subpath.isClosed);
    return result;
}

double regionArea(const platform::GraphicsPath& outline)
{
    return gridArea(outline, {-20, -20, 40, 40}, 0.1);
}

TEST(AlignedStrokeOutline, InsideBandOfInkKeepsTheSubpathItselfWhicheverWayItRuns)
{
    for (const Path& circlePath : {circle({0, 0}, 10), reversedPath(circle({0, 0}, 10))}) {
        const platform::GraphicsPath band
            = alignedStrokeOutline(circlePath, 2, settings(StrokeAlignment::inside));
        const Path loops(band, FillRule::nonZero);
        ASSERT_EQ(loops.subpaths.size(), 2u);
        // The subpath as the platform path carries it (its closing point snapped shut).
        EXPECT_EQ(loops.subpaths[0], Path(circlePath.graphicsPath(), FillRule::nonZero).subpaths[0]);
        // The band is the ring between radius 8 and 10.
        EXPECT_NEAR(regionArea(band), std::numbers::pi * (100 - 64), 1.0);
    }
}

TEST(AlignedStrokeOutline, HoleTradesInsideForOutside)
{
    const Path circlePath = circle({0, 0}, 10);
    const platform::GraphicsPath band
        = alignedStrokeOutline(circlePath, 2, settings(StrokeAlignment::inside, false));
    const Path loops(band, FillRule::nonZero);
    ASSERT_EQ(loops.subpaths.size(), 2u);
    const Path reversed({reversedSubpath(circlePath.subpaths[0].segments, true)}, FillRule::nonZero);
    EXPECT_EQ(loops.subpaths[1], Path(reversed.graphicsPath(), FillRule::nonZero).subpaths[0]);
    EXPECT_NEAR(regionArea(band), std::numbers::pi * (144 - 100), 1.2);
}

TEST(AlignedStrokeOutline, CentredFallbacksAndEmptyWidths)
{
    Path open = circle({0, 0}, 10);
    open.subpaths[0].isClosed = false;
    Path two = circle({0, 0}, 10);
    two.subpaths.push_back(circle({0, 0}, 5).subpaths[0]);
    const struct {
        const char* label;
        Path path;
        StrokeAlignment alignment;
    } cases[] {{"center", two, StrokeAlignment::center}, {"open", open, StrokeAlignment::inside}};
    for (const auto& c : cases) {
        const FixedSampleStroker stroker;
        const platform::GraphicsPath expected
            = stroker.outline(c.path, 2, StrokeCap::butt, StrokeJoin::round, 4);
        EXPECT_EQ(alignedStrokeOutline(c.path, 2, settings(c.alignment)), expected) << c.label;
    }
    EXPECT_TRUE(alignedStrokeOutline(Path {}, 2, settings(StrokeAlignment::inside)).isEmpty());
    EXPECT_TRUE(alignedStrokeOutline(circle({0, 0}, 10), 0, settings(StrokeAlignment::inside)).isEmpty());

    EXPECT_EQ(alignedSubpathStrokeOutlines({}, settings(StrokeAlignment::inside)),
        std::optional<std::vector<platform::GraphicsPath>> {std::vector<platform::GraphicsPath> {}});
    EXPECT_FALSE(alignedSubpathStrokeOutlines(
        {{circle({0, 0}, 10), 2}, {circle({0, 0}, 10), 0}}, settings(StrokeAlignment::inside)));
    EXPECT_FALSE(alignedSubpathStrokeOutlines({{circle({0, 0}, 10), 2}}, settings(StrokeAlignment::center)));
}

TEST(AlignedStrokeOutline, ClippingRouteCoversTheSameBand)
{
    const auto outs = alignedSubpathStrokeOutlines(
        {{circle({0, 0}, 10), 1}, {circle({0, 0}, 10), 2}}, settings(StrokeAlignment::inside));
    ASSERT_TRUE(outs);
    ASSERT_EQ(outs->size(), 2u);
    EXPECT_NEAR(regionArea((*outs)[1]), std::numbers::pi * (100 - 64), 1.0);
}

TEST(AlignedStrokeOutline, RefusedClipsGiveWhatTheFullRouteWouldHaveRefused)
{
    // A caller refusing bands that fall into different numbers of pieces: with the refusal handed
    // in, the result is the full route's result filtered by the same test, whether or not it fires.
    const auto piecesDiffer = [](const std::vector<platform::GraphicsPath>& outlines) {
        const auto pieces = [](const platform::GraphicsPath& outline) {
            return Path(outline, FillRule::nonZero).subpaths.size();
        };
        return std::ranges::any_of(
            outlines, [&](const auto& outline) { return pieces(outline) != pieces(outlines.front()); });
    };
    const Path narrow = star({0, 0}, 10, 3, 5);
    const struct {
        const char* label;
        std::vector<AlignedStrokeMember> members;
        bool fires;
    } cases[] {
        {"one piece each", {{circle({0, 0}, 10), 1}, {circle({0, 0}, 10), 2}}, false},
        {"the wide band falls apart", {{narrow, 0.5}, {narrow, 3}}, true},
    };
    for (const auto& c : cases) {
        for (const bool ink : {true, false}) {
            const AlignedStrokeSettings plain = settings(StrokeAlignment::inside, ink);
            const auto full = alignedSubpathStrokeOutlines(c.members, plain);
            ASSERT_TRUE(full) << c.label;
            EXPECT_EQ(piecesDiffer(*full), c.fires && ink) << c.label;
            std::optional<std::vector<platform::GraphicsPath>> seen;
            const auto refusing = alignedSubpathStrokeOutlines(c.members, plain, [&](const auto& outlines) {
                seen = outlines;
                return piecesDiffer(outlines);
            });
            EXPECT_EQ(seen, full) << c.label;
            EXPECT_EQ(refusing, piecesDiffer(*full) ? std::nullopt : full) << c.label;
        }
    }
    // A member that fails before the refusal is asked gives none without asking.
    bool asked = false;
    EXPECT_FALSE(alignedSubpathStrokeOutlines({{circle({0, 0}, 10), 2}, {circle({0, 0}, 10), 0}},
        settings(StrokeAlignment::inside), [&](const auto&) { return asked = true; }));
    EXPECT_FALSE(asked);
}

TEST(AlignedStrokeOutline, StrokerSwitchbacksLeaveNoEmptyPiecesInTheClip)
{
    // The middle stroke of a letter Z, its ends rounded, banded on its outside as a knockout moat
    // bands it. Where the band's offset turns back on itself at the joins of the straight runs and
    // the rounded ends, the stroker leaves switchbacks a few thousandths long; clipped, each became
    // a loop of no area, and the widest band fell apart into more pieces than the others.
    const std::vector<CubicSegment> z {
        {{175.875, 29.625}, {175.875, 29.625}, {178.125, 29.625}, {178.125, 29.625}},
        {{178.125, 29.625}, {178.43645011242086, 29.624537894543991}, {178.7228269599874, 29.795686196386747},
            {178.86994135687237, 30.070201660974078}},
        {{178.86994135687237, 30.070201660974078}, {179.01705575375732, 30.344717125561413},
            {179.0009803454754, 30.677951309423719}, {178.828125, 30.93703125}},
        {{178.828125, 30.93703125}, {178.828125, 30.93703125}, {177.45140624999999, 33},
            {177.45140624999999, 33}},
        {{177.45140624999999, 33}, {177.45140624999999, 33}, {178.125, 33}, {178.125, 33}},
        {{178.125, 33}, {178.28077653684426, 33}, {178.42669324814409, 33.042214931452705},
            {178.55193410016341, 33.11582876062208}},
        {{178.55193410016341, 33.11582876062208}, {178.8013389944519, 33.262423493779323},
            {178.96875, 33.533536279174527}, {178.96875, 33.84375}},
        {{178.96875, 33.84375}, {178.96875, 33.920310889066968}, {178.95855291744334, 33.994490121890259},
            {178.93944280489791, 34.065003645902003}},
        {{178.93944280489791, 34.065003645902003}, {178.84223861679104, 34.42367290207838},
            {178.51442936860278, 34.6875}, {178.125, 34.6875}},
        {{178.125, 34.6875}, {178.125, 34.6875}, {175.875, 34.6875}, {175.875, 34.6875}},
        {{175.875, 34.6875}, {175.56354988757914, 34.687962105456009},
            {175.2771730400126, 34.516813803613253}, {175.13005864312763, 34.242298339025922}},
        {{175.13005864312763, 34.242298339025922}, {174.98294424624268, 33.967782874438591},
            {174.9990196545246, 33.634548690576281}, {175.171875, 33.375468749999996}},
        {{175.171875, 33.375468749999996}, {175.171875, 33.375468749999996}, {176.54859375000001, 31.3125},
            {176.54859375000001, 31.3125}},
        {{176.54859375000001, 31.3125}, {176.54859375000001, 31.3125}, {175.875, 31.3125},
            {175.875, 31.3125}},
        {{175.875, 31.3125}, {175.71922346315574, 31.3125}, {175.57330675185591, 31.270285068547295},
            {175.44806589983659, 31.196671239377913}},
        {{175.44806589983659, 31.196671239377913}, {175.1986610055481, 31.050076506220677},
            {175.03125, 30.778963720825466}, {175.03125, 30.46875}},
        {{175.03125, 30.46875}, {175.03125, 30.392189110933032}, {175.04144708255666, 30.318009878109741},
            {175.06055719510209, 30.24749635409799}},
        {{175.06055719510209, 30.24749635409799}, {175.15776138320896, 29.888827097921627},
            {175.48557063139722, 29.625}, {175.875, 29.625}}};
    AlignedStrokeSettings moat = settings(StrokeAlignment::outside);
    moat.cap = StrokeCap::round;
    moat.miterLimit = 10;
    for (const bool elide : {false, true}) {
        moat.elideStraightRuns = elide;
        const Path letter({Subpath {z, true}}, FillRule::nonZero);
        const auto clips = AlignedBandClips::of({{letter, 0.75}, {letter, 1}, {letter, 1.5}}, moat);
        ASSERT_TRUE(clips);
        for (const platform::GraphicsPath& outline : clips->outlines()) {
            const std::vector<Subpath> pieces = Path(outline, FillRule::nonZero).subpaths;
            EXPECT_EQ(pieces.size(), 2u) << "elide " << elide;
            for (const Subpath& piece : pieces)
                EXPECT_GT(std::abs(flattenedShoelaceSum(Path({piece}, FillRule::nonZero))), 1e-3)
                    << "elide " << elide;
        }
    }
}

TEST(AlignedStrokeOutline, InsideCoverAgreesWithTheClip)
{
    // A band clipped to the inside of a circle of radius 5 (a hole's, or an inside stroke's on
    // ink): open in the middle while it reaches less than the radius, and neither shown where it
    // reaches within the stroker's tolerance of it. Past the radius the band's inner side crosses
    // over and winds a hole about the centre, which renderers keep, so the disc is never whole.
    // What is shown holds for the clip itself: a ring of two pieces, or the disc alone.
    const Path disc = circle({0, 0}, 5);
    const struct {
        double width;
        bool open;
        bool whole;
    } cases[] {
        {1, true, false},
        {4.5, true, false},
        {4.99, false, false},
        {5.01, false, false},
        {5.5, false, false},
        {8, false, false},
    };
    for (const AlignedStrokeSettings& inside :
        {settings(StrokeAlignment::outside, false), settings(StrokeAlignment::inside, true)}) {
        for (const auto& c : cases) {
            const AlignedStrokeMember member {disc, c.width};
            EXPECT_EQ(AlignedBandInside(member, inside).clipLeavesInsideOpen(), c.open) << c.width;
            EXPECT_EQ(AlignedBandInside(member, inside).clipCoversInsideWhole(), c.whole) << c.width;
            const auto clipped = alignedSubpathStrokeOutlines({member}, inside);
            if (!clipped || !(c.open || c.whole))
                continue;
            EXPECT_EQ(Path(clipped->front(), FillRule::nonZero).subpaths.size(), c.open ? 2u : 1u) << c.width;
        }
    }
    // A square's inner sides meet at its corners and cross over without winding a hole: a band
    // reaching past half its side covers it whole.
    const Path square({Subpath {{CubicSegment::line({0, 0}, {4, 0}), CubicSegment::line({4, 0}, {4, 4}),
                                    CubicSegment::line({4, 4}, {0, 4}), CubicSegment::line({0, 4}, {0, 0})},
                          true}},
        FillRule::nonZero);
    for (const AlignedStrokeSettings& inside :
        {settings(StrokeAlignment::outside, false), settings(StrokeAlignment::inside, true)}) {
        const AlignedStrokeMember member {square, 3};
        EXPECT_FALSE(AlignedBandInside(member, inside).clipLeavesInsideOpen());
        EXPECT_TRUE(AlignedBandInside(member, inside).clipCoversInsideWhole());
        const auto clipped = alignedSubpathStrokeOutlines({member}, inside);
        ASSERT_TRUE(clipped);
        EXPECT_EQ(Path(clipped->front(), FillRule::nonZero).subpaths.size(), 1u);
    }
    // A band clipped to the outside is never judged.
    for (const AlignedStrokeSettings& outside :
        {settings(StrokeAlignment::outside, true), settings(StrokeAlignment::inside, false)}) {
        EXPECT_FALSE(AlignedBandInside({disc, 1}, outside).clipLeavesInsideOpen());
        EXPECT_FALSE(AlignedBandInside({disc, 8}, outside).clipCoversInsideWhole());
    }
}

TEST(AlignedStrokeOutline, InsideOpenFoundWellOffTheMiddle)
{
    // Holes whose farthest point from the edge lies neither at the centroid nor at the middle of
    // the box: a right triangle with legs of 10 (2.93 from its edges at the incentre, 2.36 at the
    // centroid, the box's middle on the long side) and an L of two bars 3 wide (1.76 from its edges
    // in the corner, centroid and box middle both outside). A band that leaves such a point open
    // must be shown open, and the clip must agree: a ring of two pieces, or the hole alone.
    const auto polygon = [](std::vector<Point> corners) {
        std::vector<CubicSegment> segments;
        for (std::size_t k = 0; k < corners.size(); ++k) {
            const Point a = corners[k];
            const Point b = corners[(k + 1) % corners.size()];
            segments.push_back({a, a + (b - a) / 3, a + (b - a) * (2.0 / 3), b});
        }
        return Path({Subpath {segments, true}}, FillRule::nonZero);
    };
    const Path triangle = polygon({{0, 0}, {10, 0}, {0, 10}});
    const Path ell = polygon({{0, 0}, {10, 0}, {10, 3}, {3, 3}, {3, 10}, {0, 10}});
    const struct {
        const Path* hole;
        double width;
        bool open;
        bool whole;
    } cases[] {
        {&triangle, 2, true, false},
        {&triangle, 2.6, true, false},
        {&triangle, 2.91, false, false},
        {&triangle, 3.2, false, true},
        {&ell, 1.2, true, false},
        {&ell, 1.6, true, false},
        {&ell, 2.2, false, true},
    };
    for (const AlignedStrokeSettings& inside :
        {settings(StrokeAlignment::outside, false), settings(StrokeAlignment::inside, true)}) {
        for (const auto& c : cases) {
            const AlignedStrokeMember member {*c.hole, c.width};
            const std::string label = (c.hole == &triangle ? "triangle " : "ell ") + std::to_string(c.width);
            EXPECT_EQ(AlignedBandInside(member, inside).clipLeavesInsideOpen(), c.open) << label;
            EXPECT_EQ(AlignedBandInside(member, inside).strokedBandLeavesInsideOpen(), c.open) << label;
            EXPECT_EQ(AlignedBandInside(member, inside).clipCoversInsideWhole(), c.whole) << label;
            // One member's proofs asked of one object in the order the joint bands ask them, the
            // middle first: what it keeps of a middle found closed must not hide the search.
            AlignedBandInside shared(member, inside);
            EXPECT_EQ(shared.clipLeavesMiddleOpen(), AlignedBandInside(member, inside).clipLeavesMiddleOpen())
                << label;
            EXPECT_EQ(shared.clipLeavesInsideOpen(), c.open) << label;
            EXPECT_EQ(shared.clipCoversInsideWhole(), c.whole) << label;
            EXPECT_EQ(shared.strokedBandLeavesInsideOpen(), c.open) << label;
            EXPECT_EQ(shared.clipLeavesMiddleOpen(), AlignedBandInside(member, inside).clipLeavesMiddleOpen())
                << label;
            const auto clipped = alignedSubpathStrokeOutlines({member}, inside);
            if (!clipped || !(c.open || c.whole))
                continue;
            EXPECT_EQ(Path(clipped->front(), FillRule::nonZero).subpaths.size(), c.open ? 2u : 1u) << label;
        }
    }
}

TEST(AlignedStrokeOutline, ClipsJoinedFromTwoRunsGiveTheRouteOfAllMembers)
{
    // The compile clips the narrow weights first and the rest only when those could correspond;
    // the joined clips must read and check as the route over all members does.
    const Path narrow = star({0, 0}, 10, 3, 5);
    const std::vector<AlignedStrokeMember> first {{narrow, 0.5}, {circle({0, 0}, 10), 1}};
    const std::vector<AlignedStrokeMember> rest {{narrow, 3}};
    for (const bool ink : {true, false}) {
        const AlignedStrokeSettings plain = settings(StrokeAlignment::inside, ink);
        auto clips = AlignedBandClips::of(first, plain);
        auto others = AlignedBandClips::of(rest, plain);
        ASSERT_TRUE(clips && others);
        clips->append(std::move(*others));
        std::vector<AlignedStrokeMember> all = first;
        all.insert(all.end(), rest.begin(), rest.end());
        const auto route = alignedSubpathStrokeOutlines(all, plain);
        ASSERT_TRUE(route);
        EXPECT_EQ(clips->outlines(), *route);
        EXPECT_TRUE(clips->matchExactBands());
    }
    EXPECT_FALSE(AlignedBandClips::of(
        {{circle({0, 0}, 10), 2}, {circle({0, 0}, 10), 0}}, settings(StrokeAlignment::inside)));
}

TEST(AlignedStrokeOutline, ClippingIsAskedForWhenTheFarLoopFolds)
{
    // A narrow star's inner offset at this width runs past the opposite side.
    const Path narrow = star({0, 0}, 10, 3, 5);
    EXPECT_TRUE(alignedBandsNeedClipping({{narrow, 1}, {narrow, 3}}, settings(StrokeAlignment::inside)));
    EXPECT_FALSE(alignedBandsNeedClipping(
        {{circle({0, 0}, 10), 1}, {circle({0, 0}, 10), 2}}, settings(StrokeAlignment::inside)));
    // Widths of 0.01 or less are never tested.
    EXPECT_FALSE(alignedBandsNeedClipping({{narrow, 0.01}}, settings(StrokeAlignment::inside)));
    EXPECT_FALSE(alignedBandsNeedClipping({}, settings(StrokeAlignment::inside)));
}

TEST(AlignedStrokeOutline, RememberedBandsChangeNoRouteAndStrokeEachCopyOnce)
{
    const Path narrow = star({0, 0}, 10, 3, 5);
    const std::vector<AlignedStrokeMember> members {{narrow, 1}, {narrow, 3}, {circle({0, 0}, 10), 2}};
    for (const bool ink : {true, false}) {
        const AlignedStrokeSettings plain = settings(StrokeAlignment::inside, ink);
        AlignedStrokeSettings remembering = plain;
        remembering.strokes = std::make_shared<AlignedBandStrokes>();
        // Twice each, so that the second round reads what the first stroked.
        for (int round = 0; round < 2; ++round) {
            EXPECT_EQ(
                alignedBandsNeedClipping(members, remembering), alignedBandsNeedClipping(members, plain));
            EXPECT_EQ(alignedSubpathStrokeOutlines(members, remembering),
                alignedSubpathStrokeOutlines(members, plain));
            for (const AlignedStrokeMember& member : members)
                EXPECT_EQ(alignedStrokeOutline(member.path, member.width, remembering),
                    alignedStrokeOutline(member.path, member.width, plain));
        }
    }

    // Another path, width or side is another band.
    AlignedBandStrokes strokes;
    int made = 0;
    const auto make = [&] {
        ++made;
        return circle({0, 0}, made).graphicsPath();
    };
    const auto inner = FixedSampleStroker::BandLoops::inner;
    const platform::GraphicsPath first = strokes.stroked(narrow, 1, inner, make);
    EXPECT_EQ(strokes.stroked(narrow, 1, inner, make), first);
    EXPECT_EQ(made, 1);
    strokes.stroked(narrow, 2, inner, make);
    strokes.stroked(narrow, 1, FixedSampleStroker::BandLoops::outer, make);
    strokes.stroked(circle({0, 0}, 10), 1, inner, make);
    EXPECT_EQ(made, 4);
    EXPECT_EQ(strokes.stroked(narrow, 1, inner, make), first);
}

TEST(UnifyStrokeOutlineStructure, KeepsMatchingOutlinesAndFallsBackWithWarning)
{
    const platform::GraphicsPath one = circle({0, 0}, 10).graphicsPath();
    Path twoLoops = circle({0, 0}, 10);
    twoLoops.subpaths.push_back(circle({30, 0}, 3).subpaths[0]);
    const platform::GraphicsPath two = twoLoops.graphicsPath();

    std::vector<std::string> warnings;
    const OutlinesByWeight single {{Weight::black, two}};
    EXPECT_EQ(unifyStrokeOutlineStructure(single, "Ring", warnings), single);
    const OutlinesByWeight same {{Weight::ultralight, one}, {Weight::regular, one}};
    EXPECT_EQ(unifyStrokeOutlineStructure(same, "Ring", warnings), same);
    EXPECT_TRUE(warnings.empty());

    const std::string expected
        = "Stroke “Ring” can't be made point-compatible across weights (the stroke covers "
          "different regions at different weights); the exported stroke uses Regular's "
          "outline at every weight, so it won't vary with weight.";
    const auto unified = unifyStrokeOutlineStructure(
        {{Weight::ultralight, one}, {Weight::regular, two}, {Weight::black, one}}, "Ring", warnings);
    ASSERT_EQ(warnings, std::vector<std::string> {expected});
    for (Weight weight : allWeights)
        EXPECT_EQ(unified.at(weight), two);

    // Without Regular the first present weight's outline stands in, and the warning still names Regular.
    warnings.clear();
    const auto noRegular
        = unifyStrokeOutlineStructure({{Weight::ultralight, one}, {Weight::black, two}}, "Ring", warnings);
    EXPECT_EQ(warnings, std::vector<std::string> {expected});
    EXPECT_EQ(noRegular.at(Weight::black), one);
}

TEST(AlignedStrokeHelpers, PlansFacesAndOrientation)
{
    CurveFitPlan plan;
    plan.segments = {{CurveFitPlan::Segment::dense()}, {CurveFitPlan::Segment::fitted(2)}};
    plan.cornerSides = {{{0, StrokerRecords::OffsetSide::left}}};
    EXPECT_FALSE(plan.subpathPlan(2));
    const auto second = plan.subpathPlan(1);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->segments,
        (std::vector<std::vector<CurveFitPlan::Segment>> {{CurveFitPlan::Segment::fitted(2)}}));
    ASSERT_EQ(second->cornerSides.size(), 1u);
    EXPECT_TRUE(second->cornerSides[0].empty());

    const struct {
        std::vector<bool> flags;
        bool inside;
        bool kept;
    } faces[] {{{true, false, true}, true, true}, {{false, true, true}, true, true},
        {{true, false, false}, true, false}, {{true, false, false}, false, true},
        {{false, false, false}, false, false}, {{true, true}, true, false}};
    for (const auto& face : faces)
        EXPECT_EQ(keepsAlignedFace(face.flags, 2, face.inside), face.kept);

    EXPECT_FALSE(largestLoopHasNegativeArea(platform::GraphicsPath {}));
    Path loops = circle({0, 0}, 3);
    loops.subpaths.push_back(reversedSubpath(circle({0, 0}, 10).subpaths[0].segments, true));
    EXPECT_TRUE(largestLoopHasNegativeArea(loops.graphicsPath()));
    EXPECT_FALSE(largestLoopHasNegativeArea(circle({0, 0}, 10).graphicsPath()));
    // Twice the area of the 32-gon through the flattened points.
    EXPECT_NEAR(flattenedShoelaceSum(circle({0, 0}, 10)), 3200 * std::sin(std::numbers::pi / 16), 0.5);
}

} // namespace
} // namespace OrvaneCore
