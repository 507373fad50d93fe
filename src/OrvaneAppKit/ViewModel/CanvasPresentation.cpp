/*
 * Keeps the guides, scale pivot and margin edits in step with the weight and scale held by the
 * engine. Guides are computed from the active alternate on request, while the pivot is stored and
 * has to be refreshed through updateScalePivot. A margin drag runs begin, update, end: the begin
 * records both margins, the updates write without undo, and the end registers the way back to the
 * recorded values. Most queries give nothing while there is no active alternate.
 */
#include "OrvaneAppKit/ViewModel/CanvasPresentation.h"

#include "OrvaneAppKit/CanvasItems/ShapeItem.h"
#include "OrvaneAppKit/ViewModel/EditorChangeReasons.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "platform/foundation/UndoManager.h"

#include <cmath>

namespace OrvaneAppKit {

using OrvaneCore::Weight;
using OrvaneCore::Weighted;

CanvasPresentation::CanvasPresentation(
    CanvasPresentationHost& viewModel, PresentingEngine& engine, const CanvasPreferences& preferences)
    : m_viewModel(viewModel)
    , m_engine(engine)
    , m_preferences(preferences)
{
}

CanvasPresentation::~CanvasPresentation() = default;

void CanvasPresentation::updateScalePivot()
{
    const auto alternate = m_viewModel.activeAlternate();
    if (!alternate)
        return;
    const Weight weight = presentation().weight;
    m_scalePivot = {(alternate->leftMargin()[weight] + alternate->rightMargin()[weight]) / 2,
        (alternate->baseline() + alternate->capline()) / 2};
}

void CanvasPresentation::setPresentation(const OrvaneCore::PresentationContext& presentation)
{
    // A copy, since the comparison needs the weight from before the engine takes the new
    // presentation.
    const OrvaneCore::PresentationContext old = m_engine.presentation();
    const bool weightChanged = old.weight != presentation.weight;
    // The scope of an active text editor is left while the engine still presents the old weight;
    // the rebuild for the new weight follows only afterwards.
    if (weightChanged && m_engine.textEditing().activeTextEditor())
        m_engine.scopes().exitScope();
    m_engine.setPresentation(presentation);
    if (m_viewModel.activeAlternate())
        updateScalePivot();
    if (weightChanged)
        m_viewModel.rebuild();
    // Runs after any rebuild, so the items marked are the ones now on the canvas, and listeners of
    // the signal below find engine, pivot and items already up to date.
    m_engine.modified(m_engine.items());
    m_presentationDidChange.send();
}

double CanvasPresentation::sizeScale() const
{
    switch (presentation().scale) {
    case OrvaneCore::Scale::medium:
        return 1.276;
    case OrvaneCore::Scale::large:
        return 1.647;
    default:
        return 1.0;
    }
}

std::optional<CanvasPresentation::CanvasGuides> CanvasPresentation::currentGuides() const
{
    const auto alternate = m_viewModel.activeAlternate();
    if (!alternate)
        return std::nullopt;
    const Weight weight = presentation().weight;
    return CanvasGuides {alternate->baseline(), alternate->capline(), alternate->leftMargin()[weight],
        alternate->rightMargin()[weight]};
}

std::optional<CanvasPresentation::CanvasGuides> CanvasPresentation::displayGuides() const
{
    auto guides = currentGuides();
    if (!guides)
        return std::nullopt;
    // Shrinks the distance to the pivot by the size scale. At medium, a baseline of 0 and a cap
    // line of -70 have their pivot at -35; 35 / 1.276 is about 27.4, so they are drawn at about
    // -7.6 and -62.4. The margins keep their x.
    const double factor = 1 / sizeScale();
    const double pivot = m_scalePivot.y;
    guides->baseline = pivot + (guides->baseline - pivot) * factor;
    guides->capline = pivot + (guides->capline - pivot) * factor;
    return guides;
}

std::optional<CanvasPresentation::MarginSide> CanvasPresentation::marginGuide(
    platform::Point near, double tolerance) const
{
    const auto guides = currentGuides();
    if (!guides)
        return std::nullopt;
    // The tolerance is inclusive, and the left margin wins when both lie within it.
    if (std::abs(near.x - guides->leftX) <= tolerance)
        return MarginSide::left;
    if (std::abs(near.x - guides->rightX) <= tolerance)
        return MarginSide::right;
    return std::nullopt;
}

void CanvasPresentation::beginMarginDrag()
{
    // A drag already begun keeps its group and baseline: a second begin must not leave a group open.
    if (m_marginDragGroup)
        return;
    // The mutation mark is set before the group opens and, in endMarginDrag, cleared after the
    // group closes, so the whole life of the group falls inside it.
    m_marginDragMutation.emplace(m_viewModel);
    m_marginDragGroup.emplace(m_viewModel.controller()->openChangeGroup());
    // Without an active alternate the group is open but no baseline exists; isDraggingMargin then
    // stays false and the end registers no undo.
    if (const auto alternate = m_viewModel.activeAlternate())
        m_marginDragBaseline = std::pair {alternate->leftMargin(), alternate->rightMargin()};
}

void CanvasPresentation::updateMargin(MarginSide side, double x, bool perWeight, std::optional<Weight> weight)
{
    const auto alternate = m_viewModel.activeAlternate();
    if (!alternate)
        return;
    const Weight edited = weight.value_or(presentation().weight);
    Weighted<double> margin = side == MarginSide::left ? alternate->leftMargin() : alternate->rightMargin();
    if (!alternate->marginsLinkedAcrossWeights() || perWeight) {
        margin.update(OrvaneCore::AffectedWeights::only(edited), [&](double) { return x; });
    } else {
        // Linked margins move by the same distance and keep their differences. With 10, 12 and 16
        // for the three weights, dragging the middle one to 15 gives a delta of 3 and so 13, 15
        // and 19. The delta is taken before the update, which overwrites margin[edited].
        const double delta = x - margin[edited];
        margin.update(
            OrvaneCore::AffectedWeights::everyWeight(), [&](double value) { return value + delta; });
    }
    auto store = [&] {
        if (side == MarginSide::left)
            alternate->setLeftMargin(margin);
        else
            alternate->setRightMargin(margin);
    };
    // The baseline marks a running drag. Its intermediate positions stay out of the undo stack
    // because endMarginDrag registers a single restore; an edit outside a drag stores with undo
    // left as it is.
    if (m_marginDragBaseline)
        m_viewModel.controller()->disableUndo(store);
    else
        store();
    KQCanvasCore::LayoutContext context;
    context.customReasons.insert(EditorChangeReasons::margins());
    m_engine.notifyChange(context);
}

void CanvasPresentation::endMarginDrag()
{
    const auto alternate = m_viewModel.activeAlternate();
    if (alternate && m_marginDragBaseline) {
        auto* undo = m_viewModel.controller()->undoManager();
        const auto [left, right] = *m_marginDragBaseline;
        std::weak_ptr<OrvaneCore::AlternateModel> weakAlternate = alternate;
        // Registers a restore only for a margin that differs from its baseline, so a drag that
        // ends where it began leaves no step. The closure holds the alternate weakly and the
        // baseline by value: it doesn't keep the alternate alive, and it outlasts the reset of
        // m_marginDragBaseline below.
        auto registerRestore = [&](bool isLeft, const Weighted<double>& baseline) {
            const Weighted<double> current = isLeft ? alternate->leftMargin() : alternate->rightMargin();
            if (current == baseline || !undo)
                return;
            undo->registerUndo(alternate.get(), [weakAlternate, isLeft, baseline] {
                if (const auto target = weakAlternate.lock()) {
                    if (isLeft)
                        target->setLeftMargin(baseline);
                    else
                        target->setRightMargin(baseline);
                }
            });
            undo->setActionName("Move Margin");
        };
        registerRestore(true, left);
        registerRestore(false, right);
    }
    // Ends the drag for isDraggingMargin and returns updateMargin to storing with undo, even when
    // the alternate has gone in the meantime.
    m_marginDragBaseline.reset();
    // Without a begun drag there is no group to close.
    m_marginDragGroup.reset();
    m_marginDragMutation.reset();
}

void CanvasPresentation::selectGuide(std::optional<GuideSelection> guide)
{
    if (guide == m_selectedGuide)
        return;
    // Stored before the signal is sent, so listeners that read selectedGuide see the new guide.
    m_selectedGuide = guide;
    m_guideSelectionDidChange.send();
}

std::optional<std::string> CanvasPresentation::marginGuideStatusMessage() const
{
    if (!m_preferences.canvasPreferences().showsModifierKeyHints)
        return std::nullopt;
    // The hint is for linked margins only: with unlinked ones updateMargin edits a single weight
    // anyway, and a user guide has no weights to choose between.
    const auto alternate = m_viewModel.activeAlternate();
    if (!alternate || !alternate->marginsLinkedAcrossWeights() || !m_selectedGuide
        || m_selectedGuide->kind == GuideSelection::Kind::userGuide)
        return std::nullopt;
    std::string message(marginOneWeightHintStart);
    switch (presentation().weight) {
    case Weight::ultralight:
        message += "Ultralight";
        break;
    case Weight::regular:
        message += "Regular";
        break;
    case Weight::black:
        message += "Black";
        break;
    }
    message += " weight";
    return message;
}

std::optional<std::string> CanvasPresentation::pathScopeStatusMessage() const
{
    if (!m_preferences.canvasPreferences().showsModifierKeyHints)
        return std::nullopt;
    // The cast also fails when there is no active element host, so the hint shows only inside a
    // shape's scope.
    if (!std::dynamic_pointer_cast<ShapeItem>(m_engine.selection().activeElementHost()))
        return std::nullopt;
    return std::string(addNodesHint);
}

} // namespace OrvaneAppKit
