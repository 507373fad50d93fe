// The text engine's drawing and the outline of its text.
#include "KQText/DecorationUnion.h"
#include "KQText/TextDecoration.h"
#include "KQText/TextEngine.h"
#include "KQText/TextRunSpan.h"
#include "platform/graphics/GraphicsPathBuilder.h"

#include <optional>
#include <unordered_map>

namespace KQText {

using platform::AffineTransform;
using platform::Font;
using platform::GraphicsPath;
using platform::GraphicsPathBuilder;

namespace {

// Each outline is first moved to its glyph's place in the line and then mapped by toContainer; the
// other order would apply the position after the flip. Glyphs for which the font gives no outline
// are passed over.
void addGlyphs(
    GraphicsPathBuilder& builder, const platform::GlyphRun& run, const AffineTransform& toContainer)
{
    for (const platform::PositionedGlyph& glyph : run.glyphs) {
        const auto placement = AffineTransform::translation(glyph.position.x, glyph.position.y);
        if (auto outline = run.font.glyphPath(glyph.glyph, placement.concatenating(toContainer)))
            builder.addPath(*outline);
    }
}

} // namespace

void TextEngine::draw(platform::GraphicsContext& context, platform::Point origin) const
{
    const CaretLayoutManager& layout = laidOut();
    const std::optional<platform::TextRange>& composing = layout.temporaryUnderline();
    context.saveState();
    for (const LineFragment& fragment : layout.lineFragments()) {
        // Line space has y growing upwards from the baseline and the container has it growing
        // downwards, hence the -1. With origin 0, a line top of 20 and a baseline of 15, a point 5
        // above the baseline lands at y 30.
        const AffineTransform toContainer {1, 0, 0, -1, origin.x + fragment.rect.minX(),
            origin.y + fragment.rect.minY() + fragment.baseline};
        for (const platform::GlyphRun& run : fragment.line.runs()) {
            // The attributes of the run's first character stand for the whole run, both for its
            // colour and for its lines.
            const TextAttributes& attributes = m_text.attributes(run.range.location);
            GraphicsPathBuilder builder;
            addGlyphs(builder, run, toContainer);
            if (run.width > 0 && attributes.hasLineStyle(TextAttributeKey::underlineStyle))
                builder.addRect(underlineRect(run.font, run.x, run.width), toContainer);
            if (run.width > 0 && attributes.hasLineStyle(TextAttributeKey::strikethroughStyle))
                builder.addRect(strikethroughRect(run.font, run.x, run.width), toContainer);
            // A run may be only partly composed, so runSpan cuts the underline to the composed
            // characters, and gives none for a run outside them.
            if (composing) {
                if (auto span = runSpan(fragment.line, run, composing->location, composing->end()))
                    builder.addRect(
                        underlineRect(run.font, span->first, span->second - span->first), toContainer);
            }
            if (builder.isEmpty())
                continue;
            context.setFillColor(attributes.foregroundColor().value_or(platform::Color::black()));
            context.fill(builder.build());
        }
    }
    context.restoreState();
}

// The text is set again as a single line here, whatever the container's wrapping; the layout
// supplies just the first baseline, the spans and the default font. Undecorated text keeps its
// contours as they are, while decorated text goes through a union.
GraphicsPath TextEngine::glyphPath() const
{
    if (m_text.isEmpty())
        return {};
    const double baseline = firstBaselineOffset();
    const AffineTransform flip {1, 0, 0, -1, 0, baseline};
    const std::vector<platform::TextSpan> spans = m_layoutManager.spans(m_text);
    const auto line = platform::TextLine::make(m_text.string(), spans);
    if (!line)
        return {};

    std::vector<platform::Rect> decorations;
    for (const platform::GlyphRun& run : line->runs()) {
        const TextAttributes& attributes = m_text.attributes(run.range.location);
        const bool underlined = attributes.hasLineStyle(TextAttributeKey::underlineStyle);
        const bool struckThrough = attributes.hasLineStyle(TextAttributeKey::strikethroughStyle);
        if ((!underlined && !struckThrough) || run.glyphs.empty() || run.width <= 0)
            continue;
        // Decorations follow the font named by the attributes, or the default, and not run.font as
        // in draw. A run without a font attribute therefore still gets its lines, though its
        // glyphs are left out below.
        const Font font = attributes.font().value_or(m_layoutManager.defaultFont());
        if (underlined)
            decorations.push_back(underlineRect(font, run.x, run.width).applying(flip));
        if (struckThrough)
            decorations.push_back(strikethroughRect(font, run.x, run.width).applying(flip));
    }
    if (decorations.empty()) {
        GraphicsPathBuilder result;
        for (const platform::GlyphRun& run : line->runs()) {
            if (m_text.attributes(run.range.location).font())
                addGlyphs(result, run, flip);
        }
        return result.build();
    }
    // Each glyph is outlined on the baseline and placed by its offset, so that a letter repeated
    // along the line has one outline wherever it stands, outlined once per run and shared.
    std::vector<PlacedGlyph> glyphs;
    for (const platform::GlyphRun& run : line->runs()) {
        if (!m_text.attributes(run.range.location).font())
            continue;
        // The map is made anew for each run because a glyph number has a meaning only within its
        // font.
        std::unordered_map<platform::GlyphID, std::optional<GraphicsPath>> outlines;
        for (const platform::PositionedGlyph& glyph : run.glyphs) {
            // A glyph without an outline is remembered too, as an empty optional, so the font is
            // asked once for it.
            auto [known, added] = outlines.try_emplace(glyph.glyph);
            if (added)
                known->second = run.font.glyphPath(glyph.glyph, flip);
            const std::optional<GraphicsPath>& outline = known->second;
            // The outline has already been flipped, so the offset must be flipped as well: a glyph
            // raised by 3 in the line moves by -3 in y.
            if (outline && !outline->isEmpty())
                glyphs.push_back({*outline, {glyph.position.x, -glyph.position.y}});
        }
    }
    return uniteDecorations(glyphs, decorations);
}

} // namespace KQText
