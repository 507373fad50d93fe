// A path geometry together with the text the shape model stores it as, made from the value alone so
// that any thread may make it ahead of the store: a drop encodes every moved shape's path side by
// side before writing them back one by one, and the model keeps the shared value as the text's
// decoded form without copying it again.
#pragma once

#include "OrvaneCore/Document/JSONText.h"
#include "OrvaneCore/Geometry/ShapeGeometry.h"

#include <memory>

namespace OrvaneCore {

struct EncodedGeometry {
    // A copy of the value, the text's decoded form; null when empty.
    std::shared_ptr<const ShapeGeometry> value;
    JSONText text;

    // Empty for every kind but a path with a plain coded form: the setter encodes those itself.
    static EncodedGeometry of(const ShapeGeometry& value);
    bool empty() const { return !value; }
};

} // namespace OrvaneCore
