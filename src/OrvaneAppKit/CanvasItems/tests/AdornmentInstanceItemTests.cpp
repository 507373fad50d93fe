/*
 * Checks how an adornment's canvas item turns compiled content and a placement into a frame, and
 * how edits to that frame travel back to the model. Content is baked for the regular weight with
 * setContent, the item is moved or resized, and writeBack then stores the result for one weight or
 * for all, depending on the linked flag. Some operations, such as the resets and translateModel,
 * change the model without a write-back. A second fixture repeats moves and resizes with content
 * that has no width, where a horizontal scale factor cannot be formed.
 */
#include "OrvaneAppKit/CanvasItems/AdornmentInstanceItem.h"
#include "OrvaneAppKit/CanvasItems/CompiledContentDescription.h"
#include "OrvaneAppKit/CanvasItems/PresentingEngine.h"
#include "OrvaneAppKit/EditorEngine/OrvaneLayoutEngine.h"
#include "OrvaneAppKit/ViewModel/tests/ViewModelTestSupport.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/ManualMainQueue.h"

#include <gtest/gtest.h>

namespace OrvaneAppKit {
namespace {

using OrvaneCore::InstancePlacement;
using OrvaneCore::Weight;
using OrvaneCore::Weighted;
using platform::Rect;

// Only the regular weight gets a path. Its 10 by 10 size makes scale factors easy to read off: a
// frame 20 wide means scale 2.
std::vector<OrvaneCore::CompiledSFLayer> squareContent()
{
    OrvaneCore::CompiledLayer layer;
    layer.pathsByWeight[Weight::regular] = platform::GraphicsPath::rect(Rect::make(0, 0, 10, 10));
    return {layer};
}

// Puts a manual main queue in place for the length of a test and restores the earlier one
// afterwards, so the global queue does not leak into other tests.
class AdornmentInstanceItemTest : public ::testing::Test {
protected:
    AdornmentInstanceItemTest()
        : previousQueue(platform::MainQueue::install(queue))
    {
    }
    ~AdornmentInstanceItemTest() override { platform::MainQueue::install(previousQueue); }

    // Replaces the fixture's model on each call, so after a second call the model checks concern
    // the newest adornment and no longer the first.
    std::shared_ptr<AdornmentInstanceItem> place(
        const Weighted<InstancePlacement>& placement, bool linked = true)
    {
        model = controller->adornments()->newObject(std::nullopt, [&](OrvaneCore::AdornmentModel& adornment) {
            adornment.setPlacement(placement);
            adornment.setLinkedAcrossWeights(linked);
        });
        auto item = std::make_shared<AdornmentInstanceItem>(model, engine->defaultLayer()->id());
        item->setContent(squareContent(), Weight::regular, std::nullopt);
        engine->add({item});
        return item;
    }

