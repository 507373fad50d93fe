#include "OrvaneCore/Values/SystemColor.h"

#include <cctype>

namespace OrvaneCore {

namespace {

struct Appearance {
    double red;
    double green;
    double blue;
    double alpha;
};

struct Appearances {
    Appearance light;
    Appearance dark;
};

// Channels on a 0 to 255 scale, alpha on 0 to 1, in case order.
constexpr std::array<Appearances, 19> appearanceTable {{
    {{255, 56, 60, 1}, {255, 66, 69, 1}},
    {{255, 141, 40, 1}, {255, 146, 48, 1}},
    {{255, 204, 0, 1}, {255, 214, 0, 1}},
    {{52, 199, 89, 1}, {48, 209, 88, 1}},
    {{0, 200, 179, 1}, {0, 218, 195, 1}},
    {{0, 195, 208, 1}, {0, 210, 224, 1}},
    {{0, 192, 232, 1}, {60, 211, 254, 1}},
    {{0, 136, 255, 1}, {0, 145, 255, 1}},
    {{97, 85, 245, 1}, {107, 93, 255, 1}},
    {{203, 48, 224, 1}, {219, 52, 242, 1}},
    {{255, 45, 85, 1}, {255, 55, 95, 1}},
    {{172, 127, 94, 1}, {183, 138, 102, 1}},
    {{255, 255, 255, 1}, {255, 255, 255, 1}},
    {{142, 142, 147, 1}, {152, 152, 157, 1}},
    {{0, 0, 0, 1}, {0, 0, 0, 1}},
    {{0, 0, 0, 0.85}, {255, 255, 255, 0.85}},
    {{0, 0, 0, 0.5}, {255, 255, 255, 0.55}},
    {{0, 0, 0, 0.25}, {255, 255, 255, 0.25}},
    {{0, 0, 0, 0.1}, {255, 255, 255, 0.1}},
}};

} // namespace

std::string displayName(SystemColor colour)
{
    switch (colour) {
    case SystemColor::primary:
        return "Primary (label)";
    case SystemColor::secondary:
        return "Secondary (label)";
    case SystemColor::tertiary:
        return "Tertiary (label)";
    case SystemColor::quaternary:
        return "Quaternary (label)";
    default:
        break;
    }
    std::string name {rawValue(colour)};
    name.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(name.front())));
    return name;
}

std::string sfToken(SystemColor colour)
{
    switch (colour) {
    case SystemColor::white:
    case SystemColor::black:
        return std::string {rawValue(colour)};
    case SystemColor::primary:
        return "labelColor";
    case SystemColor::secondary:
        return "secondaryLabelColor";
    case SystemColor::tertiary:
        return "tertiaryLabelColor";
    case SystemColor::quaternary:
        return "quaternaryLabelColor";
    default:
        return "system" + displayName(colour) + "Color";
    }
}

std::optional<SystemColor> systemColourFromSFToken(std::string_view token)
{
    for (SystemColor colour : allCases<SystemColor>()) {
        if (sfToken(colour) == token) {
            return colour;
        }
    }
    return std::nullopt;
}

RGBAColor rgba(SystemColor colour, bool dark)
{
    const Appearances& appearances = appearanceTable[caseIndex(colour)];
    const Appearance& appearance = dark ? appearances.dark : appearances.light;
    return {appearance.red / 255.0, appearance.green / 255.0, appearance.blue / 255.0, appearance.alpha};
}

} // namespace OrvaneCore
