/*
 * Edits rich text and keeps its caret, composing range and typing attributes in step. An insertion
 * picks a target range, reads the attributes for the new text, replaces the characters and then
 * collapses the caret; deletions work out whole characters first and end in the same replacement.
 * Layout and measured size are caches that have to be dropped whenever text, attributes or the
 * caret font change. An empty text has no run to supply a font, so the layout manager is handed
 * one separately.
 */
#include "KQText/TextEngine.h"

#include "KQText/TextBoundaries.h"

#include <algorithm>
#include <limits>

namespace KQText {

using platform::Font;
using platform::TextRange;

// Members are initialised in the order the header declares them: m_defaultAttributes copies the
// argument before m_defaultTypingAttributes moves from it. Swapping the two declarations would
// copy a moved-from value.
TextEngine::TextEngine(AttributedText text, TextAttributes defaultAttributes, platform::FontDatabase fonts)
    : m_text(std::move(text))
    , m_layoutManager(std::move(fonts))
    , m_container {.size = {TextContainer::largestSize, TextContainer::largestSize},
          .lineLimit = LineLimit::oneLine,
          .lineBreakMode = LineBreakMode::clipping}
    , m_defaultAttributes(defaultAttributes)
    , m_defaultTypingAttributes(std::move(defaultAttributes))
{
    refreshCaretFont();
}

// Caret, anchor and marked range are left as they are, so the caller must bring them back inside
// the new text.
void TextEngine::textDidChange()
{
    m_layoutManager.invalidateLayout();
    m_cachedSize.reset();
    m_verticalGoal.reset();
}

void TextEngine::clearMarkedUnderline()
{
    m_layoutManager.setTemporaryUnderline(std::nullopt);
}

// Typing attributes hold for one edit only; after it, new text takes its style from the character
// before it. They are reset before refreshCaretFont, which reads them.
void TextEngine::resetAfterEdit()
{
    clearMarkedUnderline();
    m_markedRange.reset();
    m_typingAttributes.reset();
    refreshCaretFont();
    m_cachedSize.reset();
}

// Keeps a caret font only while the text is empty, taken from the typing attributes or else the
// default ones. An unchanged font returns early, so the layout is not thrown away for nothing.
void TextEngine::refreshCaretFont()
{
    if (m_text.isEmpty()) {
        const TextAttributes& source = m_typingAttributes ? *m_typingAttributes : m_defaultTypingAttributes;
        if (auto font = source.font()) {
            if (font == m_layoutManager.caretFont())
                return;
            m_layoutManager.setCaretFont(std::move(font));
            m_cachedSize.reset();
            m_layoutManager.invalidateLayout();
            return;
        }
    }
    // Reached when the text has characters or the chosen attributes hold no font; a caret font
    // left from before is then removed.
    if (m_layoutManager.caretFont()) {
        m_layoutManager.setCaretFont(std::nullopt);
        m_cachedSize.reset();
        m_layoutManager.invalidateLayout();
    }
}

void TextEngine::collapseAt(std::size_t offset)
{
    m_caretIndex = m_anchorIndex = std::min(offset, length());
    m_verticalGoal.reset();
}

void TextEngine::placeCaret(std::size_t offset, bool extending)
{
    offset = std::min(offset, length());
    if (!extending)
        m_anchorIndex = offset;
    m_caretIndex = offset;
    m_verticalGoal.reset();
}

// Unlike an edit, this keeps the typing attributes.
void TextEngine::setAttributedString(AttributedText text)
{
    const std::size_t caret = m_caretIndex;
    m_text = std::move(text);
    textDidChange();
    clearMarkedUnderline();
    m_markedRange.reset();
    collapseAt(std::min(caret, length()));
    refreshCaretFont();
}

// The caret may lie before the anchor: anchor 7 and caret 3 give {3, 4}.
TextRange TextEngine::selectedRange() const
{
    const auto [low, high] = std::minmax(m_anchorIndex, m_caretIndex);
    return {low, high - low};
}

void TextEngine::setSelectedRange(TextRange range)
{
    const TextBoundaries boundaries(m_text.string());
    const std::size_t anchor = std::min(range.location, length());
    // The length is cut to what remains after the anchor before adding, so a huge length cannot
    // overflow.
    const std::size_t end = anchor + std::min(range.length, length() - anchor);
    m_anchorIndex = boundaries.characterFloor(anchor);
    // An empty selection puts both ends at the same floor. Taking the ceiling for the caret would
    // select a whole character when the offset lies inside one.
    m_caretIndex = end == anchor ? m_anchorIndex : boundaries.characterCeiling(end);
    m_verticalGoal.reset();
    m_typingAttributes.reset();
    refreshCaretFont();
}

void TextEngine::setTypingAttributes(std::optional<TextAttributes> attributes)
{
    m_typingAttributes = std::move(attributes);
    refreshCaretFont();
}

void TextEngine::setDefaultTypingAttributes(TextAttributes attributes)
{
    m_defaultTypingAttributes = std::move(attributes);
    refreshCaretFont();
}

// Returns the range really replaced, which may start earlier than the one asked for; callers must
// place the caret and the marked range from it.
TextRange TextEngine::replaceCharacters(
    TextRange range, std::u16string_view text, const TextAttributes& attributes)
{
    range = wholeCodePoints(m_text.string(), m_text.clamped(range));
    m_text.replace(range, text, attributes);
    textDidChange();
    return range;
}

void TextEngine::insertText(std::u16string_view text, std::optional<TextRange> replacing)
{
    TextRange target = replacing.value_or(m_markedRange.value_or(selectedRange()));
    target = wholeCodePoints(m_text.string(), m_text.clamped(target));
    // Read before the replacement, while the character before the target and the typing attributes
    // are still there to be asked.
    const TextAttributes attributes = insertionAttributes(target.location);
    clearMarkedUnderline();
    target = replaceCharacters(target, text, attributes);
    // Replacing {2, 3} with four units leaves the caret at 6.
    collapseAt(target.location + text.size());
    resetAfterEdit();
}

// Each call replaces the composing text of the call before, since m_markedRange is the target when
// no range is given. Typing attributes are kept, unlike in insertText, so later updates of the
// same composition keep their style. Empty text ends composing.
void TextEngine::setMarkedText(
    std::u16string_view text, TextRange selection, std::optional<TextRange> replacing)
{
    TextRange target = replacing.value_or(m_markedRange.value_or(selectedRange()));
    target = wholeCodePoints(m_text.string(), m_text.clamped(target));
    const TextAttributes attributes = insertionAttributes(target.location);
    clearMarkedUnderline();
    target = replaceCharacters(target, text, attributes);
    if (text.empty()) {
        m_markedRange.reset();
    } else {
        m_markedRange = TextRange {target.location, text.size()};
        m_layoutManager.setTemporaryUnderline(m_markedRange);
    }
    // The length is capped so that the sum stops at the largest size instead of wrapping to a
    // small offset. Only the selection's end is used: {1, 1} in a three-unit text puts the caret
    // two units after the target's start.
    const std::size_t selectionEnd = selection.location
        + std::min(selection.length, std::numeric_limits<std::size_t>::max() - selection.location);
    const std::size_t inside = std::min(text.size(), selectionEnd);
    collapseAt(inside < 1 ? target.location : target.location + inside);
    m_cachedSize.reset();
}

void TextEngine::unmarkText()
{
    if (!m_markedRange)
        return;
    clearMarkedUnderline();
    // Reads the marked range, so it has to come before the reset.
    collapseAt(m_markedRange->end());
    m_markedRange.reset();
    m_cachedSize.reset();
}

// The caret is an offset in the text as it stands after the deletion. Callers pass the start of
// the range, which removing the range does not shift.
void TextEngine::deleteRange(TextRange range, std::size_t caret)
{
    if (range.isEmpty())
        return;
    replaceCharacters(range, {}, {});
    collapseAt(caret);
    resetAfterEdit();
}

// True means the selection was deleted and the command is finished; each delete command asks this
// first, so a selection is removed instead of a character, word or line part.
bool TextEngine::deleteSelection()
{
    const TextRange selection = selectedRange();
    if (selection.isEmpty())
        return false;
    const TextRange whole = TextBoundaries(m_text.string()).wholeCharacters(selection);
    deleteRange(whole, whole.location);
    return true;
}

void TextEngine::deleteBackward()
{
    if (deleteSelection() || m_caretIndex == 0)
        return;
    // The boundaries view m_text's own string, so both ends must be worked out before deleteRange
    // changes it.
    const TextBoundaries boundaries(m_text.string());
    const std::size_t start = boundaries.characterStartBefore(m_caretIndex);
    // The ceiling matters when the caret lies inside a character: with one at 4–6 and the caret at
    // 5, {4, 2} goes, not half of it.
    deleteRange({start, boundaries.characterCeiling(m_caretIndex) - start}, start);
}

void TextEngine::deleteForward()
{
    if (deleteSelection() || m_caretIndex >= length())
        return;
    const TextBoundaries boundaries(m_text.string());
    const std::size_t start = boundaries.characterFloor(m_caretIndex);
    deleteRange({start, boundaries.characterEndAfter(m_caretIndex) - start}, start);
}

// Spaces between the word and the caret go too: with the last word at 4–7 and the caret at 9, {4,
// 5} is deleted.
void TextEngine::deleteWordBackward()
{
    if (deleteSelection() || m_caretIndex == 0)
        return;
    const TextBoundaries boundaries(m_text.string());
    const std::size_t start = boundaries.wordStartBefore(m_caretIndex);
    if (start == m_caretIndex)
        return deleteBackward();
    deleteRange({start, boundaries.characterCeiling(m_caretIndex) - start}, start);
}

// With words at 0–3 and 4–7 and the caret at 3, the gap and the second word go together as {3, 4}.
void TextEngine::deleteWordForward()
{
    if (deleteSelection() || m_caretIndex >= length())
        return;
    const TextBoundaries boundaries(m_text.string());
    const std::size_t end = boundaries.wordEndAfter(m_caretIndex);
    if (end == m_caretIndex)
        return deleteForward();
    const std::size_t start = boundaries.characterFloor(m_caretIndex);
    deleteRange({start, end - start}, start);
}

void TextEngine::deleteToBeginningOfLine()
{
    if (deleteSelection())
        return;
    const TextRange line = lineRange(m_caretIndex);
    // At the start of a line nothing is deleted, so the line is not joined to the one before.
    if (line.location >= m_caretIndex)
        return;
    const std::size_t end = TextBoundaries(m_text.string()).characterCeiling(m_caretIndex);
    deleteRange({line.location, end - line.location}, line.location);
}

// For "ab", a carriage return, a line feed and "cd", with the caret at 1, the end moves from 4
// back to 2 and only {1, 1} is deleted. With the caret at 2 nothing happens.
void TextEngine::deleteToEndOfLine()
{
    if (deleteSelection())
        return;
    const TextBoundaries boundaries(m_text.string());
    std::size_t end = lineRange(m_caretIndex).end();
    // The line break stays, all of it: a carriage return and line feed go or stay together.
    if (end > 0 && end <= length() && endsWithLineBreak(std::u16string_view(m_text.string()).substr(0, end)))
        end = boundaries.characterStartBefore(end);
    if (m_caretIndex >= end)
        return;
    const std::size_t start = boundaries.characterFloor(m_caretIndex);
    deleteRange({start, end - start}, start);
}

// Movement starts at the caret even when there is a selection: anchor 2 and caret 5 moved one
// character forward give 6, not the selection's edge.
void TextEngine::moveCaret(Movement movement, bool extending)
{
    const TextBoundaries boundaries(m_text.string());
    std::size_t target = 0;
    switch (movement.unit) {
    case Movement::Unit::character:
        target = movement.forward ? boundaries.characterEndAfter(m_caretIndex)
                                  : boundaries.characterStartBefore(m_caretIndex);
        break;
    case Movement::Unit::word:
        target = movement.forward ? boundaries.wordEndAfter(m_caretIndex)
                                  : boundaries.wordStartBefore(m_caretIndex);
        break;
    // These are the ends of the whole text, not of the laid-out line that the line deletions use.
    case Movement::Unit::lineBoundary:
        target = movement.forward ? length() : 0;
        break;
    }
    placeCaret(target, extending);
    // Typing attributes belonged to the old position; at the new one the neighbouring text decides
    // again.
    m_typingAttributes.reset();
    refreshCaretFont();
}

TextRange TextEngine::wordRange(std::size_t offset) const
{
    return TextBoundaries(m_text.string()).wordRange(offset);
}

TextRange TextEngine::paragraphRange(std::size_t offset) const
{
    return TextBoundaries(m_text.string()).paragraphRange(offset);
}

std::optional<AttributedText> TextEngine::attributedSubstring(TextRange range) const
{
    // Compared by subtraction, because location plus length could overflow and pass the test.
    if (range.location > length() || range.length > length() - range.location)
        return std::nullopt;
    return m_text.substring(range);
}

TextAttributes TextEngine::insertionAttributes(std::size_t offset) const
{
    if (m_typingAttributes)
        return *m_typingAttributes;
    if (offset > 0 && !m_text.isEmpty())
        return m_text.attributes(std::min(length() - 1, offset - 1));
    return m_defaultAttributes;
}

std::optional<TextAttributeValue> TextEngine::attribute(TextAttributeKey key, TextRange range) const
{
    if (!range.isEmpty() && range.location < length()) {
        const TextAttributeValue* value = m_text.attributes(range.location).find(key);
        return value ? std::optional(*value) : std::nullopt;
    }
    // Held in a local because find returns a pointer into it; the value is copied out before the
    // local goes away.
    const TextAttributes attributes = insertionAttributes(range.location);
    const TextAttributeValue* value = attributes.find(key);
    return value ? std::optional(*value) : std::nullopt;
}

std::optional<Font> TextEngine::font(TextRange range) const
{
    // Wrapping the single value in fresh attributes reuses the check in font(), so a value of
    // another kind gives none.
    return TextAttributes().with(TextAttributeKey::font, attribute(TextAttributeKey::font, range)).font();
}

std::optional<platform::Color> TextEngine::foregroundColor(TextRange range) const
{
    return TextAttributes()
        .with(TextAttributeKey::foregroundColor, attribute(TextAttributeKey::foregroundColor, range))
        .foregroundColor();
}

double TextEngine::kerning(TextRange range) const
{
    return TextAttributes()
        .with(TextAttributeKey::kern, attribute(TextAttributeKey::kern, range))
        .number(TextAttributeKey::kern)
        .value_or(0);
}

void TextEngine::setAttribute(TextAttributeKey key, std::optional<TextAttributeValue> value, TextRange range)
{
    if (!range.isEmpty()) {
        m_text.setAttribute(range, key, value);
        m_layoutManager.invalidateLayout();
        m_cachedSize.reset();
        return;
    }
    // Starts from the full insertion attributes, so setting an underline at the caret keeps the
    // font and colour that typed text would have had.
    m_typingAttributes = insertionAttributes(range.location).with(key, std::move(value));
    refreshCaretFont();
}

Font TextEngine::fallbackFont() const
{
    return m_defaultAttributes.font().value_or(m_layoutManager.fonts().systemFont(18));
}

// The transform runs once for each run the range touches, so text in mixed fonts keeps its
// differences. An empty range changes only the typing attributes.
void TextEngine::transformFonts(TextRange range, const std::function<Font(const Font&)>& transform)
{
    const Font fallback = fallbackFont();
    if (range.isEmpty()) {
        const TextAttributes attributes = insertionAttributes(range.location);
        m_typingAttributes
            = attributes.with(TextAttributeKey::font, transform(attributes.font().value_or(fallback)));
        refreshCaretFont();
        return;
    }
    range = m_text.clamped(range);
    // The new fonts are collected first because setAttribute changes the text whose runs are being
    // walked.
    std::vector<std::pair<TextRange, Font>> changes;
    for (const AttributeRun& run : m_text.runs()) {
        const std::size_t start = std::max(run.range.location, range.location);
        const std::size_t end = std::min(run.range.end(), range.end());
        // Only the overlap with the range changes: runs at 0–4 and 4–9 with the range {2, 5} give
        // the parts {2, 2} and {4, 3}.
        if (start < end)
            changes.emplace_back(
                TextRange {start, end - start}, transform(run.attributes.font().value_or(fallback)));
    }
    for (const auto& [part, font] : changes)
        m_text.setAttribute(part, TextAttributeKey::font, font);
    m_layoutManager.invalidateLayout();
    m_cachedSize.reset();
}

} // namespace KQText
