// The operations of the selection proxy that controls call without going through a key: the dash
// operations of the stroke pane's ratio controls, row buttons, preset menu and the dash options
// popover, the colour menu's paints, the resets across weights and the aspect ratio reset.
#include "OrvaneAppKit/Inspection/AnimationKeys.h"
#include "OrvaneAppKit/Inspection/AspectRatioReset.h"
#include "OrvaneAppKit/Inspection/ColourKeys.h"
#include "OrvaneAppKit/Inspection/DashEditing.h"
#include "OrvaneAppKit/Inspection/DashKeys.h"
#include "OrvaneAppKit/Inspection/DocumentKeys.h"
#include "OrvaneAppKit/Inspection/GeometryKeys.h"
#include "OrvaneAppKit/Inspection/LayerKeys.h"
#include "OrvaneAppKit/Inspection/PaintEditing.h"
#include "OrvaneAppKit/Inspection/PathNodeKeys.h"
#include "OrvaneAppKit/Inspection/SelectionProxy.h"
#include "OrvaneAppKit/Inspection/TextScaleKeys.h"
#include "OrvaneAppKit/Inspection/WeightAspectValues.h"
#include "OrvaneAppKit/ViewModel/CommitDiscipline.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"

namespace OrvaneAppKit {

void SelectionProxy::runOperation(
    const char* actionName, InspectorFamilySet reach, const std::function<void(OrvaneViewModel&)>& operation)
{
    auto viewModel = m_tracker.currentViewModel();
    if (!viewModel) {
        refresh(allKeys());
        return;
    }
    {
        DeferredRefreshes deferred(*this);
        operation(*viewModel);
        if (actionName)
            nameUndoStep(*viewModel->controller(), actionName);
    }
    runDeferredRefreshes(reach);
}

void SelectionProxy::setDashRatio(double ratio, std::int64_t row)
{
    runOperation("Dash Pattern", DashKeys::writeReach,
        [&](OrvaneViewModel& viewModel) { DashEditing::setRatio(viewModel, ratio, row); });
}

void SelectionProxy::addDashSegment(std::int64_t after)
{
    runOperation("Add Dash Segment", DashKeys::writeReach,
        [&](OrvaneViewModel& viewModel) { DashEditing::addSegment(viewModel, after); });
}

void SelectionProxy::removeDashSegment(std::int64_t row)
{
    runOperation("Remove Dash Segment", DashKeys::writeReach,
        [&](OrvaneViewModel& viewModel) { DashEditing::removeSegment(viewModel, row); });
}

void SelectionProxy::applyDashPreset(std::int64_t preset)
{
    runOperation("Dash Preset", DashKeys::writeReach,
        [&](OrvaneViewModel& viewModel) { DashEditing::applyPreset(viewModel, preset); });
}

void SelectionProxy::resetDashRatiosAcrossWeights(const std::optional<std::string>& actionName)
{
    auto viewModel = m_tracker.currentViewModel();
    if (!viewModel)
        return;
    bool reset = false;
    {
        DeferredRefreshes deferred(*this);
        reset = DashEditing::resetRatiosAcrossWeights(*viewModel, actionName);
    }
    if (!reset) {
        // Nothing was edited, and nothing is read again.
        m_deferred = {};
        return;
    }
    runDeferredRefreshes(DashKeys::writeReach);
}

namespace {

// What making one aspect identical across the weights may change.
InspectorFamilySet resetReach(int kind)
{
    switch (kind) {
    case 3:
        return DashKeys::writeReach;
    case 4:
        return DocumentKeys::writeReach;
    case 5:
        // The rotation anchor is the animation's, beside the geometry's anchor point.
        return AnimationKeys::writeReach | GeometryKeys::writeReach;
    case 6:
        return TextScaleKeys::writeReach;
    case 7:
    case 8:
        return PathNodeKeys::writeReach;
    default:
        return GeometryKeys::writeReach;
    }
}

// A layer's paint is the layer family's write; a fill or stroke the colour family's.
InspectorFamilySet paintReach(const std::string& target)
{
    return target == "layer" ? LayerKeys::writeReach : ColourKeys::writeReach;
}

} // namespace

void SelectionProxy::resetAcrossWeights(int kind)
{
    runOperation(nullptr, resetReach(kind), [&](OrvaneViewModel& viewModel) {
        if (kind == 3)
            DashEditing::resetRatiosAcrossWeights(viewModel, std::nullopt);
        else
            WeightAspectValues::resetAcrossWeights(viewModel, kind);
    });
}

void SelectionProxy::resetAspectRatio()
{
    // Texts come back to their natural aspect through their scale.
    runOperation("Reset Aspect Ratio", GeometryKeys::writeReach | TextScaleKeys::writeReach,
        [](OrvaneViewModel& viewModel) {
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
    runOperation(name, paintReach(target),
        [&](OrvaneViewModel& viewModel) { PaintEditing::applyMulticolour(viewModel, assignment, target); });
}

void SelectionProxy::changePaint(const std::string& target,
    const std::function<OrvaneCore::Paint(OrvaneCore::Paint)>& change, const char* actionName)
{
    runOperation(actionName, paintReach(target),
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
