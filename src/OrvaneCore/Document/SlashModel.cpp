#include "OrvaneCore/Document/SlashModel.h"

#include "platform/foundation/Coding.h"

namespace OrvaneCore {

const FieldTable<SlashFields>& SlashModel::fieldTable()
{
    using F = SlashFields;
    static const FieldTable<F> table {
        field("name", &F::name),
        field("zOrder", &F::zOrder),
        field("isLocked", &F::isLocked),
        jsonField("geometryJSON", &F::geometryJSON),
        jsonField("strokeJSON", &F::strokeJSON),
        jsonField("knockoutJSON", &F::knockoutJSON),
        jsonField("naturalGeometryJSON", &F::naturalGeometryJSON),
        field("linkedAcrossWeights", &F::linkedAcrossWeights),
        linkField("parentLayerID", "parentLayer", &F::parentLayerID),
        linkField("parentGroupID", "parentGroup", &F::parentGroupID),
    };
    return table;
}

StrokeStyle SlashModel::slashStroke()
{
    return StrokeStyle(Paint {MonoAssignment::solid, TierAssignment::primary, MultiAssignment::tint()},
        Weighted<double>(true, 3.75, 7.5, 13.125), StrokeCap::round, StrokeJoin::round, 10, std::nullopt,
        StrokeAlignment::center, std::nullopt, true);
}

Weighted<SlashGeometry> SlashModel::geometry() const
{
    return readJSON<Weighted<SlashGeometry>>(&SlashFields::geometryJSON)
        .value_or(Weighted<SlashGeometry>(SlashGeometry::defaultGeometry()));
}

StrokeStyle SlashModel::stroke() const
{
    if (auto stored = readJSON<StrokeStyle>(&SlashFields::strokeJSON))
        return *stored;
    return slashStroke();
}

double SlashModel::inkMargin(Weight weight) const
{
    const double strokeWidth = stroke().width().value(weight);
    const Knockout cut = knockout();
    const double knockoutWidth = cut.enabled ? cut.width().value(weight) : 0;
    return strokeWidth * 0.5 + knockoutWidth;
}

void SlashModel::translateAsObject(platform::Point delta)
{
    Weighted<SlashGeometry> value = geometry();
    for (Weight weight : allWeights) {
        SlashGeometry& segment = value.storedValue(weight);
        segment.startX += delta.x;
        segment.endX += delta.x;
        segment.startY += delta.y;
        segment.endY += delta.y;
    }
    setGeometry(value);
}

} // namespace OrvaneCore

namespace platform {

void Coding<OrvaneCore::SlashGeometry>::encode(Encoder& encoder, const OrvaneCore::SlashGeometry& value)
{
    KeyedEncodingContainer container = encoder.keyed();
    container.encode("startX", value.startX);
    container.encode("startY", value.startY);
    container.encode("endX", value.endX);
    container.encode("endY", value.endY);
}

OrvaneCore::SlashGeometry Coding<OrvaneCore::SlashGeometry>::decode(const Decoder& decoder)
{
    const KeyedDecodingContainer container = decoder.keyed();
    OrvaneCore::SlashGeometry value;
    value.startX = container.decode<double>("startX");
    value.startY = container.decode<double>("startY");
    value.endX = container.decode<double>("endX");
    value.endY = container.decode<double>("endY");
    return value;
}

} // namespace platform
