// The commands of the application as a whole, at the end of every responder chain: new and open,
// the imports and places that ask for files, the settings, help and links, the symbol library,
// the previews, inspectors and palettes, and the Window menu's arranging.
#pragma once

#include "OrvaneAppKit/Document/OrvaneDocumentController.h"
#include "OrvaneAppKit/SymbolLibrary/SymbolLibraryImporter.h"
#include "OrvaneAppKitWidgets/Namespace.h"
#include "platform/ui/Responder.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QObject;

namespace platform {
class MenuItem;
class QtFilePanelPresenter;
class UserDefaults;
} // namespace platform

namespace OrvaneAppKitWidgets {

class ApplicationLifecycle;
class ApplicationWindows;
class IncomingFileOpener;
class OrvanePanelController;
class PreviewPaletteShell;
class SettingsWindow;
class SymbolBrowserWindow;

// The end of every responder chain: the commands of the application as a whole.
class ApplicationDelegate final : public platform::Responder {
public:
    // What the commands act on. `owner` carries the work left for a later turn of the event loop;
    // `newDocument` makes an untitled document with its window; `libraryImporter` is what the
    // symbol library window imports and places through.
    struct Context {
        QObject& owner;
        OrvaneDocumentController& documents;
        platform::QtFilePanelPresenter& panels;
        platform::UserDefaults& defaults;
        ApplicationWindows& windows;
        IncomingFileOpener& files;
        ApplicationLifecycle& lifecycle;
        PreviewPaletteShell& preview;
        OrvanePanelController& palettes;
        std::function<void()> newDocument;
        std::function<std::shared_ptr<SymbolLibraryImporter>()> libraryImporter;
    };

    explicit ApplicationDelegate(Context context);

    bool validateMenuItem(platform::MenuItem& item) override;

private:
    // The kind word of what Rename acts on in the frontmost document, none without one.
    std::optional<std::string> renameTargetKind() const;

    // File ▸ Import ▸ SF Symbol from File…: the chosen template becomes a new document, named after
    // its file; a failure is shown once and nothing stays open.
    // File ▸ Place ▸ SF Symbol from File…: the chosen template is placed into the front document.
    void importSymbolTemplate(bool placing);

    // File ▸ Import ▸ Plain SVG… and File ▸ Place ▸ Plain SVG…: one to three SVG files, as one
    // drawing or as the weights of one symbol, into a new document or the frontmost one.
    void chooseSVGFiles(bool placing);

    // The one symbol library window, which imports and places into this application's documents.
    SymbolBrowserWindow& browser();

    void openSymbolLibrary(SymbolLibraryMode mode);

    // The one settings window, told to apply general preferences to every open document.
    SettingsWindow& settingsWindow();

    Context m_context;
};

} // namespace OrvaneAppKitWidgets
