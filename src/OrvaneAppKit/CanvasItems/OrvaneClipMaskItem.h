// The canvas item of one clip mask: a clipping container whose mask slot holds the clipping shape
// and whose content slot holds what is drawn clipped by it, with one placement for every weight.
#pragma once

#include "KQCanvasCore/Layout/BaseClippingContainerItem.h"
#include "KQCanvasCore/Layout/ItemCapabilities.h"
#include "KQCanvasCore/Render/CompositingContainer.h"
#include "OrvaneAppKit/CanvasItems/GroupableItem.h"
#include "OrvaneAppKit/CanvasItems/ModelWritingItem.h"
#include "OrvaneCore/Document/ClipMaskModel.h"

#include <memory>

namespace OrvaneAppKit {

class OrvaneClipMaskItem final : public KQCanvasCore::BaseClippingContainerItem,
                                 public KQCanvasCore::Shearable,
                                 public KQCanvasCore::Duplicatable,
                                 public KQCanvasCore::GroupableItem,
                                 public KQCanvasCore::PassCompositingContainer,
                                 public ModelMembership<OrvaneCore::ClipMaskModel>,
                                 public ModelWritingItem {
public:
    OrvaneClipMaskItem(
        const std::shared_ptr<OrvaneCore::ClipMaskModel>& model, platform::UUID parentContainerID);

    std::shared_ptr<OrvaneCore::ClipMaskModel> model() const { return m_model.lock(); }
    const std::shared_ptr<OrvaneCore::ClipMaskModel>& ownedClone() const { return m_ownedClone; }

    void update(const OrvaneCore::ClipMaskModel& model);
    void writeBack(KQCanvasCore::BaseLayoutEngine& engine) override;
    std::optional<std::string> provisionalActionName() const override;
    bool restoreIfFrozen(OrvaneCore::Weight weight) override;
    // A provisional copy with new slots and copies of both slots' members, owning its clone.
    std::shared_ptr<KQCanvasCore::LayoutItem> duplicate(KQCanvasCore::BaseLayoutEngine& engine) override;
    // Deleting the item deletes its clip mask.
    void prepareForDeletion(KQCanvasCore::BaseLayoutEngine& engine) override;
    bool bakeContainerTransform(const platform::AffineTransform& transform) override;
    std::optional<KQCanvasCore::ShearFactors> proposeShear(
        KQCanvasCore::ShearFactors shear, KQCanvasCore::BaseLayoutEngine& engine) override;

    double groupOpacity() const override { return 1; }
    // The passes in which the content slot is drawn when the clip mask draws it as one colour
    // unit; none otherwise.
    std::optional<std::vector<KQCanvasCore::SubtreeRenderPass>> subtreeRenderPlan(
        const KQCanvasCore::BaseLayoutEngine& engine) const override;

protected:
    std::shared_ptr<OrvaneCore::ClipMaskModel> membershipModel() const override { return m_model.lock(); }

private:
    std::weak_ptr<OrvaneCore::ClipMaskModel> m_model;
    std::shared_ptr<OrvaneCore::ClipMaskModel> m_ownedClone;
};

} // namespace OrvaneAppKit
