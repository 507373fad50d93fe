// Where the editor may stop in a text: user-perceived characters (so that no edit splits a
// surrogate pair, a letter from its combining marks or an emoji sequence), words as the word
// rules find them, and paragraphs.
#pragma once

#include "platform/text/BreakIterator.h"
#include "platform/text/TextRange.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace KQText {

class TextBoundaries {
public:
    explicit TextBoundaries(std::u16string_view text);

    // The start of the character that ends at offset (0 at 0) and the end of the one that
    // begins there (the length at the end). An offset inside a character counts from that
    // character's start and end.
    std::size_t characterStartBefore(std::size_t offset) const;
    std::size_t characterEndAfter(std::size_t offset) const;
    // The character boundary at or before offset, and at or after it.
    std::size_t characterFloor(std::size_t offset) const;
    std::size_t characterCeiling(std::size_t offset) const;
    // Grows the range to whole characters.
    platform::TextRange wholeCharacters(platform::TextRange range) const;

    // The start of the last word that begins before offset, or 0; the end of the first word that
    // ends after offset, or the length.
    std::size_t wordStartBefore(std::size_t offset) const;
    std::size_t wordEndAfter(std::size_t offset) const;
    // The word that holds offset (see TextEngine::wordRange).
    platform::TextRange wordRange(std::size_t offset) const;
    platform::TextRange paragraphRange(std::size_t offset) const;

private:
    const platform::BreakIterator& graphemes() const;
    const platform::BreakIterator& words() const;

    std::u16string_view m_text;
    mutable std::optional<platform::BreakIterator> m_graphemes;
    mutable std::optional<platform::BreakIterator> m_words;
};

// Moves a range's ends off the middle of surrogate pairs, outwards (an empty range to the pair's
// start), so that replacing it cannot leave half a pair behind.
platform::TextRange wholeCodePoints(std::u16string_view text, platform::TextRange range);

} // namespace KQText
