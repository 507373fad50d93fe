/*
 * Checks that a slash item on the canvas and the segment in its model stay in step. The fixture
 * creates a model, adds an item for it to the engine and bakes it at one weight. Tests then move,
 * resize or rotate the item, and writeBack converts its frame and rotation into endpoints again.
 * The natural size and position resets differ in that they show up in the model without a
 * writeBack.
 */
#include "OrvaneAppKit/CanvasItems/SlashItem.h"
#include "OrvaneAppKit/EditorEngine/tests/EditorTestSupport.h"
#include "OrvaneCore/Document/SlashModel.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace {

using namespace OrvaneAppKit;
using namespace KQCanvasCore;
using OrvaneCore::SlashGeometry;
using OrvaneCore::SlashModel;
using OrvaneCore::Weight;
using OrvaneCore::Weighted;
using platform::Rect;

class SlashItemTest : public Testing::EditorTest {
protected:
    // A slash whose ink margin is 5 at every weight.
    std::shared_ptr<SlashItem> slash(
        SlashGeometry segment, bool linked = true, Weight weight = Weight::regular)
    {
        model = controller->slashes()->newObject(std::nullopt, [&](SlashModel& slash) {
            slash.setGeometry(Weighted<SlashGeometry>(segment));
            // A centred stroke of width 10 reaches 5 to each side of the segment, and its round
            // caps reach 5 past the ends, which gives the margin.
            slash.setStroke(OrvaneCore::StrokeStyle(OrvaneCore::Paint::defaultPaint(), Weighted<double>(10),
                OrvaneCore::StrokeCap::round, OrvaneCore::StrokeJoin::round, 10, std::nullopt,
                OrvaneCore::StrokeAlignment::center, std::nullopt, true));
            slash.setLinkedAcrossWeights(linked);
            // The natural geometry equals the starting segment, so a new slash begins at its
            // natural size and position.
            slash.setNaturalGeometry(Weighted<SlashGeometry>(segment));
        });
        auto item = std::make_shared<SlashItem>(model, layerID());
        engine->add({item});
        // Baking at a weight comes last, and it decides which weight an unlinked slash writes back
        // to.
        item->setContent(weight, std::nullopt);
        return item;
    }

    // Each call of slash() replaces this, so after a second call it refers to the newer slash
    // only.
    std::shared_ptr<SlashModel> model;
};

void expectSegment(const SlashGeometry& actual, const SlashGeometry& expected)
{
    EXPECT_NEAR(actual.startX, expected.startX, 1e-9);
    EXPECT_NEAR(actual.startY, expected.startY, 1e-9);
    EXPECT_NEAR(actual.endX, expected.endX, 1e-9);
    EXPECT_NEAR(actual.endY, expected.endY, 1e-9);
}

TEST_F(SlashItemTest, BakingFramesTheSegmentWithItsMargin)
{
    auto item = slash(SlashGeometry::defaultGeometry());
    // The default segment runs from (60, 10) to (10, 60). Its box spans 10 to 60 on both axes, and
    // the margin of 5 widens that to 5 to 65.
    EXPECT_EQ(item->frame(), Rect::make(5, 5, 60, 60));
    EXPECT_EQ(item->rotation(), 0);
    EXPECT_EQ(item->bakedFrame(), item->frame());
    EXPECT_FALSE(item->restCompiled().empty());
    EXPECT_TRUE(item->contains({35, 35}, *engine));
    // This point is inside the frame but about 32 away from the diagonal, so hit testing must
    // follow the ink and not the frame.
    EXPECT_FALSE(item->contains({12, 12}, *engine));
}

TEST_F(SlashItemTest, CornerResizeScalesTheInkAndKeepsTheMargin)
{
    auto item = slash(SlashGeometry::between({5, 5}, {35, 35}));
    ASSERT_EQ(item->frame(), Rect::make(0, 0, 40, 40));
    // The margin is taken off before scaling: the ink was 30 and the proposal leaves 40 by 50. The
    // larger ratio, 50/30, wins, so the ink becomes 50 and the frame 60. The bottom right corner
    // stays at (40, 40), which puts the origin at -20.
    EXPECT_EQ(item->proposeResize(Rect::make(-10, -20, 50, 60), ResizeHandle::topLeft, *engine),
        Rect::make(-20, -20, 60, 60));
    // Only 0.1 would be left for the ink, a scale of about 0.003. The result keeps 0.3, a
    // hundredth of the original 30, so the ink can't shrink to nothing.
    EXPECT_EQ(item->proposeResize(Rect::make(0, 0, 10.1, 10.1), ResizeHandle::bottomRight, *engine),
        Rect::make(0, 0, 10.3, 10.3));
}

TEST_F(SlashItemTest, MovesWriteBackToTheBakedWeightOrEveryWeight)
{
    struct Case {
        bool linked;
        bool variable;
        double blackShift;
        double regularShift;
    };
    // Both slashes are baked at black and moved by 10. The unlinked one changes black alone and so
    // becomes variable; the linked one shifts regular too and stays uniform.
    for (const Case test : {Case {false, true, 10, 0}, Case {true, false, 10, 10}}) {
        auto item = slash(SlashGeometry::defaultGeometry(), test.linked, Weight::black);
        item->applyMove({10, 0});
        item->writeBack(*engine);
        const auto geometry = model->geometry();
        EXPECT_EQ(geometry.isVariable(), test.variable);
        expectSegment(
            geometry.black, SlashGeometry::between({60 + test.blackShift, 10}, {10 + test.blackShift, 60}));
        expectSegment(geometry.regular,
            SlashGeometry::between({60 + test.regularShift, 10}, {10 + test.regularShift, 60}));
    }
}

