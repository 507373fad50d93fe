/*
 * Checks how a snap result is turned into drawings and labels. Each test builds a result by hand,
 * asks for the description at some view scale and inspects the path or group that comes back.
 * Sizes are given in screen units and divided by the scale, so the expected boxes shrink in canvas
 * units as the scale grows.
 */
#include "KQCanvasCore/Render/GroupDescription.h"
#include "KQCanvasCore/Render/PathDescription.h"
#include "KQCanvasCore/Snapping/SnapFeedback.h"

#include <gtest/gtest.h>

namespace KQCanvasCore {
namespace {

using platform::Point;
using Kind = SnapFeatureKind::Case;

// The reference points into the description, so callers keep the description in a named variable
// for as long as they use the path.
const PathDescription& asPath(const RenderDescriptionRef& description)
{
    const auto* path = dynamic_cast<const PathDescription*>(description.get());
    EXPECT_NE(path, nullptr);
    return *path;
}

TEST(SnapFeedbacks, NoneDrawsNothing)
{
    EXPECT_FALSE(SnapFeedback::renderDescription(SnapResult::none(), 1));
    EXPECT_FALSE(SnapFeedback::hoverDescription(SnapResult::none(), 1));
    EXPECT_TRUE(SnapFeedback::statusLabels(SnapResult::none()).empty());
}

TEST(SnapFeedbacks, CrossesKeepTheirScreenSize)
{
    const SnapResult result {{0, 0}, {{{10, 10}, Kind::anchor, {}, false}}};
    const RenderDescriptionRef drawnAtTwo = SnapFeedback::renderDescription(result, 2);
    const PathDescription& atTwo = asPath(drawnAtTwo);
    EXPECT_EQ(atTwo.lineWidth(), 0.5);
    EXPECT_FALSE(atTwo.dashPattern());
    // A cross is 8 screen units wide, hence 4 canvas units at scale 2, centred on (10, 10): from 8
    // to 12 on both axes.
    EXPECT_EQ(atTwo.path().pathBoundingBox(), platform::Rect::make(8, 8, 4, 4));
    const RenderDescriptionRef drawnAtZero = SnapFeedback::renderDescription(result, 0);
    EXPECT_EQ(asPath(drawnAtZero).lineWidth(), 1) << "a scale of 0 counts as 1";
}

TEST(SnapFeedbacks, ConstructionLinesDashEverything)
{
    SnapResult result;
    result.indicators.push_back({Point {0, 0}, Kind::center, {ConstructionLine {{0, -20}, {0, 20}}}, true});
    const RenderDescriptionRef description = SnapFeedback::renderDescription(result, 1);
    const PathDescription& drawn = asPath(description);
    EXPECT_EQ(drawn.dashPattern(), (std::vector<double> {3, 3}));
    // The cross gives the width, -4 to 4, and the construction line the height, -20 to 20. Both
    // are in one path, so the dashes apply to the cross as well.
    EXPECT_EQ(drawn.path().pathBoundingBox(), platform::Rect::make(-4, -20, 8, 40));
    // Hover: alignments get no circle and no label, so only the dashed lines are left.
    const RenderDescriptionRef hoverDescription = SnapFeedback::hoverDescription(result, 1);
    const PathDescription& hover = asPath(hoverDescription);
    EXPECT_TRUE(hover.dashPattern().has_value());
    EXPECT_TRUE(SnapFeedback::statusLabels(result).empty());
}

TEST(SnapFeedbacks, HoverPutsCirclesOverLines)
{
    SnapResult result;
    result.indicators.push_back({Point {5, 5}, Kind::edge, {ConstructionLine {{0, 5}, {5, 5}}}, false});
    const RenderDescriptionRef hover = SnapFeedback::hoverDescription(result, 1);
    const auto* group = dynamic_cast<const GroupDescription*>(hover.get());
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->children().size(), 2u);
    // The order matters: the dashed lines are the first child and the solid circle the second.
    EXPECT_TRUE(asPath(group->children()[0]).dashPattern().has_value());
    EXPECT_FALSE(asPath(group->children()[1]).dashPattern().has_value());
}

TEST(SnapFeedbacks, LabelsNameTheKindsAtAFixedOffset)
{
    const SnapResult result {{0, 0}, {{{1, 2}, Kind::anchor, {}, false}, {{3, 4}, Kind::edge, {}, false}}};
    // The offset is the same for both labels, and no view scale enters the call.
    EXPECT_EQ(SnapFeedback::statusLabels(result),
        (std::vector<StatusLabel> {{"anchor", {1, 2}, {14, -34}}, {"edge", {3, 4}, {14, -34}}}));
}

TEST(SnapFeedbacks, DottedLinesOvershootUnlessEmpty)
{
    const std::vector<ConstructionLine> lines {
        ConstructionLine {{0, 0}, {10, 0}}, ConstructionLine {{5, 5}, {5, 5}}};
    const RenderDescriptionRef description = SnapFeedback::dottedLines(lines, 2, 50);
    const PathDescription& drawn = asPath(description);
    // The overshoot of 50 is 25 canvas units at scale 2, so the first line runs from -25 to 35, 60
    // wide. The second has no length and thus no direction to extend in; it only adds its point
    // (5, 5), which makes the box 5 high.
    EXPECT_EQ(drawn.path().pathBoundingBox(), platform::Rect::make(-25, 0, 60, 5));
    EXPECT_FALSE(SnapFeedback::dottedLines({}, 1, 50));
}

} // namespace
} // namespace KQCanvasCore
