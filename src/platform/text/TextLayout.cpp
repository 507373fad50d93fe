#include "platform/text/TextLayout.h"

#include "platform/text/BreakIterator.h"
#include "platform/text/UnicodeProperties.h"

#include <algorithm>

namespace platform {

namespace {

// Where each paragraph ends: after each newline (a carriage return and line feed count as one).
std::vector<std::size_t> hardLineEnds(std::u16string_view text)
{
    std::vector<std::size_t> ends;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!UnicodeProperties::isNewline(text[i]))
            continue;
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        ends.push_back(i + 1);
    }
    if (ends.empty() || ends.back() != text.size())
        ends.push_back(text.size());
    return ends;
}

// The end of the line's visible part: trailing spaces and newlines hang.
std::size_t withoutTrailingWhitespace(std::u16string_view text, std::size_t start, std::size_t end)
{
    while (end > start && UnicodeProperties::isWhitespace(text[end - 1]))
        --end;
    return end;
}

// Splits one paragraph into line ranges that fit the width, measured on the paragraph's own line.
std::vector<TextRange> wrapParagraph(std::u16string_view text, const TextLine& paragraph,
    const BreakIterator& lineBreaks, const BreakIterator& graphemes, double width)
{
    const TextRange range = paragraph.range();
    auto measure = [&](std::size_t start, std::size_t end) {
        const std::size_t visibleEnd = withoutTrailingWhitespace(text, start, end);
        return paragraph.caretPosition(visibleEnd) - paragraph.caretPosition(start);
    };
    auto breaksAfter = [&](const BreakIterator& breaks, std::size_t start) {
        std::vector<std::size_t> result;
        for (auto next = breaks.following(start); next && *next <= range.end();
             next = breaks.following(*next))
            result.push_back(*next);
        if (result.empty() || result.back() != range.end())
            result.push_back(range.end());
        return result;
    };

    std::vector<TextRange> lines;
    std::size_t start = range.location;
    while (start < range.end()) {
        std::size_t end = 0;
        // The break opportunities after start, up to the first that overflows.
        for (auto next = lineBreaks.following(start); next; next = lineBreaks.following(*next)) {
            const std::size_t candidate = std::min(*next, range.end());
            if (measure(start, candidate) > width)
                break;
            end = candidate;
            if (candidate == range.end())
                break;
        }
        if (end == 0) {
            // Not even the first word fits: as many characters as fit, and at least one.
            const std::vector<std::size_t> characters = breaksAfter(graphemes, start);
            end = characters.front();
            for (std::size_t candidate : characters) {
                if (measure(start, candidate) > width)
                    break;
                end = candidate;
            }
        }
        lines.push_back({start, end - start});
        start = end;
    }
    return lines;
}

} // namespace

std::optional<TextLayout> TextLayout::make(
    std::u16string_view text, std::span<const TextSpan> spans, std::optional<double> width)
{
    TextLayout layout;
    if (text.empty())
        return layout;
    std::optional<BreakIterator> lineBreaks;
    std::optional<BreakIterator> graphemes;
    if (width) {
        lineBreaks = BreakIterator::make(BreakKind::line, text);
        graphemes = BreakIterator::make(BreakKind::grapheme, text);
        if (!lineBreaks || !graphemes)
            return std::nullopt;
    }

    std::vector<TextRange> lineRanges;
    std::size_t start = 0;
    for (std::size_t end : hardLineEnds(text)) {
        const TextRange paragraphRange {start, end - start};
        start = end;
        if (!width) {
            lineRanges.push_back(paragraphRange);
            continue;
        }
        auto paragraph = TextLine::make(text, spans, paragraphRange);
        if (!paragraph)
            return std::nullopt;
        for (TextRange range : wrapParagraph(text, *paragraph, *lineBreaks, *graphemes, *width))
            lineRanges.push_back(range);
    }

    double top = 0;
    for (TextRange range : lineRanges) {
        auto line = TextLine::make(text, spans, range);
        if (!line)
            return std::nullopt;
        const TypographicBounds& bounds = line->typographicBounds();
        const double height = bounds.ascent + bounds.descent + bounds.leading;
        layout.m_lines.push_back(
            {.line = std::move(*line), .top = top, .baseline = top + bounds.ascent, .height = height});
        top += height;
    }
    return layout;
}

Size TextLayout::size() const
{
    Size size;
    for (const LayoutLine& line : m_lines) {
        size.width = std::max(size.width, line.line.width());
        size.height += line.height;
    }
    return size;
}

} // namespace platform
