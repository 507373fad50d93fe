/*
 * Finds where a caret or a deletion may stop in UTF-16 text, and which word or paragraph lies at
 * an offset. The grapheme and word iterators are built on first use and kept, while a paragraph
 * iterator is built for each call. The text is held only as a view, so it must outlive the object
 * and stay unchanged while the object is in use. wholeCodePoints stands apart: it needs no
 * iterator and looks only at surrogates.
 */
#include "KQText/TextBoundaries.h"

#include <algorithm>

namespace KQText {

using platform::BreakIterator;
using platform::BreakKind;
using platform::TextRange;

namespace {

bool isLowSurrogate(char16_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

bool isHighSurrogate(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

// ICU gives no boundaries only when it has no rules; then every code point stands alone.
BreakIterator codePointBoundaries(BreakKind kind, std::u16string_view text)
{
    if (auto iterator = BreakIterator::make(kind, text))
        return std::move(*iterator);
    return *BreakIterator::make(BreakKind::paragraph, {});
}

} // namespace

TextBoundaries::TextBoundaries(std::u16string_view text)
    : m_text(text)
{
}

// This const call fills a mutable cache, so two threads must not share one object without a lock.
const BreakIterator& TextBoundaries::graphemes() const
{
    if (!m_graphemes)
        m_graphemes = codePointBoundaries(BreakKind::grapheme, m_text);
    return *m_graphemes;
}

const BreakIterator& TextBoundaries::words() const
{
    if (!m_words)
        m_words = codePointBoundaries(BreakKind::word, m_text);
    return *m_words;
}

std::size_t TextBoundaries::characterFloor(std::size_t offset) const
{
    offset = std::min(offset, m_text.size());
    if (graphemes().isBoundary(offset) || offset == 0)
        return offset;
    return graphemes().preceding(offset).value_or(0);
}

std::size_t TextBoundaries::characterCeiling(std::size_t offset) const
{
    offset = std::min(offset, m_text.size());
    if (graphemes().isBoundary(offset) || offset == m_text.size())
        return offset;
    return graphemes().following(offset).value_or(m_text.size());
}

// Strictly before the offset, unlike characterFloor: in "ab", offset 1 gives 0 here and 1 there.
std::size_t TextBoundaries::characterStartBefore(std::size_t offset) const
{
    offset = std::min(offset, m_text.size());
    return graphemes().preceding(offset).value_or(0);
}

std::size_t TextBoundaries::characterEndAfter(std::size_t offset) const
{
    offset = std::min(offset, m_text.size());
    return graphemes().following(offset).value_or(m_text.size());
}

TextRange TextBoundaries::wholeCharacters(TextRange range) const
{
    const std::size_t start = characterFloor(range.location);
    // Taking the larger of start and end keeps the subtraction below from wrapping. With a letter
    // and its combining mark at units 0 and 1, the range {1, 1} becomes {0, 2}; an empty range at
    // 1 also grows to {0, 2}.
    const std::size_t end = characterCeiling(std::max(start, std::min(range.end(), m_text.size())));
    return {start, end - start};
}

// With words at 0–3 and 4–7, offset 5 gives 4, but offset 4 gives 0, because a word that starts at
// the offset does not count.
std::size_t TextBoundaries::wordStartBefore(std::size_t offset) const
{
    std::size_t start = 0;
    for (const TextRange& word : words().words()) {
        if (word.location >= offset)
            break;
        start = word.location;
    }
    return start;
}

// With words at 0–3 and 4–7, offset 3 gives 7: a word that ends exactly at the offset is passed
// over.
std::size_t TextBoundaries::wordEndAfter(std::size_t offset) const
{
    for (const TextRange& word : words().words()) {
        if (word.end() > offset)
            return word.end();
    }
    return m_text.size();
}

TextRange TextBoundaries::wordRange(std::size_t offset) const
{
    if (m_text.empty())
        return {0, 0};
    offset = std::min(offset, m_text.size());
    const std::vector<TextRange> all = words().words();
    for (const TextRange& word : all) {
        if (word.contains(offset) || word.location == offset)
            return word;
    }
    // Between words the answer is an empty range at the offset. From the last word's end onwards
    // it is that last word, so trailing spaces still select something: with words at 0–3 and 4–7,
    // offset 8 of an 8-unit text gives {4, 3}.
    if (all.empty() || offset < all.back().end())
        return {offset, 0};
    return all.back();
}

TextRange TextBoundaries::paragraphRange(std::size_t offset) const
{
    if (m_text.empty())
        return {0, 0};
    const auto paragraphs = codePointBoundaries(BreakKind::paragraph, m_text);
    return paragraphs.segment(std::min(offset, m_text.size()));
}

// With a surrogate pair at units 1 and 2, both {1, 1} and {2, 1} become {1, 2}, while the empty
// {2, 0} becomes {1, 0}.
TextRange wholeCodePoints(std::u16string_view text, TextRange range)
{
    std::size_t start = std::min(range.location, text.size());
    // Read before start moves back. Otherwise an empty range inside a pair would grow over the
    // whole pair, and an insertion there would replace it.
    const bool isEmpty = range.isEmpty();
    std::size_t end = std::max(start, std::min(range.end(), text.size()));
    if (start > 0 && start < text.size() && isLowSurrogate(text[start]) && isHighSurrogate(text[start - 1]))
        --start;
    if (isEmpty || end < start)
        end = start;
    else if (end > 0 && end < text.size() && isLowSurrogate(text[end]) && isHighSurrogate(text[end - 1]))
        ++end;
    return {start, end - start};
}

} // namespace KQText
