// The editable rich text of a canvas text item: the text and its attributes, its layout in one
// container, a caret and an anchor, composing input from input methods, typing attributes,
// caret movement, deletions, word and paragraph ranges, attribute and font changes, and the
// layout side: measurement, baselines, caret and selection rectangles, hit testing, drawing and
// the outline of the whole text. Offsets and lengths count UTF-16 code units. Main thread only.
#pragma once

#include "KQText/AttributedText.h"
#include "KQText/CaretLayoutManager.h"
#include "KQText/TextContainer.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/GraphicsPath.h"
#include "platform/text/FontDatabase.h"

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace KQText {

class TextEngine {
public:
    struct Movement {
        enum class Unit { character, word, lineBoundary };
        Unit unit = Unit::character;
        bool forward = true;

        friend bool operator==(const Movement&, const Movement&) = default;
    };

    // The text is copied; defaultAttributes style text typed where no character precedes and
    // give the caret font of an empty text. Fonts without a font attribute come from `fonts`.
    TextEngine(AttributedText text, TextAttributes defaultAttributes, platform::FontDatabase fonts);
    TextEngine(const TextEngine&) = delete;
    TextEngine& operator=(const TextEngine&) = delete;

    std::size_t length() const { return m_text.length(); }
    const AttributedText& attributedString() const { return m_text; }
    // Replaces the whole text; ends composing and puts the caret at min(old caret, new length).
    void setAttributedString(AttributedText text);

    std::size_t anchorIndex() const { return m_anchorIndex; }
    std::size_t caretIndex() const { return m_caretIndex; }
    // Always forwards: from the smaller of anchor and caret.
    platform::TextRange selectedRange() const;
    // Clamped to the text and grown to whole characters.
    void setSelectedRange(platform::TextRange range);
    const std::optional<platform::TextRange>& markedRange() const { return m_markedRange; }

    const TextAttributes& defaultAttributes() const { return m_defaultAttributes; }
    void setDefaultAttributes(TextAttributes attributes) { m_defaultAttributes = std::move(attributes); }
    const std::optional<TextAttributes>& typingAttributes() const { return m_typingAttributes; }
    void setTypingAttributes(std::optional<TextAttributes> attributes);
    const TextAttributes& defaultTypingAttributes() const { return m_defaultTypingAttributes; }
    void setDefaultTypingAttributes(TextAttributes attributes);

    // Editing. A given range replaces that range (clamped to the text); without one the marked
    // text, or else the selection, is replaced.
    void insertText(std::u16string_view text, std::optional<platform::TextRange> replacing = std::nullopt);
    // `selection` is relative to the composing text.
    void setMarkedText(std::u16string_view text, platform::TextRange selection,
        std::optional<platform::TextRange> replacing = std::nullopt);
    // Keeps the composed text and ends composing.
    void unmarkText();
    void deleteBackward();
    void deleteForward();
    void deleteWordBackward();
    void deleteWordForward();
    void deleteToBeginningOfLine();
    void deleteToEndOfLine();
    void moveCaret(Movement movement, bool extending);

    platform::TextRange wordRange(std::size_t offset) const;
    platform::TextRange paragraphRange(std::size_t offset) const;
    // None unless the range lies inside the text.
    std::optional<AttributedText> attributedSubstring(platform::TextRange range) const;
    // What a character inserted at offset gets: the typing attributes, else the attributes of
    // the character before it, else the default attributes.
    TextAttributes insertionAttributes(std::size_t offset) const;

    // Readings for inspectors: the value on the range's first character, or for an empty range
    // (or one past the text) in the insertion attributes there.
    std::optional<TextAttributeValue> attribute(TextAttributeKey key, platform::TextRange range) const;
    std::optional<platform::Font> font(platform::TextRange range) const;
    std::optional<platform::Color> foregroundColor(platform::TextRange range) const;
    // 0 when there is no kern or it is not a number.
    double kerning(platform::TextRange range) const;

    // On a non-empty range the text changes; on an empty one the typing attributes.
    void setAttribute(
        TextAttributeKey key, std::optional<TextAttributeValue> value, platform::TextRange range);
    // Runs without a font transform the default attributes' font, or the 18-point system font.
    void transformFonts(
        platform::TextRange range, const std::function<platform::Font(const platform::Font&)>& transform);

    // Layout. Without a container size the text is one unbounded line; with one it wraps at
    // words within the width.
    const std::optional<platform::Size>& containerSize() const { return m_containerSize; }
    void setContainerSize(std::optional<platform::Size> size);
    const TextContainer& textContainer() const { return m_container; }
    const CaretLayoutManager& layoutManager() const { return m_layoutManager; }

    // The container size when one is set, else the size the text takes; kept until a change.
    platform::Size measuredSize() const;
    const std::optional<platform::Size>& cachedSize() const { return m_cachedSize; }
    // From the container's top to the first line's baseline.
    double firstBaselineOffset() const;
    // A rectangle 1 point wide and as tall as the line, at the caret position of the offset.
    platform::Rect caretRect(std::size_t offset) const;
    platform::Rect caretRect() const { return caretRect(m_caretIndex); }
    // The caret offset nearest to the point, at a character boundary.
    std::size_t characterOffset(platform::Point point) const;
    // Moves to the line above or below, staying in the column where the first of a run of
    // vertical moves started.
    void moveCaretVertical(bool up, bool extending);
    std::vector<platform::Rect> selectionRects(platform::TextRange range) const;
    std::vector<platform::Rect> selectionRects() const;
    // The characters of the laid-out line that holds the offset; empty at the end of a text that
    // ends with a line break.
    platform::TextRange lineRange(std::size_t offset) const;

    // Draws the laid-out text with its container's top left at origin, in a context whose y
    // grows downwards.
    void draw(platform::GraphicsContext& context, platform::Point origin) const;
    // The whole text set as one line, as one outline in container coordinates; underlines and
    // strikethroughs are united with the glyphs they cross.
    platform::GraphicsPath glyphPath() const;

private:
    const CaretLayoutManager& laidOut() const;
    void textDidChange();
    void clearMarkedUnderline();
    void resetAfterEdit();
    void refreshCaretFont();
    void collapseAt(std::size_t offset);
    void placeCaret(std::size_t offset, bool extending);
    // Replaces the range (clamped, kept on code point boundaries) with text styled alike.
    platform::TextRange replaceCharacters(
        platform::TextRange range, std::u16string_view text, const TextAttributes& attributes);
    // Deletes the range and collapses at `caret`; nothing happens for an empty range.
    void deleteRange(platform::TextRange range, std::size_t caret);
    bool deleteSelection();
    platform::Font fallbackFont() const;

    AttributedText m_text;
    mutable CaretLayoutManager m_layoutManager;
    TextContainer m_container;
    std::optional<platform::Size> m_containerSize;
    TextAttributes m_defaultAttributes;
    std::optional<TextAttributes> m_typingAttributes;
    TextAttributes m_defaultTypingAttributes;
    std::size_t m_anchorIndex = 0;
    std::size_t m_caretIndex = 0;
    std::optional<platform::TextRange> m_markedRange;
    mutable std::optional<platform::Size> m_cachedSize;
    // The x where a run of vertical moves started; any other caret change forgets it.
    std::optional<double> m_verticalGoal;
};

} // namespace KQText

template<> struct std::hash<KQText::TextEngine::Movement> {
    std::size_t operator()(const KQText::TextEngine::Movement& movement) const noexcept
    {
        return static_cast<std::size_t>(movement.unit) * 2 + (movement.forward ? 1 : 0);
    }
};
