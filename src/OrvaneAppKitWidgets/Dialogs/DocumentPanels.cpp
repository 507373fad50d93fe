#include "OrvaneAppKitWidgets/Dialogs/DocumentPanels.h"

#include "OrvaneAppKit/Document/SymbolExportPanel.h"
#include "OrvaneAppKitWidgets/Dialogs/AssetCatalogChooserDialog.h"
#include "OrvaneAppKitWidgets/DocumentWindow/ShellWindow.h"

#include <QMainWindow>

namespace OrvaneAppKitWidgets::DocumentPanels {

std::unique_ptr<OrvaneDocument> makeDocument(OrvaneDocument::Services services)
{
    // The services belong to the document and run only while it lives, so the document they ask
    // for their window is always there.
    auto owner = std::make_shared<OrvaneDocument*>(nullptr);
    services.exportPanel = [owner](const SymbolExportChoices& choices,
                               std::function<void(std::optional<SymbolExportChoices::Answer>)> completion) {
        SymbolExportPanel::present(choices, *owner ? (*owner)->window() : nullptr, std::move(completion));
    };
    services.chooseAssetCatalog = [owner](
                                      std::function<void(std::optional<std::filesystem::path>)> completion) {
        auto* shell = *owner ? dynamic_cast<ShellWindow*>((*owner)->window()) : nullptr;
        AssetCatalogChooserDialog::present(shell ? shell->mainWindow() : nullptr, std::move(completion));
    };
    auto document = std::make_unique<OrvaneDocument>(std::move(services));
    *owner = document.get();
    return document;
}

} // namespace OrvaneAppKitWidgets::DocumentPanels
