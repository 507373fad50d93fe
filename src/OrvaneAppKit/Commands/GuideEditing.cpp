/*
 * Writes a guide position by copying the margin or the guide list out of the active alternate,
 * changing the copy at one weight and setting it back, all inside one change group. Reads go
 * through UserGuides instead.
 */
#include "OrvaneAppKit/Commands/GuideEditing.h"

#include "OrvaneAppKit/Commands/UserGuides.h"
#include "OrvaneAppKit/ViewModel/CommitDiscipline.h"

#include <algorithm>
#include <cmath>

namespace OrvaneAppKit {

using Kind = CanvasPresentation::GuideSelection::Kind;

std::optional<double> GuideEditing::guidePosition(
    const CanvasPresentation::GuideSelection& guide, OrvaneCore::Weight weight) const
{
    return UserGuides(m_viewModel).guidePosition(guide, weight);
}

bool GuideEditing::setGuidePosition(
    const CanvasPresentation::GuideSelection& guide, OrvaneCore::Weight weight, double position)
{
    const auto alternate = m_viewModel.activeAlternate();
    // NaN and infinity are turned away before a change group opens, so neither can reach a stored
    // position.
    if (!alternate || !std::isfinite(position))
        return false;
    auto& controller = *m_viewModel.controller();
    bool changed = false;
    // The returns inside leave only the lambda, so the outcome is carried out through `changed`.
    controller.performChangeGroup([&] {
        switch (guide.kind) {
        case Kind::leftMargin: {
            auto margin = alternate->leftMargin();
            margin.setValue(position, weight);
            alternate->setLeftMargin(margin);
            changed = true;
            return;
        }
        case Kind::rightMargin: {
            auto margin = alternate->rightMargin();
            margin.setValue(position, weight);
            alternate->setRightMargin(margin);
            changed = true;
            return;
        }
        case Kind::userGuide:
            break;
        }
        // A custom guide is matched by id in a copy of the list; an id that is not there leaves
        // `changed` false, so the step gets no name and the caller gets false.
        auto guides = alternate->customGuides();
        const auto found = std::ranges::find(guides, guide.guide, &OrvaneCore::GuideLine::id);
        if (found == guides.end())
            return;
        found->positions.setValue(position, weight);
        alternate->setCustomGuides(guides);
        changed = true;
    });
    if (changed)
        nameUndoStep(controller, "Move Guide");
    return changed;
}

} // namespace OrvaneAppKit
