#include "OrvaneCore/Document/ImageModel.h"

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
