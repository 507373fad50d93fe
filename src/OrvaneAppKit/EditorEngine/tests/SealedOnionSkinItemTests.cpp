/*
 * Checks the onion skin of sealed content in two stages. First, sealedOnionInk() flattens compiled
 * layers at one weight into a list of steps that draw or erase. Then a ghost item shows such ink
 * next to a target item, either following it or appearing only when it has moved away. The ghost
 * tests change the target's frame and call finishedModifying(), after which the ghost's frame and
 * render description are read.
 */
#include "OrvaneAppKit/CanvasItems/EditorItemRole.h"
#include "OrvaneAppKit/CanvasItems/SealedOnionSkinItem.h"
#include "OrvaneAppKit/EditorEngine/tests/EditorTestSupport.h"
#include "OrvaneAppKit/EditorEngine/tests/PlacedContentTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace OrvaneAppKit;
using namespace KQCanvasCore;
using OrvaneCore::RenderMode;
using OrvaneCore::Weight;
using platform::GraphicsPath;
using platform::Rect;

// The layer gives two steps with the same path, and their order matters: erasing second would wipe
// out what had just been drawn.
TEST(SealedOnionInk, ClearingLayersEraseBeforeTheyDraw)
{
    OrvaneCore::CompiledLayer clearing = Testing::boxLayer(Rect::make(0, 0, 10, 10));
    clearing.clearBehind = true;
    const SealedInk ink = sealedOnionInk({clearing}, Weight::regular, RenderMode::monochrome, {});
    ASSERT_EQ(ink.size(), 2u);
    EXPECT_TRUE(ink[0].erases);
    EXPECT_FALSE(ink[1].erases);
    EXPECT_EQ(ink[0].path, ink[1].path);
}

// Painted with erase, the whole composite shrinks from two steps to a single erasing one. The
// translation is already applied to its path, so the box from 0 to 10 lies at 5 to 15.
TEST(SealedOnionInk, PunchingUnitsTurnIntoErases)
{
    OrvaneCore::CompositeLayer punch = Testing::boxWithHole(Rect::make(0, 0, 10, 10), Rect::make(2, 2, 2, 2));
    punch.paint = OrvaneCore::Paint::eraseEverywhere();
    const SealedInk ink = sealedOnionInk(
        {punch}, Weight::black, RenderMode::monochrome, platform::AffineTransform::translation(5, 0));
    ASSERT_EQ(ink.size(), 1u);
    EXPECT_TRUE(ink[0].erases);
    EXPECT_EQ(ink[0].path.pathBoundingBox(), Rect::make(5, 0, 10, 10));
}

class SealedGhostTest : public Testing::EditorTest {
protected:
    // Adds the target before the ghost, because the baking refers to it by ID. The target's box is
    // also baked in as the starting point against which later changes are measured. Both boxes are
    // in canvas coordinates.
    std::shared_ptr<SealedOnionSkinItem> ghost(
        const Rect& targetBox, const Rect& inkBox, bool linked, bool difference)
    {
        target = std::make_shared<LayoutItem>(platform::UUID::random(), targetBox, layerID());
        engine->add({target});
        SealedOnionSkinItem::Baking baking;
        baking.targetID = target->id();
        baking.weight = Weight::black;
        baking.linked = linked;
        // The false marks the step as drawing, not erasing.
        baking.ink = {{GraphicsPath::rect(inkBox), false}};
        baking.tint = platform::Color::sRGB(1, 0.5, 0);
        baking.bakedDifference = difference;
        baking.bakedTargetBox = targetBox;
        baking.parentContainerID = layerID();
        auto item = SealedOnionSkinItem::make(baking);
        engine->add({item});
        return item;
    }

    // A missing description and one without steps both count as drawing nothing.
    bool draws(const SealedOnionSkinItem& item) const
    {
        const auto description
            = std::dynamic_pointer_cast<const SealedGhostDescription>(item.renderDescription(*engine));
        return description && !description->steps().empty();
    }

    LayoutItemRef target;
};

