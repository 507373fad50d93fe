// The point section's keys over the selected nodes of the path being edited in place: which tab
// the size pane shows, whether the fields are enabled, the nodes' coordinates and point type, each
// handle's presence, length and angle, and whether positions and handles agree across weights.
// Edits change the canvas item's path at the presented weight and commit it as a path edit.
#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "KQCanvasPaths/PathGeometry.h"
#include "OrvaneAppKit/CanvasItems/ShapeItem.h"
#include "OrvaneAppKit/Inspection/EditedPathNodes.h"
#include "OrvaneAppKit/Inspection/InspectorValueCoercion.h"
#include "OrvaneAppKit/Inspection/PathNodeKeys.h"
#include "OrvaneAppKit/Inspection/SelectionFacetTables.h"
#include "OrvaneAppKit/Inspection/SelectionFolding.h"
#include "OrvaneAppKit/Inspection/SelectionTargets.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "OrvaneCore/Shape/ShapeModelPathWeights.h"

#include <algorithm>
#include <string>

namespace OrvaneAppKit::SelectionFacetTables {

namespace {

using KQCanvasPaths::ControlSide;
using KQCanvasPaths::PathGeometry;
using KQCanvasPaths::PathNode;

// A path being edited with no node selected counts as false, the same as no edited path.
bool hasSelectedNodes(const OrvaneViewModel& viewModel)
{
    auto edited = EditedPathNodes::of(viewModel);
    return edited && !edited->ids.empty();
}

// Runs the change on a copy of the base path, puts it back on the item and commits it once.
void editBasePath(OrvaneViewModel& viewModel, const EditedPathNodes& edited,
    const std::function<void(PathGeometry&, const platform::UUID&)>& change)
{
    // Returning here keeps an empty selection from replacing the path or committing an edit.
    const auto* current = edited.basePath();
    if (!current || edited.ids.empty())
        return;
    PathGeometry path = *current;
    for (const auto& id : edited.ids) {
        // Ids the path does not hold are skipped. The callbacks rely on this check, since
        // pathNodeAt dereferences the lookup without testing it.
        if (path.locate(id))
            change(path, id);
    }
    // The item must hold the new path before the commit, because commitPathEdit is handed the item
    // and no geometry.
    edited.item->replacePathGeometry(path);
    // No action name is passed, so the write does not name its own undo step and the name on the
    // key applies.
    SelectionTargets::applyInspectorEdit(
        viewModel, std::nullopt, [&] { viewModel.commitPathEdit(*edited.item); });
    viewModel.engine()->modified({edited.item});
}

// The id must be in the path. The reference points into the path's own node storage, so copy what
// is needed before changing the path.
const PathNode& pathNodeAt(const PathGeometry& path, const platform::UUID& id)
{
    const auto index = *path.locate(id);
    return path.subpaths[std::size_t(index.sub)].nodes[std::size_t(index.node)];
}

// One builder serves both axes. The flag is captured by value because the returned facet outlives
// this call.
SelectionFacet coordinateFacet(bool vertical)
{
    return {[vertical](OrvaneViewModel& viewModel) -> InspectorValue {
                auto edited = EditedPathNodes::of(viewModel);
                if (!edited)
                    return InspectorValue::noSelection();
                std::vector<double> values;
                // Each selected node adds one number, and the fold turns the list into the single
                // value the field shows.
                for (const auto& node : edited->nodes())
                    values.push_back(vertical ? node.point.y : node.point.x);
                return SelectionFolding::aggregatedNumber(values);
            },
        [vertical](OrvaneViewModel& viewModel, const InspectorValue& value) {
            auto edited = EditedPathNodes::of(viewModel);
            auto wanted = finiteNumber(value);
            if (!edited || !wanted)
                return;
            // Every node ends at the same coordinate, so each needs its own offset. With nodes at
            // x 10 and 25 and a wanted value of 40, the moves are 30 and 15, and y stays put.
            editBasePath(viewModel, *edited, [&](PathGeometry& path, const platform::UUID& id) {
                // This is a copy, so the offset does not depend on path storage that moveNode
                // changes.
                const auto point = pathNodeAt(path, id).point;
                path.moveNode(id,
                    vertical ? platform::Point {0, *wanted - point.y}
                             : platform::Point {*wanted - point.x, 0});
            });
        },
        std::nullopt};
}

// Returns a reference to one of the two constant tables, so it stays valid for the whole program.
const PathNodeKeys::HandleKeys& handleKeys(ControlSide side)
{
    return side == ControlSide::in ? PathNodeKeys::inHandle : PathNodeKeys::outHandle;
}

// The selected nodes with a segment on the side and whether each has a handle there.
std::vector<bool> handlePresence(const EditedPathNodes& edited, ControlSide side)
{
    std::vector<bool> present;
    for (const auto& node : edited.nodesWithSegment(side))
        present.push_back(node.control(side).has_value());
    return present;
}

// True as soon as one selected node has a segment on the side, whether or not it has a handle
// there. The empty setter makes the key read-only.
SelectionFacet handleAvailableFacet(ControlSide side)
{
    return {[side](OrvaneViewModel& viewModel) -> InspectorValue {
                auto edited = EditedPathNodes::of(viewModel);
                return edited && !edited->nodesWithSegment(side).empty();
            },
        {}, std::nullopt};
}

SelectionFacet handleOnFacet(ControlSide side)
{
    return {[side](OrvaneViewModel& viewModel) -> InspectorValue {
                auto edited = EditedPathNodes::of(viewModel);
                if (!edited)
                    return InspectorValue::noSelection();
                const auto present = handlePresence(*edited, side);
                // Nodes may be selected with none having a segment on this side. That reads as
                // off, distinct from the no-selection value above, and keeps an empty list out of
                // the fold.
                if (present.empty())
                    return false;
                return SelectionFolding::aggregatedBool(present);
            },
        [side](OrvaneViewModel& viewModel, const InspectorValue& value) {
            auto edited = EditedPathNodes::of(viewModel);
            if (!edited)
                return;
            // The value is read once and passed for every node, so a mixed selection is asked for
            // one common state rather than having each handle flipped.
            const bool on = boolValue(value);
            editBasePath(viewModel, *edited,
                [&](PathGeometry& path, const platform::UUID& id) { path.setHandlePresent(id, side, on); });
        },
        std::nullopt};
}

// A single handle is enough: presence of false and true enables the fields, while an empty list or
// all false disables them.
SelectionFacet handleFieldsEnabledFacet(ControlSide side)
{
    return {[side](OrvaneViewModel& viewModel) -> InspectorValue {
                auto edited = EditedPathNodes::of(viewModel);
                if (!edited)
                    return false;
                const auto present = handlePresence(*edited, side);
                return std::ranges::find(present, true) != present.end();
            },
        {}, std::nullopt};
}

// The length (or angle) of the handles on the side; a write keeps the other component of each.
SelectionFacet handleMeasureFacet(ControlSide side, bool isAngle)
{
    return {[side, isAngle](OrvaneViewModel& viewModel) -> InspectorValue {
                auto edited = EditedPathNodes::of(viewModel);
                if (!edited)
                    return InspectorValue::noSelection();
                std::vector<double> values;
                for (const auto& node : edited->nodesWithSegment(side)) {
                    auto measure
                        = isAngle ? PathHandles::angle(node, side) : PathHandles::distance(node, side);
                    // Nodes without a measure add nothing rather than a zero. Lengths 10 and 10
                    // beside a node with no handle reach the fold as two equal values.
                    if (measure)
                        values.push_back(*measure);
                }
                return SelectionFolding::aggregatedNumber(values);
            },
        [side, isAngle](OrvaneViewModel& viewModel, const InspectorValue& value) {
            auto edited = EditedPathNodes::of(viewModel);
            // A NaN handle would make the document unreadable; lengths below 0 mean no handle.
            auto wanted = finiteNumber(value);
            if (!edited || !wanted)
                return;
            // A typed length of -5 becomes 0. Angles pass through unchanged, so negative ones are
            // allowed.
            const double written = isAngle ? *wanted : std::max(*wanted, 0.0);
            editBasePath(viewModel, *edited, [&](PathGeometry& path, const platform::UUID& id) {
                // A copy keeps the old point and handle readable while the path is being changed.
                const PathNode node = pathNodeAt(path, id);
                // Must come before the dereferences below, which need an existing handle. Writing
                // a length or angle therefore never adds a handle to a node that lacks one.
                if (!path.hasSegment(id, side) || !node.control(side))
                    return;
                // For a handle of length 20 at 30 degrees, writing the angle 45 gives 20 at 45,
                // and writing the length 8 gives 8 at 30.
                const double distance = isAngle ? *PathHandles::distance(node, side) : written;
                const double degrees = isAngle ? written : *PathHandles::angle(node, side);
                // Length and angle are turned back into a point measured from the node, since the
                // path stores handles as positions and not as offsets.
                path.setControlHandle(
                    id, side, PathHandles::position(node.point, distance, degrees), false, false, 0);
            });
        },
        std::nullopt};
}

// 0 when the shape does not link its geometry, else 2 when every selected node's position (or
// handle offsets) is the same at all three weights, else 1.
SelectionFacet nodeVariationFacet(bool handles)
{
    return {[handles](OrvaneViewModel& viewModel) -> InspectorValue {
                auto edited = EditedPathNodes::of(viewModel);
                auto model = edited ? edited->item->model() : nullptr;
                // With nothing to compare the answer is 1, given before the link setting is looked
                // at.
                if (!edited || edited->ids.empty() || !model)
                    return std::int64_t {1};
                // Handles are compared relative to their node, so moving a node between weights
                // does not count as a handle change. A node at (10, 10) with a handle at (15, 10)
                // and one at (30, 10) with a handle at (35, 10) both give (5, 0).
                const auto offset
                    = [](const PathNode& node, ControlSide side) -> std::optional<platform::Point> {
                    const auto& handle = node.control(side);
                    if (!handle)
                        return std::nullopt;
                    return platform::Point {handle->x - node.point.x, handle->y - node.point.y};
                };
                const auto matches = [&](const PathNode& a, const PathNode& b) {
                    // The comparison is exact, with no tolerance, so the smallest difference
                    // counts as varying.
                    if (!handles)
                        return a.point.x == b.point.x && a.point.y == b.point.y;
                    // Two missing handles are equal; a handle present at only one of the weights
                    // is a difference.
                    return offset(a, ControlSide::in) == offset(b, ControlSide::in)
                        && offset(a, ControlSide::out) == offset(b, ControlSide::out);
                };
                // Starts at full agreement and can only drop to 1, so one mismatch decides the
                // result for the whole selection.
                std::int64_t state = 2;
                for (const auto& id : edited->ids) {
                    // The regular weight is the yardstick for the others. A node missing there has
                    // nothing to be compared with and counts as varying.
                    const auto reference = OrvaneCore::pathNode(*model, id, OrvaneCore::Weight::regular);
                    if (!reference) {
                        state = 1;
                        break;
                    }
                    for (auto weight : OrvaneCore::allWeights) {
                        const auto node = OrvaneCore::pathNode(*model, id, weight);
                        // A node missing at any weight also counts as varying; testing it first
                        // protects the dereference.
                        if (!node || !matches(*node, *reference))
                            state = 1;
                    }
                    if (state == 1)
                        break;
                }
                // The link setting overrides the comparison: an unlinked shape gives 0 even when
                // all weights agree.
                return model->linkGeometryAcrossWeights() ? state : std::int64_t {0};
            },
        {}, std::nullopt};
}

} // namespace

// The table is built on the first call and shared afterwards. That works because the facets hold
// no selection: each read or write takes the view model as an argument and looks up the edited
// nodes afresh.
const SelectionFacetTable& pathNodeFacets()
{
    static const SelectionFacetTable table = [] {
        SelectionFacetTable built {
            {PathNodeKeys::sizePaneTab,
                {[](OrvaneViewModel& viewModel) -> InspectorValue {
                     return std::int64_t {hasSelectedNodes(viewModel) ? 1 : 0};
                 },
                    {}, InspectorValue(std::int64_t {0})}},
            {PathNodeKeys::nodeEnabled,
                {[](OrvaneViewModel& viewModel) -> InspectorValue { return hasSelectedNodes(viewModel); }, {},
                    std::nullopt}},
            {PathNodeKeys::nodeX, coordinateFacet(false)},
            {PathNodeKeys::nodeY, coordinateFacet(true)},
            {PathNodeKeys::nodeHandleMode,
                {[](OrvaneViewModel& viewModel) -> InspectorValue {
                     auto edited = EditedPathNodes::of(viewModel);
                     if (!edited)
                         return InspectorValue::noSelection();
                     // Modes are folded as plain integers, the same numbers the setter below
                     // accepts.
                     std::vector<std::int64_t> modes;
                     for (const auto& node : edited->nodes())
                         modes.push_back(static_cast<std::int64_t>(node.handleMode));
                     return SelectionFolding::aggregatedIndex(modes);
                 },
                    [](OrvaneViewModel& viewModel, const InspectorValue& value) {
                        auto edited = EditedPathNodes::of(viewModel);
                        auto mode = readableInteger(value);
                        // The range check must come before the cast, so that a number such as 3 or
                        // -1 leaves the nodes alone instead of becoming a handle mode.
                        if (!edited || !mode || *mode < 0 || *mode > 2)
                            return;
                        const auto chosen = static_cast<KQCanvasPaths::PathHandleMode>(*mode);
                        editBasePath(viewModel, *edited, [&](PathGeometry& path, const platform::UUID& id) {
                            path.setHandleMode(id, chosen);
                        });
                    },
                    std::nullopt}},
        };
        // Both sides get the same five facets from the same builders, so a change to one applies
        // to the other. Only the keys and the captured side differ.
        for (auto side : {ControlSide::in, ControlSide::out}) {
            built.emplace_back(handleKeys(side).available, handleAvailableFacet(side));
            built.emplace_back(handleKeys(side).on, handleOnFacet(side));
            built.emplace_back(handleKeys(side).fieldsEnabled, handleFieldsEnabledFacet(side));
            built.emplace_back(handleKeys(side).distance, handleMeasureFacet(side, false));
            built.emplace_back(handleKeys(side).angle, handleMeasureFacet(side, true));
        }
        // Both variation keys use one comparison; the flag chooses between positions and handle
        // offsets.
        built.emplace_back(PathNodeKeys::nodePositionVariationState, nodeVariationFacet(false));
        built.emplace_back(PathNodeKeys::nodeHandlesVariationState, nodeVariationFacet(true));
        return built;
    }();
    return table;
}

} // namespace OrvaneAppKit::SelectionFacetTables
