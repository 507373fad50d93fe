/*
 * Exercises group items whose offset and scale can differ by weight, from reading the placement to
 * writing it back, duplicating, flipping, baking and changing membership. The fixture builds a
 * group with a distinct black geometry, presents a weight on the engine and attaches one rectangle
 * as a child. Placement comes from the model at the chosen weight, whereas local bounds are
 * gathered from child items in the engine. Edits stay in the item until the write-back, and the
 * link flag then decides whether one weight or several change.
 */
#include "OrvaneAppKit/CanvasItems/OrvaneGroupItem.h"
#include "OrvaneAppKit/CanvasItems/PresentingEngine.h"
#include "OrvaneAppKit/CanvasItems/ShapeItem.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/ManualMainQueue.h"

#include <gtest/gtest.h>

namespace OrvaneAppKit {
namespace {

using OrvaneCore::GroupModel;
using OrvaneCore::ShapeGeometry;
using OrvaneCore::Weight;
using platform::Rect;

class OrvaneGroupItemTest : public ::testing::Test {
protected:
    OrvaneGroupItemTest()
        : previousQueue(platform::MainQueue::install(queue))
    {
        // The layer is made in the body because the controller is ready by then. Groups from the
        // helper below take its id, so it has to exist first.
        layer = controller->layers()->newObject();
    }
    ~OrvaneGroupItemTest() override { platform::MainQueue::install(previousQueue); }

    // A group whose black weight sits 10 to the right at twice the size.
    std::shared_ptr<GroupModel> addGroup(bool linked)
    {
        auto group = controller->groups()->newObject(std::nullopt, [&](GroupModel& model) {
            model.setParentLayerID(layer->id());
            model.setOffset({4, 7});
        });
        // Linking is off while the black values are set, so the regular offset stays at (4, 7).
        // The flag the caller asked for is put back last, which gives a linked group that still
        // has differing weights.
        group->setLinkGeometryAcrossWeightsFlag(false);
        group->setOffset({14, 7}, Weight::black);
        group->setScale({2, 2}, Weight::black);
        group->setLinkGeometryAcrossWeightsFlag(linked);
        return group;
    }

    // Copies the current presentation and replaces its weight, leaving the other settings as they
    // were.
    void present(Weight weight)
    {
        auto presentation = engine->presentation();
        presentation.weight = weight;
        engine->setPresentation(presentation);
    }

    // Presents the weight before building the item so that engine and item agree on it. The
    // child's item uses the group item's id as its parent, matching the model link set on the
    // shape.
    std::shared_ptr<OrvaneGroupItem> addItem(const std::shared_ptr<GroupModel>& group, Weight weight)
    {
        present(weight);
        auto item = std::make_shared<OrvaneGroupItem>(group, engine->defaultLayer()->id(), weight);
        engine->add({item});
        auto shape = controller->shapes()->newObject(std::nullopt, [&](OrvaneCore::ShapeModel& model) {
            model.setGeometry(ShapeGeometry::rectangle(Rect::make(0, 0, 10, 5)));
            model.setParentGroupID(group->id());
        });
        auto child = std::make_shared<ShapeItem>(shape, item->id(), weight);
        engine->add({child});
        // Bounds are collected from children already in the engine, so this has to come after the
        // child is added.
        item->updateLocalBounds(*engine);
        return item;
    }

