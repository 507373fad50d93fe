// What a shape draws in the passes of the colour unit around it: its share of the unit's knockout
// gap, its fill or stroke area cleared, or its fill and stroke painted opaquely in the unit's
// colours.
#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "OrvaneAppKit/CanvasItems/CanvasColours.h"
#include "OrvaneAppKit/CanvasItems/PresentingEngine.h"
#include "OrvaneAppKit/CanvasItems/ShapeItem.h"
#include "OrvaneAppKit/CanvasItems/UnitOverridePlan.h"
#include "OrvaneAppKit/CanvasItems/UnitPartDescriptions.h"

namespace OrvaneAppKit {

bool ShapeItem::participatesInRenderParts(const KQCanvasCore::BaseLayoutEngine&) const
{
    const auto model = m_model.lock();
    return model && UnitOverridePlan::participates(*model);
}

KQCanvasCore::RenderDescriptionRef ShapeItem::renderDescription(
    const KQCanvasCore::BaseLayoutEngine& engine, const KQCanvasCore::RenderPart& part) const
{
    if (!participatesInRenderParts(engine))
        return nullptr;
    const PresentingEngine& editor = PresentingEngine::of(engine);
    const OrvaneCore::PresentationContext presentation = editor.resolvedPresentation();
    const ResolvedAppearance appearance = resolvedAppearance(engine);
    UnitPartDescriptions::Common common;
    common.path = localCGPath();
    common.eraseColour = canvasBackgroundColour(presentation);
    common.erasesByClearing = appearance.inCompositeLayer;
    if (!editor.eraseErasesGrid() && engine.isGridVisible() && engine.snapping().grid())
        common.gridOverErase = GridOverErase {
            *engine.snapping().grid(), canvasContrastColours(presentation), engine.viewScale()};
    return UnitPartDescriptions::shape(appearance, common, {}, part);
}

} // namespace OrvaneAppKit
