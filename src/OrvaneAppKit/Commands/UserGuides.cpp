/*
 * Adds, deletes, moves, links and selects the guide lines of the active alternate, and treats its
 * two margins as guides of their own kinds. The alternate holds the data: a change to a user guide
 * edits a copy of the list and sets the whole list back. The presentation holds the one selected
 * guide, which is dropped before its guide is deleted. Moves and link changes go through a shared
 * edit step that picks the way to commit by the type of the engine, and then notify the engine.
 */
#include "OrvaneAppKit/Commands/UserGuides.h"

#include "OrvaneAppKit/EditorEngine/OrvaneLayoutEngine.h"
#include "OrvaneAppKit/Sync/IncrementalSync.h"
#include "OrvaneAppKit/ViewModel/CommitDiscipline.h"
#include "OrvaneCore/Document/AlternateModel.h"

#include <algorithm>

namespace OrvaneAppKit {

using OrvaneCore::GuideLine;
using Kind = CanvasPresentation::GuideSelection::Kind;

UserGuides::UserGuides(OrvaneViewModel& viewModel)
    : m_viewModel(viewModel)
{
    // Guide items are there only when the change handler is this kind of sync, so each later use
    // of m_items tests it first.
    if (const auto sync = std::dynamic_pointer_cast<IncrementalSync>(viewModel.modelChangeHandler()))
        m_items = sync->guideItems();
}

bool UserGuides::canAddUserGuide() const
{
    return m_viewModel.activeAlternate() != nullptr;
}

void UserGuides::addUserGuide(GuideLine::Axis axis, double position)
{
    const auto alternate = m_viewModel.activeAlternate();
    if (!alternate)
        return;
    m_viewModel.controller()->performChangeGroup([&] {
        // This is a copy, so the new guide reaches the alternate only when the list is set back.
        auto guides = alternate->customGuides();
        guides.emplace_back(platform::UUID::random(), axis, position, true);
        alternate->setCustomGuides(guides);
    });
    nameUndoStep(*m_viewModel.controller(), "Add Guide");
}

bool UserGuides::canClearAllGuides() const
{
    const auto alternate = m_viewModel.activeAlternate();
    return alternate && !alternate->customGuides().empty();
}

void UserGuides::clearAllGuides()
{
    // Covers a missing alternate, which is used below without another test, and keeps an empty
    // list from being cleared again as a change.
    if (!canClearAllGuides())
        return;
    const auto alternate = m_viewModel.activeAlternate();
    const auto& selected = m_viewModel.presentation().selectedGuide();
    // A selected margin stays selected, since the margins are not cleared; a selected user guide
    // is about to go.
    if (selected && selected->kind == Kind::userGuide)
        selectGuide(std::nullopt);
    m_viewModel.controller()->performChangeGroup([&] { alternate->setCustomGuides({}); });
    nameUndoStep(*m_viewModel.controller(), "Clear All Guides");
}

void UserGuides::deleteGuide(const platform::UUID& id)
{
    const auto alternate = m_viewModel.activeAlternate();
    if (!alternate)
        return;
    // The selection of another guide or of a margin outlives the delete.
    if (m_viewModel.presentation().selectedGuide() == GuideSelection::userGuide(id))
        m_viewModel.presentation().selectGuide(std::nullopt);
    m_viewModel.controller()->performChangeGroup([&] {
        auto guides = alternate->customGuides();
        std::erase_if(guides, [&](const GuideLine& guide) { return guide.id == id; });
        alternate->setCustomGuides(guides);
    });
}

bool UserGuides::deleteSelectedGuide()
{
    const auto selected = m_viewModel.presentation().selectedGuide();
    if (!selected || selected->kind != Kind::userGuide)
        return false;
    // A selection left over from a guide that is gone deletes nothing and leaves no empty step.
    if (!userGuide(selected->guide))
        return false;
    deleteGuide(selected->guide);
    return true;
}

std::optional<double> UserGuides::guidePosition(const GuideSelection& guide, OrvaneCore::Weight weight) const
{
    const auto alternate = m_viewModel.activeAlternate();
    if (!alternate)
        return std::nullopt;
    // Margins come straight from the alternate, while a user guide has to be looked up and may be
    // gone, which gives none.
    switch (guide.kind) {
    case Kind::leftMargin:
        return alternate->leftMargin()[weight];
    case Kind::rightMargin:
        return alternate->rightMargin()[weight];
    case Kind::userGuide:
        break;
    }
    if (const auto line = userGuide(guide.guide))
        return line->position(weight);
    return std::nullopt;
}

void UserGuides::setGuidePosition(const GuideSelection& guide, OrvaneCore::Weight weight, double value)
{
    const auto alternate = m_viewModel.activeAlternate();
    // No name is passed here because the step is named at the end of the method.
    edit(std::nullopt, [&] {
        if (!alternate)
            return;
        if (guide.kind == Kind::userGuide) {
            auto guides = alternate->customGuides();
            const auto found = std::find_if(
                guides.begin(), guides.end(), [&](const GuideLine& line) { return line.id == guide.guide; });
            if (found == guides.end())
                return;
            // A user guide brings its own link flag, while the two margins below share one flag of
            // the alternate.
            GuideItems::move(found->positions, found->weightsLinked, weight, value);
            alternate->setCustomGuides(guides);
            // Leaving here means that this method sends the margins notice only when a margin was
            // moved.
            return;
        }
        const bool left = guide.kind == Kind::leftMargin;
        auto margin = left ? alternate->leftMargin() : alternate->rightMargin();
        // Works on a copy; the closure below writes it back to the side it came from, with or
        // without undo.
        GuideItems::move(margin, alternate->marginsLinkedAcrossWeights(), weight, value);
        auto store = [&] {
            if (left)
                alternate->setLeftMargin(margin);
            else
                alternate->setRightMargin(margin);
        };
        // A margin being dragged records its one undo step when the drag ends.
        if (m_viewModel.presentation().isDraggingMargin())
            m_viewModel.controller()->disableUndo(store);
        else
            store();
        notifyMargins();
    });
    // The items take their new positions before the engine tells its listeners of the change.
    if (m_items)
        m_items->refreshGuideItemPositions();
    m_viewModel.engine()->notifyChange(KQCanvasCore::LayoutContext::empty);
    nameUndoStep(*m_viewModel.controller(), "Move Guide");
}

// Answers linked when there is no alternate or the guide is gone, while guideWeightsDiverge
// answers false in those cases.
bool UserGuides::guideWeightsLinked(const GuideSelection& guide) const
{
    if (guide.kind != Kind::userGuide) {
        const auto alternate = m_viewModel.activeAlternate();
        return !alternate || alternate->marginsLinkedAcrossWeights();
    }
    const auto line = userGuide(guide.guide);
    return !line || line->weightsLinked;
}

bool UserGuides::guideWeightsDiverge(const GuideSelection& guide) const
{
    if (guide.kind != Kind::userGuide) {
        const auto alternate = m_viewModel.activeAlternate();
        // One variable margin is enough, whichever of the two was asked about, because both share
        // the link flag.
        return alternate && (alternate->leftMargin().isVariable() || alternate->rightMargin().isVariable());
    }
    const auto line = userGuide(guide.guide);
    return line && line->positions.isVariable();
}

void UserGuides::setGuideWeightsLinked(const GuideSelection& guide, bool linked)
{
    const auto alternate = m_viewModel.activeAlternate();
    edit(linked ? "Link Weights" : "Unlink Weights", [&] {
        if (!alternate)
            return;
        if (guide.kind != Kind::userGuide) {
            // The flag holds for both margins, so linking the left one links the right one as
            // well.
            alternate->setMarginsLinkedAcrossWeights(linked);
            return;
        }
        auto guides = alternate->customGuides();
        const auto found = std::find_if(
            guides.begin(), guides.end(), [&](const GuideLine& line) { return line.id == guide.guide; });
        if (found == guides.end())
            return;
        // Only the flag of the user guide changes here; positions that differ between weights stay
        // as they are.
        found->weightsLinked = linked;
        alternate->setCustomGuides(guides);
    });
    notifyMargins();
}

std::string UserGuides::guideDisplayName(const GuideSelection& guide) const
{
    switch (guide.kind) {
    case Kind::leftMargin:
        return "Left margin";
    case Kind::rightMargin:
        return "Right margin";
    case Kind::userGuide:
        break;
    }
    const auto line = userGuide(guide.guide);
    // A guide that cannot be found is named as a vertical one.
    return line && line->axis == GuideLine::Axis::horizontal ? "Horizontal guide" : "Vertical guide";
}

void UserGuides::selectGuide(const std::optional<GuideSelection>& guide)
{
    // Selecting the same guide again, or none when none is selected, causes no refresh and no
    // notice.
    if (guide == m_viewModel.presentation().selectedGuide())
        return;
    m_viewModel.presentation().selectGuide(guide);
    const auto& engine = m_viewModel.engine();
    // Choosing a guide clears the item selection, but clearing the guide leaves the selected items
    // alone.
    if (guide && !engine->selection().selectedItems().empty())
        engine->selection().deselectAll();
    if (m_items)
        m_items->refreshGuideHighlights();
    engine->notifyChange(KQCanvasCore::LayoutContext::empty);
}

void UserGuides::editGuide(const GuideSelection& guide, platform::Point at)
{
    selectGuide(guide);
    // The guide is selected even when there is no handler to open an editor for it.
    if (m_items && m_items->onEditGuide())
        m_items->onEditGuide()(guide, at);
}

// Returns a copy, so changing the result does not move the guide; the setters search the list
// themselves.
std::optional<GuideLine> UserGuides::userGuide(const platform::UUID& id) const
{
    const auto alternate = m_viewModel.activeAlternate();
    if (!alternate)
        return std::nullopt;
    for (const auto& guide : alternate->customGuides()) {
        if (guide.id == id)
            return guide;
    }
    return std::nullopt;
}

// With an OrvaneLayoutEngine the body and the optional name go through the commit discipline. With
// another engine the body runs in a plain change group, and the undo step is named only when a
// name was given.
void UserGuides::edit(const std::optional<std::string>& actionName, const std::function<void()>& body)
{
    if (auto engine = std::dynamic_pointer_cast<OrvaneLayoutEngine>(m_viewModel.engine())) {
        CommitDiscipline(m_viewModel.controller(), std::move(engine), m_viewModel.modelDidChange())
            .applyInspectorEdit(actionName, body);
        return;
    }
    m_viewModel.controller()->performChangeGroup(body);
    if (actionName)
        nameUndoStep(*m_viewModel.controller(), *actionName);
}

void UserGuides::notifyMargins() const
{
    // Carries the margins reason, unlike the empty context sent after a move or a selection, so
    // listeners can tell the two apart.
    KQCanvasCore::LayoutContext context;
    context.customReasons.insert(OrvaneViewModel::marginsReason());
    m_viewModel.engine()->notifyChange(context);
}

} // namespace OrvaneAppKit
