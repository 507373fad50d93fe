// A clipping container with two slots: the children in its mask slot make up the mask, those in
// its content slot are drawn clipped by it. Children choose their slot themselves (their clip
// mask link and clip role); the clip mask keeps only the identifiers of its two slot items, one
// transform for every weight, a colour override and the unit settings.
#pragma once

#include "OrvaneCore/Document/CanvasChildModel.h"
#include "OrvaneCore/Document/CanvasObjectFields.h"
#include "OrvaneCore/Document/CanvasObjectRecord.h"
#include "OrvaneCore/Values/ColorOverride.h"
#include "OrvaneCore/Values/Knockout.h"
#include "platform/foundation/UUID.h"
#include "platform/graphics/Point.h"
#include "platform/graphics/Size.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace OrvaneCore {

struct ClipMaskFields : CanvasObjectFields {
    std::int64_t anchorPoint = 0;
    platform::Point offset;
    platform::Size scale {1, 1};
    bool overridesChildColours = false;
    JSONText colourOverrideJSON;
    JSONText knockoutJSON;
    bool canPulse = false;
    bool canRotate = false;
    std::vector<std::string> tags;
    bool isValueDrivenShadingStep = false;
    std::string maskSlotIDString = platform::UUID::random().uuidString();
    std::string contentSlotIDString = platform::UUID::random().uuidString();
};

class ClipMaskModel final : public CanvasObjectRecord<ClipMaskModel, ClipMaskFields>,
                            public CanvasContainerModel,
                            public KnockoutCarrying {
public:
    using CanvasObjectRecord::CanvasObjectRecord;
    static KQFile::ModelType modelType() { return KQFile::ModelType("ClipMaskModel"); }
    static const FieldTable<ClipMaskFields>& fieldTable();
    static std::vector<KQFile::RelationshipDescriptor<ClipMaskModel>> relationshipDescriptors();

    std::int64_t anchorPoint() const { return m_fields.anchorPoint; }
    void setAnchorPoint(std::int64_t value) { set(&ClipMaskFields::anchorPoint, value); }
    platform::Point anchorFractions() const;
    const platform::Point& offset() const { return m_fields.offset; }
    void setOffset(platform::Point value) { set(&ClipMaskFields::offset, value); }
    const platform::Size& scale() const { return m_fields.scale; }
    void setScale(platform::Size value) { set(&ClipMaskFields::scale, value); }

    bool overridesChildColours() const { return m_fields.overridesChildColours; }
    void setOverridesChildColours(bool value) { set(&ClipMaskFields::overridesChildColours, value); }
    std::optional<ColorOverride> colourOverride() const
    {
        return readJSON<ColorOverride>(&ClipMaskFields::colourOverrideJSON);
    }
    void setColourOverride(const std::optional<ColorOverride>& value)
    {
        setJSON(&ClipMaskFields::colourOverrideJSON, value);
    }
    Knockout knockout() const override
    {
        return readJSON<Knockout>(&ClipMaskFields::knockoutJSON).value_or(Knockout::none());
    }
    void setKnockout(const Knockout& value) override { setJSON(&ClipMaskFields::knockoutJSON, value); }
    bool canPulse() const { return m_fields.canPulse; }
    void setCanPulse(bool value) { set(&ClipMaskFields::canPulse, value); }
    bool canRotate() const { return m_fields.canRotate; }
    void setCanRotate(bool value) { set(&ClipMaskFields::canRotate, value); }
    const std::vector<std::string>& tags() const { return m_fields.tags; }
    void setTags(std::vector<std::string> value) { set(&ClipMaskFields::tags, std::move(value)); }
    bool isValueDrivenShadingStep() const { return m_fields.isValueDrivenShadingStep; }
    void setValueDrivenShadingStep(bool value) { set(&ClipMaskFields::isValueDrivenShadingStep, value); }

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

    // Both slots' children together; a caller separates them by the child's clip role.
    std::vector<std::shared_ptr<GroupModel>> childGroups() const override;
    std::vector<std::shared_ptr<ClipMaskModel>> childClips() const override;
    std::vector<std::shared_ptr<ImageModel>> childImages() const override;

    // Moves the offset only; the rotation centre and the children keep their values.
    void translateAsObject(platform::Point delta) override;

    const JSONText& knockoutJSON() const { return m_fields.knockoutJSON; }
    void setKnockoutJSON(JSONText text) { set(&ClipMaskFields::knockoutJSON, std::move(text)); }
    const JSONText& colourOverrideJSON() const { return m_fields.colourOverrideJSON; }
};

} // namespace OrvaneCore
