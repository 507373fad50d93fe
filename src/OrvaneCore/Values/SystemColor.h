// The named system colours that a multicolour paint can use instead of a fixed colour, each with
// a light and a dark appearance and the token that names it in symbol templates.
#pragma once

#include "OrvaneCore/Values/RGBAColor.h"
#include "OrvaneCore/Values/RawValueEnum.h"

#include <optional>
#include <string>
#include <string_view>

namespace OrvaneCore {

enum class SystemColor {
    red,
    orange,
    yellow,
    green,
    mint,
    teal,
    cyan,
    blue,
    indigo,
    purple,
    pink,
    brown,
    white,
    gray,
    black,
    primary,
    secondary,
    tertiary,
    quaternary,
};

} // namespace OrvaneCore

template<> struct platform::RawValueCases<OrvaneCore::SystemColor> {
    static constexpr std::string_view typeName = "SystemColour";
    static constexpr std::array cases {
        std::pair {OrvaneCore::SystemColor::red, std::string_view {"red"}},
        std::pair {OrvaneCore::SystemColor::orange, std::string_view {"orange"}},
        std::pair {OrvaneCore::SystemColor::yellow, std::string_view {"yellow"}},
        std::pair {OrvaneCore::SystemColor::green, std::string_view {"green"}},
        std::pair {OrvaneCore::SystemColor::mint, std::string_view {"mint"}},
        std::pair {OrvaneCore::SystemColor::teal, std::string_view {"teal"}},
        std::pair {OrvaneCore::SystemColor::cyan, std::string_view {"cyan"}},
        std::pair {OrvaneCore::SystemColor::blue, std::string_view {"blue"}},
        std::pair {OrvaneCore::SystemColor::indigo, std::string_view {"indigo"}},
        std::pair {OrvaneCore::SystemColor::purple, std::string_view {"purple"}},
        std::pair {OrvaneCore::SystemColor::pink, std::string_view {"pink"}},
        std::pair {OrvaneCore::SystemColor::brown, std::string_view {"brown"}},
        std::pair {OrvaneCore::SystemColor::white, std::string_view {"white"}},
        std::pair {OrvaneCore::SystemColor::gray, std::string_view {"gray"}},
        std::pair {OrvaneCore::SystemColor::black, std::string_view {"black"}},
        std::pair {OrvaneCore::SystemColor::primary, std::string_view {"primary"}},
        std::pair {OrvaneCore::SystemColor::secondary, std::string_view {"secondary"}},
        std::pair {OrvaneCore::SystemColor::tertiary, std::string_view {"tertiary"}},
        std::pair {OrvaneCore::SystemColor::quaternary, std::string_view {"quaternary"}},
    };
};

namespace OrvaneCore {

// "Red" … "Gray", and "Primary (label)" … "Quaternary (label)" for the label colours.
std::string displayName(SystemColor colour);

// The symbol-template token: "white" and "black" bare, the label colours by their label names,
// every other colour "system" + display name + "Color".
std::string sfToken(SystemColor colour);

// The first colour, in case order, whose token is exactly `token`.
std::optional<SystemColor> systemColourFromSFToken(std::string_view token);

// The dark or light appearance.
RGBAColor rgba(SystemColor colour, bool dark);

} // namespace OrvaneCore

template<> struct std::hash<OrvaneCore::SystemColor> : OrvaneCore::RawValueHash<OrvaneCore::SystemColor> {
};

template<>
struct platform::Coding<OrvaneCore::SystemColor> : OrvaneCore::RawValueEnumCoding<OrvaneCore::SystemColor> {
};
