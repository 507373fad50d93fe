/*
 * Derives a font by changing its family, face or size, with lookups in the database passed in;
 * where a lookup finds nothing, convertFont and fontWithFaceName return the font they were given,
 * while font reports none.
 */
#include "OrvaneAppKit/Inspection/FontConversion.h"

#include <string>

namespace OrvaneAppKit::FontConversion {

platform::Font convertFont(
    const platform::Font& font, std::string_view family, const platform::FontDatabase& fonts)
{
    const auto slant = font.isItalic() ? platform::FontSlant::italic : platform::FontSlant::upright;
    return fonts.font(family, font.weight(), slant, font.pointSize()).value_or(font);
}

std::optional<platform::Font> font(
    std::string_view family, std::string_view face, double size, const platform::FontDatabase& fonts)
{
    for (const auto& member : fonts.members(family)) {
        // The first member with that face name decides; the lookup then goes by its PostScript
        // name.
        if (member.faceName == face)
            return fonts.font(member.postScriptName, size);
    }
    return std::nullopt;
}

platform::Font fontWithFaceName(
    const platform::Font& font, std::string_view face, const platform::FontDatabase& fonts)
{
    // The qualified name is needed because the parameter font hides the function.
    return FontConversion::font(font.familyName(), face, font.pointSize(), fonts).value_or(font);
}

platform::Font fontWithSize(const platform::Font& font, double size)
{
    // The same face under the same name: a stand-in for a missing font keeps standing for it.
    return font.withSize(size);
}

} // namespace OrvaneAppKit::FontConversion