TEST_F(SlashItemTest, WriteBackWithoutChangeLeavesTheModelAlone)
{
    auto item = slash(SlashGeometry::defaultGeometry());
    int batches = 0;
    auto token = controller->slashes()->changePublisher().subscribe([&](const auto&) { ++batches; });
    // A rotation this small counts as no change. Writing it back would publish a batch and disturb
    // the endpoints by rounding.
    item->setRotation(1e-13);
    item->writeBack(*engine);
    EXPECT_EQ(batches, 0);
    EXPECT_FALSE(model->geometry().isVariable());
}

TEST_F(SlashItemTest, RotationTurnsAboutTheFrameCentre)
{
    auto item = slash(SlashGeometry::between({10, 10}, {30, 10}));
    item->setRotation(std::numbers::pi / 2);
    item->writeBack(*engine);
    // The frame is (5, 5, 30, 10) with its centre at (20, 10). A quarter turn about that point
    // takes (10, 10) to (20, 0) and (30, 10) to (20, 20).
    expectSegment(model->geometry().regular, SlashGeometry::between({20, 0}, {20, 20}));
}

TEST_F(SlashItemTest, VerticalSlashMovesAndResizesByItsHeight)
{
    auto item = slash(SlashGeometry::between({20, 10}, {20, 60}));
    // The segment has no width of its own, so the frame's 10 is all margin and no scale can be
    // derived from it.
    ASSERT_EQ(item->frame(), Rect::make(15, 5, 10, 60));
    item->applyMove({3, 4});
    item->writeBack(*engine);
    expectSegment(model->geometry().regular, SlashGeometry::between({23, 14}, {23, 64}));

    auto tall = slash(SlashGeometry::between({20, 10}, {20, 60}));
    // The height decides: 110 less the margins leaves 100 for a segment of 50, a scale of 2. The
    // proposed width of 12 falls back to 10.
    const auto proposed = tall->proposeResize(Rect::make(15, 5, 12, 110), ResizeHandle::bottomRight, *engine);
    ASSERT_TRUE(proposed);
    EXPECT_EQ(*proposed, Rect::make(15, 5, 10, 110));
    tall->setFrame(*proposed);
    // The live segment follows the new frame before anything is written to the model.
    EXPECT_NEAR(tall->liveSegment().endY - tall->liveSegment().startY, 100, 1e-9);
    tall->writeBack(*engine);
    expectSegment(model->geometry().regular, SlashGeometry::between({20, 10}, {20, 110}));
}

TEST_F(SlashItemTest, NaturalSizeAndPositionHaveTolerances)
{
    auto item = slash(SlashGeometry::between({0, 0}, {10, 0}));
    // The length may differ from the natural 10 by about 0.01: 10.009 passes and 10.0101 does not.
    model->setGeometry(Weighted<SlashGeometry>(SlashGeometry::between({0, 0}, {10.009, 0})));
    EXPECT_TRUE(item->isAtNaturalSize());
    model->setGeometry(Weighted<SlashGeometry>(SlashGeometry::between({0, 0}, {10.0101, 0})));
    EXPECT_FALSE(item->isAtNaturalSize());

    // The length is still natural, but the ends are swapped and lie 2 off in y. The reset restores
    // the ends in their natural order, at black too, although the item was baked at regular.
    model->setGeometry(Weighted<SlashGeometry>(SlashGeometry::between({10, 2}, {0, 2})));
    EXPECT_FALSE(item->isAtNaturalPosition());
    item->resetToNaturalPosition();
    expectSegment(model->geometry().black, SlashGeometry::between({0, 0}, {10, 0}));
    EXPECT_TRUE(model->geometry().isVariable());
    EXPECT_TRUE(item->isAtNaturalPosition());

    // The segment is 20 long and centred on (5, 0). Going back to a length of 10 about that centre
    // gives 0 to 10.
    model->setGeometry(Weighted<SlashGeometry>(SlashGeometry::between({-5, 0}, {15, 0})));
    item->resetToNaturalSize();
    expectSegment(model->geometry().regular, SlashGeometry::between({0, 0}, {10, 0}));
}

TEST_F(SlashItemTest, DuplicateIsProvisionalAboveItsSiblings)
{
    auto item = slash(SlashGeometry::defaultGeometry());
    item->setZIndex(4);
    const auto copy = std::dynamic_pointer_cast<SlashItem>(item->duplicate(*engine));
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->isProvisional());
    EXPECT_EQ(copy->zIndex(), 5);
    EXPECT_EQ(copy->frame(), item->frame());
    // The copy owns a cloned model with its own ID. While the copy is provisional, the
    // controller's collection must not contain that clone.
    ASSERT_TRUE(copy->ownedClone());
    EXPECT_NE(copy->ownedClone()->id(), model->id());
    EXPECT_FALSE(controller->slashes()->objectWithID(copy->ownedClone()->id()));
    EXPECT_EQ(copy->restCompiled().size(), item->restCompiled().size());
}

TEST_F(SlashItemTest, SealedInkFollowsTheWeight)
{
    auto item = slash(SlashGeometry::defaultGeometry());
    // The item was baked at regular, so the ink for black has to be worked out for the requested
    // weight and not taken from the bake.
    EXPECT_FALSE(item->sealedOnionInk(Weight::black, OrvaneCore::RenderMode::monochrome).empty());
}

} // namespace
