// A layer child that shows the compiled content of another variant's alternate as an instance:
// it names the variant (and optionally the alternate) it places, keeps one placement per master
// weight, and can move, rotate and mirror single layers of the placed content per weight.
#pragma once

#include "OrvaneCore/Document/ModelRecord.h"
#include "OrvaneCore/Document/PlacedInstanceModel.h"
#include "OrvaneCore/Document/ProxyLayerOverride.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace OrvaneCore {

class AlternateModel;
class VariantModel;

struct ProxyFields {
    std::string name = "Proxy";
    std::int64_t zOrder = 0;
    bool isLocked = false;
    std::optional<KQFile::ModelID> targetID;
    std::optional<KQFile::ModelID> targetAlternateID;
    JSONText fitJSON;
    double rotation = 0;
    bool linkedAcrossWeights = true;
    JSONText layerOverridesJSON;
    std::optional<KQFile::ModelID> parentLayerID;
    std::optional<KQFile::ModelID> parentGroupID;
};

class ProxyModel final : public ModelRecord<ProxyModel, ProxyFields>, public PlacedInstanceModel {
public:
    // Keyed by the identifier text of a layer of the resolved target alternate.
    using LayerOverrides = std::map<std::string, Weighted<ProxyLayerOverride>>;

    using ModelRecord::ModelRecord;
    static KQFile::ModelType modelType() { return KQFile::ModelType("ProxyModel"); }
    static const FieldTable<ProxyFields>& fieldTable();

    const std::string& name() const { return m_fields.name; }
    void setName(std::string value) { set(&ProxyFields::name, std::move(value)); }
    std::int64_t zOrder() const override { return m_fields.zOrder; }
    void setZOrder(std::int64_t value) override { set(&ProxyFields::zOrder, value); }
    bool isLocked() const { return m_fields.isLocked; }
    void setLocked(bool value) { set(&ProxyFields::isLocked, value); }
    // The rotation older documents carried beside the placement.
    double rotation() const { return m_fields.rotation; }
    void setRotation(double value) { set(&ProxyFields::rotation, value); }
    bool linkedAcrossWeights() const override { return m_fields.linkedAcrossWeights; }
    void setLinkedAcrossWeights(bool value) override { set(&ProxyFields::linkedAcrossWeights, value); }

    // Not variable, the identity at every weight, while the text is empty or unreadable.
    Weighted<InstancePlacement> placement() const override;
    void setPlacement(const Weighted<InstancePlacement>& value) override
    {
        setJSON(&ProxyFields::fitJSON, value);
    }
    // Empty while the text is empty or unreadable; an empty map is stored as the empty text.
    LayerOverrides layerOverrides() const;
    void setLayerOverrides(const LayerOverrides& overrides);

    const std::optional<KQFile::ModelID>& targetID() const { return m_fields.targetID; }
    void setTargetID(std::optional<KQFile::ModelID> id) { setLink(&ProxyFields::targetID, std::move(id)); }
    const std::optional<KQFile::ModelID>& targetAlternateID() const { return m_fields.targetAlternateID; }
    void setTargetAlternateID(std::optional<KQFile::ModelID> id)
    {
        setLink(&ProxyFields::targetAlternateID, std::move(id));
    }
    std::shared_ptr<VariantModel> target() const;
    void setTarget(const std::shared_ptr<VariantModel>& variant);
    std::shared_ptr<AlternateModel> targetAlternate() const;
    void setTargetAlternate(const std::shared_ptr<AlternateModel>& alternate);
    // The named alternate, else the target's primary alternate.
    std::shared_ptr<AlternateModel> resolvedTarget() const;

    const std::optional<KQFile::ModelID>& parentLayerID() const override { return m_fields.parentLayerID; }
    void setParentLayerID(std::optional<KQFile::ModelID> id) override
    {
        setLink(&ProxyFields::parentLayerID, std::move(id));
    }
    const std::optional<KQFile::ModelID>& parentGroupID() const override { return m_fields.parentGroupID; }
    void setParentGroupID(std::optional<KQFile::ModelID> id) override
    {
        setLink(&ProxyFields::parentGroupID, std::move(id));
    }

    // Moves every weight's placement; the layer overrides stay.
    void translateAsObject(platform::Point delta) override;
    // Moves the older extra rotation into the placement and clears it. A rotation that is not a
    // finite number counts as none: it is cleared and the placement left alone.
    void normaliseLegacyRotation();

    const JSONText& fitJSON() const { return m_fields.fitJSON; }
    const JSONText& layerOverridesJSON() const { return m_fields.layerOverridesJSON; }

protected:
    const KQFile::CollectableModelObject& modelObject() const override { return *this; }
};

} // namespace OrvaneCore
