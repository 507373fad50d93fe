// What the canvas draws for a text item: live text in its resolved colour, or the outline of its
// glyphs when it knocks out or erases, faded by the variable-rendering preview.
#include "text-canvas/TextRenderDescription.h"

#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "KQCanvasCore/Render/OpacityDescription.h"
#include "OrvaneAppKit/CanvasItems/CanvasColours.h"
#include "OrvaneAppKit/CanvasItems/KnockoutPathDescription.h"
#include "OrvaneAppKit/CanvasItems/OrvaneTextItem.h"
#include "OrvaneAppKit/CanvasItems/PresentingEngine.h"
#include "OrvaneCore/Package/ColorOverrideResolution.h"

#include <algorithm>

namespace OrvaneAppKit {

using OrvaneCore::Paint;
using OrvaneCore::PresentationContext;

// Works out a text's fill and colour from its model and the containers around it, then builds what
// the canvas draws. The colour is written into the shared text engine before a description is
// made, and the last one applied is remembered so that unchanged colours cost no attribute update.
// Knockout and erasing draw the scaled glyph outline; otherwise the engine's text is drawn live. A
// preview alpha below 1 wraps either result.
OrvaneTextItem::ResolvedFill OrvaneTextItem::resolvedFill(const PresentationContext& presentation) const
{
    const auto model = m_model.lock();
    OrvaneCore::ColorOverrideResolution::Resolved resolution;
    if (model)
        resolution = OrvaneCore::inheritedColourResolution(*model);
    // Without a model the item falls back to its provisional fill.
    ResolvedFill result {model ? std::optional(model->fill()) : m_provisionalFill, std::nullopt};
    const bool fillSwitchedOff = model && !model->hasFill();
    // A group override replaces the text's own fill but does not switch a fill back on: a text
    // whose fill is off stays without one.
    if (resolution.groupOverride) {
        result.fill = resolution.groupOverride->fill;
        if (fillSwitchedOff)
            result.fill.reset();
    } else if (resolution.layerCompositePaint && fillSwitchedOff) {
        result.fill.reset();
    }
    if (result.fill && !(resolution.groupOverride && fillSwitchedOff)) {
        if (const auto shown = result.fill->displayColour(presentation))
            result.colour = shown->color();
    }
    // A composite paint colours the whole layer, so it replaces the colour found above. An erasing
    // composite shows the canvas background, and others show their colour at full opacity.
    if (const auto& composite = resolution.layerCompositePaint) {
        std::optional<platform::Color> compositeColour;
        if (composite->isErase(presentation.renderMode))
            compositeColour = canvasBackgroundColour(presentation);
        else if (const auto shown = composite->displayColour(presentation))
            compositeColour = shown->color().withAlpha(1);
        // Only a fill that draws and erases in no mode takes the composite's colour. The rest end
        // up with no colour, though result.fill still tells the caller what the fill was.
        if (result.fill && result.fill->drawsInAnyMode() && !result.fill->erasesInAnyMode())
            result.colour = compositeColour;
        else
            result.colour.reset();
    }
    return result;
}

void OrvaneTextItem::applyTextColour(const std::optional<platform::Color>& colour) const
{
    if (colour) {
        // Unchanged colours return early, which matters because this runs each time the text's
        // description is built.
        if (m_appliedColour && *m_appliedColour == *colour)
            return;
        m_appliedColour = colour;
    } else {
        if (!m_appliedColour)
            return;
        m_appliedColour.reset();
    }
    // No colour is applied as black, but remembered as none, so a later explicit black is still
    // written once.
    const platform::Color foreground = colour.value_or(platform::Color::black());
    KQText::TextAttributes defaults = m_textEngine->defaultAttributes();
    defaults.set(KQText::TextAttributeKey::foregroundColor, foreground);
    // The defaults reach text typed later, and the range below recolours the characters already
    // there. Empty text has no range to recolour.
    m_textEngine->setDefaultAttributes(std::move(defaults));
    if (m_textEngine->length() > 0)
        m_textEngine->setAttribute(
            KQText::TextAttributeKey::foregroundColor, foreground, {0, m_textEngine->length()});
}

std::optional<OrvaneCore::Knockout> OrvaneTextItem::knockoutInfo() const
{
    const auto model = m_model.lock();
    if (!model)
        return std::nullopt;
    const auto resolution = OrvaneCore::inheritedColourResolution(*model);
    // An overriding container's knockout replaces the text's own, even when the container's is
    // disabled.
    return resolution.overrideContainer ? resolution.overrideContainer->knockout() : model->knockout();
}

KQCanvasCore::RenderDescriptionRef OrvaneTextItem::renderDescription(
    const KQCanvasCore::BaseLayoutEngine& engine) const
{
    const PresentingEngine& editor = PresentingEngine::of(engine);
    const PresentationContext presentation = editor.resolvedPresentation();
    const ResolvedFill fill = resolvedFill(presentation);
    // Must come before the description is made, as live text is drawn from the engine's attributes
    // and not from a colour passed along.
    applyTextColour(fill.colour);
    const auto model = m_model.lock();
    const std::optional<OrvaneCore::Knockout> knockout = knockoutInfo();
    const bool inCompositeLayer = model && OrvaneCore::inheritedColourResolution(*model).layerCompositePaint;
    // Inside a composite layer a fill that erases in any mode counts as erasing; elsewhere only
    // the current render mode decides.
    bool erases = false;
    if (fill.fill)
        erases
            = inCompositeLayer ? fill.fill->erasesInAnyMode() : fill.fill->isErase(presentation.renderMode);

    KQCanvasCore::RenderDescriptionRef description;
    // Text being edited is drawn live even if it knocks out or erases.
    if (!isBeingEdited(engine) && model && knockout && (erases || knockout->enabled)) {
        auto outline = std::make_shared<KnockoutPathDescription>();
        outline->path
            = m_textEngine->glyphPath().transformed(platform::AffineTransform::scale(m_scaleX, m_scaleY));
        outline->fillColour = fill.colour;
        KQCanvasCore::StrokeAttributes stroke;
        stroke.lineWidth = 0;
        outline->stroke = stroke;
        // An outline used only for erasing gets no gap around its glyphs.
        outline->knockoutWidth = knockout->enabled ? knockout->width()[presentation.weight] : 0;
        outline->eraseColour = canvasBackgroundColour(presentation);
        outline->clearsFill = fill.fill && !fill.fill->isNoneEverywhere();
        outline->erasesByClearing = inCompositeLayer;
        if (!editor.eraseErasesGrid() && engine.isGridVisible() && engine.snapping().grid())
            outline->gridOverErase = GridOverErase {
                *engine.snapping().grid(), canvasContrastColours(presentation), engine.viewScale()};
        description = std::move(outline);
    } else {
        const platform::Size measured = m_textEngine->measuredSize();
        // The size is passed unscaled beside the scales. Its minimum width of 1 matches the
        // divisor used when resizing, so empty text still fills its frame.
        description = std::make_shared<KQTextCanvas::TextRenderDescription>(m_textEngine,
            platform::Size {std::max(1.0, measured.width), measured.height}, m_scaleX, m_scaleY);
    }
    const double alpha = model ? editor.variablePreviewAlpha(model->id(), presentation) : 1;
    // An alpha of 1 or more needs no wrapper, and a negative one is drawn as 0.
    if (alpha < 1)
        return std::make_shared<KQCanvasCore::OpacityDescription>(
            std::move(description), std::max(0.0, alpha));
    return description;
}

// The knockout reaches beyond the glyphs by its width at the current weight, so the item needs
// that much room outside its frame.
double OrvaneTextItem::renderOutset(const KQCanvasCore::BaseLayoutEngine& engine) const
{
    const auto knockout = knockoutInfo();
    if (!knockout || !knockout->enabled)
        return 0;
    return knockout->width()[PresentingEngine::of(engine).resolvedPresentation().weight];
}

} // namespace OrvaneAppKit
