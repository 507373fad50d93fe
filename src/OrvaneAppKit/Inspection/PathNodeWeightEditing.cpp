/*
 * Reads and edits selected nodes at a weight that need not be the one on the canvas. Reads gather
 * one value per node from that weight's path and reduce them to a common value or none. Node
 * writes pass through two layers: one picks the selected nodes out of the weight's path, the other
 * runs the change as a named model edit and then reloads the canvas item. Resets use the second
 * layer directly.
 */
#include "OrvaneAppKit/Inspection/PathNodeWeightEditing.h"

#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "KQCanvasPaths/PathGeometry.h"
#include "OrvaneAppKit/CanvasItems/MutationScope.h"
#include "OrvaneAppKit/CanvasItems/ShapeItem.h"
#include "OrvaneAppKit/Inspection/EditedPathNodes.h"
#include "OrvaneAppKit/Inspection/SelectionTargets.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "OrvaneCore/Shape/ShapeModelPathWeights.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace OrvaneAppKit::PathNodeWeightEditing {

namespace {

using KQCanvasPaths::ControlSide;
using KQCanvasPaths::PathGeometry;
using KQCanvasPaths::PathNode;
using OrvaneCore::Weight;

// Fields 0 and 1 are the in side. Anything from 2 up counts as out, so callers must reject fields
// above 3 first.
ControlSide sideOfField(std::size_t field)
{
    return field < 2 ? ControlSide::in : ControlSide::out;
}

bool isAngleField(std::size_t field)
{
    return field == 1 || field == 3;
}

// One named change of the shape model with the view model marked mutating, then the canvas item
// shows the presented weight again.
void editModel(OrvaneViewModel& viewModel, const EditedPathNodes& edited, const std::string& actionName,
    const std::function<void(OrvaneCore::ShapeModel&)>& edit)
{
    auto model = edited.item->model();
    if (!model)
        return;
    SelectionTargets::applyInspectorEdit(viewModel, actionName, [&] {
        // Lives until the end of the lambda, so the marking covers the edit itself and is gone
        // before the item is reloaded.
        const MutationScope mutating(viewModel);
        edit(*model);
    });
    // Read after the edit, and at the presented weight rather than the edited one. Changing
    // another weight must not put that weight's outline on the canvas.
    const auto shown = model->geometry(SelectionTargets::presentedWeight(viewModel));
    // If the payload is not a path, the item keeps what it has and the engine is not told of a
    // change.
    if (const auto* path = std::get_if<PathGeometry>(&shown.payload)) {
        edited.item->replacePathGeometry(*path);
        viewModel.engine()->modified({edited.item});
    }
}

// Applies the change to every selected node of the weight's path.
void editSelectedNodes(OrvaneViewModel& viewModel, Weight weight, const std::string& actionName,
    const std::function<void(PathNode&)>& change)
{
    auto edited = EditedPathNodes::of(viewModel);
    if (!edited || edited->ids.empty())
        return;
    const std::unordered_set<platform::UUID> selected(edited->ids.begin(), edited->ids.end());
    editModel(viewModel, *edited, actionName, [&](OrvaneCore::ShapeModel& model) {
        OrvaneCore::editPathGeometryOnly(model, weight, [&](PathGeometry& path) {
            for (auto& subpath : path.subpaths) {
                for (auto& node : subpath.nodes) {
                    // Nodes are matched by id, not by position in the path, so the selection made
                    // on the canvas can be found in another weight's path.
                    if (selected.contains(node.id))
                        change(node);
                }
            }
        });
    });
}

// The values 5, 5, 5 give 5; the values 5, 6 give none, as does an empty list. For doubles a NaN
// also gives none, since it does not equal even itself.
template<class Value> std::optional<Value> commonValue(const std::vector<Value>& values)
{
    if (values.empty())
        return std::nullopt;
    for (const auto& value : values) {
        if (!(value == values.front()))
            return std::nullopt;
    }
    return values.front();
}

// The segment test takes no weight: it asks the edited path, and the resulting ids are then
// applied to whichever weight is read or written.
std::unordered_set<platform::UUID> idsWithSegment(const EditedPathNodes& edited, ControlSide side)
{
    std::unordered_set<platform::UUID> ids;
    for (const auto& node : edited.nodesWithSegment(side))
        ids.insert(node.id);
    return ids;
}

} // namespace

