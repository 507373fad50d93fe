#include "OrvaneCore/Document/AdornmentModel.h"

namespace OrvaneCore {

const FieldTable<AdornmentFields>& AdornmentModel::fieldTable()
{
    using F = AdornmentFields;
    static const FieldTable<F> table {
        field("name", &F::name),
        field("zOrder", &F::zOrder),
        field("isLocked", &F::isLocked),
        field("kindRaw", &F::kindRaw),
        jsonField("placementJSON", &F::placementJSON),
        field("linkedAcrossWeights", &F::linkedAcrossWeights),
        linkField("parentLayerID", "parentLayer", &F::parentLayerID),
        linkField("parentGroupID", "parentGroup", &F::parentGroupID),
    };
    return table;
}

void AdornmentModel::setKind(std::optional<AdornmentKind> kind)
{
    set(&AdornmentFields::kindRaw, kind ? std::string(rawValue(*kind)) : std::string());
}

Weighted<InstancePlacement> AdornmentModel::placement() const
{
    return readJSON<Weighted<InstancePlacement>>(&AdornmentFields::placementJSON)
        .value_or(Weighted<InstancePlacement>(InstancePlacement::identity()));
}

void AdornmentModel::translateAsObject(platform::Point delta)
{
    Weighted<InstancePlacement> value = placement();
    for (Weight weight : allWeights) {
        InstancePlacement& p = value.storedValue(weight);
        p.offsetX += delta.x;
        p.offsetY += delta.y;
    }
    setPlacement(value);
}

} // namespace OrvaneCore
