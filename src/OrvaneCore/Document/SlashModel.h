// The straight stroked line drawn across a symbol to make its slashed form: a segment per master
// weight, a stroke style, a knockout cut around the line, and the segments it had when it was
// placed (from which the editor resets its length).
#pragma once

#include "OrvaneCore/Document/CanvasChildModel.h"
#include "OrvaneCore/Document/ModelRecord.h"
#include "OrvaneCore/Document/SlashGeometry.h"
#include "OrvaneCore/Values/Knockout.h"
#include "OrvaneCore/Values/StrokeStyle.h"
#include "OrvaneCore/Values/Weighted.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace OrvaneCore {

struct SlashFields {
    std::string name = "Slash";
    std::int64_t zOrder = 0;
    bool isLocked = false;
    JSONText geometryJSON;
    JSONText strokeJSON;
    JSONText knockoutJSON;
    JSONText naturalGeometryJSON;
    bool linkedAcrossWeights = true;
    std::optional<KQFile::ModelID> parentLayerID;
    std::optional<KQFile::ModelID> parentGroupID;
};

class SlashModel final : public ModelRecord<SlashModel, SlashFields>,
                         public LayerChildModel,
                         public StrokeStyleCarrying {
public:
    using ModelRecord::ModelRecord;
    static KQFile::ModelType modelType() { return KQFile::ModelType("SlashModel"); }
    static const FieldTable<SlashFields>& fieldTable();
    // The stroke of a slash whose stroke text is empty or unreadable.
    static StrokeStyle slashStroke();

    const std::string& name() const { return m_fields.name; }
    void setName(std::string value) { set(&SlashFields::name, std::move(value)); }
    std::int64_t zOrder() const override { return m_fields.zOrder; }
    void setZOrder(std::int64_t value) override { set(&SlashFields::zOrder, value); }
    bool isLocked() const { return m_fields.isLocked; }
    void setLocked(bool value) { set(&SlashFields::isLocked, value); }
    bool linkedAcrossWeights() const { return m_fields.linkedAcrossWeights; }
    void setLinkedAcrossWeights(bool value) { set(&SlashFields::linkedAcrossWeights, value); }

    // The default segment at every weight while the text is empty or unreadable.
    Weighted<SlashGeometry> geometry() const;
    void setGeometry(const Weighted<SlashGeometry>& value) { setJSON(&SlashFields::geometryJSON, value); }
    std::optional<Weighted<SlashGeometry>> naturalGeometry() const
    {
        return readJSON<Weighted<SlashGeometry>>(&SlashFields::naturalGeometryJSON);
    }
    void setNaturalGeometry(const std::optional<Weighted<SlashGeometry>>& value)
    {
        setJSON(&SlashFields::naturalGeometryJSON, value);
    }
    StrokeStyle stroke() const override;
    void setStroke(const StrokeStyle& value) override { setJSON(&SlashFields::strokeJSON, value); }
    Knockout knockout() const override
    {
        return readJSON<Knockout>(&SlashFields::knockoutJSON).value_or(Knockout::none());
    }
    void setKnockout(const Knockout& value) override { setJSON(&SlashFields::knockoutJSON, value); }

    // Half the stroke width plus the knockout width (when enabled) at the weight.
    double inkMargin(Weight weight) const;

    const std::optional<KQFile::ModelID>& parentLayerID() const override { return m_fields.parentLayerID; }
    void setParentLayerID(std::optional<KQFile::ModelID> id) override
    {
        setLink(&SlashFields::parentLayerID, std::move(id));
    }
    const std::optional<KQFile::ModelID>& parentGroupID() const override { return m_fields.parentGroupID; }
    void setParentGroupID(std::optional<KQFile::ModelID> id) override
    {
        setLink(&SlashFields::parentGroupID, std::move(id));
    }

    // Moves every weight's segment; the natural geometry stays.
    void translateAsObject(platform::Point delta) override;

    const JSONText& geometryJSON() const { return m_fields.geometryJSON; }
    const JSONText& strokeJSON() const { return m_fields.strokeJSON; }
    const JSONText& knockoutJSON() const { return m_fields.knockoutJSON; }
    const JSONText& naturalGeometryJSON() const { return m_fields.naturalGeometryJSON; }

protected:
    const KQFile::CollectableModelObject& modelObject() const override { return *this; }
};

} // namespace OrvaneCore
