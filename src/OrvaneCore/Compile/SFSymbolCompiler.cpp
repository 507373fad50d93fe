/*
 * Derives two small facts for the symbol compile: the tag text of an alternate, refused when it
 * would hold whitespace, and the adornment kind that a layer's role stands for.
 */
#include "OrvaneCore/Compile/SFSymbolCompiler.h"

#include "platform/text/UTF16.h"
#include "platform/text/UnicodeProperties.h"

namespace OrvaneCore {

namespace {

bool holdsWhitespace(const std::string& text)
{
    const std::u16string units = platform::toUTF16(text);
    for (std::size_t offset = 0; offset < units.size();) {
        const char32_t character = platform::UnicodeProperties::codePointAt(units, offset);
        if (platform::UnicodeProperties::isWhitespace(character))
            return true;
        // A character above 0xFFFF fills two UTF-16 units, so a step of one would read its second
        // half as a character.
        offset += character > 0xFFFF ? 2 : 1;
    }
    return false;
}

} // namespace

std::optional<std::string> SFSymbolCompiler::symbolTag(const SnapshotAlternate& alternate) const
{
    if (!symbolName || symbolName->empty())
        return std::nullopt;
    std::string tag = *symbolName + alternate.nameSuffix;
    // The suffix is checked with the name: "a" followed by " b" gives no tag.
    if (holdsWhitespace(tag))
        return std::nullopt;
    return tag;
}

std::optional<AdornmentKind> adornmentKind(LayerRole role)
{
    switch (role) {
    case LayerRole::none:
        return std::nullopt;
    case LayerRole::badge:
        return AdornmentKind::badgePlate;
    case LayerRole::slash:
        return AdornmentKind::slash;
    case LayerRole::enclosure:
        return AdornmentKind::enclosure;
    }
    return std::nullopt;
}

} // namespace OrvaneCore
