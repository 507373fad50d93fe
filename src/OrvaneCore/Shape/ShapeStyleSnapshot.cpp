#include "OrvaneCore/Shape/ShapeStyleSnapshot.h"

#include "OrvaneCore/Shape/ShapeModel.h"
#include "OrvaneCore/Values/JSONForm.h"
#include "platform/foundation/Coding.h"

namespace OrvaneCore {

ShapeStyleSnapshot ShapeStyleSnapshot::of(const ShapeModel& shape)
{
    return ShapeStyleSnapshot {shape.fill(), shape.stroke(), shape.knockout()};
}

void ShapeStyleSnapshot::apply(ShapeModel& shape) const
{
    // Each setter would refuse its own value alone; a style is pasted whole or not at all.
    if (!hasJSONForm(fill) || !hasJSONForm(stroke) || !hasJSONForm(knockout))
        return;
    shape.setFill(fill);
    // The stroke setter takes the paint off a text shape's stroke and keeps every other field.
    shape.setStroke(stroke);
    shape.setKnockout(knockout);
}

} // namespace OrvaneCore

using OrvaneCore::ShapeStyleSnapshot;

void platform::Coding<ShapeStyleSnapshot>::encode(Encoder& encoder, const ShapeStyleSnapshot& value)
{
    KeyedEncodingContainer container = encoder.keyed();
    container.encode("fill", value.fill);
    container.encode("stroke", value.stroke);
    container.encode("knockout", value.knockout);
}

ShapeStyleSnapshot platform::Coding<ShapeStyleSnapshot>::decode(const Decoder& decoder)
{
    const KeyedDecodingContainer container = decoder.keyed();
    auto fill = container.decode<OrvaneCore::Paint>("fill");
    auto stroke = container.decode<OrvaneCore::StrokeStyle>("stroke");
    auto knockout = container.decode<OrvaneCore::Knockout>("knockout");
    return ShapeStyleSnapshot {std::move(fill), std::move(stroke), std::move(knockout)};
}