    std::shared_ptr<platform::ManualMainQueue> queue = std::make_shared<platform::ManualMainQueue>();
    std::shared_ptr<platform::MainQueue> previousQueue;
    std::shared_ptr<OrvaneCore::OrvaneModelController> controller
        = OrvaneCore::OrvaneModelController::create();
    std::shared_ptr<OrvaneCore::LayerModel> layer;
    std::shared_ptr<PresentingEngine> engine = std::make_shared<PresentingEngine>();
};

TEST_F(OrvaneGroupItemTest, PlacementComesFromThePresentedWeightAndBoundsFromTheChildren)
{
    const auto group = addGroup(false);
    const auto black = addItem(group, Weight::black);
    EXPECT_EQ(black->placement().translation, (platform::Point {14, 7}));
    EXPECT_EQ(black->placement().scale, (platform::Size {2, 2}));
    EXPECT_EQ(black->localBounds(), Rect::make(0, 0, 10, 5));
    // The local size 10 by 5 doubles to 20 by 10 at scale 2, and the origin is the translation
    // (14, 7).
    EXPECT_EQ(black->frame(), Rect::make(14, 7, 20, 10));

    const auto empty
        = std::make_shared<OrvaneGroupItem>(addGroup(true), engine->defaultLayer()->id(), Weight::regular);
    empty->setLocalBounds(Rect::make(1, 2, 3, 4));
    engine->add({empty});
    empty->updateLocalBounds(*engine);
    EXPECT_EQ(empty->localBounds(), Rect::make(1, 2, 3, 4)) << "no children, bounds kept";
}

TEST_F(OrvaneGroupItemTest, ProposalsRefuseFlatteningResizesAndShears)
{
    const auto item = addItem(addGroup(true), Weight::regular);
    // A width of 0.5 is refused while a width and height of 1 pass, so the smallest accepted size
    // lies above 0.5 and not above 1.
    EXPECT_FALSE(item->proposeResize(Rect::make(0, 0, 0.5, 10), KQCanvasCore::ResizeHandle::right, *engine));
    EXPECT_TRUE(item->proposeResize(Rect::make(0, 0, 1, 1), KQCanvasCore::ResizeHandle::right, *engine));
    // Two shears flatten the group when their product reaches 1, since the determinant is 1 minus
    // that product. Here 2 times 0.5 leaves 0, while 0.3 times 0.3 leaves 0.91.
    EXPECT_FALSE(item->proposeShear({2, 0.5}, *engine));
    EXPECT_TRUE(item->proposeShear({0.3, 0.3}, *engine));
}

TEST_F(OrvaneGroupItemTest, UnlinkedWriteBackChangesOnlyThePresentedWeight)
{
    const auto group = addGroup(false);
    const auto item = addItem(group, Weight::black);
    item->applyMove({5, 0});
    item->writeBack(*engine);
    // The black offset goes from 14 to 19, and the regular one keeps its 4 because the weights are
    // not linked.
    EXPECT_EQ(group->offset(Weight::black), (platform::Point {19, 7}));
    EXPECT_EQ(group->offset(Weight::regular), (platform::Point {4, 7}));
}

TEST_F(OrvaneGroupItemTest, LinkedWriteBackMovesEveryWeightAndStoresNoCentreWithoutRotation)
{
    const auto group = addGroup(true);
    const auto item = addItem(group, Weight::black);
    auto placement = item->placement();
    // A pivot is pinned although the group is not rotated, to show that the write-back does not
    // turn it into a stored centre.
    placement.pinnedPivot = platform::Point {50, 50};
    item->setPlacement(placement);
    item->applyMove({5, 0});
    item->writeBack(*engine);
    EXPECT_EQ(group->offset(Weight::black), (platform::Point {19, 7}));
    // Linked weights receive the change and not the result: regular goes from 4 to 9, where
    // copying the black value would give 19.
    EXPECT_EQ(group->offset(Weight::regular), (platform::Point {9, 7}));
    EXPECT_FALSE(group->transform(Weight::regular).center);
}

TEST_F(OrvaneGroupItemTest, DuplicateIsBuiltAtThePresentedWeightWithCopiedChildren)
{
    const auto group = addGroup(true);
    const auto item = addItem(group, Weight::black);
    const auto copy = std::dynamic_pointer_cast<OrvaneGroupItem>(item->duplicate(*engine));
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->isProvisional());
    EXPECT_EQ(copy->placement().translation, (platform::Point {14, 7})) << "the black placement, as shown";
    ASSERT_TRUE(copy->ownedClone());
    const auto children = engine->children(copy->id());
    ASSERT_EQ(children.size(), 1u);
    const auto childCopy = std::dynamic_pointer_cast<ShapeItem>(children.front());
    ASSERT_TRUE(childCopy);
    // The child's model must be linked to the cloned group, in addition to its item sitting under
    // the copy's id.
    EXPECT_EQ(childCopy->model()->parentGroupID(), copy->ownedClone()->id());
    EXPECT_EQ(copy->localBounds(), Rect::make(0, 0, 10, 5));
}

TEST_F(OrvaneGroupItemTest, HorizontalFlipOfAPlainGroupMirrorsTranslationAndScale)
{
    const auto group = controller->groups()->newObject(std::nullopt, [](GroupModel& model) {
        model.setOffset({4, 7});
        model.setScale({2, 3});
    });
    OrvaneGroupItem item(group, engine->defaultLayer()->id(), Weight::regular);
    item.flip(true, {10, 0}, *engine);
    // Mirroring about x = 10 sends the offset 4 to 2 * 10 - 4 = 16 and negates the horizontal
    // scale. The vertical values stay.
    EXPECT_EQ(item.placement().translation, (platform::Point {16, 7}));
    EXPECT_EQ(item.placement().scale, (platform::Size {-2, 3}));
    EXPECT_FALSE(item.placement().pinnedPivot);
}

TEST_F(OrvaneGroupItemTest, BakingWithoutPivotCentresAtZeroAndCollapsesWeights)
{
    const auto group = addGroup(true);
    OrvaneGroupItem item(group, engine->defaultLayer()->id(), Weight::regular);
    // The group starts with a different black geometry, so the check below shows that baking
    // replaces it with one geometry for the weights.
    ASSERT_TRUE(item.bakeContainerTransform(platform::AffineTransform::translation(1, 1)));
    EXPECT_EQ(group->rotationCenter(), (platform::Point {0, 0}));
    EXPECT_FALSE(group->hasPerWeightGeometry());
    // A scale of zero flattens the plane and cannot be undone or split into rotation and scale, so
    // the bake reports failure.
    EXPECT_FALSE(item.bakeContainerTransform(platform::AffineTransform::scale(0, 0)));
}

TEST_F(OrvaneGroupItemTest, MembershipFollowsTheModelAndAGoneModelIsContent)
{
    const auto group = addGroup(true);
    const auto clip = controller->clipMasks()->newObject();
    auto item = std::make_shared<OrvaneGroupItem>(group, engine->defaultLayer()->id(), Weight::regular);
    EXPECT_EQ(item->parentLayerModel(), layer);
    // A group sits either in a clip or directly in a layer. Joining the clip clears its parent
    // layer id, and the move back to the layer further down clears the clip.
    item->setClipMembership(clip, KQCanvasCore::ClipRole::mask);
    EXPECT_EQ(item->clipMaskModel(), clip);
    EXPECT_EQ(item->clipRoleKind(), KQCanvasCore::ClipRole::mask);
    EXPECT_FALSE(group->parentLayerID());
    item->reparentModel(nullptr, layer);
    EXPECT_FALSE(item->clipMaskModel());
    controller->groups()->deleteObject(group);
    auto orphan = std::make_shared<OrvaneGroupItem>(
        controller->groups()->newObject(), engine->defaultLayer()->id(), Weight::regular);
    // The models are removed without a notification while the item is still alive. Asking for its
    // role must then give content, with no model to read it from.
    controller->groups()->removeAll(KQFile::Notify::no);
    EXPECT_EQ(orphan->clipRoleKind(), KQCanvasCore::ClipRole::content);
}

} // namespace
} // namespace OrvaneAppKit
