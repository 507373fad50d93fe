/*
 * Turns document, compile and preference announcements into a cached symbol, a blank preview or a
 * background build whose result returns through finishBuild. refresh is content with a cached
 * symbol, while rebuildSymbol goes to the compiled result and either asks for its write or starts
 * a job. One build at most is current: m_build holds it, and its generation decides whether an
 * arriving result still counts. Subscriptions sit in three lists by lifetime: m_triggers for the
 * controller, m_documentSignals for the frontmost document, m_cancellables for the open palette.
 */
#include "OrvaneAppKit/PreviewControl/SymbolPreviewPaletteController.h"

#include "OrvaneAppKit/CompileStore/BackgroundSymbolWork.h"
#include "OrvaneAppKit/CompileStore/CompileExecutor.h"
#include "OrvaneAppKit/CompileStore/CompiledSymbolStore.h"
#include "OrvaneAppKit/CompileStore/WorkPriority.h"
#include "OrvaneAppKit/Inspection/FrontmostDocumentTracker.h"
#include "OrvaneAppKit/Settings/OutputPreferences.h"
#include "OrvaneAppKit/SymbolRenderer/SymbolRenderer.h"

#include <cstdint>
#include <expected>
#include <utility>

namespace OrvaneAppKit {

namespace {

// What a build hands back: the converted masters, and the symbol's bundle once written.
struct BuiltSymbol {
    // Empty when writeIfNeeded gave nothing.
    std::optional<ConvertedMasters> converted;
    // Also empty after an incompatible scale, a cancellation or a failed run, so it can be missing
    // while the masters are there.
    std::optional<SymbolBuild> build;
};

} // namespace

// The later initialisers read m_services, not the moved-from parameter, so m_services must stay
// declared ahead of m_center and m_renderer.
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
                // Done even while closed, so that a variant change in the new document still
                // reaches activeVariantDidChange.
                followCurrentDocument();
                if (!m_isOpen)
                    return;
                // The subclass hears of the new document before refresh asks it to show anything.
                frontmostDocumentDidChange();
                subscribeToCompiledSymbols();
                refresh();
            })
        .store(m_triggers);
    m_center
        .addObserver(std::string(OutputPreferences::didChange), nullptr,
            [this](const platform::Notification&) { outputPreferencesChanged(); })
        .store(m_triggers);
    // No announcement comes for a document that was frontmost before the controller existed, so it
    // is connected here.
    followCurrentDocument();
}

SymbolPreviewPaletteController::~SymbolPreviewPaletteController()
{
    // Only the job learns of it: the services may already be gone.
    if (m_build)
        m_build->cancellation.cancel();
}

std::shared_ptr<PreviewDocument> SymbolPreviewPaletteController::currentDocument() const
{
    return m_services.currentDocument ? m_services.currentDocument() : nullptr;
}

// Entries are keyed by the identity pointer alone, so one whose document is gone counts as a miss:
// a later document could carry the same pointer.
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
        // With the flag down, the updateBuilding inside cancelBuild finds no document and turns
        // the indicator off.
        m_isOpen = false;
        tearDown();
        visibilityDidChange();
    };
    paletteWillShow(*m_palette);
    m_palette->show();
    // Set before refresh, which would otherwise find no document and show no symbol.
    m_isOpen = true;
    // This call and the next drop their earlier connections first, so opening a palette that is
    // already open does not double the handlers.
    followCurrentDocument();
    subscribeToCompiledSymbols();
    refresh();
    visibilityDidChange();
}

void SymbolPreviewPaletteController::close()
{
    // The hook runs before the window is hidden and while m_isOpen is still true.
    paletteWillHide();
    if (m_palette)
        m_palette->hide();
    m_isOpen = false;
    tearDown();
    visibilityDidChange();
}

void SymbolPreviewPaletteController::toggle()
{
    // In hide-all mode m_isOpen may be true although the window is hidden. A plain flip would then
    // close the palette, so the toggle leaves the mode and opens it instead.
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
    cancelBuild();
    // cancelBuild does nothing without a build, so an indicator lit only by the document's compile
    // is switched off here.
    if (m_isBuilding)
        setBuilding(false);
    // Only the compile store's connections end; m_documentSignals stay, so a closed palette still
    // hears variant changes.
    m_cancellables.clear();
    m_renderer->removeAllBundles();
    m_symbolCache.clear();
    didTearDown();
}

