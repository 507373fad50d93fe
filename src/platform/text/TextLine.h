// One line of styled text, shaped and set without line breaking: glyph runs with their positions,
// the line's typographic bounds, caret positions, hit testing and the outline of its glyphs (our
// CTLine). Line space is font space: the origin lies on the baseline at the start of the line and
// y grows upwards. Runs are set in text order from left to right.
#pragma once

#include "platform/graphics/AffineTransform.h"
#include "platform/graphics/GraphicsPath.h"
#include "platform/graphics/Point.h"
#include "platform/text/Font.h"
#include "platform/text/TextRange.h"
#include "platform/text/TextSpan.h"

#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace platform {

struct PositionedGlyph {
    GlyphID glyph = 0;
    // UTF-16 offset of the first character of the glyph's cluster.
    std::size_t cluster = 0;
    // The glyph's origin in line space, offsets and baseline offset included.
    Point position {};
    double advance = 0;

    friend bool operator==(const PositionedGlyph&, const PositionedGlyph&) = default;
};

// The glyphs of one span within the line.
struct GlyphRun {
    Font font;
    // Index of the span (in the spans given to the line) that the run sets.
    std::size_t spanIndex = 0;
    TextRange range {};
    bool isRightToLeft = false;
    // Pen position where the run starts and its typographic width (the sum of its advances).
    double x = 0;
    double width = 0;
    // Newline characters take no room and make no glyph.
    std::vector<PositionedGlyph> glyphs {};

    friend bool operator==(const GlyphRun&, const GlyphRun&) = default;
};

// Ascent and descent are distances from the baseline, both positive for ordinary fonts.
struct TypographicBounds {
    double width = 0;
    double ascent = 0;
    double descent = 0;
    double leading = 0;

    friend bool operator==(const TypographicBounds&, const TypographicBounds&) = default;
};

// What lies under a horizontal position: the first character of the cluster there, and how far
// through the cluster the position lies in reading direction (0 at its leading edge, 1 at its
// trailing edge).
struct TextLineHit {
    std::size_t offset = 0;
    double fraction = 0;

    friend bool operator==(const TextLineHit&, const TextLineHit&) = default;
};

class TextLine {
public:
    // Sets the characters of `range` with the spans that cover them; the text around the range is
    // shaping context only. None when the range does not lie in the text, when there are no
    // spans, or when the spans do not reach the end of the range.
    static std::optional<TextLine> make(
        std::u16string_view text, std::span<const TextSpan> spans, TextRange range);
    static std::optional<TextLine> make(std::u16string_view text, std::span<const TextSpan> spans);

    TextRange range() const { return m_range; }
    const std::vector<GlyphRun>& runs() const { return m_runs; }

    // The advance of the whole line, trailing spaces and extra spacing included; ascent, descent
    // and leading are the largest of the fonts used (baseline offsets included). A line without
    // characters takes its heights from the font of the span at its position.
    const TypographicBounds& typographicBounds() const { return m_bounds; }
    double width() const { return m_bounds.width; }

    // Where a caret before the character at offset stands; inside a cluster (a ligature, say) the
    // cluster's width is shared among its code units. Offsets at or beyond the line's end give the
    // end of the line, offsets before its start the start.
    double caretPosition(std::size_t offset) const;
    TextLineHit hitTest(double x) const;

    // Every glyph's outline placed at its position, then mapped by transform, in run and glyph
    // order; each glyph keeps its own contours.
    GraphicsPath glyphPath(const AffineTransform& transform = {}) const;

    friend bool operator==(const TextLine&, const TextLine&) = default;

private:
    struct Cluster {
        TextRange range {};
        double left = 0;
        double right = 0;
        bool isRightToLeft = false;

        friend bool operator==(const Cluster&, const Cluster&) = default;
    };

    TextLine() = default;

    TextRange m_range;
    std::vector<GlyphRun> m_runs;
    TypographicBounds m_bounds;
    // Every cluster of the line in visual order, newlines included.
    std::vector<Cluster> m_clusters;
    // Indices into m_clusters in text order, so that caret positions are found by bisection.
    std::vector<std::size_t> m_clustersInTextOrder;
};

} // namespace platform
