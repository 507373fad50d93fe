// The vocabulary of nesting on an alternate's canvas: every drawn object sits in one container
// (a layer, a group, or a slot of a clip mask), can be moved into another (homed), and finds its
// direct container and the layer it finally belongs to without knowing its own class. Walks over
// the links are bounded: on a cycle of links they answer nothing, and a container is never homed
// into itself or into one of its own descendants.
#pragma once

#include "KQFile/ModelID.h"
#include "KQFile/ModelObject.h"
#include "OrvaneCore/Document/LayerChildModel.h"
#include "OrvaneCore/Values/Knockout.h"
#include "OrvaneCore/Values/StrokeStyle.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace OrvaneCore {

class LayerModel;
class GroupModel;
class ClipMaskModel;

// A layer child that can also sit in a slot of a clip mask: shapes, groups, clip masks, images.
// Their stored fields are reached through CanvasObjectRecord; the links are resolved here, once.
class CanvasChildModel : public LayerChildModel {
public:
    virtual bool isLocked() const = 0;
    virtual bool isVisible() const = 0;

    // The third link as stored beside the two of every layer child.
    virtual const std::optional<KQFile::ModelID>& clipMaskID() const = 0;
    virtual void setClipMaskID(std::optional<KQFile::ModelID> id) = 0;
    // 0 is the mask slot; every other value the content slot.
    virtual std::int64_t clipRole() const = 0;
    virtual void setClipRole(std::int64_t value) = 0;

    // The clip mask the link names, when it is in this object's document.
    std::shared_ptr<ClipMaskModel> clipMask() const;
    void setClipMask(const std::shared_ptr<ClipMaskModel>& clipMask);

    bool isInMaskSlot() const { return clipRole() == 0; }

    void home(const std::shared_ptr<LayerModel>& layer) override;
    bool home(const std::shared_ptr<GroupModel>& group) override;
    // Puts the object in the clip mask, in the given slot or, without one, the slot it names.
    bool home(const std::shared_ptr<ClipMaskModel>& clipMask, std::optional<std::int64_t> role);
    // The group, else the clip mask, else the layer.
    std::shared_ptr<KQFile::CollectableModelObject> parentContainer() const override;
    // Up through groups and clip masks (a group link first) to the layer of the topmost one.
    std::shared_ptr<LayerModel> owningLayer() const override;

    // The next container up: the group, else the clip mask.
    const CanvasChildModel* nextContainerUp() const;
    // Whether this object is `other` or lies somewhere below it.
    bool isSameOrInside(const CanvasChildModel& other) const;
};

class KnockoutCarrying {
public:
    virtual ~KnockoutCarrying() = default;
    virtual Knockout knockout() const = 0;
    virtual void setKnockout(const Knockout& knockout) = 0;
};

class StrokeStyleCarrying : public KnockoutCarrying {
public:
    virtual StrokeStyle stroke() const = 0;
    virtual void setStroke(const StrokeStyle& stroke) = 0;
};

} // namespace OrvaneCore