    // Has to stay declared before previousQueue: members are initialised in declaration order, and
    // the constructor passes this queue to install while initialising previousQueue.
    std::shared_ptr<platform::ManualMainQueue> queue = std::make_shared<platform::ManualMainQueue>();
    std::shared_ptr<platform::MainQueue> previousQueue;
    std::shared_ptr<OrvaneCore::OrvaneModelController> controller
        = OrvaneCore::OrvaneModelController::create();
    std::shared_ptr<PresentingEngine> engine = std::make_shared<OrvaneLayoutEngine>();
    std::shared_ptr<OrvaneCore::AdornmentModel> model;
};

TEST_F(AdornmentInstanceItemTest, BakesTheFlippedScaledContentAndTurnsAboutTheReferenceCentre)
{
    InstancePlacement placement;
    placement.scale = 2;
    placement.flippedH = true;
    placement.offsetX = 20;
    placement.rotation = 0.5;
    const auto item = place(Weighted<InstancePlacement>(placement));
    EXPECT_EQ(item->referenceCentre(), (platform::Point {5, 5}));
    // Scale 2 turns the 10 by 10 square into 20 by 20. The rotation is held separately and does
    // not widen the frame.
    EXPECT_NEAR(item->frame().size.width, 20, 1e-9);
    EXPECT_NEAR(item->frame().size.height, 20, 1e-9);
    EXPECT_DOUBLE_EQ(item->rotation(), 0.5);
    // The reference centre (5, 5) doubles to (10, 10) and the offset of 20 moves it to (30, 10);
    // the flip leaves the centre where it is.
    EXPECT_EQ(item->placement().pinnedPivot, (platform::Point {30, 10}));
}

TEST_F(AdornmentInstanceItemTest, ResizeKeepsTheAspectAboutTheOppositeCorner)
{
    const auto item = place(Weighted<InstancePlacement>(InstancePlacement::identity()));
    // A proposal of 20 by 10 asks for factors 2 and 1. The larger one is applied to both sides,
    // giving 20 by 20 from the fixed top-left corner.
    EXPECT_EQ(item->proposeResize(Rect::make(0, 0, 20, 10), KQCanvasCore::ResizeHandle::bottomRight, *engine),
        Rect::make(0, 0, 20, 20));
    // The proposal asks for a factor of 0.001, which is held at 0.01, so the side becomes 0.1.
    // Dragging the top-left handle fixes the corner at (10, 10), hence an origin of 10 - 0.1 =
    // 9.9.
    const auto tiny = item->proposeResize(
        Rect::make(9.99, 9.99, 0.01, 0.01), KQCanvasCore::ResizeHandle::topLeft, *engine);
    ASSERT_TRUE(tiny);
    EXPECT_NEAR(tiny->size.width, 0.1, 1e-12) << "never below a hundredth";
    EXPECT_NEAR(tiny->origin.x, 9.9, 1e-12) << "about the bottom-right corner";
    EXPECT_NEAR(tiny->origin.y, 9.9, 1e-12);
}

TEST_F(AdornmentInstanceItemTest, MovesReachEveryWeightWhenLinkedElseOnlyTheBakedOne)
{
    const auto linked = place(Weighted<InstancePlacement>(InstancePlacement::identity()));
    // A write-back without a preceding move must leave the placement exactly equal, with no
    // rounding drift from frame to placement and back.
    linked->writeBack(*engine);
    EXPECT_EQ(model->placement(), Weighted<InstancePlacement>(InstancePlacement::identity())) << "unmoved";
    linked->applyMove({10, 0});
    linked->writeBack(*engine);
    EXPECT_NEAR(model->placement()[Weight::black].offsetX, 10, 1e-9);
    EXPECT_FALSE(model->placement().isVariable());

    // The content was baked for regular, so that is the weight the move reaches; black keeps its
    // offset of 0 and the placement becomes variable.
    const auto unlinked = place(Weighted<InstancePlacement>(InstancePlacement::identity()), false);
    unlinked->applyMove({10, 0});
    unlinked->writeBack(*engine);
    EXPECT_TRUE(model->placement().isVariable());
    EXPECT_NEAR(model->placement()[Weight::regular].offsetX, 10, 1e-9);
    EXPECT_EQ(model->placement()[Weight::black].offsetX, 0);
}

TEST_F(AdornmentInstanceItemTest, NaturalSizeAndPositionResetsKeepTheOtherValues)
{
    InstancePlacement placement;
    placement.scale = 0.5;
    placement.offsetX = 3;
    placement.offsetY = 4;
    const auto item = place(Weighted<InstancePlacement>(placement));
    EXPECT_FALSE(item->isAtNaturalSize());
    // The reset goes straight to the model, with no writeBack needed, and touches the scale while
    // the offset stays at 3.
    item->resetToNaturalSize();
    EXPECT_EQ(model->placement()[Weight::regular].scale, 1);
    EXPECT_EQ(model->placement()[Weight::regular].offsetX, 3);
    EXPECT_FALSE(model->placement().isVariable());

    // The item judges its position from the model's current placement, as no new bake happens
    // here. An offset of 0.00005 still counts as natural, but adding a rotation of 0.000001 does
    // not, so the two are not held to the same tolerance.
    InstancePlacement nearly;
    nearly.offsetX = 0.00005;
    model->setPlacement(Weighted<InstancePlacement>(nearly));
    EXPECT_TRUE(item->isAtNaturalPosition());
    nearly.rotation = 0.000001;
    model->setPlacement(Weighted<InstancePlacement>(nearly));
    EXPECT_FALSE(item->isAtNaturalPosition());
}

TEST_F(AdornmentInstanceItemTest, DuplicateIsProvisionalAndRemembersItsSource)
{
    const auto item = place(Weighted<InstancePlacement>(InstancePlacement::identity()));
    // The frames must match, so the copy lies exactly over its source. The square ends at x = 10,
    // which puts (5, 5) inside the copy and (15, 5) outside.
    const auto copy = std::dynamic_pointer_cast<AdornmentInstanceItem>(item->duplicate(*engine));
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->isProvisional());
    EXPECT_EQ(copy->sourceInstanceID(), model->id());
    EXPECT_EQ(copy->frame(), item->frame());
    EXPECT_TRUE(copy->contains({5, 5}, *engine));
    EXPECT_FALSE(copy->contains({15, 5}, *engine));

