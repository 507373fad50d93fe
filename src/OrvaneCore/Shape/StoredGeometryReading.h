// What a reader found a shape's stored Regular geometry to be, kept without the value: the stored
// text and the value's frame in the shape's corner style. While the shape still holds that very
// text and style, a value of another frame cannot equal the stored one, so a write of a moved
// shape tells them apart without decoding the stored text again.
#pragma once

#include "OrvaneCore/Document/JSONText.h"
#include "OrvaneCore/Geometry/ShapeGeometry.h"
#include "platform/graphics/HashCombine.h"
#include "platform/graphics/Rect.h"

#include <cstddef>
#include <functional>

namespace OrvaneCore {

struct StoredGeometryReading {
    JSONText text;
    CornerStyle style {};
    platform::Rect frame;

    friend bool operator==(const StoredGeometryReading& a, const StoredGeometryReading& b)
    {
        return a.text == b.text && a.style == b.style && a.frame == b.frame;
    }
};

} // namespace OrvaneCore

template<> struct std::hash<OrvaneCore::StoredGeometryReading> {
    std::size_t operator()(const OrvaneCore::StoredGeometryReading& reading) const noexcept
    {
        std::size_t seed = std::hash<OrvaneCore::JSONText> {}(reading.text);
        platform::hashCombine(seed, std::hash<int> {}(static_cast<int>(reading.style)));
        platform::hashCombine(seed, std::hash<platform::Rect> {}(reading.frame));
        return seed;
    }
};
