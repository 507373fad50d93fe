// The container node of a layer's tree: it holds shapes, groups, clip masks, proxies,
// adornments, slashes and images; carries its own transform, which may differ between the master
// weights (Regular in the plain fields, Ultralight and Black as optional overrides); can impose a
// colour override on its content; and, with an adornment kind, is an adornment's definition.
#pragma once

#include "OrvaneCore/Document/AdornmentKind.h"
#include "OrvaneCore/Document/ContainerObjectFields.h"
#include "OrvaneCore/Document/ContainerObjectRecord.h"
#include "OrvaneCore/Document/GroupWeightValues.h"
#include "platform/graphics/Point.h"
#include "platform/graphics/Rect.h"
#include "platform/graphics/Size.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace OrvaneCore {

class AdornmentModel;
class ProxyModel;
class SlashModel;

struct GroupFields : ContainerObjectFields {
    std::string name = "Group";
    bool linkGeometryAcrossWeights = true;
    std::string adornmentKindRaw;
    JSONText weightValuesJSON;
    std::optional<KQFile::ModelID> parentAdornmentID;
};

class GroupModel final : public ContainerObjectRecord<GroupModel, GroupFields> {
public:
    using ContainerObjectRecord::ContainerObjectRecord;
    static KQFile::ModelType modelType() { return KQFile::ModelType("GroupModel"); }
    static const FieldTable<GroupFields>& fieldTable();

    const std::string& name() const { return m_fields.name; }
    void setName(std::string value) { set(&GroupFields::name, std::move(value)); }

    // The plain offset and scale are the Regular weight's; the per-weight forms are below.
    using ContainerObjectRecord::offset;
    using ContainerObjectRecord::scale;
    using ContainerObjectRecord::setOffset;
    using ContainerObjectRecord::setScale;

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
    const std::string& adornmentKindRaw() const { return m_fields.adornmentKindRaw; }
    void setAdornmentKindRaw(std::string text) { set(&GroupFields::adornmentKindRaw, std::move(text)); }

protected:
    std::string_view childLink() const override { return "parentGroup"; }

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
