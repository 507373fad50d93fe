/*
 * Collects the selected shapes that are stretched polygons at the shown weight and evens them out
 * inside one change group. The header's query uses the same collection, so the command is offered
 * exactly when it has targets.
 */
#include "OrvaneAppKit/PathCommands/PolygonSidesCommands.h"

#include "OrvaneAppKit/PathCommands/PathCommandSupport.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Shape/ShapeModelStructuralWeights.h"

namespace OrvaneAppKit {

std::vector<std::shared_ptr<OrvaneCore::ShapeModel>> PolygonSidesCommands::selectedStretchedPolygons() const
{
    const OrvaneCore::Weight shown = PathCommandSupport::presentedWeight(m_viewModel);
    std::vector<std::shared_ptr<OrvaneCore::ShapeModel>> targets;
    for (const auto& selected : PathCommandSupport::selectedShapes(m_viewModel)) {
        // A polygon stretched only at some other weight is left out.
        if (selected.model->geometry(shown).isStretchedPolygon())
            targets.push_back(selected.model);
    }
    return targets;
}

void PolygonSidesCommands::makeSelectedPolygonSidesEqual()
{
    const auto targets = selectedStretchedPolygons();
    // Without targets, no change group is opened and no undo step is named.
    if (targets.empty())
        return;
    const OrvaneCore::Weight shown = PathCommandSupport::presentedWeight(m_viewModel);
    m_viewModel.controller()->performChangeGroup([&] {
        for (const auto& shape : targets)
            OrvaneCore::makePolygonSidesEqual(*shape, shown);
    });
    PathCommandSupport::nameUndoStep(m_viewModel, "Make Sides Equal");
}

} // namespace OrvaneAppKit
