#include "OrvaneAppKit/PreviewControl/SymbolPreviewPaletteController.h"

#include "OrvaneAppKit/CompileStore/CompiledSymbolStore.h"
#include "OrvaneAppKit/Inspection/FrontmostDocumentTracker.h"
#include "OrvaneAppKit/Settings/OutputPreferences.h"

#include <cstdint>

namespace OrvaneAppKit {

SymbolPreviewPaletteController::SymbolPreviewPaletteController(
    std::string keyPrefix, std::string logLabel, Services services)
    : m_keyPrefix(std::move(keyPrefix))
    , m_logLabel(std::move(logLabel))
    , m_services(std::move(services))
    , m_center(m_services.center ? *m_services.center : platform::NotificationCenter::defaultCenter())
    , m_renderer(m_services.bundleRoot.empty()
              ? std::make_unique<CarSymbolPreviewRenderer>()
              : std::make_unique<CarSymbolPreviewRenderer>(m_services.bundleRoot))
{
    // The subscriptions end with the controller, so none reaches a destroyed one.
    m_center
        .addObserver(FrontmostDocumentTracker::didChange, nullptr,
            [this](const platform::Notification&) {
                followCurrentDocument();
                if (!m_isOpen)
                    return;
                frontmostDocumentDidChange();
                subscribeToCompiledSymbols();
                refresh();
            })
        .store(m_triggers);
    m_center
        .addObserver(std::string(OutputPreferences::didChange), nullptr,
            [this](const platform::Notification&) { outputPreferencesChanged(); })
        .store(m_triggers);
    followCurrentDocument();
}

SymbolPreviewPaletteController::~SymbolPreviewPaletteController() = default;

std::shared_ptr<PreviewDocument> SymbolPreviewPaletteController::currentDocument() const
{
    return m_services.currentDocument ? m_services.currentDocument() : nullptr;
}

LoadedSymbolRef SymbolPreviewPaletteController::cachedSymbol(const PreviewDocument& document) const
{
    auto found = m_symbolCache.find(document.identity());
    if (found == m_symbolCache.end() || found->second.document.expired())
        return nullptr;
    return found->second.symbol;
}

void SymbolPreviewPaletteController::dropCachedSymbol(const PreviewDocument& document)
{
    m_symbolCache.erase(document.identity());
}

void SymbolPreviewPaletteController::adoptPalette(std::unique_ptr<SymbolPreviewPalette> palette)
{
    if (!m_palette)
        m_palette = std::move(palette);
}

void SymbolPreviewPaletteController::open()
{
    if (!m_palette)
        m_palette = makePalette();
    m_palette->onClose = [this] {
        m_isOpen = false;
        tearDown();
        visibilityDidChange();
    };
    paletteWillShow(*m_palette);
    m_palette->show();
    m_isOpen = true;
    followCurrentDocument();
    subscribeToCompiledSymbols();
    refresh();
    visibilityDidChange();
}

void SymbolPreviewPaletteController::close()
{
    paletteWillHide();
    if (m_palette)
        m_palette->hide();
    m_isOpen = false;
    tearDown();
    visibilityDidChange();
}

void SymbolPreviewPaletteController::toggle()
{
    if (m_services.isHideAllActive && m_services.isHideAllActive()) {
        if (m_services.abandonHideAll)
            m_services.abandonHideAll();
        open();
        return;
    }
    if (m_isOpen)
        close();
    else
        open();
}

void SymbolPreviewPaletteController::setVisible(bool visible)
{
    if (visible) {
        if (m_services.isHideAllActive && m_services.isHideAllActive())
            toggle();
        else if (!m_isOpen)
            open();
    } else if (m_isOpen) {
        close();
    }
}

void SymbolPreviewPaletteController::tearDown()
{
    if (m_isBuilding)
        setBuilding(false);
    m_cancellables.clear();
    m_renderer->removeAllBundles();
    m_symbolCache.clear();
    didTearDown();
}

void SymbolPreviewPaletteController::followCurrentDocument()
{
    m_documentSignals.clear();
    auto document = currentDocument();
    if (!document)
        return;
    m_documentSignals.push_back(document->presentationDidChange().connect([this] {
        if (m_isOpen)
            refresh();
    }));
    m_documentSignals.push_back(document->activeVariantDidChange().connect(
        [this, identity = document->identity()] { activeVariantChanged(identity); }));
}

void SymbolPreviewPaletteController::subscribeToCompiledSymbols()
{
    m_cancellables.clear();
    auto document = currentDocument();
    if (!document)
        return;
    auto store = document->compileStore();
    if (!store)
        return;
    store->didChange()
        .connect([this](const KQFile::ModelID& alternate) { compiledSymbolChanged(alternate); })
        .store(m_cancellables);
    store->refreshStateDidChange().connect([this] { updateBuilding(); }).store(m_cancellables);
}

void SymbolPreviewPaletteController::refresh()
{
    auto document = m_isOpen ? currentDocument() : nullptr;
    if (!document) {
        showNoSymbol(OrvaneCore::PresentationContext {});
        return;
    }
    willRefresh(*document);
    if (auto cached = cachedSymbol(*document))
        showCachedSymbol(cached, *document);
    else
        rebuildSymbol();
}

void SymbolPreviewPaletteController::activeVariantChanged(const void* identity)
{
    auto document = currentDocument();
    if (!document || identity != document->identity())
        return;
    activeVariantDidChange();
    if (!m_isOpen)
        return;
    dropCachedSymbol(*document);
    invalidateSymbol(*document);
    rebuildSymbol();
}

void SymbolPreviewPaletteController::outputPreferencesChanged()
{
    m_symbolCache.clear();
    invalidateAllSymbols();
    auto document = currentDocument();
    if (!document)
        return;
    document->scheduleRefresh();
    if (!m_isOpen)
        return;
    invalidateSymbol(*document);
    rebuildSymbol();
}

void SymbolPreviewPaletteController::compiledSymbolChanged(const KQFile::ModelID& alternate)
{
    auto document = m_isOpen ? currentDocument() : nullptr;
    if (!document)
        return;
    compiledSymbolDidChange(alternate);
    if (m_isOpen && document->activeAlternateID() == alternate) {
        dropCachedSymbol(*document);
        invalidateSymbol(*document);
        rebuildSymbol();
    }
}

void SymbolPreviewPaletteController::setBuilding(bool building)
{
    if (m_isBuilding == building)
        return;
    m_isBuilding = building;
    buildingDidChange(building);
}

void SymbolPreviewPaletteController::updateBuilding()
{
    auto document = m_isOpen ? currentDocument() : nullptr;
    auto alternate = document ? document->activeAlternateID() : std::nullopt;
    if (!alternate) {
        setBuilding(false);
        return;
    }
    setBuilding(document->isCompileBusy() && !document->isUpToDate(*alternate));
}

void SymbolPreviewPaletteController::rebuildSymbol()
{
    auto document = m_isOpen ? currentDocument() : nullptr;
    if (!document) {
        showNoSymbol(OrvaneCore::PresentationContext {});
        return;
    }
    auto alternate = document->activeAlternateID();
    if (!alternate) {
        showNoSymbol(document->resolvedPresentation());
        return;
    }
    updateBuilding();
    auto compiled = document->compiledSymbol(*alternate);
    if (!compiled)
        return;
    // The symbol on screen stays until a fresh result arrives.
    if (!document->isUpToDate(*alternate) && cachedSymbol(*document))
        return;
    if (compiled->input() && !compiled->written()) {
        document->requestWrite(*alternate);
        updateBuilding();
        return;
    }
    render(compiled->writeIfNeeded(), compiled->advisories(), compiled, *document);
}

void SymbolPreviewPaletteController::render(const std::optional<CompiledSymbol::Masters>& written,
    const std::vector<std::string>& advisories, const std::shared_ptr<CompiledSymbol>& compiled,
    PreviewDocument& document)
{
    auto masters = document.previewMasters(written, advisories, m_logLabel);
    if (!masters) {
        showNoSymbol(document.resolvedPresentation());
        return;
    }
    std::string key = m_keyPrefix;
    key += std::to_string(static_cast<std::uintptr_t>(reinterpret_cast<std::uintptr_t>(document.identity())));
    key += "-";
    const auto alternate = document.activeAlternateID();
    key += alternate ? alternate->stringValue() : std::string("none");
    auto templateData
        = m_services.templateData ? m_services.templateData() : PreviewTemplates::previewTemplateData();
    // The cells draw with the renderer over the same prepared layers the masters were written from.
    std::optional<SymbolRenderer> drawer
        = compiled->input() ? SymbolRenderer::make(*compiled->input()) : std::nullopt;
    LoadedSymbolRef symbol;
    if (auto loaded = m_renderer->loadSymbol(*masters, key, std::move(drawer), templateData)) {
        symbol = *loaded;
        for (auto entry = m_symbolCache.begin(); entry != m_symbolCache.end();)
            entry = entry->second.document.expired() ? m_symbolCache.erase(entry) : std::next(entry);
        if (auto shared = currentDocument(); shared && shared.get() == &document)
            m_symbolCache[document.identity()] = CacheEntry {shared, symbol};
    }
    showBuiltSymbol(symbol, *masters, document);
}

} // namespace OrvaneAppKit
