/*
 * Works out what the editor's canvas shows from the engine's display flags, its variable
 * thresholds and the roles that items declare. Colours are resolved from the presentation at the
 * time of the call, so the grid drawn over erased areas follows the current appearance. The
 * setters of the display flags notify only when a value really changes. Content bounds and
 * selection both go through the items and filter them by role, each with its own set of excluded
 * roles.
 */
#include "OrvaneAppKit/EditorEngine/OrvaneLayoutEngine.h"

#include "KQCanvasCore/Interaction/StandardEventContextFactory.h"
#include "KQCanvasCore/Render/OpacityDescription.h"
#include "OrvaneAppKit/CanvasItems/CanvasColours.h"
#include "OrvaneAppKit/CanvasItems/EditorItemRole.h"
#include "OrvaneCore/Values/SystemColor.h"
#include "platform/foundation/ProgrammerError.h"

#include <algorithm>

namespace OrvaneAppKit {

using namespace KQCanvasCore;
using OrvaneCore::PresentationContext;

namespace {

std::optional<EditorItemRole> roleOf(const LayoutItem& item)
{
    if (const auto* providing = dynamic_cast<const EditorItemRoleProviding*>(&item))
        return providing->editorItemRole();
    // An item that declares no role gives nullopt, which equals none of the roles compared further
    // down, so ordinary items pass those filters.
    return std::nullopt;
}

} // namespace

OrvaneLayoutEngine::OrvaneLayoutEngine()
    : gridStyle([](const PresentationContext& presentation) { return canvasContrastColours(presentation); })
    , m_accentLight(OrvaneCore::rgba(OrvaneCore::SystemColor::blue, false))
    , m_accentDark(OrvaneCore::rgba(OrvaneCore::SystemColor::blue, true))
{
}

PresentationContext OrvaneLayoutEngine::resolvedPresentation() const
{
    const bool osIsDark = m_appearance && m_appearance->isDark();
    return presentation().resolvedForCanvas(osIsDark, m_accentLight, m_accentDark);
}

void OrvaneLayoutEngine::setOutlinesInvisibleShapes(bool outlines)
{
    if (outlines == m_outlinesInvisibleShapes)
        return;
    m_outlinesInvisibleShapes = outlines;
    reportAllItemsModified();
}

void OrvaneLayoutEngine::setEraseErasesGrid(bool erases)
{
    if (erases == m_eraseErasesGrid)
        return;
    m_eraseErasesGrid = erases;
    reportAllItemsModified();
}

void OrvaneLayoutEngine::reportAllItemsModified()
{
    LayoutContext context;
    context.itemsModified = true;
    notifyChange(context);
}

double OrvaneLayoutEngine::variablePreviewAlpha(
    const std::optional<KQFile::ModelID>& shapeID, const PresentationContext& context) const
{
    if (!shapeID)
        return 1;
    const auto found = variableThresholdsByShape.find(*shapeID);
    if (found == variableThresholdsByShape.end())
        return 1;
    const double threshold = found->second;
    const double value = context.vdsValue;
    // A nonzero threshold switches on at its own value: with 0.5, a value of 0.5 is on and 0.49 is
    // off. A threshold of 0 needs a value above 0, otherwise the shape would already be on at 0.
    const bool on = threshold != 0 ? value >= threshold : value > 0;
    if (on)
        return 1;
    return context.vdsInactiveStyle == OrvaneCore::VDSInactiveStyle::hide ? 0 : 0.3;
}

double OrvaneLayoutEngine::variablePreviewAlpha(
    const KQFile::ModelID& shapeID, const PresentationContext& context) const
{
    // The explicit optional selects the other overload. Passing the bare ID would call this one
    // again without end.
    return variablePreviewAlpha(std::optional(shapeID), context);
}

RenderDescriptionRef OrvaneLayoutEngine::applyingVariablePreview(RenderDescriptionRef description,
    const std::optional<KQFile::ModelID>& shapeID, const PresentationContext& context) const
{
    const double alpha = variablePreviewAlpha(shapeID, context);
    if (alpha < 1)
        return std::make_shared<OpacityDescription>(std::move(description), std::max(alpha, 0.0));
    return description;
}

std::optional<platform::Rect> OrvaneLayoutEngine::contentBounds() const
{
    // The null rectangle adds nothing to a union, whereas a zero rectangle would pull the origin
    // into the bounds. It also stays null when no item counts, which is how the empty case is told
    // apart below.
    platform::Rect bounds = platform::Rect::null();
    for (const LayoutItemRef& item : items()) {
        const auto role = roleOf(*item);
        if (role == EditorItemRole::guide || role == EditorItemRole::onionGhost)
            continue;
        bounds = bounds.unionWith(canvasVisualBounds(*item));
    }
    if (bounds.isNull())
        return std::nullopt;
    return bounds;
}

std::optional<GridOverErase> OrvaneLayoutEngine::gridOverErase() const
{
    // Visibility and the presence of a grid are separate conditions, and the dereference below
    // relies on the second.
    if (m_eraseErasesGrid || !isGridVisible() || !snapping().grid())
        return std::nullopt;
    return GridOverErase {*snapping().grid(), gridStyle(resolvedPresentation()), viewScale()};
}

HandleStyle OrvaneLayoutEngine::resizeHandleStyle() const
{
    // A missing factory, or one that is not the standard kind, makes the cast null and counts as
    // not shearing.
    const auto* factory = dynamic_cast<const StandardEventContextFactory*>(eventContextFactory().get());
    if (factory && factory->shearMode)
        return HandleStyle::diamond;
    return HandleStyle::square;
}

LayoutItems OrvaneLayoutEngine::shouldChangeSelection(const LayoutItems&, const LayoutItems& to)
{
    LayoutItems kept;
    kept.reserve(to.size());
    for (const LayoutItemRef& item : to) {
        // A null entry has no role, so it stays in the list; the check only keeps it from being
        // dereferenced.
        const auto role = item ? roleOf(*item) : std::nullopt;
        if (role == EditorItemRole::guide || role == EditorItemRole::rotationAnchor)
            continue;
        kept.push_back(item);
    }
    return kept;
}

const OrvaneLayoutEngine& editorEngine(const BaseLayoutEngine& engine)
{
    const auto* editor = dynamic_cast<const OrvaneLayoutEngine*>(&engine);
    if (!editor) {
        platform::programmerError(
            "OrvaneAppKit", "An editor canvas item was given an engine that is not the editor's.");
    }
    return *editor;
}

OrvaneLayoutEngine& editorEngine(BaseLayoutEngine& engine)
{
    // as_const selects the const overload, which does the type check; without it this function
    // would call itself. Casting the const away again is valid because the engine came in as
    // non-const.
    return const_cast<OrvaneLayoutEngine&>(editorEngine(std::as_const(engine)));
}

} // namespace OrvaneAppKit
