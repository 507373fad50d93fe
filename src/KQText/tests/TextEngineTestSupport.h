// Engines over the vendored DejaVu faces of the isolated font configuration.
#pragma once

#include "KQText/TextEngine.h"
#include "platform/text/tests/TestFonts.h"

#include <memory>
#include <string_view>

namespace KQText::testing {

inline platform::Font sans(double size = 20)
{
    return *platform::testFonts().font("DejaVuSans", size);
}

// Every character of the monospaced face advances alike, so positions are multiples of one width.
inline platform::Font mono(double size = 20)
{
    return *platform::testFonts().font("DejaVuSansMono", size);
}

inline double monoAdvance(double size = 20)
{
    const platform::Font font = mono(size);
    return font.advance(*font.glyph(U'a'));
}

inline TextAttributes fontAttributes(const platform::Font& font)
{
    return TextAttributes().with(TextAttributeKey::font, font);
}

inline std::unique_ptr<TextEngine> makeEngine(std::u16string_view text, const platform::Font& font = mono())
{
    return std::make_unique<TextEngine>(AttributedText(std::u16string(text), fontAttributes(font)),
        fontAttributes(font), platform::testFonts());
}

} // namespace KQText::testing
