/*
 * Drops strokes whose samples all share one location, turns the others into shapes through the
 * view model, and then names the undo step.
 */
#include "OrvaneAppKit/Interaction/OrvaneFreehandInkDelegate.h"

#include "OrvaneAppKit/Sync/FreehandInkShapes.h"
#include "OrvaneAppKit/ViewModel/CommitDiscipline.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"

#include <algorithm>

namespace OrvaneAppKit {

void OrvaneFreehandInkDelegate::freehandInkDidFinish(
    const KQCanvasCore::RetainedInk& ink, KQCanvasCore::BaseLayoutEngine&)
{
    // An empty sample list makes any_of return false without running the lambda, so front() is not
    // read.
    const bool moved = std::ranges::any_of(ink.samples, [&](const KQCanvasCore::InkSample& sample) {
        return sample.location != ink.samples.front().location;
    });
    if (!moved)
        return;
    const auto viewModel = m_viewModel.lock();
    if (!viewModel)
        return;
    FreehandInkShapes(*viewModel).freehandInkDidFinish(ink);
    nameUndoStep(*viewModel->controller(), "Add Freehand Stroke");
}

} // namespace OrvaneAppKit
