#include "OrvaneAppKitWidgets/Dialogs/DocumentPanels.h"

#include "OrvaneAppKit/Document/SymbolExportPanel.h"
#include "OrvaneAppKitWidgets/Dialogs/AssetCatalogChooserDialog.h"
#include "OrvaneAppKitWidgets/DocumentWindow/ShellWindow.h"
#include "OrvaneCore/Document/DocumentModel.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "OrvaneCore/Package/OrvaneModelController.h"

#include <QMainWindow>
#include <algorithm>
#include <system_error>

namespace OrvaneAppKitWidgets::DocumentPanels {

namespace {

// The symbol sets of the document that a sync into the catalog would write over, though the
// document did not write them.
std::vector<std::string> catalogEntriesReplaced(
    OrvaneDocument& document, const std::filesystem::path& catalog)
{
    // The catalog the document syncs into holds what the document wrote there itself.
    if (const auto linked = document.resolvedAssetCatalogURL()) {
        std::error_code error;
        if (std::filesystem::equivalent(*linked, catalog, error))
            return {};
    }
    std::vector<std::string> replaced;
    const auto& controller = document.modelController();
    if (!controller || !controller->document())
        return replaced;
    const std::string symbolName = controller->document()->symbolName();
    for (const auto& variant : controller->variants()->all()) {
        const std::string entry = symbolName + variant->nameSuffix() + ".symbolset";
        std::error_code error;
        if (std::filesystem::exists(catalog / entry, error))
            replaced.push_back(entry);
    }
    std::sort(replaced.begin(), replaced.end());
    return replaced;
}

} // namespace

std::unique_ptr<OrvaneDocument> makeDocument(OrvaneDocument::Services services)
{
    // The services belong to the document and run only while it lives, so the document they ask
    // for their window is always there.
    auto owner = std::make_shared<OrvaneDocument*>(nullptr);
    services.exportPanel = [owner](const SymbolExportChoices& choices,
                               std::function<void(std::optional<SymbolExportChoices::Answer>)> completion) {
        SymbolExportPanel::present(choices, *owner ? (*owner)->window() : nullptr, std::move(completion));
    };
    services.chooseAssetCatalog
        = [owner](std::function<void(std::optional<std::filesystem::path>)> completion) {
              auto* shell = *owner ? dynamic_cast<ShellWindow*>((*owner)->window()) : nullptr;
              AssetCatalogChooserDialog::present(shell ? shell->mainWindow() : nullptr, std::move(completion),
                  [owner](const std::filesystem::path& catalog) {
                      return *owner ? catalogEntriesReplaced(**owner, catalog) : std::vector<std::string> {};
                  });
          };
    auto document = std::make_unique<OrvaneDocument>(std::move(services));
    *owner = document.get();
    return document;
}

} // namespace OrvaneAppKitWidgets::DocumentPanels