void SymbolPreviewPaletteController::followCurrentDocument()
{
    // Cleared ahead of the null check, so the previous document's signals end even when nothing is
    // frontmost.
    m_documentSignals.clear();
    auto document = currentDocument();
    if (!document)
        return;
    m_documentSignals.push_back(document->presentationDidChange().connect([this] {
        if (m_isOpen)
            refresh();
    }));
    // Only the identity is captured, so the connection does not keep the document alive, and
    // activeVariantChanged can ignore a document that is no longer frontmost.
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
    // This signal only works out the indicator again; rebuilding is left to didChange.
    store->refreshStateDidChange().connect([this] { updateBuilding(); }).store(m_cancellables);
}

void SymbolPreviewPaletteController::refresh()
{
    // A closed palette is handled like a missing document: any build is cancelled and the default
    // presentation is shown.
    auto document = m_isOpen ? currentDocument() : nullptr;
    if (!document) {
        cancelBuild();
        showNoSymbol(OrvaneCore::PresentationContext {});
        return;
    }
    willRefresh(*document);
    // A hit is shown as it stands, so a presentation change redraws without a new build.
    if (auto cached = cachedSymbol(*document)) {
        cancelBuild();
        showCachedSymbol(cached, *document);
    } else {
        rebuildSymbol();
    }
}

void SymbolPreviewPaletteController::activeVariantChanged(const void* identity)
{
    auto document = currentDocument();
    if (!document || identity != document->identity())
        return;
    activeVariantDidChange();
    if (!m_isOpen)
        return;
    // The cache keeps one symbol per document, not per variant, so this entry still shows the
    // variant just left.
    dropCachedSymbol(*document);
    invalidateSymbol(*document);
    rebuildSymbol();
}

void SymbolPreviewPaletteController::outputPreferencesChanged()
{
    // Cancelled first, or a result made under the old preferences could refill the cache emptied
    // below.
    cancelBuild();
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
    // The hook above could have closed the palette, so m_isOpen is read again. Results for other
    // alternates leave the symbol alone.
    if (m_isOpen && document->activeAlternateID() == alternate) {
        dropCachedSymbol(*document);
        invalidateSymbol(*document);
        rebuildSymbol();
    }
}

void SymbolPreviewPaletteController::setBuilding(bool building)
{
    // Swallowing repeats lets updateBuilding be called freely while buildingDidChange runs only on
    // a real change.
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
    // A build lights the indicator by itself; otherwise it takes a busy compile and an outdated
    // active alternate. If the compile is busy while the active alternate is up to date, it stays
    // off.
    setBuilding(m_build || (document->isCompileBusy() && !document->isUpToDate(*alternate)));
}

void SymbolPreviewPaletteController::rebuildSymbol()
{
    auto document = m_isOpen ? currentDocument() : nullptr;
    if (!document) {
        cancelBuild();
        showNoSymbol(OrvaneCore::PresentationContext {});
        return;
    }
    auto alternate = document->activeAlternateID();
    if (!alternate) {
        cancelBuild();
        showNoSymbol(document->resolvedPresentation());
        return;
    }
    // Results are compared by pointer below, so a new object counts as a new result even with
    // equal content. A null one cancels any build and starts none.
    auto compiled = document->compiledSymbol(*alternate);
    // A build under way of this very result shows it when it arrives; any other is outdated.
    const bool building = m_build && m_build->compiled == compiled && m_build->document.lock() == document;
    if (!building)
        cancelBuild();
    updateBuilding();
    if (!compiled || building)
        return;
    // The symbol on screen stays until a fresh result arrives.
    if (!document->isUpToDate(*alternate) && cachedSymbol(*document))
        return;
    // Unwritten masters are requested from the document and this call ends without a build; one
    // starts when a later call finds them written.
    if (compiled->input() && !compiled->isWritten()) {
        document->requestWrite(*alternate);
        updateBuilding();
        return;
    }
    startBuild(document, compiled);
}

void SymbolPreviewPaletteController::cancelBuild()
{
    if (!m_build)
        return;
    // Cancelling only signals the job. What keeps its result out is the reset, after which the
    // completion finds no build or another generation.
    m_build->cancellation.cancel();
    m_build.reset();
    updateBuilding();
}

