// The font changes the text keys make by rule rather than by naming a font: this font in another
// family, with another face of its own family, or at another size. Pure functions of their
// inputs and of the fonts the database holds; a conversion that finds nothing keeps what it has.
#pragma once

#include "platform/text/Font.h"
#include "platform/text/FontDatabase.h"

#include <optional>
#include <string_view>

namespace OrvaneAppKit::FontConversion {

// The face of the family closest to the font's weight and slant, at its size; the font itself
// when the family is unknown.
platform::Font convertFont(
    const platform::Font& font, std::string_view family, const platform::FontDatabase& fonts);
// The member of the family whose face name is exactly the given one; none when there is none.
std::optional<platform::Font> font(
    std::string_view family, std::string_view face, double size, const platform::FontDatabase& fonts);
// The face of the font's own family of that name, at its size; the font itself when the family
// has no such face (letter case counts).
platform::Font fontWithFaceName(
    const platform::Font& font, std::string_view face, const platform::FontDatabase& fonts);
// The same font at another size.
platform::Font fontWithSize(const platform::Font& font, double size);

} // namespace OrvaneAppKit::FontConversion
