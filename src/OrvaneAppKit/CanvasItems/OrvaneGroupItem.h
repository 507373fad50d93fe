// The canvas item of one group at one master weight: a container whose children are laid out in
// the group's space, carrying the group's offset and scale of that weight and its rotation and
// shear. Its bounds follow its children; only its placement goes back into the model.
#pragma once

#include "KQCanvasCore/Layout/ContainerItem.h"
#include "KQCanvasCore/Layout/ItemCapabilities.h"
#include "KQCanvasCore/Render/CompositingContainer.h"
#include "OrvaneAppKit/CanvasItems/GroupableItem.h"
#include "OrvaneAppKit/CanvasItems/ModelWritingItem.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Values/Weight.h"

#include <memory>

namespace OrvaneAppKit {

class OrvaneGroupItem final : public KQCanvasCore::BaseContainerItem,
                              public KQCanvasCore::Movable,
                              public KQCanvasCore::Resizable,
                              public KQCanvasCore::Rotatable,
                              public KQCanvasCore::Shearable,
                              public KQCanvasCore::Flippable,
                              public KQCanvasCore::Duplicatable,
                              public KQCanvasCore::GroupableItem,
                              public KQCanvasCore::PassCompositingContainer,
                              public ModelMembership<OrvaneCore::GroupModel>,
                              public ModelWritingItem {
public:
    OrvaneGroupItem(const std::shared_ptr<OrvaneCore::GroupModel>& model, platform::UUID parentContainerID,
        OrvaneCore::Weight weight);

    std::shared_ptr<OrvaneCore::GroupModel> model() const { return m_model.lock(); }
    const std::shared_ptr<OrvaneCore::GroupModel>& ownedClone() const { return m_ownedClone; }
    void releaseOwnedClone() { m_ownedClone.reset(); }

    // Flags, placement and stacking from the model at the weight.
    void update(const OrvaneCore::GroupModel& model, OrvaneCore::Weight weight);
    // The children's union; an empty group keeps its bounds.
    void updateLocalBounds(KQCanvasCore::BaseLayoutEngine& engine) override;

    void writeBack(KQCanvasCore::BaseLayoutEngine& engine) override;
    std::optional<std::string> provisionalActionName() const override;
    bool restoreIfFrozen(OrvaneCore::Weight weight) override;
    // A provisional copy at the presented weight with copies of the children, owning its clone.
    std::shared_ptr<KQCanvasCore::LayoutItem> duplicate(KQCanvasCore::BaseLayoutEngine& engine) override;

    std::optional<platform::Rect> proposeResize(const platform::Rect& frame,
        KQCanvasCore::ResizeHandle handle, KQCanvasCore::BaseLayoutEngine& engine) override;
    void revertResize(const platform::Rect& frame, KQCanvasCore::BaseLayoutEngine& engine) override;
    std::optional<KQCanvasCore::ShearFactors> proposeShear(
        KQCanvasCore::ShearFactors shear, KQCanvasCore::BaseLayoutEngine& engine) override;
    void flip(bool horizontal, platform::Point about, KQCanvasCore::BaseLayoutEngine& engine) override;
    bool bakeContainerTransform(const platform::AffineTransform& transform) override;

    // A group's own opacity never dims its subtree; a colour unit's opacity lives in its passes.
    double groupOpacity() const override { return 1; }
    // The passes of a group that draws its content as one colour unit; none otherwise.
    std::optional<std::vector<KQCanvasCore::SubtreeRenderPass>> subtreeRenderPlan(
        const KQCanvasCore::BaseLayoutEngine& engine) const override;

protected:
    std::shared_ptr<OrvaneCore::GroupModel> membershipModel() const override { return m_model.lock(); }

private:
    void loadPlacement(const OrvaneCore::GroupModel& model, OrvaneCore::Weight weight);

    std::weak_ptr<OrvaneCore::GroupModel> m_model;
    std::shared_ptr<OrvaneCore::GroupModel> m_ownedClone;
};

} // namespace OrvaneAppKit
