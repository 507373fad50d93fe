// The paints a group or clip mask imposes on the fills and strokes of the shapes inside it;
// either may be absent.
#pragma once

#include "OrvaneCore/Values/Paint.h"
#include "platform/foundation/Codable.h"

#include <optional>

namespace OrvaneCore {

struct ColorOverride {
    std::optional<Paint> fill;
    std::optional<Paint> stroke;

    friend bool operator==(const ColorOverride&, const ColorOverride&) = default;
};

} // namespace OrvaneCore

template<> struct std::hash<OrvaneCore::ColorOverride> {
    std::size_t operator()(const OrvaneCore::ColorOverride& colourOverride) const noexcept
    {
        return OrvaneCore::hashMembers(colourOverride.fill, colourOverride.stroke);
    }
};

// {"fill": paint, "stroke": paint}, each written only when present; a missing or null member
// reads as absent.
template<> struct platform::Coding<OrvaneCore::ColorOverride> {
    static void encode(Encoder& encoder, const OrvaneCore::ColorOverride& value);
    static OrvaneCore::ColorOverride decode(const Decoder& decoder);
};
