// Turns a symbol chosen in the browser into an import (a new document) or a placement (into the
// frontmost document): fetches its artwork from the active source and hands it to the importer
// with the options set beside the button, which are remembered for the next launch. Owns the
// button, titled by the mode, and the two option checkboxes; the grid's context menu offers both.
#pragma once

#include "icon-source-contract/IconPage.h"
#include "icon-source-contract/IconSourceDescriptor.h"
#include "icon-source-contract/IconSourceProvider.h"

#include "OrvaneAppKit/SymbolLibrary/ProviderCallRunner.h"
#include "OrvaneAppKit/SymbolLibrary/SymbolLibraryImporter.h"
#include "OrvaneAppKitWidgets/Namespace.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QCheckBox;
class QMenu;
class QPushButton;
class QWidget;

namespace OrvaneAppKitWidgets {

class SymbolImportController final {
public:
    // Told why an icon could not be fetched.
    std::function<void(const std::string& message)> onError;

    SymbolImportController(QWidget* parent, std::shared_ptr<ProviderCallRunner> runner);

    SymbolLibraryMode mode() const { return m_mode; }
    void setMode(SymbolLibraryMode mode);
    const std::shared_ptr<SymbolLibraryImporter>& importer() const { return m_importer; }
    void setImporter(std::shared_ptr<SymbolLibraryImporter> importer) { m_importer = std::move(importer); }
    // The source icons are fetched from; none while no source is active.
    void setSource(std::shared_ptr<KQIconSourceContract::IconSourceProvider> provider,
        std::optional<KQIconSourceContract::IconSourceDescriptor> descriptor);
    // The grid's selection changed: the button is enabled for a symbol of an active source.
    void setChosen(const std::optional<KQIconSourceContract::IconSummary>& entry);
    // Offers the import of a system symbol's family only where it applies: the in-process source,
    // a new document and a selected symbol whose family has variants or alternates.
    void updateImportFamilyButton(const std::optional<KQIconSourceContract::IconSummary>& entry);

    // Takes the icon out of the browser: fetches its artwork and hands it to the importer.
    void importEntry(const KQIconSourceContract::IconSummary& entry, SymbolLibraryMode mode);
    // Fetches the artwork of an icon of the source and hands it to `deliver` on the main thread;
    // errors are told. False when no source is active, and nothing is fetched.
    bool fetchEntry(const KQIconSourceContract::IconSummary& entry,
        std::function<void(const KQIconSourceContract::IconImportResult&)> deliver);
    // The grid's context menu for an icon, the caller's to own.
    QMenu* makeContextMenu(const KQIconSourceContract::IconSummary& entry, bool canPlace, QWidget* parent);

    QPushButton* importButton() const { return m_importButton; }
    QCheckBox* inferStrokesCheckbox() const { return m_inferStrokes; }
    QCheckBox* importFamilyCheckbox() const { return m_importFamily; }

private:
    std::shared_ptr<ProviderCallRunner> m_runner;
    std::shared_ptr<SymbolLibraryImporter> m_importer;
    std::shared_ptr<KQIconSourceContract::IconSourceProvider> m_provider;
    std::optional<KQIconSourceContract::IconSourceDescriptor> m_descriptor;
    SymbolLibraryMode m_mode = SymbolLibraryMode::newDocument;
    QPushButton* m_importButton = nullptr;
    QCheckBox* m_inferStrokes = nullptr;
    QCheckBox* m_importFamily = nullptr;
    // Lets a late answer find out whether this object is still there.
    std::shared_ptr<SymbolImportController*> m_self;
};

} // namespace OrvaneAppKitWidgets
