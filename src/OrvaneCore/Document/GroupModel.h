// The container node of a layer's tree: it holds shapes, groups, clip masks, proxies,
// adornments, slashes and images; carries its own transform, which may differ between the master
// weights (Regular in the plain fields, Ultralight and Black as optional overrides); can impose a
// colour override on its content; and, with an adornment kind, is an adornment's definition.
#pragma once

#include "OrvaneCore/Document/AdornmentKind.h"
#include "OrvaneCore/Document/CanvasChildModel.h"
#include "OrvaneCore/Document/CanvasObjectFields.h"
#include "OrvaneCore/Document/CanvasObjectRecord.h"
#include "OrvaneCore/Document/GroupWeightValues.h"
#include "OrvaneCore/Values/ColorOverride.h"
#include "OrvaneCore/Values/Knockout.h"
#include "platform/graphics/Point.h"
#include "platform/graphics/Rect.h"
#include "platform/graphics/Size.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace OrvaneCore {

class AdornmentModel;
class ProxyModel;
class SlashModel;

struct GroupFields : CanvasObjectFields {
    std::string name = "Group";
    std::int64_t anchorPoint = 0;
    platform::Point offset;
    platform::Size scale {1, 1};
    bool overridesChildColours = false;
    bool isValueDrivenShadingStep = false;
    JSONText colourOverrideJSON;
    JSONText knockoutJSON;
    bool canPulse = false;
    bool canRotate = false;
    std::vector<std::string> tags;
    bool linkGeometryAcrossWeights = true;
    std::string adornmentKindRaw;
    JSONText weightValuesJSON;
    std::optional<KQFile::ModelID> parentAdornmentID;
};

// The anchor cell (0 to 8, row by row, clamped) as fractions of the bounds.
platform::Point anchorFractions(std::int64_t anchorPoint);