// Points are compared whole, so nodes that share x but differ in y give none.
std::optional<platform::Point> nodePosition(const OrvaneViewModel& viewModel, Weight weight)
{
    auto edited = EditedPathNodes::of(viewModel);
    if (!edited)
        return std::nullopt;
    std::vector<platform::Point> points;
    for (const auto& node : edited->nodesAt(weight))
        points.push_back(node.point);
    return commonValue(points);
}

std::optional<double> nodeHandle(const OrvaneViewModel& viewModel, std::size_t field, Weight weight)
{
    auto edited = EditedPathNodes::of(viewModel);
    if (!edited || field > 3)
        return std::nullopt;
    const auto side = sideOfField(field);
    const auto eligible = idsWithSegment(*edited, side);
    std::vector<double> values;
    for (const auto& node : edited->nodesAt(weight)) {
        if (!eligible.contains(node.id))
            continue;
        auto measure
            = isAngleField(field) ? PathHandles::angle(node, side) : PathHandles::distance(node, side);
        // A node without a handle at this weight is left out and does not block a common value
        // among the others.
        if (measure)
            values.push_back(*measure);
    }
    return commonValue(values);
}

void setNodePosition(OrvaneViewModel& viewModel, double value, bool vertical, Weight weight)
{
    if (!std::isfinite(value))
        return;
    editSelectedNodes(viewModel, weight, "Move Point", [&](PathNode& node) {
        // The whole node is shifted by the difference. For y 12 and a value of 20, the point and
        // its handles move by 8.
        const double delta = value - (vertical ? node.point.y : node.point.x);
        node = node.applying(vertical ? platform::AffineTransform::translation(0, delta)
                                      : platform::AffineTransform::translation(delta, 0));
    });
}

void setNodeHandle(OrvaneViewModel& viewModel, double value, std::size_t field, Weight weight)
{
    auto edited = EditedPathNodes::of(viewModel);
    if (!edited || field > 3 || !std::isfinite(value))
        return;
    const auto side = sideOfField(field);
    const auto eligible = idsWithSegment(*edited, side);
    editSelectedNodes(viewModel, weight, "Edit Handle", [&](PathNode& node) {
        // Guards the dereferences below, and keeps this write from creating handles.
        if (!eligible.contains(node.id) || !node.control(side))
            return;
        // Both components are read first and one is then replaced, so the other keeps its value at
        // this weight.
        double distance = *PathHandles::distance(node, side);
        double degrees = *PathHandles::angle(node, side);
        if (isAngleField(field))
            degrees = value;
        else
            distance = std::max(value, 0.0);
        // Alone in an open subpath the node has no segments of its own, so the path's handle rules
        // (the opposite handle following the mode, a handle on its point retracted) apply to it
        // without neighbours.
        PathGeometry single {{KQCanvasPaths::PathSubpath {platform::UUID::random(), {node}, false}}};
        single.setControlHandle(
            node.id, side, PathHandles::position(node.point, distance, degrees), false, false, 0);
        // The rules were applied to a copy inside the temporary path, so the result has to be
        // copied back or the edit would be lost.
        node = single.subpaths.front().nodes.front();
    });
}

bool resetSelectedNodesAcrossWeights(OrvaneViewModel& viewModel, bool handles)
{
    auto edited = EditedPathNodes::of(viewModel);
    // editModel returns silently when there is no model, so the model is tested here to let the
    // caller get false.
    if (!edited || edited->ids.empty() || !edited->item->model())
        return false;
    const KQCanvasPaths::NodeIDSet ids(edited->ids.begin(), edited->ids.end());
    // The source weight is fixed before the edit starts. True means the reset was run, not that
    // any value differed.
    const auto presented = SelectionTargets::presentedWeight(viewModel);
    editModel(viewModel, *edited, handles ? "Reset Handles Across Weights" : "Reset Points Across Weights",
        [&](OrvaneCore::ShapeModel& model) {
            if (handles)
                OrvaneCore::resetPathNodeHandlesAcrossWeights(model, ids, presented);
            else
                OrvaneCore::resetPathNodePositionsAcrossWeights(model, ids, presented);
        });
    return true;
}

} // namespace OrvaneAppKit::PathNodeWeightEditing
