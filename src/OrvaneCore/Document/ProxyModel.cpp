#include "OrvaneCore/Document/ProxyModel.h"

#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/VariantModel.h"

#include <cmath>

namespace OrvaneCore {

const FieldTable<ProxyFields>& ProxyModel::fieldTable()
{
    using F = ProxyFields;
    static const FieldTable<F> table {
        field("name", &F::name),
        field("zOrder", &F::zOrder),
        field("isLocked", &F::isLocked),
        linkField("targetID", "target", &F::targetID),
        linkField("targetAlternateID", "targetAlternate", &F::targetAlternateID),
        jsonField("fitJSON", &F::fitJSON),
        field("rotation", &F::rotation),
        field("linkedAcrossWeights", &F::linkedAcrossWeights),
        jsonField("layerOverridesJSON", &F::layerOverridesJSON),
        linkField("parentLayerID", "parentLayer", &F::parentLayerID),
        linkField("parentGroupID", "parentGroup", &F::parentGroupID),
    };
    return table;
}

Weighted<InstancePlacement> ProxyModel::placement() const
{
    return readJSON<Weighted<InstancePlacement>>(&ProxyFields::fitJSON)
        .value_or(Weighted<InstancePlacement>(InstancePlacement::identity()));
}

ProxyModel::LayerOverrides ProxyModel::layerOverrides() const
{
    return readJSON<LayerOverrides>(&ProxyFields::layerOverridesJSON).value_or(LayerOverrides {});
}

void ProxyModel::setLayerOverrides(const LayerOverrides& overrides)
{
    if (overrides.empty()) {
        set(&ProxyFields::layerOverridesJSON, JSONText());
        return;
    }
    setJSON(&ProxyFields::layerOverridesJSON, overrides);
}

std::shared_ptr<VariantModel> ProxyModel::target() const
{
    return resolve<VariantModel>(m_fields.targetID);
}

void ProxyModel::setTarget(const std::shared_ptr<VariantModel>& variant)
{
    setTargetID(variant ? std::optional(variant->id()) : std::nullopt);
}

std::shared_ptr<AlternateModel> ProxyModel::targetAlternate() const
{
    return resolve<AlternateModel>(m_fields.targetAlternateID);
}

void ProxyModel::setTargetAlternate(const std::shared_ptr<AlternateModel>& alternate)
{
    setTargetAlternateID(alternate ? std::optional(alternate->id()) : std::nullopt);
}

std::shared_ptr<AlternateModel> ProxyModel::resolvedTarget() const
{
    if (auto alternate = targetAlternate())
        return alternate;
    if (auto variant = target())
        return variant->primaryAlternate();
    return nullptr;
}

void ProxyModel::translateAsObject(platform::Point delta)
{
    Weighted<InstancePlacement> value = placement();
    for (Weight weight : allWeights) {
        InstancePlacement& p = value.storedValue(weight);
        p.offsetX += delta.x;
        p.offsetY += delta.y;
    }
    setPlacement(value);
}

void ProxyModel::normaliseLegacyRotation()
{
    const double legacy = m_fields.rotation;
    if (legacy == 0)
        return;
    if (!std::isfinite(legacy)) {
        setRotation(0);
        return;
    }
    Weighted<InstancePlacement> value = placement();
    if (value.isVariable()) {
        for (Weight weight : allWeights)
            value.storedValue(weight).rotation += legacy;
    } else {
        InstancePlacement regular = value.regular;
        regular.rotation += legacy;
        value = Weighted<InstancePlacement>(regular);
    }
    setPlacement(value);
    setRotation(0);
}

} // namespace OrvaneCore
