// The membership of a model-backed canvas item: which group, layer and clip mask its model belongs
// to, and moving the model between them. Shapes, text, images, groups and clip masks share it.
#pragma once

#include "KQCanvasCore/Layout/ClipRole.h"
#include "OrvaneCore/Document/ClipMaskModel.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/LayerModel.h"

#include <memory>

namespace OrvaneAppKit {

class GroupableItem {
public:
    virtual ~GroupableItem() = default;
    // Each answers none, or `content` for the role, once the model is gone.
    virtual std::shared_ptr<OrvaneCore::GroupModel> groupModel() const = 0;
    virtual std::shared_ptr<OrvaneCore::LayerModel> parentLayerModel() const = 0;
    virtual std::shared_ptr<OrvaneCore::ClipMaskModel> clipMaskModel() const = 0;
    virtual KQCanvasCore::ClipRole clipRoleKind() const = 0;
    // Into the group or the layer (either may be none), out of any clip mask.
    virtual void reparentModel(const std::shared_ptr<OrvaneCore::GroupModel>& group,
        const std::shared_ptr<OrvaneCore::LayerModel>& layer)
        = 0;
    // Into a clip mask in a role, leaving layer and group; none only sets the role.
    virtual void setClipMembership(
        const std::shared_ptr<OrvaneCore::ClipMaskModel>& clip, KQCanvasCore::ClipRole role)
        = 0;
};

// The membership operations over one model class, for items that hold that model weakly.
template<class Model> class ModelMembership : public GroupableItem {
public:
    std::shared_ptr<OrvaneCore::GroupModel> groupModel() const override
    {
        const auto model = membershipModel();
        return model ? model->parentGroup() : nullptr;
    }
    std::shared_ptr<OrvaneCore::LayerModel> parentLayerModel() const override
    {
        const auto model = membershipModel();
        return model ? model->parentLayer() : nullptr;
    }
    std::shared_ptr<OrvaneCore::ClipMaskModel> clipMaskModel() const override
    {
        const auto model = membershipModel();
        return model ? model->clipMask() : nullptr;
    }
    KQCanvasCore::ClipRole clipRoleKind() const override
    {
        const auto model = membershipModel();
        return model && model->clipRole() == 0 ? KQCanvasCore::ClipRole::mask
                                               : KQCanvasCore::ClipRole::content;
    }
    void reparentModel(const std::shared_ptr<OrvaneCore::GroupModel>& group,
        const std::shared_ptr<OrvaneCore::LayerModel>& layer) override
    {
        if (auto model = membershipModel())
            model->setParentGroupID(group ? std::optional(group->id()) : std::nullopt);
        if (auto model = membershipModel())
            model->setParentLayerID(layer ? std::optional(layer->id()) : std::nullopt);
        if (auto model = membershipModel())
            model->setClipMaskID(std::nullopt);
    }
    void setClipMembership(
        const std::shared_ptr<OrvaneCore::ClipMaskModel>& clip, KQCanvasCore::ClipRole role) override
    {
        if (auto model = membershipModel())
            model->setClipMaskID(clip ? std::optional(clip->id()) : std::nullopt);
        if (auto model = membershipModel())
            model->setClipRole(role == KQCanvasCore::ClipRole::mask ? 0 : 1);
        if (!clip)
            return;
        if (auto model = membershipModel())
            model->setParentLayerID(std::nullopt);
        if (auto model = membershipModel())
            model->setParentGroupID(std::nullopt);
    }

protected:
    virtual std::shared_ptr<Model> membershipModel() const = 0;
};

} // namespace OrvaneAppKit
