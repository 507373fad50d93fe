#include "KQText/CaretLayoutManager.h"

#include "platform/text/BidiRuns.h"
#include "platform/text/TextLayout.h"
#include "platform/text/UnicodeProperties.h"

#include <algorithm>

namespace KQText {

using platform::Font;
using platform::Rect;
using platform::TextRange;

namespace {

bool isSurrogate(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDFFF;
}

} // namespace

bool endsWithLineBreak(std::u16string_view text)
{
    if (text.empty())
        return true;
    const char16_t last = text.back();
    return !isSurrogate(last) && platform::UnicodeProperties::isNewline(last);
}

CaretLayoutManager::CaretLayoutManager(platform::FontDatabase fonts)
    : m_fonts(std::move(fonts))
    , m_defaultFont(m_fonts.systemFont(12))
{
}

double CaretLayoutManager::defaultLineHeight(const Font& font)
{
    return font.metrics().lineHeight();
}

double CaretLayoutManager::defaultBaselineOffset(const Font& font)
{
    return font.metrics().ascender;
}

std::vector<platform::TextSpan> CaretLayoutManager::spans(const AttributedText& text) const
{
    const std::vector<platform::BidiRun> directions = platform::bidiRuns(text.string());
    std::vector<platform::TextSpan> spans;
    spans.reserve(text.runs().size() + directions.size());
    auto direction = directions.begin();
    for (const AttributeRun& run : text.runs()) {
        const platform::TextSpan span {.length = 0,
            .font = run.attributes.font().value_or(m_defaultFont),
            .kern = run.attributes.number(TextAttributeKey::kern)};
        for (std::size_t start = run.range.location; start < run.range.end();) {
            while (direction->range.end() <= start)
                ++direction;
            const std::size_t end = std::min(run.range.end(), direction->range.end());
            spans.push_back(span);
            spans.back().length = end - start;
            start = end;
        }
    }
    return spans;
}

void CaretLayoutManager::ensureLayout(const AttributedText& text, const TextContainer& container)
{
    if (m_isValid)
        return;
    m_isValid = true;
    m_lines.clear();
    m_extraLine.reset();
    const double width = container.size.width;

    if (!text.isEmpty()) {
        const std::vector<platform::TextSpan> spans = this->spans(text);
        if (container.lineLimit == LineLimit::oneLine) {
            if (auto line = platform::TextLine::make(text.string(), spans)) {
                const auto& bounds = line->typographicBounds();
                const double height = bounds.ascent + bounds.descent + bounds.leading;
                m_lines.push_back({.characterRange = line->range(),
                    .rect = Rect::make(0, 0, width, height),
                    .usedRect = Rect::make(0, 0, line->width(), height),
                    .baseline = bounds.ascent,
                    .line = std::move(*line)});
            }
        } else {
            const std::optional<double> wrapWidth = container.lineBreakMode == LineBreakMode::wordWrapping
                ? std::optional(width)
                : std::nullopt;
            if (auto layout = platform::TextLayout::make(text.string(), spans, wrapWidth)) {
                for (const platform::LayoutLine& laidOut : layout->lines()) {
                    m_lines.push_back({.characterRange = laidOut.line.range(),
                        .rect = Rect::make(0, laidOut.top, width, laidOut.height),
                        .usedRect = Rect::make(0, laidOut.top, laidOut.line.width(), laidOut.height),
                        .baseline = laidOut.baseline - laidOut.top,
                        .line = laidOut.line});
                }
            }
        }
    }

    const bool needsExtraLine
        = text.isEmpty() || (container.lineLimit == LineLimit::unlimited && endsWithLineBreak(text.string()));
    if (needsExtraLine) {
        const double top = m_lines.empty() ? 0 : m_lines.back().rect.maxY();
        const Font font = text.isEmpty() ? m_defaultFont
                                         : text.attributes(text.length() - 1).font().value_or(m_defaultFont);
        // The used rectangle's height carries the empty line's baseline, which the first baseline
        // of an empty text reads back.
        setExtraLineFragmentRect(Rect::make(0, top, width, defaultLineHeight(font)),
            Rect::make(0, top, 0, defaultBaselineOffset(font)));
    }
}

void CaretLayoutManager::setExtraLineFragmentRect(Rect fragmentRect, Rect usedRect)
{
    if (m_caretFont) {
        fragmentRect.size.height = defaultLineHeight(*m_caretFont);
        usedRect.size.height = defaultBaselineOffset(*m_caretFont);
    }
    m_extraLine = ExtraLineFragment {fragmentRect, usedRect};
}

const LineFragment* CaretLayoutManager::fragment(std::size_t offset) const
{
    if (m_lines.empty())
        return nullptr;
    const auto found = std::ranges::upper_bound(
        m_lines, offset, std::less {}, [](const LineFragment& line) { return line.characterRange.location; });
    return found == m_lines.begin() ? &m_lines.front() : &*std::prev(found);
}

} // namespace KQText