TEST_F(SealedGhostTest, BakesItsFrameFromTheInk)
{
    auto item = ghost(Rect::make(0, 0, 10, 10), Rect::make(2, 3, 4, 5), true, true);
    EXPECT_EQ(item->frame(), Rect::make(2, 3, 4, 5));
    // The frame holds the position, so the ink itself is shifted to the item's origin: a box at
    // (2, 3) is stored at (0, 0).
    EXPECT_EQ(item->steps()[0].path.pathBoundingBox(), Rect::make(0, 0, 4, 5));
    EXPECT_EQ(item->editorItemRole(), EditorItemRole::sealedOnionGhost);
    // make() can return null, as it does for a baking that was never filled in.
    EXPECT_FALSE(SealedOnionSkinItem::make(SealedOnionSkinItem::Baking {}));
}

// Small differences count as being at home: offsets of 0.005 and 0.001 keep the ghost hidden,
// while 0.02 shows it. Being unlinked, it stays at its baked frame wherever the target goes.
TEST_F(SealedGhostTest, UnlinkedGhostShowsOnlyWhileTheTargetIsAway)
{
    auto item = ghost(Rect::make(0, 0, 10, 10), Rect::make(0, 0, 10, 10), false, false);
    EXPECT_FALSE(draws(*item));
    target->setFrame(Rect::make(0.005, 0, 10, 10));
    engine->finishedModifying({target});
    EXPECT_FALSE(draws(*item));
    target->setFrame(Rect::make(0.02, 0, 10, 10));
    engine->finishedModifying({target});
    EXPECT_TRUE(draws(*item));
    EXPECT_EQ(item->frame(), Rect::make(0, 0, 10, 10));
    target->setFrame(Rect::make(0.001, 0, 10, 10));
    engine->finishedModifying({target});
    EXPECT_FALSE(draws(*item));
}

TEST_F(SealedGhostTest, LinkedGhostScalesWithItsTarget)
{
    auto item = ghost(Rect::make(10, 10, 10, 10), Rect::make(12, 14, 4, 4), true, true);
    target->setFrame(Rect::make(10, 10, 20, 20));
    engine->finishedModifying({target});
    // The target doubles in size from its corner at (10, 10). The ink began 2 right and 4 down
    // from there, so it now begins 4 and 8 away, at (14, 18), and its size goes from 4 to 8.
    EXPECT_EQ(item->frame(), Rect::make(14, 18, 8, 8));
    const auto description
        = std::dynamic_pointer_cast<const SealedGhostDescription>(item->renderDescription(*engine));
    EXPECT_EQ(description->steps()[0].path.pathBoundingBox(), Rect::make(0, 0, 8, 8));
    EXPECT_EQ(description->bounds(), Rect::make(0, 0, 8, 8));
}

TEST_F(SealedGhostTest, NearlyUnchangedWidthLeavesTheInkUnscaled)
{
    auto item = ghost(Rect::make(0, 0, 10, 10), Rect::make(0, 0, 10, 10), true, true);
    // Sets the ghost's own frame, not the target's. A width of 10.00005 against 10 is too small a
    // change to scale for, so the path must come out equal to the baked one.
    item->setFrame(Rect::make(0, 0, 10.00005, 10));
    const auto description
        = std::dynamic_pointer_cast<const SealedGhostDescription>(item->renderDescription(*engine));
    EXPECT_EQ(description->steps()[0].path, item->steps()[0].path);
}

// With a width of 0 there is no horizontal scale to work out, so the height has to carry the test:
// 20 becomes 40 while the ink follows from x = 5 to x = 8. It must not be taken for empty ink
// either.
TEST_F(SealedGhostTest, ZeroWidthInkFollowsAndDrawsByItsHeight)
{
    auto item = ghost(Rect::make(5, 0, 0, 20), Rect::make(5, 0, 0, 20), true, true);
    EXPECT_TRUE(draws(*item));
    target->setFrame(Rect::make(8, 0, 0, 40));
    engine->finishedModifying({target});
    EXPECT_EQ(item->frame(), Rect::make(8, 0, 0, 40));
    EXPECT_TRUE(draws(*item));
}

} // namespace
