// The shared base of the palettes that show the frontmost document's symbol as the system draws
// it: opens and closes the palette window, follows the frontmost document, its presentation, its
// active variant and its background compile, turns the active alternate's written masters into a
// compiled catalog and a loaded symbol on the compile queue, keeps one symbol per document, and
// tells its subclass what to show through the hooks. The symbol shown stays until the newest build
// arrives; a build overtaken by another, by a new document or by the palette closing is dropped.
// Main thread; lives for the process.
#pragma once

#include "KQFile/ModelID.h"
#include "OrvaneAppKit/PreviewCatalog/CarSymbolPreviewRenderer.h"
#include "OrvaneAppKit/PreviewCatalog/LoadedSymbol.h"
#include "OrvaneAppKit/PreviewCatalog/PreviewMasters.h"
#include "OrvaneAppKit/PreviewCatalog/PreviewTemplates.h"
#include "OrvaneAppKit/PreviewCatalog/SymbolBuild.h"
#include "OrvaneAppKit/PreviewControl/PreviewDocument.h"
#include "OrvaneAppKit/PreviewControl/SymbolPreviewPalette.h"
#include "platform/foundation/Cancellable.h"
#include "platform/foundation/CancellationToken.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Signal.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace OrvaneAppKit {

class CompileExecutor;

class SymbolPreviewPaletteController {
public:
    // What the controller reaches outside itself; each part may be left empty.
    struct Services {
        // The frontmost document; none when no document is frontmost.
        std::function<std::shared_ptr<PreviewDocument>()> currentDocument;
        // Hide-all mode of the palettes, and leaving it without restoring the hidden windows.
        std::function<bool()> isHideAllActive;
        std::function<void()> abandonHideAll;
        // The template the symbol is patched into; the bundle's template when empty.
        std::function<std::optional<PreviewTemplates::Bytes>()> templateData;
        // Where the bundles go; below the system temporary folder when empty.
        std::filesystem::path bundleRoot;
        platform::NotificationCenter* center = nullptr;
        // The queue the symbols are built on; the editor's compile queue when none.
        CompileExecutor* executor = nullptr;
    };

    SymbolPreviewPaletteController(std::string keyPrefix, std::string logLabel, Services services);
    virtual ~SymbolPreviewPaletteController();
    SymbolPreviewPaletteController(const SymbolPreviewPaletteController&) = delete;
    SymbolPreviewPaletteController& operator=(const SymbolPreviewPaletteController&) = delete;

    // The palette was shown or hidden.
    platform::Signal<>& didChangeVisibility() { return m_didChangeVisibility; }

    bool isOpen() const { return m_isOpen; }
    // The active alternate compiles, or its symbol is being built.
    bool isBuilding() const { return m_isBuilding; }
    SymbolPreviewPalette* palette() const { return m_palette.get(); }
    CarSymbolPreviewRenderer& renderer() { return *m_renderer; }
    // The symbol kept for the document, if any.
    LoadedSymbolRef cachedSymbol(const PreviewDocument& document) const;

    void toggle();
    void setVisible(bool visible);
    void open();
    void tearDown();
    void refresh();
    void rebuildSymbol();

protected:
    virtual std::unique_ptr<SymbolPreviewPalette> makePalette() = 0;
    virtual void paletteWillShow(SymbolPreviewPalette&) { }
    virtual void paletteWillHide() { }
    virtual void visibilityDidChange() { }
    virtual void didTearDown() { }
    virtual void frontmostDocumentDidChange() { }
    virtual void activeVariantDidChange() { }
    virtual void willRefresh(PreviewDocument&) { }
    virtual void showNoSymbol(const OrvaneCore::PresentationContext&) { }
    virtual void showCachedSymbol(const LoadedSymbolRef&, PreviewDocument&) { }
    virtual void showBuiltSymbol(
        const LoadedSymbolRef&, const std::vector<CarBuilder::Master>&, PreviewDocument&)
    {
    }
    virtual void invalidateSymbol(PreviewDocument&) { }
    virtual void invalidateAllSymbols() { }
    virtual void buildingDidChange(bool) { }
    virtual void compiledSymbolDidChange(const KQFile::ModelID&) { }

    // The palette once made, for subclasses that make it ahead of the first open.
    void adoptPalette(std::unique_ptr<SymbolPreviewPalette> palette);
    std::shared_ptr<PreviewDocument> currentDocument() const;

private:
    void close();
    // Connects to the frontmost document's own announcements, whether or not the palette is open.
    void followCurrentDocument();
    void subscribeToCompiledSymbols();
    void activeVariantChanged(const void* identity);
    void outputPreferencesChanged();
    void compiledSymbolChanged(const KQFile::ModelID& alternate);
    void updateBuilding();
    void setBuilding(bool building);
    // Builds the compiled symbol's catalog and bundle on the queue; the result is shown when it
    // arrives and the build is still the newest.
    void startBuild(
        const std::shared_ptr<PreviewDocument>& document, const std::shared_ptr<CompiledSymbol>& compiled);
    void finishBuild(std::optional<ConvertedMasters> converted, std::optional<SymbolBuild> build,
        const CompiledSymbol& compiled, const std::shared_ptr<PreviewDocument>& document);
    // Outdates the build under way, if any: its result is never shown nor kept.
    void cancelBuild();
    void dropCachedSymbol(const PreviewDocument& document);

    struct CacheEntry {
        std::weak_ptr<PreviewDocument> document;
        LoadedSymbolRef symbol;
    };
    struct Build {
        std::int64_t generation = 0;
        platform::CancellationSource cancellation;
        std::weak_ptr<PreviewDocument> document;
        std::shared_ptr<CompiledSymbol> compiled;
    };

    std::string m_keyPrefix;
    std::string m_logLabel;
    Services m_services;
    platform::NotificationCenter& m_center;
    platform::Signal<> m_didChangeVisibility;
    std::unique_ptr<CarSymbolPreviewRenderer> m_renderer;
    std::unique_ptr<SymbolPreviewPalette> m_palette;
    std::vector<platform::Cancellable> m_cancellables;
    std::vector<platform::Cancellable> m_triggers;
    std::vector<platform::Cancellable> m_documentSignals;
    bool m_isBuilding = false;
    std::map<const void*, CacheEntry> m_symbolCache;
    bool m_isOpen = false;
    std::optional<Build> m_build;
    std::int64_t m_buildGeneration = 0;
    // Lets results that arrive after the controller is gone find that out.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace OrvaneAppKit
