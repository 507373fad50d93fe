/*
 * Checks how a clip mask item follows its model, writes back to it, duplicates and deletes. The
 * fixture pairs a model controller with a presenting engine and puts a manual main queue in place
 * for the length of a test. Members are shape models tied to the mask by id and role, while their
 * items hang under one of the mask item's two slots. Duplication has to keep both sides of that
 * arrangement in step, the model links and the slot tree.
 */
#include "OrvaneAppKit/CanvasItems/OrvaneClipMaskItem.h"
#include "OrvaneAppKit/CanvasItems/PresentingEngine.h"
#include "OrvaneAppKit/CanvasItems/ShapeItem.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/ManualMainQueue.h"

#include <cmath>
#include <gtest/gtest.h>

namespace OrvaneAppKit {
namespace {

using OrvaneCore::ClipMaskModel;
using OrvaneCore::ShapeGeometry;
using OrvaneCore::Weight;
using platform::Rect;

class OrvaneClipMaskItemTest : public ::testing::Test {
protected:
    // The member order matters here: the queue exists before it is installed, and the controller
    // and engine are created after the install because they are declared later.
    OrvaneClipMaskItemTest()
        : previousQueue(platform::MainQueue::install(queue))
    {
    }
    // The destructor body runs before the members are destroyed, so the earlier queue is back in
    // place by the time the controller and engine go away.
    ~OrvaneClipMaskItemTest() override { platform::MainQueue::install(previousQueue); }

    // The model's role and the slot are given separately and nothing here compares them, so a
    // caller must pass the slot that matches the role.
    std::shared_ptr<ShapeItem> addMember(const std::shared_ptr<ClipMaskModel>& clip,
        const platform::UUID& slot, std::int64_t role, const Rect& frame)
    {
        auto shape = controller->shapes()->newObject(std::nullopt, [&](OrvaneCore::ShapeModel& model) {
            model.setGeometry(ShapeGeometry::rectangle(frame));
            model.setClipMaskID(clip->id());
            model.setClipRole(role);
        });
        auto item = std::make_shared<ShapeItem>(shape, slot, Weight::regular);
        engine->add({item});
        return item;
    }

    std::shared_ptr<platform::ManualMainQueue> queue = std::make_shared<platform::ManualMainQueue>();
    std::shared_ptr<platform::MainQueue> previousQueue;
    std::shared_ptr<OrvaneCore::OrvaneModelController> controller
        = OrvaneCore::OrvaneModelController::create();
    std::shared_ptr<PresentingEngine> engine = std::make_shared<PresentingEngine>();
};

TEST_F(OrvaneClipMaskItemTest, PivotIsPinnedOnlyForAFiniteCentreOfATransformedMask)
{
    const auto clip = controller->clipMasks()->newObject();
    clip->setRotationCenter({5, 5});
    OrvaneClipMaskItem item(clip, engine->defaultLayer()->id());
    EXPECT_FALSE(item.placement().pinnedPivot) << "unrotated and unsheared";

    // A slight rotation is enough to make the stored centre matter, and the item takes it over at
    // the next update.
    clip->setRotation(0.1);
    item.update(*clip);
    EXPECT_EQ(item.placement().pinnedPivot, (platform::Point {5, 5}));

    // A centre of NaN stands for none. It must not reach the placement, where it would spoil the
    // transform and compare unequal even to itself.
    clip->setRotationCenter({std::nan(""), std::nan("")});
    item.update(*clip);
    EXPECT_EQ(item.placement().pinnedPivot, (platform::Point {5, 5})) << "no centre keeps the previous pivot";
}

TEST_F(OrvaneClipMaskItemTest, WriteBackWithoutRotationLeavesTheCentreAlone)
{
    const auto clip = controller->clipMasks()->newObject();
    clip->setRotationCenter({3, 4});
    OrvaneClipMaskItem item(clip, engine->defaultLayer()->id());
    // The move changes the item's placement, and the model's offset follows at the write-back.
    // Without rotation the centre (3, 4) is neither shifted by 10 nor cleared.
    item.applyMove({10, 0});
    item.writeBack(*engine);
    EXPECT_EQ(clip->offset(), (platform::Point {10, 0}));
    EXPECT_EQ(clip->rotationCenter(), (platform::Point {3, 4}));
}

TEST_F(OrvaneClipMaskItemTest, DuplicateHasNewSlotsAndMembersKeepTheirRoles)
{
    const auto clip = controller->clipMasks()->newObject();
    auto item = std::make_shared<OrvaneClipMaskItem>(clip, engine->defaultLayer()->id());
    // The slot items carry the ids the mask item already holds, which lets the members be found as
    // children of those ids.
    auto maskSlot = std::make_shared<KQCanvasCore::ClipSlotItem>(item->maskSlotID(), item->id());
    auto contentSlot = std::make_shared<KQCanvasCore::ClipSlotItem>(item->contentSlotID(), item->id());
    engine->add({item, maskSlot, contentSlot});
    addMember(clip, item->maskSlotID(), 0, Rect::make(0, 0, 10, 10));
    addMember(clip, item->contentSlotID(), 1, Rect::make(5, 5, 20, 20));

    const auto copy = std::dynamic_pointer_cast<OrvaneClipMaskItem>(item->duplicate(*engine));
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->isProvisional());
    EXPECT_NE(copy->maskSlotID(), item->maskSlotID());
    EXPECT_NE(copy->contentSlotID(), item->contentSlotID());
    const auto maskCopies = engine->children(copy->maskSlotID());
    const auto contentCopies = engine->children(copy->contentSlotID());
    ASSERT_EQ(maskCopies.size(), 1u);
    ASSERT_EQ(contentCopies.size(), 1u);
    const auto maskCopy = std::dynamic_pointer_cast<ShapeItem>(maskCopies.front())->model();
    const auto contentCopy = std::dynamic_pointer_cast<ShapeItem>(contentCopies.front())->model();
    // The copied members must point at the clone's id. With the source's id they would still
    // belong to the original mask.
    EXPECT_EQ(maskCopy->clipMaskID(), copy->ownedClone()->id());
    EXPECT_EQ(maskCopy->clipRole(), 0);
    EXPECT_EQ(contentCopy->clipMaskID(), copy->ownedClone()->id());
    EXPECT_EQ(contentCopy->clipRole(), 1);
}

TEST_F(OrvaneClipMaskItemTest, DeletingTheItemDeletesItsModel)
{
    const auto clip = controller->clipMasks()->newObject();
    OrvaneClipMaskItem item(clip, engine->defaultLayer()->id());
    item.prepareForDeletion(*engine);
    EXPECT_EQ(controller->clipMasks()->count(), 0u);
}

} // namespace
} // namespace OrvaneAppKit
