// The document pane's keys: the symbol name and the synced asset catalog.
#include "OrvaneAppKit/Inspection/SelectionFacetTables.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Document/DocumentModel.h"

namespace OrvaneAppKit::SelectionFacetTables {

const SelectionFacetTable& documentFacets()
{
    static const SelectionFacetTable table {
        {"symbolName",
            {[](OrvaneViewModel& viewModel) -> InspectorValue {
                 auto document = viewModel.controller()->documentIfLoaded();
                 if (!document)
                     return InspectorValue::noSelection();
                 return document->symbolName();
             },
                [](OrvaneViewModel& viewModel, const InspectorValue& value) {
                    // The view model's name rules refuse what is no valid name.
                    if (const auto* text = value.text())
                        viewModel.renameBaseName(*text);
                },
                std::nullopt}},
        {"syncedAssetCatalogPath",
            {[](OrvaneViewModel& viewModel) -> InspectorValue {
                 auto document = viewModel.controller()->documentIfLoaded();
                 if (!document || !document->assetCatalogPath())
                     return "None";
                 return *document->assetCatalogPath();
             },
                {}, InspectorValue("None")}},
        {"syncedAssetCatalogButtonsHidden",
            {[](OrvaneViewModel& viewModel) -> InspectorValue {
                 auto document = viewModel.controller()->documentIfLoaded();
                 return !document || !document->assetCatalogPath();
             },
                {}, std::nullopt}},
    };
    return table;
}

} // namespace OrvaneAppKit::SelectionFacetTables
