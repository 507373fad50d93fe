// The placed instance of a badge plate, enclosure or slash: it sits in a layer or a group,
// names its kind, and places its definition content (the groups that name it as their
// adornment) with one placement per master weight.
#pragma once

#include "OrvaneCore/Document/AdornmentKind.h"
#include "OrvaneCore/Document/ModelRecord.h"
#include "OrvaneCore/Document/PlacedInstanceModel.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace OrvaneCore {

struct AdornmentFields {
    std::string name = "Adornment";
    std::int64_t zOrder = 0;
    bool isLocked = false;
    std::string kindRaw = "badgePlate";
    JSONText placementJSON;
    bool linkedAcrossWeights = true;
    std::optional<KQFile::ModelID> parentLayerID;
    std::optional<KQFile::ModelID> parentGroupID;
};

class AdornmentModel final : public ModelRecord<AdornmentModel, AdornmentFields>, public PlacedInstanceModel {
public:
    using ModelRecord::ModelRecord;
    static KQFile::ModelType modelType() { return KQFile::ModelType("AdornmentModel"); }
    static const FieldTable<AdornmentFields>& fieldTable();

    const std::string& name() const { return m_fields.name; }
    void setName(std::string value) { set(&AdornmentFields::name, std::move(value)); }
    std::int64_t zOrder() const override { return m_fields.zOrder; }
    void setZOrder(std::int64_t value) override { set(&AdornmentFields::zOrder, value); }
    bool isLocked() const { return m_fields.isLocked; }
    void setLocked(bool value) { set(&AdornmentFields::isLocked, value); }
    std::optional<AdornmentKind> kind() const { return adornmentKindFromRaw(m_fields.kindRaw); }
    void setKind(std::optional<AdornmentKind> kind);
    // Not variable, the identity at every weight, while the text is empty or unreadable.
    Weighted<InstancePlacement> placement() const override;
    void setPlacement(const Weighted<InstancePlacement>& value) override
    {
        setJSON(&AdornmentFields::placementJSON, value);
    }
    bool linkedAcrossWeights() const override { return m_fields.linkedAcrossWeights; }
    void setLinkedAcrossWeights(bool value) override { set(&AdornmentFields::linkedAcrossWeights, value); }

    const std::optional<KQFile::ModelID>& parentLayerID() const override { return m_fields.parentLayerID; }
    void setParentLayerID(std::optional<KQFile::ModelID> id) override
    {
        setLink(&AdornmentFields::parentLayerID, std::move(id));
    }
    const std::optional<KQFile::ModelID>& parentGroupID() const override { return m_fields.parentGroupID; }
    void setParentGroupID(std::optional<KQFile::ModelID> id) override
    {
        setLink(&AdornmentFields::parentGroupID, std::move(id));
    }

    // The groups whose adornment link names this instance, by identifier text.
    std::vector<std::shared_ptr<GroupModel>> definitionGroups() const;
    std::shared_ptr<GroupModel> definition() const;

    // Moves every weight's placement by the delta; one write.
    void translateAsObject(platform::Point delta) override;

    const std::string& kindRaw() const { return m_fields.kindRaw; }
    const JSONText& placementJSON() const { return m_fields.placementJSON; }

protected:
    const KQFile::CollectableModelObject& modelObject() const override { return *this; }
};

} // namespace OrvaneCore
