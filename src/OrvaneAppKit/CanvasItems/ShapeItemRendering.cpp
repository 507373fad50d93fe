// What the canvas draws for a shape item: a plain path, or knockout descriptions that erase, with
// opacity layers for translucent shared paints and for the variable-rendering preview.
#include "KQCanvasCore/Render/GroupDescription.h"
#include "KQCanvasCore/Render/OpacityDescription.h"
#include "KQCanvasCore/Render/PathDescription.h"
#include "OrvaneAppKit/CanvasItems/CanvasColours.h"
#include "OrvaneAppKit/CanvasItems/KnockoutPathDescription.h"
#include "OrvaneAppKit/CanvasItems/PresentingEngine.h"
#include "OrvaneAppKit/CanvasItems/ShapeItem.h"

#include <algorithm>

namespace OrvaneAppKit {

using KQCanvasCore::RenderDescriptionRef;

namespace {

RenderDescriptionRef withOpacity(RenderDescriptionRef content, double opacity)
{
    return std::make_shared<KQCanvasCore::OpacityDescription>(
        std::move(content), std::clamp(opacity, 0.0, 1.0));
}

// Below full preview opacity the description is drawn at that opacity.
RenderDescriptionRef wrapped(RenderDescriptionRef content, double alpha)
{
    // At 1 or above the content is returned as it is, without an extra opacity layer.
    if (alpha < 1)
        return withOpacity(std::move(content), std::max(alpha, 0.0));
    return content;
}

} // namespace

// The branches run from the most special to the plainest: erasing shapes, a translucent fill
// merged with its stroke, a partial preview of separate paints, a stroke with fillets, and last a
// simple path. Each returns, so a later one can rely on the earlier conditions being false.
KQCanvasCore::RenderDescriptionRef ShapeItem::renderDescription(
    const KQCanvasCore::BaseLayoutEngine& engine) const
{
    const PresentingEngine& editor = PresentingEngine::of(engine);
    const OrvaneCore::PresentationContext presentation = editor.resolvedPresentation();
    const ResolvedAppearance appearance = resolvedAppearance(engine);
    const platform::GraphicsPath path = localCGPath();
    const KQCanvasCore::StrokeAttributes attributes = appearance.strokeAttributes();
    const platform::Color background = canvasBackgroundColour(presentation);
    const auto model = m_model.lock();
    // The preview opacity is looked up by model id, so an item without a model is drawn at full
    // strength.
    const double alpha = model ? editor.variablePreviewAlpha(model->id(), presentation) : 1;
    const std::optional<platform::Color> strokeShown
        = appearance.strokeWidth > 0 ? appearance.strokeColour : std::nullopt;
    // Drawn one over the other at an alpha of 0.5, fill and stroke would reach 0.75 where they
    // overlap. This case is therefore drawn opaque and faded once as a whole.
    const bool mergedTranslucent = appearance.fillAndStrokeMerge && appearance.strokeParticipates
        && appearance.fillColour && appearance.strokeColour && appearance.fillColour->alpha() < 1;
    const double fillAlpha = appearance.fillColour ? appearance.fillColour->alpha() : 1;

    // The stroke's inner-corner fillets, asked for only by the branches that draw with them.
    std::optional<InnerFilletsSolution> fillets;
    // The first call fixes the result, and a later call with another moat would get the same one
    // back. That works because the erasing branch asks only with its own moat and always returns
    // before ink is used.
    auto filletsWithMoat = [&](double moat) -> const InnerFilletsSolution& {
        if (!fillets)
            fillets = innerFilletPaths(presentation.weight, attributes, engine, moat);
        return *fillets;
    };
    auto ink = [&] { return filletsWithMoat(0).ink; };

    // Shared base for all descriptions of this kind, including those that only need it to draw
    // fillets. What governs the clearing is added by the erasing lambda below.
    auto knockout = [&](std::optional<platform::Color> fill, std::optional<platform::Color> stroke,
                        std::optional<platform::GraphicsPath> strokeFillets) {
        auto description = std::make_shared<KnockoutPathDescription>();
        description->path = path;
        description->fillColour = std::move(fill);
        description->strokeColour = std::move(stroke);
        description->stroke = attributes;
        description->eraseColour = background;
        description->strokeFillets = std::move(strokeFillets);
        return description;
    };
    // Fill and stroke at full opacity, for drawing inside one opacity layer.
    auto opaquePair = [&](std::optional<platform::GraphicsPath> strokeFillets) {
        // Both colours are dereferenced here, so this may be called only when mergedTranslucent is
        // true, which guarantees that they exist.
        return knockout(appearance.fillColour->withAlpha(1), appearance.strokeColour->withAlpha(1),
            std::move(strokeFillets));
    };

    if (appearance.knockoutOn || appearance.fillErases || appearance.strokeErases) {
        // A part is cleared only if it participates in the shape and has a reason to: a colour,
        // its own erase setting or the knockout.
        const bool clearsFill = appearance.fillParticipates
            && (appearance.fillColour || appearance.fillErases || appearance.knockoutOn);
        const bool clearsStroke = appearance.strokeParticipates
            && (appearance.strokeColour || appearance.knockoutOn || appearance.strokeErases);
        std::optional<GridOverErase> gridOverErase;
        // The grid is handed over only when erasing should leave it standing, it is visible and
        // the snapping settings hold one.
        if (!editor.eraseErasesGrid() && engine.isGridVisible() && engine.snapping().grid())
            gridOverErase = GridOverErase {
                *engine.snapping().grid(), canvasContrastColours(presentation), engine.viewScale()};
        const InnerFilletsSolution& knockoutFillets = filletsWithMoat(appearance.knockoutMoat);
        auto erasing = [&](std::optional<platform::Color> fill, std::optional<platform::Color> stroke) {
            auto description = knockout(std::move(fill), std::move(stroke), knockoutFillets.ink);
            description->moatFillets = knockoutFillets.moat;
            description->knockoutWidth = appearance.knockoutMoat;
            description->clearsFill = clearsFill;
            description->clearsStroke = clearsStroke;
            description->erasesByClearing = appearance.inCompositeLayer;
            description->gridOverErase = gridOverErase;
            return description;
        };
        // With no colours this description only erases, which lets the paint be laid over it at an
        // opacity of its own.
        const RenderDescriptionRef eraser = erasing(std::nullopt, std::nullopt);
        // An alpha of exactly 0 does not enter here. It goes on to the wrapped results below,
        // where the eraser fades out with the paint.
        if (alpha > 0 && alpha < 1 && appearance.knockoutOn) {
            // The eraser stays outside the preview's opacity: a knockout still cuts fully.
            RenderDescriptionRef content = mergedTranslucent
                ? withOpacity(opaquePair(knockoutFillets.ink), fillAlpha * alpha)
                : withOpacity(knockout(appearance.fillColour, strokeShown, knockoutFillets.ink), alpha);
            return std::make_shared<KQCanvasCore::GroupDescription>(
                std::vector<RenderDescriptionRef> {eraser, std::move(content)});
        }
        // The fill's alpha applies to the paint alone, so a translucent fill still erases fully,
        // while the preview opacity is laid over eraser and paint together.
        if (mergedTranslucent) {
            return wrapped(
                std::make_shared<KQCanvasCore::GroupDescription>(std::vector<RenderDescriptionRef> {
                    eraser, withOpacity(opaquePair(knockoutFillets.ink), fillAlpha)}),
                alpha);
        }
        return wrapped(erasing(appearance.fillColour, strokeShown), alpha);
    }

    if (mergedTranslucent)
        return wrapped(withOpacity(opaquePair(ink()), fillAlpha), alpha);
    // Fill and stroke that do not merge fade in separate layers, so the fill shows through the
    // stroke where they overlap. One common layer would hide it there.
    if (alpha > 0 && alpha < 1 && !appearance.fillAndStrokeMerge && appearance.fillColour && strokeShown) {
        auto fillOnly = std::make_shared<KQCanvasCore::PathDescription>(path,
            KQCanvasCore::Paint::colour(*appearance.fillColour), std::nullopt, attributes,
            KQCanvasCore::FillRule::nonZero);
        return std::make_shared<KQCanvasCore::GroupDescription>(
            std::vector<RenderDescriptionRef> {withOpacity(std::move(fillOnly), alpha),
                withOpacity(knockout(std::nullopt, strokeShown, ink()), alpha)});
    }
    // The fillet description is used only if there is a visible stroke and the solution has ink;
    // otherwise the plain path below is enough.
    if (strokeShown) {
        if (auto strokeFillets = ink())
            return wrapped(knockout(appearance.fillColour, strokeShown, std::move(strokeFillets)), alpha);
    }
    std::optional<KQCanvasCore::Paint> fillPaint;
    if (appearance.fillColour)
        fillPaint = KQCanvasCore::Paint::colour(*appearance.fillColour);
    std::optional<KQCanvasCore::Paint> strokePaint;
    if (strokeShown)
        strokePaint = KQCanvasCore::Paint::colour(*strokeShown);
    // A paint that is absent stays empty, so a shape may be drawn with a fill alone, a stroke
    // alone or neither.
    return wrapped(std::make_shared<KQCanvasCore::PathDescription>(path, std::move(fillPaint),
                       std::move(strokePaint), attributes, KQCanvasCore::FillRule::nonZero),
        alpha);
}

} // namespace OrvaneAppKit
