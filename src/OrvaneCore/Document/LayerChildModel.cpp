#include "OrvaneCore/Document/LayerChildModel.h"

#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Document/ModelRecord.h"

namespace OrvaneCore {

std::shared_ptr<LayerModel> LayerChildModel::parentLayer() const
{
    return resolveLink<LayerModel>(modelObject(), parentLayerID());
}

void LayerChildModel::setParentLayer(const std::shared_ptr<LayerModel>& layer)
{
    setParentLayerID(layer ? std::optional(layer->id()) : std::nullopt);
}

std::shared_ptr<GroupModel> LayerChildModel::parentGroup() const
{
    return resolveLink<GroupModel>(modelObject(), parentGroupID());
}

void LayerChildModel::setParentGroup(const std::shared_ptr<GroupModel>& group)
{
    setParentGroupID(group ? std::optional(group->id()) : std::nullopt);
}

void LayerChildModel::home(const std::shared_ptr<LayerModel>& layer)
{
    setParentLayer(layer);
    setParentGroup(nullptr);
}

bool LayerChildModel::home(const std::shared_ptr<GroupModel>& group)
{
    setParentGroup(group);
    setParentLayer(nullptr);
    return true;
}

std::shared_ptr<KQFile::CollectableModelObject> LayerChildModel::parentContainer() const
{
    if (auto group = parentGroup())
        return group;
    return parentLayer();
}

std::shared_ptr<LayerModel> LayerChildModel::owningLayer() const
{
    if (auto layer = parentLayer())
        return layer;
    if (auto group = parentGroup())
        return group->owningLayer();
    return nullptr;
}

} // namespace OrvaneCore
