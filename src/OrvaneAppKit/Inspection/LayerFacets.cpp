// The layer pane's keys over the active layer: whether there is one, its name and its lock.
#include "OrvaneAppKit/Inspection/InspectorValueCoercion.h"
#include "OrvaneAppKit/Inspection/SelectionFacetTables.h"
#include "OrvaneAppKit/Inspection/SelectionTargets.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Document/LayerModel.h"

namespace OrvaneAppKit::SelectionFacetTables {

const SelectionFacetTable& layerFacets()
{
    static const SelectionFacetTable table {
        {"layerEnabled",
            {[](OrvaneViewModel& viewModel) -> InspectorValue { return viewModel.activeLayer() != nullptr; },
                {}, std::nullopt}},
        {"layerName",
            {[](OrvaneViewModel& viewModel) -> InspectorValue {
                 auto layer = viewModel.activeLayer();
                 if (!layer)
                     return InspectorValue::noSelection();
                 return layer->name();
             },
                [](OrvaneViewModel& viewModel, const InspectorValue& value) {
                    auto layer = viewModel.activeLayer();
                    const auto* text = value.text();
                    if (!layer || !text || *text == layer->name())
                        return;
                    SelectionTargets::applyInspectorEdit(
                        viewModel, std::nullopt, [&] { layer->setName(*text); });
                },
                std::nullopt}},
        {"layerLocked",
            {[](OrvaneViewModel& viewModel) -> InspectorValue {
                 auto layer = viewModel.activeLayer();
                 if (!layer)
                     return InspectorValue::noSelection();
                 return layer->isLocked();
             },
                [](OrvaneViewModel& viewModel, const InspectorValue& value) {
                    auto layer = viewModel.activeLayer();
                    if (!layer)
                        return;
                    const bool locked = boolValue(value);
                    SelectionTargets::applyInspectorEdit(
                        viewModel, std::nullopt, [&] { layer->setLocked(locked); });
                },
                std::nullopt}},
    };
    return table;
}

} // namespace OrvaneAppKit::SelectionFacetTables
