// Stroke forms become model geometry and centreline paths; every inferred stroke obeys one width
// ramp across the masters.
#include "OrvaneCore/StrokeInference/RegionCandidate.h"

#include <gtest/gtest.h>

namespace OrvaneCore {
namespace {

using platform::Point;

// The first node has no handle points and carries a corner radius of 2, while the other two have
// at least one handle point and no radius. The tests below depend on this mix to see one corner
// node and one smooth node from the same list.
const std::vector<RNode> threeNodes {{{0, 0}, std::nullopt, std::nullopt, 2},
    {{10, 0}, Point {8, 0}, std::nullopt, 0}, {{10, 10}, Point {10, 8}, Point {10, 12}, 0}};

TEST(StrokeForms, PathFormNodesTakeTheGivenIdentifiersThenFreshOnes)
{
    const auto form = RecoveredForm::pathForm(threeNodes, false, StrokeCap::butt);
    // Two identifiers for three nodes, so the third node has to be given one that the caller did
    // not supply.
    const std::vector<platform::UUID> ids {platform::UUID::random(), platform::UUID::random()};
    const ShapeGeometry geometry = form.geometry(ids);
    const auto* path = geometry.as<PathGeometry>();
    ASSERT_TRUE(path);
    ASSERT_EQ(path->subpaths.size(), 1u);
    const auto& nodes = path->subpaths[0].nodes;
    ASSERT_EQ(nodes.size(), 3u);
    EXPECT_EQ(nodes[0].id, ids[0]);
    EXPECT_EQ(nodes[1].id, ids[1]);
    // A fresh identifier cannot be predicted, so the test can only check that it repeats neither
    // of the given ones.
    EXPECT_NE(nodes[2].id, ids[0]);
    EXPECT_NE(nodes[2].id, ids[1]);
    EXPECT_EQ(nodes[0].handleMode, KQCanvasPaths::PathHandleMode::corner);
    EXPECT_EQ(nodes[1].handleMode, KQCanvasPaths::PathHandleMode::smooth);
    EXPECT_EQ(nodes[0].cornerRadius, 2);
    EXPECT_FALSE(path->subpaths[0].isClosed);
    // Extra identifiers are ignored.
    std::vector<platform::UUID> many(5, platform::UUID::random());
    // The vector holds five copies of a single identifier, so only the number of nodes is compared
    // here, not their identity.
    EXPECT_EQ(form.geometry(many).as<PathGeometry>()->subpaths[0].nodes.size(), 3u);
}

TEST(StrokeForms, SimpleFormsBecomeTheirShapeKinds)
{
    // Centre (5, 5) with radius 2 gives a box whose origin is 5 - 2 = 3 on both axes and whose
    // sides are twice the radius, 4.
    EXPECT_EQ(RecoveredForm::circle({5, 5}, 2).geometry({}),
        ShapeGeometry::ellipse(platform::Rect::make(3, 3, 4, 4)));
    EXPECT_EQ(RecoveredForm::line({1, 2}, {3, 4}).geometry({}), ShapeGeometry::line({1, 2}, {3, 4}));
    EXPECT_EQ(RecoveredForm::roundedRect(platform::Rect::make(0, 0, 10, 8), 2).geometry({}),
        ShapeGeometry::roundedRectangle(platform::Rect::make(0, 0, 10, 8), CornerRadii::uniform(2)));
}

TEST(StrokeForms, OpenPathFormCentrelineStaysOpen)
{
    // A path whose last node comes back to its first would close in the outline.
    const std::vector<RNode> loop {{{0, 0}, std::nullopt, std::nullopt, 0},
        {{10, 0}, std::nullopt, std::nullopt, 0}, {{0, 0}, std::nullopt, std::nullopt, 0}};
    // The first form ends where it began, and the second is the ordinary case whose ends lie
    // apart.
    for (const auto& form : {RecoveredForm::pathForm(loop, false, StrokeCap::round),
             RecoveredForm::pathForm(threeNodes, false, StrokeCap::round)}) {
        const auto centreline = form.centreline();
        // Without this check an empty centreline would skip the loop and pass.
        ASSERT_FALSE(centreline.subpaths.empty());
        for (const auto& subpath : centreline.subpaths)
            EXPECT_FALSE(subpath.isClosed);
    }
    // The same nodes with the flag set give a closed subpath, so it is the flag and not the node
    // positions that decides.
    EXPECT_TRUE(
        RecoveredForm::pathForm(threeNodes, true, StrokeCap::round).centreline().subpaths[0].isClosed);
    EXPECT_EQ(RecoveredForm::line({0, 0}, {10, 0}).centreline().subpaths.size(), 1u);
}

TEST(StrokeForms, WidthRamp)
{
    struct Case {
        MasterTriple<double> width;
        bool passes;
    };
    // Growth alone is not enough: 0.4/0.4/0.6 never narrows and still fails. The third and fourth
    // cases each narrow at one step, 1.0 to 0.97 and 1.5 to 1.3. The pair ending in 1.35 and 1.34
    // sits on either side of the limit, so a change to the tolerance shows up here first.
    for (const Case& example :
        {Case {{0.4, 0.4, 0.6}, false}, Case {{1.0, 1.02, 1.35}, true}, Case {{1.0, 0.97, 1.4}, false},
            Case {{1.0, 1.5, 1.3}, false}, Case {{1.0, 1.1, 1.34}, false}, Case {{2, 4, 7}, true}}) {
        EXPECT_EQ(passesWidthRamp(example.width), example.passes)
            << example.width.ul << "/" << example.width.rg << "/" << example.width.bk;
    }
}

TEST(StrokeForms, StrokeSummaryListsTheWidths)
{
    // The form is left at its defaults because the summary is expected to show only the label and
    // the widths, each with two decimals, so 1.5 is printed as 1.50.
    const RecoveredStroke stroke {{}, {1.5, 2.25, 3}, "Circle"};
    EXPECT_EQ(stroke.summary(), "Circle w=1.50/2.25/3.00");
}

} // namespace
} // namespace OrvaneCore
