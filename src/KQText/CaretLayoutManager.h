// Lays out a text in its container as line fragments, and gives an empty text a caret line as
// tall as the font the next character will get (the caret font), so that the caret and the
// measured size of an empty text item match what typing will produce.
#pragma once

#include "KQText/AttributedText.h"
#include "KQText/TextContainer.h"
#include "platform/graphics/HashCombine.h"
#include "platform/graphics/Rect.h"
#include "platform/text/FontDatabase.h"
#include "platform/text/TextLine.h"
#include "platform/text/TextSpan.h"

#include <optional>
#include <vector>

namespace KQText {

// One laid-out line. Rectangles are in container coordinates (y down).
struct LineFragment {
    // The line's characters, the newline that ends it and the spaces where it wraps included.
    platform::TextRange characterRange;
    // The whole width of the container, as tall as the line.
    platform::Rect rect;
    // The part the glyphs use: from x = 0 to the line's advance.
    platform::Rect usedRect;
    // Distance from the fragment's top to the baseline the glyphs stand on.
    double baseline = 0;
    platform::TextLine line;

    friend bool operator==(const LineFragment&, const LineFragment&) = default;
};

// The empty line after a final line break, or the only line of an empty text.
struct ExtraLineFragment {
    platform::Rect rect;
    // Its height is the baseline offset of the line's font (see setExtraLineFragmentRect).
    platform::Rect usedRect;

    friend bool operator==(const ExtraLineFragment&, const ExtraLineFragment&) = default;
};

class CaretLayoutManager {
public:
    explicit CaretLayoutManager(platform::FontDatabase fonts);

    const platform::FontDatabase& fonts() const { return m_fonts; }
    // What text without a font attribute is set in: the 12-point system font.
    const platform::Font& defaultFont() const { return m_defaultFont; }

    // Set by the engine only while its text is empty; a change lays the extra line out again
    // once the engine invalidates the layout.
    const std::optional<platform::Font>& caretFont() const { return m_caretFont; }
    void setCaretFont(std::optional<platform::Font> font) { m_caretFont = std::move(font); }

    // The distance between baselines of lines in the font, and from a line's top to its baseline.
    static double defaultLineHeight(const platform::Font& font);
    static double defaultBaselineOffset(const platform::Font& font);

    // The range drawn with a single underline that is not part of the text (composing input).
    const std::optional<platform::TextRange>& temporaryUnderline() const { return m_temporaryUnderline; }
    void setTemporaryUnderline(std::optional<platform::TextRange> range) { m_temporaryUnderline = range; }

    // Forgets the layout: the text, its attributes, the container or the caret font changed.
    void invalidateLayout() { m_isValid = false; }
    bool isLayoutValid() const { return m_isValid; }
    void ensureLayout(const AttributedText& text, const TextContainer& container);

    // Valid after ensureLayout.
    const std::vector<LineFragment>& lineFragments() const { return m_lines; }
    const std::optional<ExtraLineFragment>& extraLineFragment() const { return m_extraLine; }
    // The fragment that holds the laid-out character at offset; offsets past the last
    // character give the last fragment. None when there are no fragments.
    const LineFragment* fragment(std::size_t offset) const;

    // The spans a text is shaped with: the attribute runs, split where the reading direction
    // changes, in the run's font or the default font, with its kern attribute.
    std::vector<platform::TextSpan> spans(const AttributedText& text) const;

private:
    // Gives the extra line the caret font's line height and baseline offset while one is set.
    void setExtraLineFragmentRect(platform::Rect fragmentRect, platform::Rect usedRect);

    platform::FontDatabase m_fonts;
    platform::Font m_defaultFont;
    std::optional<platform::Font> m_caretFont;
    std::optional<platform::TextRange> m_temporaryUnderline;
    bool m_isValid = false;
    std::vector<LineFragment> m_lines;
    std::optional<ExtraLineFragment> m_extraLine;
};

// Whether the text ends with a line break (a newline that is not half of a surrogate pair); an
// empty text counts as ending with one.
bool endsWithLineBreak(std::u16string_view text);

} // namespace KQText

template<> struct std::hash<KQText::ExtraLineFragment> {
    std::size_t operator()(const KQText::ExtraLineFragment& fragment) const noexcept
    {
        std::size_t seed = std::hash<platform::Rect> {}(fragment.rect);
        platform::hashCombine(seed, std::hash<platform::Rect> {}(fragment.usedRect));
        return seed;
    }
};