    // Uses EXPECT and falls back to 0 because a gtest ASSERT cannot be used in a lambda that
    // returns a value.
    const auto drawn = [&](const AdornmentInstanceItem& each) {
        const auto description
            = std::dynamic_pointer_cast<const CompiledContentDescription>(each.renderDescription(*engine));
        EXPECT_TRUE(description);
        return description ? description->entries().size() : 0u;
    };
    // Without this check two empty descriptions would compare equal below and the test would pass
    // with nothing drawn.
    EXPECT_GT(drawn(*item), 0u);
    EXPECT_EQ(drawn(*copy), drawn(*item)) << "the duplicate draws like its source";
    EXPECT_EQ(copy->renderDescription(*engine)->bounds(), item->renderDescription(*engine)->bounds());
}

TEST_F(
    AdornmentInstanceItemTest, OnionInkFollowsTheCurrentPlacementOfEachWeightAndTranslationMovesEveryWeight)
{
    InstancePlacement moved;
    moved.offsetX = 30;
    const auto item = place(Weighted<InstancePlacement>(
        false, InstancePlacement::identity(), InstancePlacement::identity(), InstancePlacement::identity()));
    // The last value is black's. It is set on the model after the item was baked at the identity,
    // so the baked frame and the model now disagree for black.
    const auto placement = Weighted<InstancePlacement>(
        true, InstancePlacement::identity(), InstancePlacement::identity(), moved);
    model->setPlacement(placement);

    // The content holds a path for regular only, yet black still yields one: the same square,
    // moved by black's offset of 30.
    const auto black = item->sealedOnionInk(Weight::black, OrvaneCore::RenderMode::monochrome);
    ASSERT_EQ(black.size(), 1u);
    EXPECT_EQ(black.front().path.pathBoundingBox(), Rect::make(30, 0, 10, 10))
        << "the model's placement, not the baked one";
    const auto regular = item->sealedOnionInk(Weight::regular, OrvaneCore::RenderMode::monochrome);
    ASSERT_EQ(regular.size(), 1u);
    EXPECT_EQ(regular.front().path.pathBoundingBox(), Rect::make(0, 0, 10, 10));

    // Casting to a reference throws if the item does not implement the interface, so these casts
    // also check the item's bases. The shift is added to what each weight already has: ultralight
    // goes from 0 to 5 and black from 30 to 35.
    dynamic_cast<CanvasRootTranslatable&>(*item).translateModel({5, 2});
    EXPECT_EQ(model->placement()[Weight::ultralight].offsetX, 5);
    EXPECT_EQ(model->placement()[Weight::black].offsetX, 35);
    EXPECT_EQ(model->placement()[Weight::black].offsetY, 2);
    EXPECT_FALSE(dynamic_cast<NaturallyPositionable&>(*item).isAtNaturalPosition());
    EXPECT_EQ(dynamic_cast<PlacedInstanceItem&>(*item).placedModel(), model);
}

// An adornment whose content is a vertical line, so its baked box has height but no width, in a
// document that records undo.
class ZeroWidthAdornmentTest : public ::testing::Test {
protected:
    std::shared_ptr<AdornmentInstanceItem> place(bool linked)
    {
        model = document.controller->adornments()->newObject(
            std::nullopt, [&](OrvaneCore::AdornmentModel& adornment) {
                InstancePlacement placement;
                placement.offsetX = 20;
                adornment.setPlacement(Weighted<InstancePlacement>(placement));
                adornment.setLinkedAcrossWeights(linked);
            });
        auto item = std::make_shared<AdornmentInstanceItem>(model, engine->defaultLayer()->id());
        item->setContent(content(), Weight::regular, std::nullopt);
        engine->add({item});
        return item;
    }

