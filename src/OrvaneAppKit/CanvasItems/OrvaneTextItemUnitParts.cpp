// What a text draws in the passes of the colour unit around it: its glyphs as its share of the
// unit's knockout gap, cleared, or filled opaquely in the unit's fill colour. A text has no stroke
// of its own, so it takes no part in the stroke passes.
#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "OrvaneAppKit/CanvasItems/CanvasColours.h"
#include "OrvaneAppKit/CanvasItems/OrvaneTextItem.h"
#include "OrvaneAppKit/CanvasItems/PresentingEngine.h"
#include "OrvaneAppKit/CanvasItems/UnitOverridePlan.h"
#include "OrvaneAppKit/CanvasItems/UnitPartDescriptions.h"
#include "OrvaneCore/Package/ColorOverrideResolution.h"

namespace OrvaneAppKit {

bool OrvaneTextItem::participatesInRenderParts(const KQCanvasCore::BaseLayoutEngine& engine) const
{
    const auto model = m_model.lock();
    return model && !isBeingEdited(engine) && UnitOverridePlan::participates(*model);
}

KQCanvasCore::RenderDescriptionRef OrvaneTextItem::renderDescription(
    const KQCanvasCore::BaseLayoutEngine& engine, const KQCanvasCore::RenderPart& part) const
{
    const auto model = m_model.lock();
    if (!model)
        return nullptr;
    const auto resolution = OrvaneCore::inheritedColourResolution(*model);
    if (!resolution.overrideContainer || !resolution.groupOverride)
        return nullptr;
    const PresentingEngine& editor = PresentingEngine::of(engine);
    const OrvaneCore::PresentationContext presentation = editor.resolvedPresentation();
    const ResolvedFill fill = resolvedFill(presentation);
    if (!fill.fill || fill.fill->isNoneEverywhere())
        return nullptr;

    UnitPartDescriptions::Common common;
    common.path = m_textEngine->glyphPath().transformed(platform::AffineTransform::scale(m_scaleX, m_scaleY));
    common.eraseColour = canvasBackgroundColour(presentation);
    common.erasesByClearing = resolution.layerCompositePaint.has_value();
    if (!editor.eraseErasesGrid() && engine.isGridVisible() && engine.snapping().grid())
        common.gridOverErase = GridOverErase {
            *engine.snapping().grid(), canvasContrastColours(presentation), engine.viewScale()};
    const double knockoutWidth = resolution.overrideContainer->knockout().width()[presentation.weight];
    return UnitPartDescriptions::text(fill.colour, knockoutWidth, common, part);
}

} // namespace OrvaneAppKit
