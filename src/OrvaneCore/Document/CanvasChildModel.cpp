/*
 * Resolves and changes the links that place a canvas object in its container. The base class
 * handles the layer and group links, and the homing methods here add the clip mask link, clearing
 * it or the other two. Upward walks prefer a group over a clip mask and read the layer link only
 * where neither is found.
 */
#include "OrvaneCore/Document/CanvasChildModel.h"

#include "OrvaneCore/Document/ClipMaskModel.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Document/ModelRecord.h"

#include <unordered_set>

namespace OrvaneCore {

std::shared_ptr<ClipMaskModel> CanvasChildModel::clipMask() const
{
    return resolveLink<ClipMaskModel>(modelObject(), clipMaskID());
}

void CanvasChildModel::setClipMask(const std::shared_ptr<ClipMaskModel>& clipMask)
{
    setClipMaskID(clipMask ? std::optional(clipMask->id()) : std::nullopt);
}

void CanvasChildModel::home(const std::shared_ptr<LayerModel>& layer)
{
    LayerChildModel::home(layer);
    setClipMask(nullptr);
}

bool CanvasChildModel::home(const std::shared_ptr<GroupModel>& group)
{
    // Tested before any link is written, so a refused move leaves the object where it was. A null
    // group skips the test.
    if (group && group->isSameOrInside(*this))
        return false;
    LayerChildModel::home(group);
    setClipMask(nullptr);
    return true;
}

bool CanvasChildModel::home(const std::shared_ptr<ClipMaskModel>& clipMask, std::optional<std::int64_t> role)
{
    if (clipMask && clipMask->isSameOrInside(*this))
        return false;
    setClipMask(clipMask);
    if (role)
        setClipRole(*role);
    // Both other links must go, since parentContainer() looks at the group first and a leftover
    // one would hide the new clip mask.
    setParentGroup(nullptr);
    setParentLayer(nullptr);
    return true;
}

std::shared_ptr<KQFile::CollectableModelObject> CanvasChildModel::parentContainer() const
{
    if (auto group = parentGroup())
        return group;
    if (auto mask = clipMask())
        return mask;
    return parentLayer();
}

const CanvasChildModel* CanvasChildModel::nextContainerUp() const
{
    if (auto group = parentGroup())
        return group.get();
    if (auto mask = clipMask())
        return mask.get();
    return nullptr;
}

std::shared_ptr<LayerModel> CanvasChildModel::owningLayer() const
{
    std::unordered_set<const CanvasChildModel*> visited;
    const CanvasChildModel* current = this;
    while (true) {
        // Meeting an object twice means the links form a cycle, such as group A in B and B in A,
        // which has no topmost container and would loop forever.
        if (!visited.insert(current).second)
            return nullptr;
        const CanvasChildModel* next = current->nextContainerUp();
        if (!next)
            return current->parentLayer();
        current = next;
    }
}

bool CanvasChildModel::isSameOrInside(const CanvasChildModel& other) const
{
    std::unordered_set<const CanvasChildModel*> visited;
    for (const CanvasChildModel* current = this; current; current = current->nextContainerUp()) {
        // Compared before stepping up, so an object counts as inside itself, which is what stops
        // home() from putting a container into itself.
        if (current == &other)
            return true;
        if (!visited.insert(current).second)
            return false;
    }
    return false;
}

} // namespace OrvaneCore
