#include "OrvaneCore/Document/LayerModel.h"

#include "OrvaneCore/Document/AdornmentModel.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/ProxyModel.h"
#include "OrvaneCore/Document/SlashModel.h"

namespace OrvaneCore {

std::string_view displayName(LayerRole role)
{
    switch (role) {
    case LayerRole::none:
        return "None";
    case LayerRole::badge:
        return "Badge";
    case LayerRole::slash:
        return "Slash";
    case LayerRole::enclosure:
        break;
    }
    return "Enclosure";
}

const FieldTable<LayerFields>& LayerModel::fieldTable()
{
    using F = LayerFields;
    static const FieldTable<F> table {
        field("name", &F::name),
        field("isVisible", &F::isVisible),
        field("isLocked", &F::isLocked),
        field("animateContentsTogether", &F::animateContentsTogether),
        field("zOrder", &F::zOrder),
        jsonField("compositePaintJSON", &F::compositePaintJSON),
        field("colourRed", &F::colourRed),
        field("colourGreen", &F::colourGreen),
        field("colourBlue", &F::colourBlue),
        field("roleRaw", &F::roleRaw),
        linkField("alternateID", "alternate", &F::alternateID),
    };
    return table;
}

LayerRole LayerModel::role() const
{
    return caseOrFallback(m_fields.roleRaw, LayerRole::none);
}

void LayerModel::setRole(LayerRole role)
{
    set(&LayerFields::roleRaw, role == LayerRole::none ? std::string() : std::string(rawValue(role)));
}

void LayerModel::setPaletteColour(const RGBAColor& colour)
{
    setColourRed(colour.red);
    setColourGreen(colour.green);
    setColourBlue(colour.blue);
}

std::shared_ptr<AlternateModel> LayerModel::alternate() const
{
    return resolve<AlternateModel>(m_fields.alternateID);
}

void LayerModel::setAlternate(const std::shared_ptr<AlternateModel>& alternate)
{
    setAlternateID(alternate ? std::optional(alternate->id()) : std::nullopt);
}

std::vector<std::shared_ptr<ProxyModel>> LayerModel::childProxies() const
{
    return inverse<ProxyModel>("parentLayer");
}

std::vector<std::shared_ptr<AdornmentModel>> LayerModel::childAdornments() const
{
    return inverse<AdornmentModel>("parentLayer");
}

std::vector<std::shared_ptr<SlashModel>> LayerModel::childSlashes() const
{
    return inverse<SlashModel>("parentLayer");
}

} // namespace OrvaneCore