    // The line stands at x = 5 and is 10 high. With the placement's offset of 20 the baked frame
    // starts at x = 25.
    static std::vector<OrvaneCore::CompiledSFLayer> content()
    {
        OrvaneCore::CompiledLayer layer;
        layer.pathsByWeight[Weight::regular] = platform::GraphicsPath::rect(Rect::make(5, 0, 0, 10));
        return {layer};
    }

    // The write-back gets an undo group of its own, so one undo reverts it without touching the
    // creation of the adornment.
    void writeBackAsOneStep(AdornmentInstanceItem& item)
    {
        document.undo->beginUndoGrouping();
        item.writeBack(*engine);
        document.undo->endUndoGrouping();
    }

    Testing::TestDocument document;
    std::shared_ptr<PresentingEngine> engine = std::make_shared<OrvaneLayoutEngine>();
    std::shared_ptr<OrvaneCore::AdornmentModel> model;
};

TEST_F(ZeroWidthAdornmentTest, MovesAreWrittenBackAndUndone)
{
    // Both passes place a fresh adornment, so the undone first pass does not affect the second.
    for (const bool linked : {true, false}) {
        SCOPED_TRACE(linked ? "linked" : "unlinked");
        const auto item = place(linked);
        ASSERT_EQ(item->frame(), Rect::make(25, 0, 0, 10));
        const auto before = model->placement();
        item->applyMove({10, 3});
        writeBackAsOneStep(*item);
        // The starting offset of 20 plus the move of 10 gives 30; when the weights are unlinked,
        // black stays at 20.
        EXPECT_NEAR(model->placement()[Weight::regular].offsetX, 30, 1e-9);
        EXPECT_NEAR(model->placement()[Weight::regular].offsetY, 3, 1e-9);
        EXPECT_NEAR(model->placement()[Weight::black].offsetX, linked ? 30 : 20, 1e-9);
        EXPECT_EQ(model->placement().isVariable(), !linked);

        document.undo->undo();
        EXPECT_EQ(model->placement(), before);
    }
}

TEST_F(ZeroWidthAdornmentTest, ResizesFollowTheHeightAndStayOnTheLine)
{
    struct Case {
        KQCanvasCore::ResizeHandle handle;
        Rect proposed;
        Rect expected;
    };
    // The proposed widths of 4 and 3 are ignored and the height alone sets the scale: 20 / 10 = 2,
    // or 5 / 10 = 0.5. The edge opposite the handle stays fixed, so for the top handles the bottom
    // remains at y = 10 and the origin becomes 10 - 20 = -10 or 10 - 5 = 5. The line stays at x =
    // 25 even when the proposal starts at 21.
    const Case cases[] = {
        {KQCanvasCore::ResizeHandle::bottomRight, Rect::make(25, 0, 4, 20), Rect::make(25, 0, 0, 20)},
        {KQCanvasCore::ResizeHandle::topLeft, Rect::make(21, -10, 4, 20), Rect::make(25, -10, 0, 20)},
        {KQCanvasCore::ResizeHandle::topRight, Rect::make(25, 5, 3, 5), Rect::make(25, 5, 0, 5)},
    };
    for (const Case& each : cases) {
        const auto item = place(true);
        const auto proposed = item->proposeResize(each.proposed, each.handle, *engine);
        ASSERT_TRUE(proposed);
        EXPECT_EQ(*proposed, each.expected);
        item->setFrame(*proposed);
        EXPECT_EQ(item->renderDescription(*engine)->bounds().size.height, each.expected.size.height)
            << "drawn at the new size before the write-back";
        writeBackAsOneStep(*item);
        EXPECT_NEAR(model->placement()[Weight::regular].scale, each.expected.size.height / 10, 1e-9);

        // Setting the content again bakes from the placement just written, so matching the
        // expected frame shows that scale and offsets together reproduce the resize.
        item->setContent(content(), Weight::regular, std::nullopt);
        EXPECT_NEAR(item->frame().origin.x, each.expected.origin.x, 1e-9);
        EXPECT_NEAR(item->frame().origin.y, each.expected.origin.y, 1e-9);
        EXPECT_NEAR(item->frame().size.height, each.expected.size.height, 1e-9);
        EXPECT_NEAR(item->frame().size.width, 0, 1e-9);
    }
}

} // namespace
} // namespace OrvaneAppKit
