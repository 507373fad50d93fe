// The fitters on outlines the project's outliner draws: which candidates they propose, in order.
#include "KQCanvasCore/Geometry/CanvasTransform.h"
#include "OrvaneCore/StrokeInference/ClosedStrokeFitters.h"
#include "OrvaneCore/StrokeInference/OpenStrokeFitters.h"
#include "OrvaneCore/StrokeInference/SFStrokeInferenceUpgrade.h"
#include "OrvaneCore/StrokeInference/tests/StrokeInferenceTestSupport.h"

#include <gtest/gtest.h>

namespace OrvaneCore {
namespace {

using namespace StrokeInferenceTesting;

// Reduces candidates to their notes, so that a test can compare proposals and their order in one
// step.
std::vector<std::string> notes(const std::vector<RegionCandidate>& candidates)
{
    std::vector<std::string> result;
    for (const auto& candidate : candidates)
        result.push_back(candidate.note);
    return result;
}

TEST(StrokeFitters, PolygonFramesBecomeClosedStrokes)
{
    // A square standing on its corner, so that its sides are diagonal and the fitter cannot rely
    // on upright edges.
    const Path rotated = polyline({{50, 15}, {85, 50}, {50, 85}, {15, 50}}, true);
    const Path triangle = polyline({{20, 20}, {80, 20}, {50, 75}}, true);
    struct Case {
        const char* name;
        Path centreline;
        std::string first;
        std::size_t nodes;
    };
    for (const Case& example : {Case {"rotated square", rotated, "closed stroke, 4 nodes", 4},
             Case {"triangle", triangle, "closed stroke, 3 nodes", 3}}) {
        SCOPED_TRACE(example.name);
        const StrokeRegion region = onlyRegion(strokedMasters(example.centreline));
        const auto candidates = ClosedStrokeFitters::polygonalAnnulus(region);
        ASSERT_FALSE(candidates.empty());
        EXPECT_EQ(candidates.front().note, example.first);
        // Polygon candidates carry this factor of 1.6 along with their strokes.
        EXPECT_EQ(candidates.front().preferenceRelax, 1.6);
        // The pointer is null when the stroke is not held as a path, so it is checked before the
        // nodes are read.
        const auto* form = candidates.front().strokes.front().form.rg.asPathForm();
        ASSERT_TRUE(form);
        EXPECT_TRUE(form->closed);
        EXPECT_EQ(form->nodes.size(), example.nodes);
        // The width is recovered from the outline of the black master and should come back as the
        // width the outline was drawn with.
        EXPECT_NEAR(candidates.front().strokes.front().width.bk, standardWidths.bk, 0.2);
    }
}

TEST(StrokeFitters, CircleAnnulusNeedsConcentricCircles)
{
    auto masters = strokedMasters(circlePath({50, 50}, 30));
    EXPECT_TRUE(ClosedStrokeFitters::circleAnnulus(onlyRegion(masters)));
    const KQCanvasCore::AffineCanvasTransform shift(platform::AffineTransform::translation(1.5, 0));
    // Moves the inner contour by 1.5 in all three masters. A shift leaves the segments as they
    // were, so the masters still correspond.
    for (int master : {0, 1, 2})
        masters[master].subpaths[1] = masters[master].subpaths[1].applying(shift);
    const StrokeRegion offCentre = onlyRegion(masters);
    // Shows that the shifted contour still counts as a hole of the region, so the refusal below
    // comes from the centres and not from a missing hole.
    ASSERT_EQ(offCentre.subpathIndices.size(), 2u);
    EXPECT_FALSE(ClosedStrokeFitters::circleAnnulus(offCentre));
    // Nor is a plain ring a ring with stubs.
    EXPECT_TRUE(ClosedStrokeFitters::ringWithAppendages(onlyRegion(strokedMasters(circlePath({50, 50}, 30))))
                    .empty());
}

// A ring's region has an outer contour and a hole, which these fitters must turn down. Three of
// them answer with one optional candidate, arcRibbon with a list, so its refusal is an empty list.
TEST(StrokeFitters, OpenFittersNeedOneClosedContour)
{
    const StrokeRegion ring = onlyRegion(strokedMasters(circlePath({50, 50}, 30)));
    EXPECT_FALSE(OpenStrokeFitters::capsule(ring));
    EXPECT_FALSE(OpenStrokeFitters::ribbon(ring));
    EXPECT_FALSE(OpenStrokeFitters::junction(ring));
    EXPECT_TRUE(OpenStrokeFitters::arcRibbon(ring).empty());
}

TEST(StrokeFitters, ButtEndedArcOffersFiveExtensions)
{
    // The centreline starts at 0.3 radians and sweeps 2.0 on a radius of 30, which makes it 60
    // units long.
    const Path arc({arcSubpath({50, 50}, 30, 0.3, 2.0)}, KQCanvasCore::FillRule::nonZero);
    const StrokeRegion region = onlyRegion(strokedMasters(arc, standardWidths, StrokeCap::butt));
    // The plain reading comes first, then four longer ones in steps of 0.8, up to 4 * 0.8 = 3.2.
    // The order is part of the expectation.
    EXPECT_EQ(notes(OpenStrokeFitters::arcRibbon(region)),
        (std::vector<std::string> {"arc ribbon", "arc ribbon, ends +0.8", "arc ribbon, ends +1.6",
            "arc ribbon, ends +2.4", "arc ribbon, ends +3.2"}));
    // With round caps the lengthened versions must not be offered, so at most the plain reading
    // remains.
    const StrokeRegion rounded = onlyRegion(strokedMasters(arc, standardWidths, StrokeCap::round));
    EXPECT_LE(OpenStrokeFitters::arcRibbon(rounded).size(), 1u);
}

TEST(StrokeFitters, CapsuleComesBeforeTheJunctionReading)
{
    const StrokeRegion region = onlyRegion(strokedMasters(polyline({{20, 50}, {80, 50}}, false)));
    // Asks for the full candidate list instead of calling one fitter, because the point here is
    // the order between fitters: the simpler capsule has to stand first.
    const auto candidates = SFStrokeInferenceUpgrade::candidates(region);
    ASSERT_FALSE(candidates.empty());
    EXPECT_EQ(candidates.front().note, "capsule");
    // The line value is read directly, which relies on the capsule being a line form.
    const auto& line = candidates.front().strokes.front().form.rg.lineValue;
    // From cap centre to cap centre, in whichever direction the contour runs.
    EXPECT_NEAR(std::min(line.from.x, line.to.x), 20, 0.05);
    EXPECT_NEAR(std::max(line.from.x, line.to.x), 80, 0.05);
    EXPECT_NEAR(line.from.y, 50, 0.05);
}

} // namespace
} // namespace OrvaneCore
