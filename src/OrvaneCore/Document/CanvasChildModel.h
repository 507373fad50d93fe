// The vocabulary of nesting on an alternate's canvas: every drawn object sits in one container
// (a layer, a group, or a slot of a clip mask), can be moved into another (homed), and finds its
// direct container and the layer it finally belongs to without knowing its own class. Walks over
// the links are bounded: on a cycle of links they answer nothing, and a container is never homed
// into itself or into one of its own descendants.
#pragma once

#include "KQFile/ModelID.h"
#include "KQFile/ModelObject.h"
#include "OrvaneCore/Values/Knockout.h"
#include "OrvaneCore/Values/StrokeStyle.h"
#include "platform/graphics/Point.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace OrvaneCore {

class LayerModel;
class GroupModel;
class ClipMaskModel;
class ImageModel;
class ShapeModel;

// Anything that holds canvas children: layers, groups and clip masks.
class CanvasContainerModel {
public:
    virtual ~CanvasContainerModel() = default;
    // The shapes held directly, bottom to top by z-order (equal places by identifier text); a
    // clip mask's list holds both slots' shapes.
    std::vector<std::shared_ptr<ShapeModel>> childShapes() const;
    virtual std::vector<std::shared_ptr<GroupModel>> childGroups() const = 0;
    virtual std::vector<std::shared_ptr<ClipMaskModel>> childClips() const = 0;
    virtual std::vector<std::shared_ptr<ImageModel>> childImages() const = 0;
};

// Anything that can sit in a layer or a group. Adornments, proxies and slashes use these
// defaults (two links); canvas children replace them with their three-link forms.
class LayerChildModel {
public:
    virtual ~LayerChildModel() = default;

    virtual std::shared_ptr<LayerModel> parentLayer() const = 0;
    virtual void setParentLayer(const std::shared_ptr<LayerModel>& layer) = 0;
    virtual std::shared_ptr<GroupModel> parentGroup() const = 0;
    virtual void setParentGroup(const std::shared_ptr<GroupModel>& group) = 0;
    virtual std::int64_t zOrder() const = 0;
    virtual void setZOrder(std::int64_t value) = 0;
    // Moves the whole object by the delta in its container's coordinates.
    virtual void translateAsObject(platform::Point delta) = 0;

    virtual void home(const std::shared_ptr<LayerModel>& layer);
    // False, and nothing changed, when the move would put a container inside itself.
    virtual bool home(const std::shared_ptr<GroupModel>& group);
    // The group, else the layer; nothing when neither resolves.
    virtual std::shared_ptr<KQFile::CollectableModelObject> parentContainer() const;
    // The layer link first, else the owning layer of the group.
    virtual std::shared_ptr<LayerModel> owningLayer() const;
};

// A layer child that can also sit in a slot of a clip mask: shapes, groups, clip masks, images.
// Their stored fields are reached through CanvasObjectRecord; the links are resolved here, once.
class CanvasChildModel : public LayerChildModel {
public:
    virtual bool isLocked() const = 0;
    virtual bool isVisible() const = 0;

    // The three links as stored: identifiers, resolved only when asked for the object.
    virtual const std::optional<KQFile::ModelID>& parentLayerID() const = 0;
    virtual void setParentLayerID(std::optional<KQFile::ModelID> id) = 0;
    virtual const std::optional<KQFile::ModelID>& parentGroupID() const = 0;
    virtual void setParentGroupID(std::optional<KQFile::ModelID> id) = 0;
    virtual const std::optional<KQFile::ModelID>& clipMaskID() const = 0;
    virtual void setClipMaskID(std::optional<KQFile::ModelID> id) = 0;
    // 0 is the mask slot; every other value the content slot.
    virtual std::int64_t clipRole() const = 0;
    virtual void setClipRole(std::int64_t value) = 0;

    // The objects the links name, when they are in this object's document and of that class.
    std::shared_ptr<LayerModel> parentLayer() const final;
    void setParentLayer(const std::shared_ptr<LayerModel>& layer) final;
    std::shared_ptr<GroupModel> parentGroup() const final;
    void setParentGroup(const std::shared_ptr<GroupModel>& group) final;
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

protected:
    // The document object this is, whose controller resolves the links.
    virtual const KQFile::CollectableModelObject& modelObject() const = 0;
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
