// A clipping container with two slots: the children in its mask slot make up the mask, those in
// its content slot are drawn clipped by it. Children choose their slot themselves (their clip
// mask link and clip role); the clip mask keeps only the identifiers of its two slot items, one
// transform for every weight, a colour override and the unit settings.
#pragma once

#include "OrvaneCore/Document/ContainerObjectFields.h"
#include "OrvaneCore/Document/ContainerObjectRecord.h"
#include "platform/foundation/UUID.h"
#include "platform/graphics/Point.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace OrvaneCore {

struct ClipMaskFields : ContainerObjectFields {
    std::string maskSlotIDString = platform::UUID::random().uuidString();
    std::string contentSlotIDString = platform::UUID::random().uuidString();
};

class ClipMaskModel final : public ContainerObjectRecord<ClipMaskModel, ClipMaskFields> {
public:
    using ContainerObjectRecord::ContainerObjectRecord;
    static KQFile::ModelType modelType() { return KQFile::ModelType("ClipMaskModel"); }
    static const FieldTable<ClipMaskFields>& fieldTable();

    const std::string& maskSlotIDString() const { return m_fields.maskSlotIDString; }
    void setMaskSlotIDString(std::string value) { set(&ClipMaskFields::maskSlotIDString, std::move(value)); }
    const std::string& contentSlotIDString() const { return m_fields.contentSlotIDString; }
    void setContentSlotIDString(std::string value)
    {
        set(&ClipMaskFields::contentSlotIDString, std::move(value));
    }
    // The slot text as a UUID. A text that is no UUID gives the same name-based UUID on every
    // read, made from the clip mask's identifier and the slot, so that slot items keep matching.
    platform::UUID maskSlotID() const;
    platform::UUID contentSlotID() const;

    // Moves the offset only; the rotation centre and the children keep their values.
    void translateAsObject(platform::Point delta) override;

protected:
    std::string_view childLink() const override { return "clipMask"; }
};

} // namespace OrvaneCore
