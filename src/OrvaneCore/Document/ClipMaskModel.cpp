#include "OrvaneCore/Document/ClipMaskModel.h"

#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/ImageModel.h"
#include "OrvaneCore/Document/NameBasedUUID.h"

namespace OrvaneCore {

const FieldTable<ClipMaskFields>& ClipMaskModel::fieldTable()
{
    using F = ClipMaskFields;
    static const FieldTable<F> table {containerObjectFieldTable(),
        {
            field("maskSlotIDString", &F::maskSlotIDString),
            field("contentSlotIDString", &F::contentSlotIDString),
        }};
    return table;
}

platform::UUID ClipMaskModel::maskSlotID() const
{
    if (auto uuid = platform::UUID::fromString(m_fields.maskSlotIDString))
        return *uuid;
    return nameBasedUUID(id().stringValue() + "/maskSlot");
}

platform::UUID ClipMaskModel::contentSlotID() const
{
    if (auto uuid = platform::UUID::fromString(m_fields.contentSlotIDString))
        return *uuid;
    return nameBasedUUID(id().stringValue() + "/contentSlot");
}

std::vector<std::shared_ptr<GroupModel>> ClipMaskModel::childGroups() const
{
    return inverse<GroupModel>("clipMask");
}

std::vector<std::shared_ptr<ClipMaskModel>> ClipMaskModel::childClips() const
{
    return inverse<ClipMaskModel>("clipMask");
}

std::vector<std::shared_ptr<ImageModel>> ClipMaskModel::childImages() const
{
    return inverse<ImageModel>("clipMask");
}

void ClipMaskModel::translateAsObject(platform::Point delta)
{
    setOffset(m_fields.offset + delta);
}

} // namespace OrvaneCore
