// One layer of an alternate's drawing: its name, visibility, lock and place among the layers, a
// tint colour for the editor, a role for the operating system, an optional composite paint, and
// the objects that name it as their parent layer.
#pragma once

#include "OrvaneCore/Document/CanvasContainerModel.h"
#include "OrvaneCore/Document/LayerRole.h"
#include "OrvaneCore/Document/ModelRecord.h"
#include "OrvaneCore/Document/PopupIndex.h"
#include "OrvaneCore/Values/Paint.h"
#include "OrvaneCore/Values/RGBAColor.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace OrvaneCore {

class AlternateModel;
class AdornmentModel;
class ProxyModel;
class SlashModel;

struct LayerFields {
    std::string name = "Layer";
    bool isVisible = true;
    bool isLocked = false;
    bool animateContentsTogether = false;
    std::int64_t zOrder = 0;
    JSONText compositePaintJSON;
    double colourRed = 0.5;
    double colourGreen = 0.5;
    double colourBlue = 0.5;
    std::string roleRaw;
    std::optional<KQFile::ModelID> alternateID;
};

class LayerModel final : public ModelRecord<LayerModel, LayerFields>, public CanvasContainerModel {
public:
    using ModelRecord::ModelRecord;
    static KQFile::ModelType modelType() { return KQFile::ModelType("LayerModel"); }
    static const FieldTable<LayerFields>& fieldTable();

    const std::string& name() const { return m_fields.name; }
    void setName(std::string value) { set(&LayerFields::name, std::move(value)); }
    bool isVisible() const { return m_fields.isVisible; }
    void setVisible(bool value) { set(&LayerFields::isVisible, value); }
    bool isLocked() const { return m_fields.isLocked; }
    void setLocked(bool value) { set(&LayerFields::isLocked, value); }
    bool animateContentsTogether() const { return m_fields.animateContentsTogether; }
    void setAnimateContentsTogether(bool value) { set(&LayerFields::animateContentsTogether, value); }
    std::int64_t zOrder() const { return m_fields.zOrder; }
    void setZOrder(std::int64_t value) { set(&LayerFields::zOrder, value); }
    double colourRed() const { return m_fields.colourRed; }
    void setColourRed(double value) { set(&LayerFields::colourRed, value); }
    double colourGreen() const { return m_fields.colourGreen; }
    void setColourGreen(double value) { set(&LayerFields::colourGreen, value); }
    double colourBlue() const { return m_fields.colourBlue; }
    void setColourBlue(double value) { set(&LayerFields::colourBlue, value); }

    // The empty text, "none" and any unknown text read as none; none is stored as the empty text.
    LayerRole role() const;
    void setRole(LayerRole role);
    std::optional<Paint> compositePaint() const { return readJSON<Paint>(&LayerFields::compositePaintJSON); }
    void setCompositePaint(const std::optional<Paint>& paint)
    {
        setJSON(&LayerFields::compositePaintJSON, paint);
    }
    bool compositesAsUnit() const { return compositePaint().has_value(); }
    // Alpha is always 1; setting writes only the components that change, red, green, blue.
    RGBAColor paletteColour() const
    {
        return {m_fields.colourRed, m_fields.colourGreen, m_fields.colourBlue, 1};
    }
    void setPaletteColour(const RGBAColor& colour);

    const std::optional<KQFile::ModelID>& alternateID() const { return m_fields.alternateID; }
    void setAlternateID(std::optional<KQFile::ModelID> id)
    {
        setLink(&LayerFields::alternateID, std::move(id));
    }
    std::shared_ptr<AlternateModel> alternate() const;
    void setAlternate(const std::shared_ptr<AlternateModel>& alternate);

    // The layer's direct children beside its canvas children, by identifier text (not z-order).
    std::vector<std::shared_ptr<ProxyModel>> childProxies() const;
    std::vector<std::shared_ptr<AdornmentModel>> childAdornments() const;
    std::vector<std::shared_ptr<SlashModel>> childSlashes() const;

    // Text fields for the model module's own upgrades.
    const JSONText& compositePaintJSON() const { return m_fields.compositePaintJSON; }
    void setCompositePaintJSON(JSONText text) { set(&LayerFields::compositePaintJSON, std::move(text)); }
    const std::string& roleRaw() const { return m_fields.roleRaw; }
    void setRoleRaw(std::string text) { set(&LayerFields::roleRaw, std::move(text)); }

protected:
    const KQFile::CollectableModelObject& containerObject() const override { return *this; }
    std::string_view childLink() const override { return "parentLayer"; }
};

} // namespace OrvaneCore
