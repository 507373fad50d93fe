#include "OrvaneCore/Geometry/RetainedInkGeometry.h"

#include "platform/foundation/Coding.h"

namespace OrvaneCore {

platform::GraphicsPath RetainedInkGeometry::graphicsPath() const
{
    return ink.smoothedPath(smoothing).graphicsPath();
}

} // namespace OrvaneCore

using KQCanvasCore::RetainedInk;
using OrvaneCore::RetainedInkGeometry;

void platform::Coding<RetainedInkGeometry>::encode(Encoder& encoder, const RetainedInkGeometry& value)
{
    KeyedEncodingContainer container = encoder.keyed();
    container.encode("ink", value.ink);
    container.encode("smoothing", value.smoothing);
}

RetainedInkGeometry platform::Coding<RetainedInkGeometry>::decode(const Decoder& decoder)
{
    const KeyedDecodingContainer container = decoder.keyed();
    return {container.decode<RetainedInk>("ink"), container.decode<double>("smoothing")};
}
