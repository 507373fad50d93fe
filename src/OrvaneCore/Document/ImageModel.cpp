#include "OrvaneCore/Document/ImageModel.h"

#include "OrvaneCore/Document/ClipMaskModel.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/LayerModel.h"

namespace OrvaneCore {

const FieldTable<ImageFields>& ImageModel::fieldTable()
{
    using F = ImageFields;
    static const FieldTable<F> table {canvasObjectFieldTable(),
        {
            field("name", &F::name),
            field("frame", &F::frame),
            field("imageFile", &F::imageFile),
            field("naturalSize", &F::naturalSize),
        }};
    return table;
}

std::vector<KQFile::RelationshipDescriptor<ImageModel>> ImageModel::relationshipDescriptors()
{
    return canvasObjectRelationships<ImageModel>();
}

std::shared_ptr<LayerModel> ImageModel::parentLayer() const
{
    return resolve<LayerModel>(m_fields.parentLayerID);
}

void ImageModel::setParentLayer(const std::shared_ptr<LayerModel>& layer)
{
    setParentLayerID(layer ? std::optional(layer->id()) : std::nullopt);
}

std::shared_ptr<GroupModel> ImageModel::parentGroup() const
{
    return resolve<GroupModel>(m_fields.parentGroupID);
}

void ImageModel::setParentGroup(const std::shared_ptr<GroupModel>& group)
{
    setParentGroupID(group ? std::optional(group->id()) : std::nullopt);
}

std::shared_ptr<ClipMaskModel> ImageModel::clipMask() const
{
    return resolve<ClipMaskModel>(m_fields.clipMaskID);
}

void ImageModel::setClipMask(const std::shared_ptr<ClipMaskModel>& clipMask)
{
    setClipMaskID(clipMask ? std::optional(clipMask->id()) : std::nullopt);
}

void ImageModel::translateAsObject(platform::Point delta)
{
    platform::Rect moved = m_fields.frame;
    moved.origin.x += delta.x;
    setFrame(moved);
    moved.origin.y += delta.y;
    setFrame(moved);
    if (isPresentCentre(m_fields.rotationCenter)) {
        platform::Point centre = m_fields.rotationCenter;
        centre.x += delta.x;
        setRotationCenter(centre);
        centre.y += delta.y;
        setRotationCenter(centre);
    }
}

} // namespace OrvaneCore
