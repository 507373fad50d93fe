#include "OrvaneCore/Shape/EncodedGeometry.h"

#include "KQCanvasPaths/PathGeometry.h"
#include "OrvaneCore/Geometry/ShapeGeometryJSONForm.h"

#include <memory>

namespace OrvaneCore {

EncodedGeometry EncodedGeometry::of(const ShapeGeometry& value)
{
    const auto* path = value.as<KQCanvasPaths::PathGeometry>();
    if (!path || !hasPlainCodedForm(*path))
        return {};
    return {std::make_shared<const ShapeGeometry>(value), JSONText(pathShapeGeometryJSON(*path)),
        std::nullopt, false};
}

EncodedGeometry EncodedGeometry::of(const ShapeGeometry& value, CornerStyle style)
{
    EncodedGeometry encoded = of(value);
    if (!encoded.empty())
        encoded.frame = Frame {style, value.bounds(style)};
    return encoded;
}

} // namespace OrvaneCore
