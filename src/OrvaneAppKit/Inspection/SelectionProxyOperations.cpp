// The operations of the selection proxy that controls call without going through a key: the dash
// operations of the stroke pane's ratio controls, row buttons, preset menu and the dash options
// popover, the colour menu's paints, the resets across weights and the aspect ratio reset.
#include "OrvaneAppKit/Inspection/AspectRatioReset.h"
#include "OrvaneAppKit/Inspection/DashEditing.h"
#include "OrvaneAppKit/Inspection/PaintEditing.h"
#include "OrvaneAppKit/Inspection/SelectionProxy.h"
#include "OrvaneAppKit/Inspection/WeightAspectValues.h"
#include "OrvaneAppKit/ViewModel/CommitDiscipline.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"

namespace OrvaneAppKit {

void SelectionProxy::runOperation(
    const char* actionName, const std::function<void(OrvaneViewModel&)>& operation)
{
    if (auto viewModel = m_tracker.currentViewModel()) {
        operation(*viewModel);
        if (actionName)
            nameUndoStep(*viewModel->controller(), actionName);
    }
    refresh(allKeys());
}

void SelectionProxy::setDashRatio(double ratio, std::int64_t row)
{
    runOperation(
        "Dash Pattern", [&](OrvaneViewModel& viewModel) { DashEditing::setRatio(viewModel, ratio, row); });
}

void SelectionProxy::addDashSegment(std::int64_t after)
{
    runOperation(
        "Add Dash Segment", [&](OrvaneViewModel& viewModel) { DashEditing::addSegment(viewModel, after); });
}

void SelectionProxy::removeDashSegment(std::int64_t row)
{
    runOperation("Remove Dash Segment",
        [&](OrvaneViewModel& viewModel) { DashEditing::removeSegment(viewModel, row); });
}

void SelectionProxy::applyDashPreset(std::int64_t preset)
{
    runOperation(
        "Dash Preset", [&](OrvaneViewModel& viewModel) { DashEditing::applyPreset(viewModel, preset); });
}

void SelectionProxy::resetDashRatiosAcrossWeights(const std::optional<std::string>& actionName)
{
    auto viewModel = m_tracker.currentViewModel();
    if (!viewModel || !DashEditing::resetRatiosAcrossWeights(*viewModel, actionName))
        return;
    refresh(allKeys());
}

void SelectionProxy::resetAcrossWeights(int kind)
{
    runOperation(nullptr, [&](OrvaneViewModel& viewModel) {
        if (kind == 3)
            DashEditing::resetRatiosAcrossWeights(viewModel, std::nullopt);
        else
            WeightAspectValues::resetAcrossWeights(viewModel, kind);
    });
}

void SelectionProxy::resetAspectRatio()
{
    runOperation("Reset Aspect Ratio", [](OrvaneViewModel& viewModel) {
        if (AspectRatioReset::canReset(viewModel))
            AspectRatioReset::reset(viewModel);
    });
}

void SelectionProxy::applyPaint(const OrvaneCore::MultiAssignment& assignment, const std::string& target)
{
    // Named as the swatch choices of the same paint are, so that Undo says what it takes back.
    const char* name = target == "layer" ? "Layer Colour"
        : target == "stroke"             ? "Stroke Colour"
                                         : "Fill Colour";
    runOperation(name,
        [&](OrvaneViewModel& viewModel) { PaintEditing::applyMulticolour(viewModel, assignment, target); });
}

void SelectionProxy::changePaint(const std::string& target,
    const std::function<OrvaneCore::Paint(OrvaneCore::Paint)>& change, const char* actionName)
{
    runOperation(actionName,
        [&](OrvaneViewModel& viewModel) { PaintEditing::changePaint(viewModel, target, change); });
}

std::optional<OrvaneCore::Paint> SelectionProxy::shownPaint(const std::string& target)
{
    auto viewModel = m_tracker.currentViewModel();
    if (!viewModel)
        return std::nullopt;
    return PaintEditing::firstPaint(*viewModel, target);
}

} // namespace OrvaneAppKit
