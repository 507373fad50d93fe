/*
 * Draws the canvas in layers, from back to front: background, grid, sample text, the base
 * renderer's items, then the guides. The source is held weakly and supplies the editor, the guides
 * and the selected margin; without it the background, grid and items are still drawn, using the
 * default presentation. Drawing in canvas coordinates is wrapped in a saved graphics state, so the
 * pass's transform does not leak into the next layer.
 */
#include "OrvaneAppKit/ViewModel/OrvaneGuideRenderer.h"

#include "KQCanvasRenderer/CanvasGridRenderer.h"
#include "OrvaneAppKit/CanvasItems/CanvasColours.h"
#include "OrvaneAppKit/EditorEngine/OrvaneLayoutEngine.h"
#include "OrvaneAppKit/ViewModel/CentreGuideLine.h"
#include "OrvaneCore/Values/SystemColor.h"
#include "platform/graphics/GraphicsPathBuilder.h"
#include "platform/text/FontDatabase.h"
#include "platform/text/TextLine.h"
#include "platform/text/UTF16.h"

#include <cmath>

namespace OrvaneAppKit {

using KQCanvasRenderer::CanvasRenderPass;
using OrvaneCore::PresentationContext;
using platform::AffineTransform;
using platform::Color;
using platform::GraphicsPath;
using platform::Point;
using platform::Rect;

namespace {

const Color& guideColour()
{
    // Built on first use and kept, so later frames only read it.
    static const Color colour
        = OrvaneCore::rgba(OrvaneCore::SystemColor::gray, false).color().withAlpha(0.55);
    return colour;
}

const Color& marginColour()
{
    static const Color colour = OrvaneCore::rgba(OrvaneCore::SystemColor::blue, false).color().withAlpha(0.7);
    return colour;
}

platform::FontWeight fontWeight(OrvaneCore::Weight weight)
{
    switch (weight) {
    case OrvaneCore::Weight::ultralight:
        return platform::FontWeight::ultraLight;
    case OrvaneCore::Weight::regular:
        return platform::FontWeight::regular;
    case OrvaneCore::Weight::black:
        // Black leaves the switch for the return below, which also gives a value outside the
        // enumeration a defined result.
        break;
    }
    return platform::FontWeight::black;
}

void strokeLine(platform::GraphicsContext& context, Point from, Point to)
{
    platform::GraphicsPathBuilder line;
    line.moveTo(from).lineTo(to);
    context.beginPath();
    context.addPath(line.build());
    context.strokePath();
}

} // namespace

OrvaneGuideRenderer::OrvaneGuideRenderer()
{
    // render paints the background and grid itself before the sample text. A base renderer with an
    // opaque background would cover them all.
    m_base.backgroundColor = Color::clear();
    m_base.drawsGrid = false;
}

void OrvaneGuideRenderer::setEngine(const std::shared_ptr<KQCanvasCore::BaseLayoutEngine>& engine)
{
    m_engine = engine;
    m_base.setEngine(engine);
}

void OrvaneGuideRenderer::render(const CanvasRenderPass& pass)
{
    const auto source = m_source.lock();
    const auto editor = source ? source->editorEngine() : nullptr;
    const PresentationContext presentation
        = editor ? editor->resolvedPresentation() : PresentationContext::defaultContext();
    const Color background = canvasBackgroundColour(presentation);
    platform::GraphicsContext& context = *pass.context;

    context.saveState();
    context.setFillColor(background);
    context.beginPath();
    // The dirty rectangle is filled without the canvas transform, unlike the text and guides
    // below.
    context.addPath(GraphicsPath::rect(pass.dirtyRect));
    context.fillPath();
    context.restoreState();

    if (m_engine && m_engine->isGridVisible() && m_engine->snapping().grid())
        KQCanvasRenderer::CanvasGridRenderer::draw(
            *m_engine->snapping().grid(), canvasContrastColours(presentation), pass);
    // Must come before the base renderer draws, so that it finds the items prepared.
    if (source)
        source->prepareItemsForDrawing();
    m_base.editingChromeCasingColor = background;
    if (source)
        drawSampleText(pass, *source);
    m_base.render(pass);
    if (source)
        drawGuides(pass, *source);
}

void OrvaneGuideRenderer::prepareForMove(const CanvasRenderPass& pass)
{
    // The items are drawn ahead as the frame would draw them.
    if (const auto source = m_source.lock())
        source->prepareItemsForDrawing();
    m_base.prepareForMove(pass);
}

// Sets the preview text to the right of the glyph, 24 canvas units past the right margin, standing
// on the baseline with capitals as high as the guides' cap height. Returns nothing when the
// preview is off or empty, or no font or line can be had.
std::optional<GraphicsPath> OrvaneGuideRenderer::sampleTextGlyphs(
    const PresentationContext& presentation, const CanvasPresentation::CanvasGuides& guides)
{
    if (!presentation.previewTextEnabled || presentation.previewText.empty())
        return std::nullopt;
    // The canvas runs y down, so the baseline has the larger value. The negated test below also
    // turns away a height that is not a number.
    const double height = guides.baseline - guides.capline;
    if (!(height > 0))
        return std::nullopt;
    const auto fonts = platform::FontDatabase::shared();
    if (!fonts)
        return std::nullopt;
    const platform::FontWeight weight = fontWeight(presentation.weight);
    // Measured at size 100 and scaled from there: with a cap height of 70 at that size and 140
    // units between the guides, the size becomes 140 * 100 / 70 = 200. A font that reports no cap
    // height uses the guide height as its size.
    const double capHeight = fonts->systemFont(100, weight).metrics().capHeight;
    const double size = capHeight > 0 ? height * 100 / capHeight : height;
    const std::u16string text = platform::toUTF16(presentation.previewText);
    // One span covers the whole text; its length counts UTF-16 units, matching the converted
    // string and not the original's bytes.
    const platform::TextSpan span {text.size(), fonts->systemFont(size, weight)};
    const auto line = platform::TextLine::make(text, std::span(&span, 1));
    if (!line)
        return std::nullopt;
    // Glyphs are drawn y up; the canvas runs y down.
    return line->glyphPath(AffineTransform::scale(1, -1).concatenating(
        AffineTransform::translation(guides.rightX + 24, guides.baseline)));
}

void OrvaneGuideRenderer::drawSampleText(
    const CanvasRenderPass& pass, const GuideRendererSource& source) const
{
    const auto editor = source.editorEngine();
    const auto guides = source.displayGuides();
    if (!editor || !guides)
        return;
    const auto glyphs = sampleTextGlyphs(editor->presentation(), *guides);
    if (!glyphs)
        return;
    platform::GraphicsContext& context = *pass.context;
    context.saveState();
    context.concatenate(pass.canvasToView);
    context.setFillColor(Color::genericGray(0.5, 1));
    context.beginPath();
    context.addPath(*glyphs);
    context.fillPath();
    context.restoreState();
}

void OrvaneGuideRenderer::drawGuides(const CanvasRenderPass& pass, const GuideRendererSource& source) const
{
    const auto guides = source.displayGuides();
    if (!guides)
        return;
    const double scale = m_engine ? m_engine->viewScale() : 1;
    // The scale divides the line widths below, so zero, negative and undefined scales draw no
    // guides.
    if (!(scale > 0))
        return;
    platform::GraphicsContext& context = *pass.context;
    context.saveState();
    context.concatenate(pass.canvasToView);
    // The view's bounds taken back into canvas coordinates, so that the guides can run from edge
    // to edge of what is visible.
    const Rect visible = pass.viewBounds.applying(pass.canvasToView.inverted());

    // Divided by the scale to keep the line equally thin at every zoom: at scale 4 it is 0.25
    // canvas units wide, which is drawn as 1.
    context.setLineWidth(1 / scale);
    context.setStrokeColor(guideColour());
    strokeLine(context, {visible.minX(), guides->baseline}, {visible.maxX(), guides->baseline});
    strokeLine(context, {visible.minX(), guides->capline}, {visible.maxX(), guides->capline});
    const Point middle {visible.midX(), visible.midY()};
    // The full diagonal is more than enough. For a visible area of 300 by 400 the reach is 501,
    // while no visible point is further than 250 from the middle.
    const double reach = std::hypot(visible.width(), visible.height()) + 1;
    for (const CentreGuideLine& centre :
        CentreGuideLine::lines(*guides, source.centreGuidesOrthogonal(), source.centreGuidesDiagonal())) {
        const double length = std::hypot(centre.direction.x, centre.direction.y);
        // A line without a direction cannot be drawn, and dividing by its length would fail.
        if (!(length > 0))
            continue;
        const Point unit = centre.direction / length;
        const Point offset = middle - centre.through;
        // Projects the middle of the view onto the line. For a line through (0, 0) along (1, 0)
        // and a middle of (150, 200) this gives (150, 0). Starting from there, and not from the
        // line's own point, lets the segment cross the view even when that point is scrolled far
        // away.
        const Point nearest = centre.through + unit * (offset.x * unit.x + offset.y * unit.y);
        strokeLine(context, nearest - unit * reach, nearest + unit * reach);
    }

    context.setStrokeColor(marginColour());
    const auto selected = source.selectedMargin();
    // The selected margin is drawn twice as thick. The width is set anew for each side, so the
    // left margin's selection does not carry over to the right.
    context.setLineWidth((selected == CanvasPresentation::MarginSide::left ? 2 : 1) / scale);
    strokeLine(context, {guides->leftX, visible.minY()}, {guides->leftX, visible.maxY()});
    context.setLineWidth((selected == CanvasPresentation::MarginSide::right ? 2 : 1) / scale);
    strokeLine(context, {guides->rightX, visible.minY()}, {guides->rightX, visible.maxY()});
    context.restoreState();
}

} // namespace OrvaneAppKit
