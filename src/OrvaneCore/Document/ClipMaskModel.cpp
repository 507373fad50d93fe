/*
 * Adds the slot identifier rows to those shared by containers, reads the slot texts as UUIDs and
 * moves the clip mask through its offset.
 */
#include "OrvaneCore/Document/ClipMaskModel.h"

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
    // The fallback is not written back to the field. The suffix differs from the content slot's,
    // so the two slots stay distinct even if both texts are unreadable.
    return nameBasedUUID(id().stringValue() + "/maskSlot");
}

platform::UUID ClipMaskModel::contentSlotID() const
{
    if (auto uuid = platform::UUID::fromString(m_fields.contentSlotIDString))
        return *uuid;
    return nameBasedUUID(id().stringValue() + "/contentSlot");
}

void ClipMaskModel::translateAsObject(platform::Point delta)
{
    setOffset(m_fields.offset + delta);
}

} // namespace OrvaneCore
