/*
 * Drives corner-radius and guide drags by sending mouse events straight to a context, then reads
 * the item to see what changed. A Fixture supplies the engine that the events act on, and its
 * recorder shows which gestures ended as a finished edit. A press has to come first, because drags
 * are measured from it and a cancel goes back to the state it found.
 */
#include "InteractionTestSupport.h"

#include "KQCanvasCore/Interaction/GuideDragContext.h"
#include "KQCanvasCore/Interaction/GuideItem.h"
#include "KQCanvasCore/Interaction/VertexCornerRadiusContext.h"

#include <gtest/gtest.h>
#include <map>

namespace KQCanvasCore {
namespace {

using namespace InteractionTestSupport;

// The radius is the part of the drag that runs along the corner's inward direction, held between 0
// and that corner's maximum. It replaces the old radius instead of adding to it. For corner 0,
// with direction {0, 1}, a drag to {7, 4} gives 4, {0, -5} gives 0 and {0, 10} is capped at 6.
TEST(CornerRadius, DistanceAlongTheInwardDirectionCappedPerCorner)
{
    struct Case {
        bool linked;
        // Option inverts the item's linked setting for the drag: unlinked corners then change
        // together, and linked ones let the dragged corner change alone.
        EventModifiers modifiers;
        Point to;
        // Radii by corner index, starting from 1, 2 and 3. In a joint change each corner applies
        // its own cap, so a distance of 10 gives 6, 10 and 10.
        std::map<std::int64_t, double> expected;
    } cases[] {
        {false, none, {7, 4}, {{0, 4}, {1, 2}, {2, 3}}},
        {false, none, {0, -5}, {{0, 0}, {1, 2}, {2, 3}}},
        {false, none, {0, 10}, {{0, 6}, {1, 2}, {2, 3}}},
        {false, EventModifiers::option, {0, 10}, {{0, 6}, {1, 10}, {2, 10}}},
        {true, none, {0, 10}, {{0, 6}, {1, 10}, {2, 10}}},
        {true, EventModifiers::option, {0, 3}, {{0, 3}, {1, 2}, {2, 3}}},
    };
    for (const Case& c : cases) {
        Fixture f;
        auto item = std::make_shared<RoundedItem>(f.layerID());
        item->linked = c.linked;
        f.engine.add({item});
        VertexCornerRadiusContext context(item, CornerID::index(0));
        context.mouseDown({0, 0}, none, 1, f.engine);
        context.mouseDragged(c.to, c.modifiers, f.engine);
        EXPECT_EQ(item->radii, c.expected) << c.to;
    }
}

TEST(CornerRadius, StraightVertexGetsZeroAndLabelsRound)
{
    Fixture f;
    auto item = std::make_shared<RoundedItem>(f.layerID());
    f.engine.add({item});
    // Corner 1 has a zero inward direction, so any drag projects to 0 and its radius of 2 drops to
    // 0.
    VertexCornerRadiusContext straight(item, CornerID::index(1));
    straight.mouseDown({100, 0}, none, 1, f.engine);
    straight.mouseDragged({90, 30}, none, f.engine);
    EXPECT_EQ(item->radii[1], 0);
    VertexCornerRadiusContext labelled(item, CornerID::index(2));
    labelled.mouseDown({100, 100}, none, 1, f.engine);
    EXPECT_EQ(labelled.statusLabels(f.engine), (std::vector<StatusLabel> {{"3", {100, 100}, {14, -34}}}));
    // The inward direction here is {0, -1}, so moving from y 100 to 97.5 gives a radius of 2.5,
    // which the label rounds up to 3. At 97.51 the radius is 2.49 and the label shows 2.
    labelled.mouseDragged({100, 97.5}, none, f.engine);
    EXPECT_EQ(labelled.statusLabels(f.engine)[0].text, "3");
    labelled.mouseDragged({100, 97.51}, none, f.engine);
    EXPECT_EQ(labelled.statusLabels(f.engine)[0].text, "2");
}

TEST(CornerRadius, RefusedCommitAndCancelRestoreEveryCorner)
{
    Fixture f;
    auto item = std::make_shared<RoundedItem>(f.layerID());
    // Linking makes the drag change all three radii, so the comparison with the saved map also
    // covers the corners that were not grabbed.
    item->linked = true;
    item->acceptsCommit = false;
    f.engine.add({item});
    const auto before = item->radii;
    VertexCornerRadiusContext refused(item, CornerID::index(0));
    refused.mouseDown({0, 0}, none, 1, f.engine);
    refused.mouseDragged({0, 5}, none, f.engine);
    refused.mouseUp({0, 5}, none, f.engine);
    EXPECT_EQ(item->radii, before);
    EXPECT_TRUE(f.recorder->finished.empty());
    VertexCornerRadiusContext cancelled(item, CornerID::index(0));
    cancelled.mouseDown({0, 0}, none, 1, f.engine);
    cancelled.mouseDragged({0, 5}, none, f.engine);
    cancelled.cancel(f.engine);
    EXPECT_EQ(item->radii, before);
}

TEST(Guides, FrameLineValueAndSnapLine)
{
    // The frame is an 8 unit band centred on the line, so a line at 120 starts at 116, and the
    // line point sits halfway along the 600 unit length.
    const GuideItem vertical(GuideItem::Orientation::vertical, 120, rect(0, 0, 800, 600), std::nullopt);
    EXPECT_EQ(vertical.frame(), rect(116, 0, 8, 600));
    EXPECT_EQ(vertical.lineValue(), 120);
    EXPECT_EQ(vertical.linePoint(), (Point {120, 300}));
    EXPECT_FALSE(vertical.drawsSelectionOutline());
    GuideItem horizontal(GuideItem::Orientation::horizontal, 20, rect(-100, -100, 1000, 800), std::nullopt);
    horizontal.setLineValue(50.5);
    EXPECT_EQ(horizontal.frame(), rect(-100, 46.5, 1000, 8));
    // The path is in the guide's own coordinates, where the line lies 4 units into the band
    // whatever its canvas position.
    EXPECT_EQ(horizontal.linePath().pathBoundingBox(), rect(0, 4, 1000, 0));
    Fixture f;
    const auto features = horizontal.snapFeatures(f.engine);
    ASSERT_EQ(features.size(), 1u);
    EXPECT_EQ(features[0].geometry, SnapGeometry(SnapLine {{-100, 50.5}, {1, 0}}));
    EXPECT_EQ(features[0].kind, SnapFeatureKind::Case::guide);
    EXPECT_EQ(features[0].owner, horizontal.selectionID());
}

TEST(Guides, DragAcrossTheAxisAndCancel)
{
    Fixture f;
    auto guide = std::make_shared<GuideItem>(
        GuideItem::Orientation::vertical, 100, rect(0, 0, 800, 600), f.layerID());
    f.engine.add({guide});
    // A press and release without a drag between them must not be reported as an edit.
    GuideDragContext click(guide);
    click.mouseDown({100, 40}, none, 1, f.engine);
    click.mouseUp({100, 40}, none, f.engine);
    EXPECT_TRUE(f.recorder->finished.empty());
    GuideDragContext drag(guide);
    drag.mouseDown({100, 40}, none, 1, f.engine);
    // A vertical guide follows x alone, so the move from y 40 to 500 has no effect.
    drag.mouseDragged({130, 500}, none, f.engine);
    EXPECT_EQ(guide->lineValue(), 130);
    EXPECT_TRUE(drag.didMove());
    drag.cancel(f.engine);
    EXPECT_EQ(guide->lineValue(), 100);
    GuideDragContext unpressed(guide);
    f.recorder->clear();
    unpressed.cancel(f.engine);
    EXPECT_EQ(guide->lineValue(), 100) << "a cancel before the press leaves the guide where it is";
    EXPECT_TRUE(f.recorder->posted.empty());
}

} // namespace
} // namespace KQCanvasCore