class GroupModel final : public CanvasObjectRecord<GroupModel, GroupFields>,
                         public CanvasContainerModel,
                         public KnockoutCarrying {
public:
    using CanvasObjectRecord::CanvasObjectRecord;
    static KQFile::ModelType modelType() { return KQFile::ModelType("GroupModel"); }
    static const FieldTable<GroupFields>& fieldTable();
    static std::vector<KQFile::RelationshipDescriptor<GroupModel>> relationshipDescriptors();

    const std::string& name() const { return m_fields.name; }
    void setName(std::string value) { set(&GroupFields::name, std::move(value)); }
    std::int64_t anchorPoint() const { return m_fields.anchorPoint; }
    void setAnchorPoint(std::int64_t value) { set(&GroupFields::anchorPoint, value); }
    platform::Point anchorFractions() const { return OrvaneCore::anchorFractions(m_fields.anchorPoint); }

    // The Regular transform's offset and scale; its rotation and shears are the shared fields.
    const platform::Point& offset() const { return m_fields.offset; }
    void setOffset(platform::Point value) { set(&GroupFields::offset, value); }
    const platform::Size& scale() const { return m_fields.scale; }
    void setScale(platform::Size value) { set(&GroupFields::scale, value); }

    bool overridesChildColours() const { return m_fields.overridesChildColours; }
    void setOverridesChildColours(bool value) { set(&GroupFields::overridesChildColours, value); }
    bool isValueDrivenShadingStep() const { return m_fields.isValueDrivenShadingStep; }
    void setValueDrivenShadingStep(bool value) { set(&GroupFields::isValueDrivenShadingStep, value); }
    std::optional<ColorOverride> colourOverride() const
    {
        return readJSON<ColorOverride>(&GroupFields::colourOverrideJSON);
    }
    void setColourOverride(const std::optional<ColorOverride>& value)
    {
        setJSON(&GroupFields::colourOverrideJSON, value);
    }
    Knockout knockout() const override
    {
        return readJSON<Knockout>(&GroupFields::knockoutJSON).value_or(Knockout::none());
    }
    void setKnockout(const Knockout& value) override { setJSON(&GroupFields::knockoutJSON, value); }
    bool canPulse() const { return m_fields.canPulse; }
    void setCanPulse(bool value) { set(&GroupFields::canPulse, value); }
    bool canRotate() const { return m_fields.canRotate; }
    void setCanRotate(bool value) { set(&GroupFields::canRotate, value); }
    const std::vector<std::string>& tags() const { return m_fields.tags; }
    void setTags(std::vector<std::string> value) { set(&GroupFields::tags, std::move(value)); }

    bool linkGeometryAcrossWeights() const { return m_fields.linkGeometryAcrossWeights; }
    // Changes the flag alone; `setLinkGeometryAcrossWeights` also keeps every weight's look.
    void setLinkGeometryAcrossWeightsFlag(bool value) { set(&GroupFields::linkGeometryAcrossWeights, value); }

    std::optional<AdornmentKind> adornmentKind() const
    {
        return adornmentKindFromRaw(m_fields.adornmentKindRaw);
    }
    void setAdornmentKind(std::optional<AdornmentKind> kind);
    bool isAdornment() const { return adornmentKind().has_value(); }
    // The adornment instance whose definition tree holds this group; nothing on a cycle.
    std::shared_ptr<AdornmentModel> owningDefinitionInstance() const;

    const std::optional<KQFile::ModelID>& parentAdornmentID() const { return m_fields.parentAdornmentID; }
    void setParentAdornmentID(std::optional<KQFile::ModelID> id)
    {
        setLink(&GroupFields::parentAdornmentID, std::move(id));
    }

    std::shared_ptr<AdornmentModel> parentAdornment() const;
    void setParentAdornment(const std::shared_ptr<AdornmentModel>& adornment);

    std::vector<std::shared_ptr<GroupModel>> childGroups() const override;
    std::vector<std::shared_ptr<ClipMaskModel>> childClips() const override;
    std::vector<std::shared_ptr<ImageModel>> childImages() const override;
    std::vector<std::shared_ptr<ProxyModel>> childProxies() const;
    std::vector<std::shared_ptr<AdornmentModel>> childAdornments() const;
    std::vector<std::shared_ptr<SlashModel>> childSlashes() const;
    // No shape, group, clip mask, image, proxy, adornment or slash names it as its parent group.
    bool hasNoChildren() const;
    // Whether an object of that model class names it as its parent group; asked through the
    // class's collection, so it needs no knowledge of the class.
    bool hasChildOfType(const KQFile::ModelType& type) const;

    // Per-weight geometry. The effective value of a weight is its override when it has one, else
    // the Regular fields.
    platform::Point offset(Weight weight) const;
    platform::Size scale(Weight weight) const;
    ObjectTransform transform(Weight weight) const;
    ObjectTransform baseTransform() const;
    void setBaseTransform(const ObjectTransform& transform);
    bool hasPerWeightGeometry() const { return !weightValues().overriddenWeights().empty(); }
    bool hasGeometryDivergence() const;

    // Edits at the weight in view: Regular, or every weight while linked, changes the plain
    // fields (and, linked, sets every present override too); otherwise only that weight.
    void setOffset(platform::Point value, Weight currentWeight);
    void setScale(platform::Size value, Weight currentWeight);
    void setTransform(const ObjectTransform& value, Weight currentWeight);
    void applyOffsetDelta(platform::Point delta, Weight currentWeight);
    void apply(const WeightGestureDelta& delta, Weight currentWeight, const platform::Rect& localBounds);

    // Edits of exactly one weight: both overrides are made first, so the others stay put.
    void setOffsetOnly(platform::Point value, Weight weight);
    void setScaleOnly(platform::Size value, Weight weight);
    void setTransformOnly(const ObjectTransform& value, Weight weight);

    // Moves every weight by the delta, whatever the link flag.
    void translateAsObject(platform::Point delta) override;
    // Unlinking first gives each weight its own override, so that nothing changes on screen.
    void setLinkGeometryAcrossWeights(bool linked);
    void resetGeometryAcrossWeights(Weight toCurrent);
    void collapseWeights();

    // The gesture applied to one weight's value, with the group's local bounds.
    static GroupWeightValue applyingGesture(
        const GroupWeightValue& value, const WeightGestureDelta& delta, const platform::Rect& localBounds);

    const JSONText& weightValuesJSON() const { return m_fields.weightValuesJSON; }
    void setWeightValuesJSON(JSONText text) { set(&GroupFields::weightValuesJSON, std::move(text)); }
    const JSONText& knockoutJSON() const { return m_fields.knockoutJSON; }
    void setKnockoutJSON(JSONText text) { set(&GroupFields::knockoutJSON, std::move(text)); }
    const JSONText& colourOverrideJSON() const { return m_fields.colourOverrideJSON; }
    const std::string& adornmentKindRaw() const { return m_fields.adornmentKindRaw; }
    void setAdornmentKindRaw(std::string text) { set(&GroupFields::adornmentKindRaw, std::move(text)); }

private:
    PerWeightGroupValues weightValues() const;
    void storeWeightValues(const PerWeightGroupValues& values);
    GroupWeightValue seed() const;
    GroupWeightValue effective(Weight weight) const;
    void assignRegular(const GroupWeightValue& value);
    void materialise();
    template<class Change> void writeWeight(Weight weight, Change&& change);
};

} // namespace OrvaneCore
