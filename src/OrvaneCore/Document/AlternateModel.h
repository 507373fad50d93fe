// One rendition of a variant: the artwork shown for one writing direction and one set of
// locales. It holds the layers (which name it), the metrics the symbol template needs (baseline,
// cap line, per-weight margins, custom guides, per-weight rotation anchor) and the colour the next
// new layer gets.
#pragma once

#include "OrvaneCore/Document/AlternateDirection.h"
#include "OrvaneCore/Document/GuideLine.h"
#include "OrvaneCore/Document/ModelRecord.h"
#include "OrvaneCore/Values/RGBAColor.h"
#include "OrvaneCore/Values/Weighted.h"
#include "platform/graphics/AffineTransform.h"
#include "platform/graphics/Point.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace OrvaneCore {

class LayerModel;
class VariantModel;

struct AlternateFields {
    std::optional<KQFile::ModelID> parentVariantID;
    std::int64_t zOrder = 0;
    std::string resolvedDirectionRaw = "unspecified";
    JSONText localeSetJSON;
    std::int64_t nextLayerColourIndex = 0;
    double baseline = 0;
    double capline = 0;
    JSONText leftMarginJSON;
    JSONText rightMarginJSON;
    bool marginsLinkedAcrossWeights = true;
    JSONText customGuidesJSON;
    JSONText rotationAnchorJSON;
    bool rotationAnchorLinkedAcrossWeights = true;
};

class AlternateModel final : public ModelRecord<AlternateModel, AlternateFields> {
public:
    using ModelRecord::ModelRecord;
    static KQFile::ModelType modelType() { return KQFile::ModelType("AlternateModel"); }
    static const FieldTable<AlternateFields>& fieldTable();

    const std::optional<KQFile::ModelID>& parentVariantID() const { return m_fields.parentVariantID; }
    void setParentVariantID(std::optional<KQFile::ModelID> id)
    {
        setLink(&AlternateFields::parentVariantID, std::move(id));
    }
    std::shared_ptr<VariantModel> parentVariant() const;
    void setParentVariant(const std::shared_ptr<VariantModel>& variant);

    std::int64_t zOrder() const { return m_fields.zOrder; }
    void setZOrder(std::int64_t value) { set(&AlternateFields::zOrder, value); }
    std::int64_t nextLayerColourIndex() const { return m_fields.nextLayerColourIndex; }
    void setNextLayerColourIndex(std::int64_t value) { set(&AlternateFields::nextLayerColourIndex, value); }
    double baseline() const { return m_fields.baseline; }
    void setBaseline(double value) { set(&AlternateFields::baseline, value); }
    double capline() const { return m_fields.capline; }
    void setCapline(double value) { set(&AlternateFields::capline, value); }
    bool marginsLinkedAcrossWeights() const { return m_fields.marginsLinkedAcrossWeights; }
    void setMarginsLinkedAcrossWeights(bool value)
    {
        set(&AlternateFields::marginsLinkedAcrossWeights, value);
    }
    bool rotationAnchorLinkedAcrossWeights() const { return m_fields.rotationAnchorLinkedAcrossWeights; }
    void setRotationAnchorLinkedAcrossWeights(bool value)
    {
        set(&AlternateFields::rotationAnchorLinkedAcrossWeights, value);
    }

    // Any stored text other than the two directions reads as unspecified.
    AlternateDirection direction() const;
    void setDirection(AlternateDirection value);
    // Stored sorted; the empty set as the empty text.
    std::vector<std::string> localeSet() const;
    void setLocaleSet(std::vector<std::string> codes);
    // Missing or unreadable margins are 0 at every weight.
    Weighted<double> leftMargin() const;
    void setLeftMargin(const Weighted<double>& value) { setJSON(&AlternateFields::leftMarginJSON, value); }
    Weighted<double> rightMargin() const;
    void setRightMargin(const Weighted<double>& value) { setJSON(&AlternateFields::rightMarginJSON, value); }
    std::vector<GuideLine> customGuides() const;
    void setCustomGuides(const std::vector<GuideLine>& guides)
    {
        setJSON(&AlternateFields::customGuidesJSON, guides);
    }
    // The stored anchor, or the default one at every weight while none is stored.
    Weighted<platform::Point> rotationAnchor() const;
    void setRotationAnchor(const Weighted<platform::Point>& value)
    {
        setJSON(&AlternateFields::rotationAnchorJSON, value);
    }

    bool isDefaultAlternate() const { return localeSet().empty(); }
    // The variant's primary alternate is this very object.
    bool isPrimary() const;
    std::string exportSuffix() const;
    // The centre between the regular margins and between baseline and cap line.
    platform::Point defaultRotationAnchor() const;
    bool hasCustomRotationAnchor() const { return !m_fields.rotationAnchorJSON.empty(); }

    std::vector<std::shared_ptr<LayerModel>> layers() const;
    std::vector<std::shared_ptr<LayerModel>> orderedLayers() const;

    // The palette colour for the next new layer; advances the index (wrapping at the largest
    // integer rather than overflowing).
    RGBAColor nextLayerColour();
};

// The summed deviations of the six components from the identity are below 1e-9; false when one
// is not a number.
bool isNearlyIdentity(const platform::AffineTransform& transform);

} // namespace OrvaneCore
