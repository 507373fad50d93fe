// A path geometry together with the text the shape model stores it as, made from the value alone so
// that any thread may make it ahead of the store: a drop encodes every moved shape's path side by
// side before writing them back one by one, and the model keeps the shared value as the text's
// decoded form without copying it again.
#pragma once

#include "OrvaneCore/Document/JSONText.h"
#include "OrvaneCore/Geometry/ShapeGeometry.h"
#include "platform/graphics/Rect.h"

#include <memory>
#include <optional>

namespace OrvaneCore {

struct EncodedGeometry {
    // A copy of the value, the text's decoded form; null when empty.
    std::shared_ptr<const ShapeGeometry> value;
    JSONText text;
    // The value's frame (its bounds) in a corner style, when worked out with the text: the model
    // then answers its frame without rounding every corner again, as long as it draws that style.
    struct Frame {
        CornerStyle style;
        platform::Rect bounds;
    };
    std::optional<Frame> frame;
    // Whether the process-wide decode cache holds the value for the text already (the encoder put
    // it there), so that the store leaves that out.
    bool sharedCacheHolds = false;

    // Empty for every kind but a path with a plain coded form: the setter encodes those itself.
    static EncodedGeometry of(const ShapeGeometry& value);
    // The same, with the value's frame in the given corner style.
    static EncodedGeometry of(const ShapeGeometry& value, CornerStyle style);
    bool empty() const { return !value; }
};

} // namespace OrvaneCore
