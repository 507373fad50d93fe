// The layout side of the text engine: container, measurement, caret, hit testing, selection.
#include "KQText/TextBoundaries.h"
#include "KQText/TextEngine.h"
#include "KQText/TextRunSpan.h"

#include <algorithm>

namespace KQText {

using platform::Point;
using platform::Rect;
using platform::Size;
using platform::TextRange;

// The geometry readers below take the layout from here, because this call first brings it up to
// date with the current text and container. Reading m_layoutManager directly after an edit could
// give the lines of the earlier text.
const CaretLayoutManager& TextEngine::laidOut() const
{
    m_layoutManager.ensureLayout(m_text, m_container);
    return m_layoutManager;
}

void TextEngine::setContainerSize(std::optional<Size> size)
{
    // An equal size returns early, so setting it again keeps the layout, the cached size and the
    // goal of a run of vertical moves.
    if (size == m_containerSize)
        return;
    m_containerSize = size;
    if (size) {
        m_container = {
            .size = *size, .lineLimit = LineLimit::unlimited, .lineBreakMode = LineBreakMode::wordWrapping};
    } else {
        m_container = {.size = {TextContainer::largestSize, TextContainer::largestSize},
            .lineLimit = LineLimit::oneLine,
            .lineBreakMode = LineBreakMode::clipping};
    }
    // All three were worked out for the old container: the line breaks, the measured size, and the
    // goal x, which belonged to a column in the old lines.
    m_layoutManager.invalidateLayout();
    m_cachedSize.reset();
    m_verticalGoal.reset();
}

// With a container size the answer is that size itself, however much of it the text fills, and
// nothing is laid out for it. Without one the size comes from the layout and stays cached until it
// is reset.
Size TextEngine::measuredSize() const
{
    if (m_cachedSize)
        return *m_cachedSize;
    if (m_containerSize)
        return *(m_cachedSize = m_containerSize);
    const CaretLayoutManager& layout = laidOut();
    const auto& lines = layout.lineFragments();
    // This is reached only without a container size, where the limit is one line, so the last
    // line's right edge serves as the width. An extra line, as in an empty text, adds its height
    // below but no width.
    const double width = lines.empty() ? 0 : lines.back().usedRect.maxX();
    if (const auto& extra = layout.extraLineFragment())
        m_cachedSize = Size {width, extra->rect.maxY()};
    else
        m_cachedSize = lines.empty() ? Size {} : Size {width, lines.back().rect.maxY()};
    return *m_cachedSize;
}

double TextEngine::firstBaselineOffset() const
{
    const CaretLayoutManager& layout = laidOut();
    if (!layout.lineFragments().empty()) {
        const LineFragment& first = layout.lineFragments().front();
        return first.rect.minY() + first.baseline;
    }
    // An empty text has no line fragment, so the baseline comes from the extra line, whose used
    // height stands for the distance from its top down to the baseline.
    if (const auto& extra = layout.extraLineFragment())
        return extra->rect.minY() + extra->usedRect.height();
    return 0;
}

Rect TextEngine::caretRect(std::size_t offset) const
{
    const CaretLayoutManager& layout = laidOut();
    offset = std::min(offset, length());
    Rect line;
    double x = 0;
    // At the end of the text the extra line comes before the last fragment, so a caret there
    // stands at the start of that line and not after the last character.
    if (offset == length() && layout.extraLineFragment()) {
        line = layout.extraLineFragment()->rect;
        x = line.minX();
    } else if (const LineFragment* fragment = layout.fragment(offset)) {
        line = fragment->rect;
        // usedRect is already in container coordinates, while caretPosition counts from the line's
        // left edge and needs line.minX() added.
        x = offset == length() ? fragment->usedRect.maxX()
                               : line.minX() + fragment->line.caretPosition(offset);
    }
    return Rect::make(x, line.minY(), 1, line.height());
}

TextRange TextEngine::lineRange(std::size_t offset) const
{
    const CaretLayoutManager& layout = laidOut();
    offset = std::min(offset, length());
    if (offset == length() && layout.extraLineFragment())
        return {offset, 0};
    const LineFragment* fragment = layout.fragment(offset);
    return fragment ? fragment->characterRange : TextRange {offset, 0};
}

std::size_t TextEngine::characterOffset(Point point) const
{
    const CaretLayoutManager& layout = laidOut();
    const auto& lines = layout.lineFragments();
    if (m_text.isEmpty() || lines.empty())
        return 0;
    if (const auto& extra = layout.extraLineFragment(); extra && point.y >= extra->rect.minY())
        return length();
    // The line under the point, or the nearest one above or below the text.
    const auto below
        = std::ranges::find_if(lines, [&](const LineFragment& line) { return point.y < line.rect.maxY(); });
    // A point above the text has already matched the first line, since its y is less than that
    // line's bottom; one below all lines falls to the last.
    const LineFragment& line = below == lines.end() ? lines.back() : *below;
    const platform::TextLineHit hit = line.line.hitTest(point.x - line.rect.minX());
    // Past the middle of a character the caret goes after it: a hit at offset 2 with fraction 0.6
    // gives 3 for plain letters, with 0.5 it gives 2. The boundary search is used instead of
    // adding one because a character can take several UTF-16 units.
    if (hit.fraction > 0.5 && hit.offset < length())
        return TextBoundaries(m_text.string()).characterEndAfter(hit.offset);
    return std::min(hit.offset, length());
}

void TextEngine::moveCaretVertical(bool up, bool extending)
{
    const Rect caret = caretRect(m_caretIndex);
    const double x = m_verticalGoal.value_or(caret.minX());
    // The probe lies half a caret height beyond the caret, inside a neighbouring line of like
    // height: a caret from y 20 to 40 probes 10 going up and 50 going down. A probe above 0 moves
    // to the start of the text, and one below the measured height to its end.
    const double probe = up ? caret.minY() - caret.height() / 2 : caret.maxY() + caret.height() / 2;
    std::size_t offset = 0;
    if (probe >= 0)
        offset = probe > measuredSize().height ? length() : characterOffset({x + 0.5, probe});
    placeCaret(offset, extending);
    // The goal is written back after the caret is placed, so a move through a short line still
    // returns to the first column on the next longer one.
    m_verticalGoal = x;
    m_typingAttributes.reset();
    refreshCaretFont();
}

std::vector<Rect> TextEngine::selectionRects(TextRange range) const
{
    const CaretLayoutManager& layout = laidOut();
    range = m_text.clamped(range);
    std::vector<Rect> rects;
    if (range.isEmpty())
        return rects;
    for (const LineFragment& fragment : layout.lineFragments()) {
        const TextRange lineRange = fragment.characterRange;
        const std::size_t start = std::max(range.location, lineRange.location);
        const std::size_t end = std::min(range.end(), lineRange.end());
        if (start >= end)
            continue;
        std::vector<std::pair<double, double>> spans;
        for (const platform::GlyphRun& run : fragment.line.runs()) {
            if (auto span = runSpan(fragment.line, run, start, end))
                spans.push_back(*span);
        }
        // A selection that goes on past the line, or takes its line break, reaches the
        // container's edge.
        const bool endsWithSelectedBreak = end == lineRange.end()
            && endsWithLineBreak(
                std::u16string_view(m_text.string()).substr(lineRange.location, lineRange.length));
        // This span is in line space like the others and starts where the used part ends, so it
        // joins a selection that reaches that edge.
        if (range.end() > lineRange.end() || endsWithSelectedBreak)
            spans.emplace_back(fragment.usedRect.maxX() - fragment.rect.minX(), fragment.rect.width());
        // Sorting by left edge lets the merge compare each span with the last one only. Spans 0 to
        // 10, 10 to 25 and 40 to 50 become 0 to 25 and 40 to 50; mixed text directions can leave
        // such gaps, hence several rectangles for one line.
        std::ranges::sort(spans);
        std::vector<std::pair<double, double>> merged;
        for (const auto& span : spans) {
            if (!merged.empty() && span.first <= merged.back().second)
                merged.back().second = std::max(merged.back().second, span.second);
            else
                merged.push_back(span);
        }
        for (const auto& [left, right] : merged)
            rects.push_back(Rect::make(
                fragment.rect.minX() + left, fragment.rect.minY(), right - left, fragment.rect.height()));
    }
    return rects;
}

std::vector<Rect> TextEngine::selectionRects() const
{
    const TextRange selection = selectedRange();
    if (selection.isEmpty())
        return {};
    return selectionRects(selection);
}

} // namespace KQText