void SymbolPreviewPaletteController::startBuild(
    const std::shared_ptr<PreviewDocument>& document, const std::shared_ptr<CompiledSymbol>& compiled)
{
    // One key per document and alternate: prefix p, identity 4096 and alternate a give p4096-a.
    std::string key = m_keyPrefix;
    key += std::to_string(
        static_cast<std::uintptr_t>(reinterpret_cast<std::uintptr_t>(document->identity())));
    key += "-";
    const auto alternate = document->activeAlternateID();
    key += alternate ? alternate->stringValue() : std::string("none");
    auto templateData
        = m_services.templateData ? m_services.templateData() : PreviewTemplates::previewTemplateData();
    // Only ever counts up, so if build 3 finishes after build 4 has started, its result is
    // recognised as old even for the same document.
    const std::int64_t generation = ++m_buildGeneration;
    m_build.emplace(Build {generation, {}, document, compiled});
    updateBuilding();

    // The job owns everything it reads: the compiled symbol is immutable but for its own locked
    // masters, and the build writes only below its own folder.
    std::vector<BackgroundSymbolWork::Job<BuiltSymbol>> jobs;
    // The captures are evaluated here, so prepareSymbol runs on the calling thread and the job
    // itself touches neither the renderer nor the controller.
    jobs.push_back([compiled, templateData = std::move(templateData),
                       prepared = std::make_shared<SymbolBuild>(m_renderer->prepareSymbol(key)),
                       token = m_build->cancellation.token()] {
        BuiltSymbol built;
        const auto written = compiled->writeIfNeeded();
        if (!written)
            return built;
        // Stored before the checks below, so that an incompatible scale still reaches
        // previewMasters.
        built.converted = convertedMasters(*written);
        // A scale that cannot be interpolated blanks the preview: nothing to build.
        if (built.converted->incompatibleScale || token.isCancelled())
            return built;
        // The cells draw with the renderer over the same prepared layers the masters were written
        // from.
        auto drawer = compiled->input() ? SymbolRenderer::make(*compiled->input()) : std::nullopt;
        if (prepared->run(built.converted->masters, std::move(drawer), templateData))
            built.build = std::move(*prepared);
        return built;
    });
    BackgroundSymbolWork::Options options;
    // Beside the compile, never ahead of it.
    options.priority = WorkPriority::low;
    options.token = m_build->cancellation.token();
    options.executor = m_services.executor;
    // The controller is captured as a bare pointer, so alive must be tested before any member is
    // read.
    BackgroundSymbolWork::runIndexed<BuiltSymbol>(std::move(jobs), options,
        [this, alive = std::weak_ptr(m_alive), generation](
            std::expected<std::vector<BuiltSymbol>, BackgroundSymbolWork::Failure> results) {
            // A result that is not the newest build's is dropped, and its bundle with it.
            if (!alive.lock() || !m_build || m_build->generation != generation)
                return;
            // Both are taken out first because the reset destroys the build that holds them.
            const auto document = m_build->document.lock();
            const auto compiled = m_build->compiled;
            m_build.reset();
            // A document that is gone or no longer frontmost gets nothing shown, and its symbol is
            // not cached.
            if (results && !results->empty() && document && m_isOpen && currentDocument() == document) {
                auto& built = results->front();
                finishBuild(std::move(built.converted), std::move(built.build), *compiled, document);
            }
            updateBuilding();
        });
}

void SymbolPreviewPaletteController::finishBuild(std::optional<ConvertedMasters> converted,
    std::optional<SymbolBuild> build, const CompiledSymbol& compiled,
    const std::shared_ptr<PreviewDocument>& document)
{
    auto masters = document->previewMasters(std::move(converted), compiled.advisories(), m_logLabel);
    if (!masters) {
        showNoSymbol(document->resolvedPresentation());
        return;
    }
    // A null symbol is still passed on with the masters but never cached, so a later refresh tries
    // the build again.
    LoadedSymbolRef symbol = build ? m_renderer->adopt(std::move(*build)) : nullptr;
    if (symbol) {
        // Entries of closed documents are swept whenever a symbol is added, which keeps the map
        // from growing with them.
        for (auto entry = m_symbolCache.begin(); entry != m_symbolCache.end();)
            entry = entry->second.document.expired() ? m_symbolCache.erase(entry) : std::next(entry);
        m_symbolCache[document->identity()] = CacheEntry {document, symbol};
    }
    showBuiltSymbol(symbol, *masters, *document);
    // A large symbol's masters are megabytes of text whose freeing would hold up the main thread:
    // they are let go on the queue.
    auto& executor = m_services.executor ? *m_services.executor : CompileExecutor::shared();
    // The task's body is empty: the text is freed when the task is destroyed. The move must follow
    // showBuiltSymbol, which reads the masters by reference.
    executor.enqueue(WorkPriority::background, [dropped = std::move(*masters)] {});
}

} // namespace OrvaneAppKit
