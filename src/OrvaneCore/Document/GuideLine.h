// A custom guide of an alternate: a horizontal or vertical line with a position per master
// weight, and whether the editor moves the three positions together.
#pragma once

#include "OrvaneCore/Values/RawValueEnum.h"
#include "OrvaneCore/Values/Weighted.h"
#include "platform/foundation/Codable.h"
#include "platform/foundation/UUID.h"

namespace OrvaneCore {

struct GuideLine {
    enum class Axis { horizontal, vertical };

    platform::UUID id;
    Axis axis = Axis::horizontal;
    Weighted<double> positions;
    bool weightsLinked = true;

    GuideLine(platform::UUID guideID, Axis guideAxis, Weighted<double> guidePositions, bool linked)
        : id(guideID)
        , axis(guideAxis)
        , positions(guidePositions)
        , weightsLinked(linked)
    {
    }
    // One position at every weight, not variable.
    GuideLine(platform::UUID guideID, Axis guideAxis, double position, bool linked)
        : GuideLine(guideID, guideAxis, Weighted<double>(position), linked)
    {
    }

    double position(Weight weight) const { return positions.value(weight); }

    friend bool operator==(const GuideLine&, const GuideLine&) = default;
};

} // namespace OrvaneCore

template<> struct platform::RawValueCases<OrvaneCore::GuideLine::Axis> {
    static constexpr std::string_view typeName = "Axis";
    static constexpr std::array cases {
        std::pair {OrvaneCore::GuideLine::Axis::horizontal, std::string_view {"horizontal"}},
        std::pair {OrvaneCore::GuideLine::Axis::vertical, std::string_view {"vertical"}},
    };
};

template<> struct std::hash<OrvaneCore::GuideLine> {
    std::size_t operator()(const OrvaneCore::GuideLine& guide) const noexcept
    {
        return OrvaneCore::hashMembers(guide.id, OrvaneCore::rawValue(guide.axis),
            guide.positions.isVariable(), guide.positions.ultralight, guide.positions.regular,
            guide.positions.black, guide.weightsLinked);
    }
};

template<>
struct platform::Coding<OrvaneCore::GuideLine::Axis>
    : OrvaneCore::RawValueEnumCoding<OrvaneCore::GuideLine::Axis> {
};

// {"axis", "id", "positions", "weightsLinked"}. Reading requires "axis"; a missing "id" gives a
// fresh one, a missing "positions" is taken from the older single "position" (0 when absent),
// and a missing "weightsLinked" reads as true.
template<> struct platform::Coding<OrvaneCore::GuideLine> {
    static void encode(Encoder& encoder, const OrvaneCore::GuideLine& guide);
    static OrvaneCore::GuideLine decode(const Decoder& decoder);
};
