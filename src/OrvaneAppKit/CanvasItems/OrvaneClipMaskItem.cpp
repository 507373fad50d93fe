/*
 * Ties a clip mask in the document to its container on the canvas. Values come in from the model
 * through update() and go back through writeBack() after an edit; offset, scale, turn, shear and
 * stacking travel both ways, lock and visibility only inwards. The model is held weakly, so it is
 * locked before use and may be gone. duplicate() builds a second model with slots and members of
 * its own, which the copy keeps alive.
 */
#include "OrvaneAppKit/CanvasItems/OrvaneClipMaskItem.h"

#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "OrvaneAppKit/CanvasItems/ContainerPlacementStore.h"
#include "OrvaneAppKit/CanvasItems/FrozenObject.h"
#include "OrvaneAppKit/CanvasItems/InvertibleShear.h"
#include "OrvaneAppKit/CanvasItems/ModelObjectItemSteps.h"
#include "OrvaneAppKit/CanvasItems/PresentingEngine.h"
#include "OrvaneAppKit/CanvasItems/TurnAndShearFields.h"
#include "OrvaneAppKit/CanvasItems/UnitOverridePlan.h"

#include <cmath>

namespace OrvaneAppKit {

using OrvaneCore::ClipMaskModel;

OrvaneClipMaskItem::OrvaneClipMaskItem(
    const std::shared_ptr<ClipMaskModel>& model, platform::UUID parentContainerID)
    : BaseClippingContainerItem(
        model->id().uuid, parentContainerID, model->maskSlotID(), model->contentSlotID())
    , m_model(model)
{
    update(*model);
}

void OrvaneClipMaskItem::update(const ClipMaskModel& model)
{
    setLocked(model.isLocked());
    setHidden(!model.isVisible());
    // Starts from the item's present placement so that fields not set here survive. Turn and shear
    // are read last: setting this copy after them would put the old ones back.
    auto placement = this->placement();
    placement.translation = model.offset();
    placement.scale = model.scale();
    setPlacement(placement);
    setZIndex(model.zOrder());
    readTurnAndShear(*this, model);
}

std::optional<std::string> OrvaneClipMaskItem::provisionalActionName() const
{
    return "Duplicate";
}

bool OrvaneClipMaskItem::restoreIfFrozen(OrvaneCore::Weight)
{
    const auto model = m_model.lock();
    // Reading a frozen model again throws the live edit away, and true reports that the item was
    // reset. The weight plays no part, as one placement serves every weight.
    if (!model || !isFrozen(*model))
        return false;
    update(*model);
    return true;
}

void OrvaneClipMaskItem::writeBack(KQCanvasCore::BaseLayoutEngine&)
{
    const auto model = m_model.lock();
    if (!model)
        return;
    const auto placement = this->placement();
    if (model->offset() != placement.translation)
        model->setOffset(placement.translation);
    if (model->scale() != placement.scale)
        model->setScale(placement.scale);
    writeTurnAndShear(*model, placement);
    if (model->zOrder() != zIndex())
        model->setZOrder(zIndex());
}

std::shared_ptr<KQCanvasCore::LayoutItem> OrvaneClipMaskItem::duplicate(
    KQCanvasCore::BaseLayoutEngine& engine)
{
    const auto model = m_model.lock();
    if (!model)
        return nullptr;
    auto clone = model->cloned();
    // The slot ids must change before the copy is built, because its constructor reads them from
    // the model; with the old ids both clip masks would claim the same slots.
    clone->setMaskSlotIDString(platform::UUID::random().uuidString());
    clone->setContentSlotIDString(platform::UUID::random().uuidString());
    auto copy = std::make_shared<OrvaneClipMaskItem>(clone, parentContainerID());
    // The item's other reference to the clone is weak, so the copy has to own it to keep its model
    // beyond this call.
    copy->m_ownedClone = clone;
    copy->setProvisional(true);
    copy->setZIndex(engine.nextZIndex(parentContainerID()));
    auto maskSlot = std::make_shared<KQCanvasCore::ClipSlotItem>(copy->maskSlotID(), copy->id());
    auto contentSlot = std::make_shared<KQCanvasCore::ClipSlotItem>(copy->contentSlotID(), copy->id());
    engine.add({copy, maskSlot, contentSlot});
    duplicateMembers(engine, maskSlotID(), copy->maskSlotID(), [&](OrvaneAppKit::GroupableItem& member) {
        member.setClipMembership(clone, KQCanvasCore::ClipRole::mask);
    });
    duplicateMembers(
        engine, contentSlotID(), copy->contentSlotID(), [&](OrvaneAppKit::GroupableItem& member) {
            member.setClipMembership(clone, KQCanvasCore::ClipRole::content);
        });
    // Bounds are worked out from the inside out: slots after their members are copied in, the
    // container after its slots.
    maskSlot->updateLocalBounds(engine);
    contentSlot->updateLocalBounds(engine);
    copy->updateLocalBounds(engine);
    return copy;
}

void OrvaneClipMaskItem::prepareForDeletion(KQCanvasCore::BaseLayoutEngine& engine)
{
    BaseClippingContainerItem::prepareForDeletion(engine);
    deleteFromItsCollection(m_model);
}

bool OrvaneClipMaskItem::bakeContainerTransform(const platform::AffineTransform& transform)
{
    const auto model = m_model.lock();
    if (!model)
        return true;
    const auto decomposed
        = KQCanvasCore::Placement::decompose(placement().matrix(localBounds()).concatenating(transform));
    if (!decomposed)
        return false;
    // Only the model gets the result here; a writeBack() before the next update() would put the
    // item's older placement over it.
    storeContainerPlacement(*model, *decomposed);
    return true;
}

std::optional<KQCanvasCore::ShearFactors> OrvaneClipMaskItem::proposeShear(
    KQCanvasCore::ShearFactors shear, KQCanvasCore::BaseLayoutEngine&)
{
    return invertibleShear(shear);
}

std::optional<std::vector<KQCanvasCore::SubtreeRenderPass>> OrvaneClipMaskItem::subtreeRenderPlan(
    const KQCanvasCore::BaseLayoutEngine& engine) const
{
    auto model = m_model.lock();
    if (!model)
        return std::nullopt;
    return UnitOverridePlan::plan(
        OrvaneCore::ColorOverrideContainer(std::move(model)), PresentingEngine::of(engine));
}

} // namespace OrvaneAppKit
