// The panel that chooses the asset catalog a document syncs into: folders only, any of them opened
// to look inside, but only one whose name ends in ".xcassets" chosen; anything else is refused with
// the reason and the panel stays open. New Catalog makes an empty catalog of the name typed in the
// folder shown and chooses it. A sheet on the document's window, else modal. Main thread.
#pragma once

#include "OrvaneAppKitWidgets/Namespace.h"

#include <QFileDialog>
#include <filesystem>
#include <functional>
#include <optional>

namespace OrvaneAppKitWidgets {

class AssetCatalogChooserDialog final : public QFileDialog {
public:
    using Completion = std::function<void(std::optional<std::filesystem::path>)>;

    // The completion runs once the panel has gone, with the catalog chosen or none when cancelled.
    static AssetCatalogChooserDialog* present(QWidget* documentWindow, Completion completion);

    void accept() override;

private:
    AssetCatalogChooserDialog(QWidget* parent, Completion completion);
    void finish(std::optional<std::filesystem::path> chosen);
    void chooseNewCatalog();
    // An alert on the panel; the panel stays open.
    void refuse(const QString& description, const QString& recoverySuggestion);

    Completion m_completion;
};

} // namespace OrvaneAppKitWidgets
