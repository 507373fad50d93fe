// The panel that chooses the asset catalog a document syncs into: folders only, any of them opened
// to look inside, but only one whose name ends in ".xcassets" chosen; anything else is refused with
// the reason and the panel stays open. New Catalog makes an empty catalog of the name typed in the
// folder shown and chooses it. An existing catalog that already holds entries the document would
// write, and that it did not write itself, is taken only once the user agrees to replace them. A
// sheet on the document's window, else modal. Main thread.
#pragma once

#include "OrvaneAppKitWidgets/Namespace.h"

#include <QFileDialog>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace OrvaneAppKitWidgets {

class AssetCatalogChooserDialog final : public QFileDialog {
public:
    using Completion = std::function<void(std::optional<std::filesystem::path>)>;
    // The names of the catalog's entries that syncing into it would replace without having written
    // them; none when there are none.
    using Replaced = std::function<std::vector<std::string>(const std::filesystem::path& catalog)>;

    // The completion runs once the panel has gone, with the catalog chosen or none when cancelled.
    static AssetCatalogChooserDialog* present(
        QWidget* documentWindow, Completion completion, Replaced replaced = nullptr);

    void accept() override;

private:
    AssetCatalogChooserDialog(QWidget* parent, Completion completion, Replaced replaced);
    // Asks whether the entries may be replaced; Replace chooses the catalog, Cancel stays.
    void askToReplace(const std::filesystem::path& catalog, const std::vector<std::string>& entries);
    void finish(std::optional<std::filesystem::path> chosen);
    void chooseNewCatalog();
    // An alert on the panel; the panel stays open.
    void refuse(const QString& description, const QString& recoverySuggestion);

    Completion m_completion;
    Replaced m_replaced;
};

} // namespace OrvaneAppKitWidgets
