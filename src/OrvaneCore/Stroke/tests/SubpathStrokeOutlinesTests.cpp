/*
 * Tests cutting a multi-subpath curve-fit plan down to one subpath, and uniting the stroke bands
 * of chosen subpaths across three weights. The union is checked in two ways: every weight must
 * give the same sequence of path elements, and the regular outline's area must match one measured
 * from the centrelines alone.
 */
#include "OrvaneCore/Stroke/SubpathStrokeOutlines.h"
#include "OrvaneCore/Stroke/tests/StrokeTestSupport.h"

#include <gtest/gtest.h>
#include <numbers>

namespace OrvaneCore {
namespace {

using namespace StrokeTestSupport;
using KQCanvasCore::FillRule;

TEST(SingleSubpathOutline, ReducesEachListToItsEntryAndLeavesShortListsEmpty)
{
    // The lists deliberately differ in length: index 1 exists in the first, second and fourth, but
    // not in smoothJoints or undecidedJoints.
    CurveFitPlan plan;
    plan.segments = {{CurveFitPlan::Segment::dense()},
        {CurveFitPlan::Segment::fitted(2), CurveFitPlan::Segment::dropped()}};
    plan.concaveTrims = {{1}, {0, 1}};
    plan.smoothJoints = {{0}};
    plan.cornerSides = {{}, {{1, StrokerRecords::OffsetSide::left}}};
    plan.undecidedJoints = {};

    const CurveFitPlan second = singleSubpathOutline(plan, 1);
    EXPECT_EQ(second.segments, (std::vector<std::vector<CurveFitPlan::Segment>> {plan.segments[1]}));
    EXPECT_EQ(second.concaveTrims, (std::vector<std::set<int>> {{0, 1}}));
    // A list too short for the index becomes empty rather than a list holding one empty set, a
    // difference that plan equality would notice.
    EXPECT_TRUE(second.smoothJoints.empty());
    EXPECT_EQ(
        second.cornerSides, (std::vector<std::map<int, StrokerRecords::OffsetSide>> {plan.cornerSides[1]}));
    EXPECT_TRUE(second.undecidedJoints.empty());

    EXPECT_EQ(singleSubpathOutline(plan, 0).smoothJoints, (std::vector<std::set<int>> {{0}}));
    // Index 7 is past the end of every list, so the result equals a default plan.
    EXPECT_EQ(singleSubpathOutline(plan, 7), CurveFitPlan {});
}

// Similar figures at the three weights, so that one union plan fits them all.
PerWeight<Path> twoOverlappingCircles()
{
    // The second circle is centred one radius to the right, so the whole figure scales with the
    // radius.
    const auto make = [&](double radius) {
        Path path = circle({0, 0}, radius);
        path.subpaths.push_back(circle({radius, 0}, radius).subpaths.front());
        return path;
    };
    return {make(8), make(10), make(12)};
}

StrokeStyle roundStroke()
{
    // The regular area is checked against the reach of 2 passed alongside this style, not against
    // the 1.0 given here.
    return StrokeStyle(Paint {}, Weighted<double>(1.0), StrokeCap::round, StrokeJoin::round, 4, std::nullopt,
        StrokeAlignment::center, std::nullopt, true);
}

TEST(SubpathCentredStrokeOutlines, UnitesTheListedBandsWithOneStructure)
{
    const PerWeight<Path> centrelines = twoOverlappingCircles();
    // Each reach is a fifth of its circle's radius, which keeps the bands similar as well.
    const PerWeight<double> reaches {1.6, 2, 2.4};
    const auto united = centredStrokeOutlines(
        {0, 1}, roundStroke(), centrelines, reaches, true, std::nullopt, FixedSampleStroker {});
    ASSERT_TRUE(united);
    ASSERT_EQ(united->size(), 3u);
    EXPECT_EQ(elementTypes(united->at(Weight::ultralight)), elementTypes(united->at(Weight::regular)));
    EXPECT_EQ(elementTypes(united->at(Weight::black)), elementTypes(united->at(Weight::regular)));

    // Regular: two annuli 4 wide about circles of radius 10, overlapping; the union is the area of
    // the points within 2 of either circle.
    const platform::Rect box {-15, -15, 40, 30};
    const double expected = gridAreaNearCentreline(centrelines.regular, 2, box, 0.2);
    EXPECT_NEAR(gridArea(united->at(Weight::regular), box, 0.2), expected, 0.02 * expected);
}

TEST(SubpathCentredStrokeOutlines, RefusesIndicesMissingAtSomeWeight)
{
    PerWeight<Path> centrelines = twoOverlappingCircles();
    // Index 1 now exists at two weights but not at black, and that is enough to refuse the whole
    // request.
    centrelines.black.subpaths.pop_back();
    EXPECT_FALSE(centredStrokeOutlines(
        {0, 1}, roundStroke(), centrelines, {1, 2, 3}, true, std::nullopt, FixedSampleStroker {}));
}

} // namespace
} // namespace OrvaneCore
