// Anything that can sit in a layer or a group: it names its container by a layer link or a group
// link, finds the objects those links name and the layer it finally belongs to, and can be moved
// (homed) into another container. The links are resolved here, once for every kind of child, so
// that a child's own class needs no knowledge of the containers above it.
#pragma once

#include "KQFile/ModelID.h"
#include "KQFile/ModelObject.h"
#include "platform/graphics/Point.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace OrvaneCore {

class LayerModel;
class GroupModel;

// Adornments, proxies and slashes use these defaults (two links); canvas children replace the
// homing and the walks up with their three-link forms.
class LayerChildModel {
public:
    virtual ~LayerChildModel() = default;

    // The two links as stored: identifiers, resolved only when asked for the object.
    virtual const std::optional<KQFile::ModelID>& parentLayerID() const = 0;
    virtual void setParentLayerID(std::optional<KQFile::ModelID> id) = 0;
    virtual const std::optional<KQFile::ModelID>& parentGroupID() const = 0;
    virtual void setParentGroupID(std::optional<KQFile::ModelID> id) = 0;

    // The objects the links name, when they are in this object's document and of that class.
    std::shared_ptr<LayerModel> parentLayer() const;
    void setParentLayer(const std::shared_ptr<LayerModel>& layer);
    std::shared_ptr<GroupModel> parentGroup() const;
    void setParentGroup(const std::shared_ptr<GroupModel>& group);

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

protected:
    // The document object this is, whose controller resolves the links.
    virtual const KQFile::CollectableModelObject& modelObject() const = 0;
};

} // namespace OrvaneCore
