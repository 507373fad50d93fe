// The three kinds of adornment a symbol can carry (slash, badge plate, enclosure) and how each
// meets the compiled symbol: its layer tags, whether it encloses, and the layer role expected of
// the layer that holds it.
#pragma once

#include "OrvaneCore/Document/LayerRole.h"
#include "OrvaneCore/Values/RawValueEnum.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace OrvaneCore {

enum class AdornmentKind { slash, badgePlate, enclosure };

} // namespace OrvaneCore

template<> struct platform::RawValueCases<OrvaneCore::AdornmentKind> {
    static constexpr std::string_view typeName = "AdornmentKind";
    static constexpr std::array cases {
        std::pair {OrvaneCore::AdornmentKind::slash, std::string_view {"slash"}},
        std::pair {OrvaneCore::AdornmentKind::badgePlate, std::string_view {"badgePlate"}},
        std::pair {OrvaneCore::AdornmentKind::enclosure, std::string_view {"enclosure"}},
    };
};

namespace OrvaneCore {

// The reading of a stored kind: a raw value exactly, or any text that begins with "enclosure"
// (an enclosure with a style word after it); nothing otherwise.
std::optional<AdornmentKind> adornmentKindFromRaw(std::string_view raw);

std::string_view displayName(AdornmentKind kind);
std::vector<std::string> sfLayerTags(AdornmentKind kind);
constexpr bool isEnclosure(AdornmentKind kind)
{
    return kind == AdornmentKind::enclosure;
}
LayerRole matchingRole(AdornmentKind kind);

} // namespace OrvaneCore

template<> struct std::hash<OrvaneCore::AdornmentKind> : OrvaneCore::RawValueHash<OrvaneCore::AdornmentKind> {
};
template<>
struct platform::Coding<OrvaneCore::AdornmentKind>
    : OrvaneCore::RawValueEnumCoding<OrvaneCore::AdornmentKind> {
};
