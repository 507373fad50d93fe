// The point section's keys over the selected nodes of the path being edited in place: which tab
// the size pane shows, whether the fields are enabled, and the nodes' coordinates.
#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "KQCanvasPaths/PathGeometry.h"
#include "OrvaneAppKit/CanvasItems/ShapeItem.h"
#include "OrvaneAppKit/Inspection/InspectorValueCoercion.h"
#include "OrvaneAppKit/Inspection/SelectionFacetTables.h"
#include "OrvaneAppKit/Inspection/SelectionFolding.h"
#include "OrvaneAppKit/Inspection/SelectionTargets.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"

namespace OrvaneAppKit::SelectionFacetTables {

namespace {

using KQCanvasPaths::PathGeometry;

struct EditedNodes {
    std::shared_ptr<ShapeItem> item;
    std::vector<platform::UUID> nodes;
};

const PathGeometry* pathOf(const ShapeItem& item)
{
    return std::get_if<PathGeometry>(&item.baseGeometry().payload);
}

// The selected nodes of the shape being path-edited, in the engine's order.
std::optional<EditedNodes> editedNodes(const OrvaneViewModel& viewModel)
{
    const auto& engine = *viewModel.engine();
    auto item = std::dynamic_pointer_cast<ShapeItem>(engine.activeElementHost());
    if (!item)
        return std::nullopt;
    EditedNodes edited {item, {}};
    if (const auto* path = pathOf(*item)) {
        for (const auto& id : engine.selectedElementIDs(*item)) {
            if (path->locate(id))
                edited.nodes.push_back(id);
        }
    }
    return edited;
}

bool hasSelectedNodes(const OrvaneViewModel& viewModel)
{
    auto edited = editedNodes(viewModel);
    return edited && !edited->nodes.empty();
}

SelectionFacet coordinateFacet(bool vertical)
{
    return {[vertical](OrvaneViewModel& viewModel) -> InspectorValue {
                auto edited = editedNodes(viewModel);
                if (!edited)
                    return InspectorValue::noSelection();
                std::vector<double> values;
                if (const auto* path = pathOf(*edited->item)) {
                    for (const auto& id : edited->nodes) {
                        auto index = path->locate(id);
                        const auto& point = path->subpaths[index->sub].nodes[index->node].point;
                        values.push_back(vertical ? point.y : point.x);
                    }
                }
                return SelectionFolding::aggregatedNumber(values);
            },
        [vertical](OrvaneViewModel& viewModel, const InspectorValue& value) {
            auto edited = editedNodes(viewModel);
            auto wanted = finiteNumber(value);
            if (!edited || edited->nodes.empty() || !wanted)
                return;
            const auto* current = pathOf(*edited->item);
            if (!current)
                return;
            PathGeometry path = *current;
            for (const auto& id : edited->nodes) {
                auto index = path.locate(id);
                if (!index)
                    continue;
                const auto point = path.subpaths[index->sub].nodes[index->node].point;
                path.moveNode(id,
                    vertical ? platform::Point {0, *wanted - point.y}
                             : platform::Point {*wanted - point.x, 0});
            }
            edited->item->replacePathGeometry(path);
            SelectionTargets::applyInspectorEdit(
                viewModel, std::nullopt, [&] { viewModel.commitPathEdit(*edited->item); });
            viewModel.engine()->modified({edited->item});
        },
        std::nullopt};
}

} // namespace

const SelectionFacetTable& pathNodeFacets()
{
    static const SelectionFacetTable table {
        {"sizePaneTab",
            {[](OrvaneViewModel& viewModel) -> InspectorValue {
                 return std::int64_t {hasSelectedNodes(viewModel) ? 1 : 0};
             },
                {}, InspectorValue(std::int64_t {0})}},
        {"nodeEnabled",
            {[](OrvaneViewModel& viewModel) -> InspectorValue { return hasSelectedNodes(viewModel); }, {},
                std::nullopt}},
        {"nodeX", coordinateFacet(false)},
        {"nodeY", coordinateFacet(true)},
    };
    return table;
}

} // namespace OrvaneAppKit::SelectionFacetTables
