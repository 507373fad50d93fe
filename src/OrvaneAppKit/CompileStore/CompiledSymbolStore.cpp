/*
 * Turns model and settings changes into background compiles and keeps the latest result of each
 * alternate. A change goes through scheduleRefresh, which waits out a delay, to refresh, which
 * takes snapshots, starts one job for each and hands the results to accept and the end of the pass
 * to finishPass. Callbacks carry the generation they started with, and a callback whose number no
 * longer matches changes no results. Masters of alternates other than the first are written on
 * request through requestWrite. Background work holds the store weakly or not at all, so it never
 * keeps the store alive.
 */
#include "OrvaneAppKit/CompileStore/CompiledSymbolStore.h"

#include "OrvaneAppKit/CompileStore/BackgroundSymbolWork.h"
#include "OrvaneAppKit/Settings/OutputPreferences.h"
#include "OrvaneCore/Compile/SnapshotTraversal.h"
#include "OrvaneCore/Compile/SymbolCompile.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/DocumentModel.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Template/SFSymbolDefaults.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/NotificationCenter.h"

#include <algorithm>
#include <unordered_set>

namespace OrvaneAppKit {

namespace {

using OrvaneCore::SFSymbolExporter;

// A group counts as soon as one of its members does, at any depth, so a group made only of ignored
// keys, or an empty one, starts no compile.
bool isRelevant(const KQFile::ModelCollectionChange<OrvaneCore::DocumentModel>& change)
{
    using Kind = KQFile::ModelCollectionChange<OrvaneCore::DocumentModel>::Kind;
    switch (change.kind) {
    case Kind::inserted:
    case Kind::deleted:
        return true;
    case Kind::changed:
        return !CompiledSymbolStore::ignoredDocumentKeys().contains(change.key);
    case Kind::group:
        return std::any_of(change.changes.begin(), change.changes.end(), isRelevant);
    }
    // Reached only by a kind the switch doesn't list; such a change causes a compile rather than
    // being missed.
    return true;
}

} // namespace

// Sorts twice: by identifier, then stably by role and z-order, so the second sort keeps the
// identifier order among equals. Separate variants come last whatever their z-order: a separate
// one at 1 follows an ordinary one at 5.
std::vector<std::shared_ptr<OrvaneCore::VariantModel>> orderedVariants(
    const OrvaneCore::OrvaneModelController& controller)
{
    auto variants = controller.variants()->all();
    // The collection keeps no order of its own; the identifier makes ties come out the same way
    // every time.
    std::sort(variants.begin(), variants.end(),
        [](const auto& a, const auto& b) { return a->id().uuid.uuidString() < b->id().uuid.uuidString(); });
    std::stable_sort(variants.begin(), variants.end(), [](const auto& a, const auto& b) {
        const bool aSeparate = a->role() == OrvaneCore::VariantRole::separate;
        const bool bSeparate = b->role() == OrvaneCore::VariantRole::separate;
        if (aSeparate != bSeparate)
            return !aSeparate;
        return a->zOrder() < b->zOrder();
    });
    return variants;
}

// Without a controller the list is empty, so callers need no check of their own.
std::vector<std::shared_ptr<OrvaneCore::VariantModel>> CompiledSymbolHost::orderedVariants() const
{
    auto model = controller();
    return model ? OrvaneAppKit::orderedVariants(*model)
                 : std::vector<std::shared_ptr<OrvaneCore::VariantModel>> {};
}

const std::set<std::string, std::less<>>& CompiledSymbolStore::ignoredDocumentKeys()
{
    static const std::set<std::string, std::less<>> keys {"presentationJSON", "animationPaletteJSON",
        "attributionJSON", "assetCatalogBookmark", "assetCatalogPath", "needsAssetCatalogSync",
        "assetCatalogSyncFormat"};
    return keys;
}

CompiledSymbolStore::CompiledSymbolStore(CreationToken, std::weak_ptr<CompiledSymbolHost> host)
    : m_host(std::move(host))
    , m_productCache(std::make_shared<OrvaneCore::ShapeProductCache>())
    , m_filletWarmer(std::make_shared<InnerFilletsWarmer>())
{
}

// Jobs own what they compile from and callbacks lock a weak pointer, so work still running when
// the store goes away never touches it. Cancelling just spares the effort.
CompiledSymbolStore::~CompiledSymbolStore()
{
    m_pending.cancel();
    if (m_task)
        m_task->cancel();
}

// Subscribing waits until the shared_ptr exists, because weak_from_this gives an empty pointer
// inside the constructor and the callbacks would never reach the store. With a null host the
// scheduled refresh finds no controller and ends without compiling.
std::shared_ptr<CompiledSymbolStore> CompiledSymbolStore::create(
    const std::shared_ptr<CompiledSymbolHost>& host)
{
    auto store = std::make_shared<CompiledSymbolStore>(CreationToken {}, host);
    if (host)
        store->subscribe(*host);
    store->scheduleRefresh();
    return store;
}

std::shared_ptr<CompiledSymbolStore> CompiledSymbolStore::of(const std::shared_ptr<CompiledSymbolHost>& host)
{
    if (!host)
        return nullptr;
    if (auto existing = host->compiledSymbolStore())
        return existing;
    auto store = create(host);
    host->setCompiledSymbolStore(store);
    return store;
}

// Observes the controller the host has at this moment. The callbacks hold the store weakly, since
// the subscriptions are members of the store and a strong capture would form a cycle.
void CompiledSymbolStore::subscribe(const CompiledSymbolHost& host)
{
    auto controller = host.controller();
    if (!controller)
        return;
    std::weak_ptr<CompiledSymbolStore> weak = weak_from_this();
    // Generic in its argument because the collections and the notification centre each pass their
    // own type, and the content doesn't matter here. Only document changes are filtered, below.
    const auto schedule = [weak](const auto&) {
        if (auto store = weak.lock())
            store->scheduleRefresh();
    };
    controller->shapes()->changePublisher().subscribe(schedule).store(m_cancellables);
    controller->groups()->changePublisher().subscribe(schedule).store(m_cancellables);
    controller->clipMasks()->changePublisher().subscribe(schedule).store(m_cancellables);
    controller->images()->changePublisher().subscribe(schedule).store(m_cancellables);
    controller->layers()->changePublisher().subscribe(schedule).store(m_cancellables);
    controller->variants()->changePublisher().subscribe(schedule).store(m_cancellables);
    controller->alternates()->changePublisher().subscribe(schedule).store(m_cancellables);
    controller->proxies()->changePublisher().subscribe(schedule).store(m_cancellables);
    controller->adornments()->changePublisher().subscribe(schedule).store(m_cancellables);
    controller->slashes()->changePublisher().subscribe(schedule).store(m_cancellables);
    controller->documents()
        ->changePublisher()
        .subscribe([weak](const KQFile::ModelCollectionChange<OrvaneCore::DocumentModel>& change) {
            if (!isRelevant(change))
                return;
            if (auto store = weak.lock())
                store->scheduleRefresh();
        })
        .store(m_cancellables);
    platform::NotificationCenter::defaultCenter()
        .addObserver(std::string(OutputPreferences::didChange), nullptr, schedule)
        .store(m_cancellables);
}

// Each call restarts the delay: changes at 0, 0.1 and 0.2 s lead to one refresh at about 0.45 s.
void CompiledSymbolStore::scheduleRefresh()
{
    if (m_isClosed)
        return;
    m_pending.cancel();
    if (m_task) {
        m_task->cancel();
        // Results of the cancelled pass may already be on their way to the main queue; the new
        // number makes the callbacks drop them. m_task itself stays set until refresh replaces it.
        ++m_generation;
    }
    std::weak_ptr<CompiledSymbolStore> weak = weak_from_this();
    m_pending = platform::MainQueue::shared()->after(debounceSeconds, [weak] {
        if (auto store = weak.lock())
            store->refresh();
    });
    m_hasPending = true;
    updateRefreshState();
}

// May also be called directly, without waiting; the armed delay is then dropped so that the same
// change isn't compiled twice.
void CompiledSymbolStore::refresh()
{
    if (m_isClosed)
        return;
    m_pending.cancel();
    m_hasPending = false;
    if (m_task)
        m_task->cancel();
    m_task.reset();
    // Raised before the controller is looked up, so even a pass that can't run leaves the older
    // results marked as out of date.
    const std::int64_t generation = ++m_generation;

    auto host = m_host.lock();
    auto controller = host ? host->controller() : nullptr;
    if (!controller) {
        updateRefreshState();
        return;
    }

    std::vector<std::shared_ptr<OrvaneCore::AlternateModel>> alternates;
    for (const auto& variant : host->orderedVariants()) {
        for (auto& alternate : variant->orderedAlternates())
            alternates.push_back(std::move(alternate));
    }
    if (auto active = host->activeAlternate()) {
        const auto found = std::find_if(alternates.begin(), alternates.end(),
            [&](const auto& alternate) { return alternate->id() == active->id(); });
        if (found != alternates.end()) {
            // Copied out before the erase, which invalidates the iterator. The others keep their
            // order: with C active, A, B, C becomes C, A, B.
            auto first = *found;
            alternates.erase(found);
            alternates.insert(alternates.begin(), std::move(first));
        }
    }

    m_lastRefreshJobCount = static_cast<std::int64_t>(alternates.size());
    std::unordered_set<KQFile::ModelID> present;
    for (const auto& alternate : alternates)
        present.insert(alternate->id());
    // Only results of alternates that are gone are dropped. The rest stay available through
    // symbol() until this pass replaces them, so views don't go blank while compiling.
    std::erase_if(m_results, [&](const auto& entry) { return !present.contains(entry.first); });

    // The output settings are read once here and each job copies the exporter, so a settings
    // change during the pass can't mix two master sets.
    SFSymbolExporter exporter(OrvaneCore::SFSymbolCompiler(OrvaneCore::SFSymbolCompiler::defaultStroker()),
        OrvaneCore::SFSymbolSVGWriter(OrvaneCore::SFTemplateVersion::sfSymbols6),
        OutputPreferences::masterSet());
    auto defaults = SFSymbolExporter::neutralDefaults();
    std::optional<std::string> symbolName;
    if (auto document = controller->documentIfLoaded()) {
        defaults = OrvaneCore::SFSymbolDefaults::fromDocument(*document);
        symbolName = document->symbolName();
    }

    std::vector<std::pair<KQFile::ModelID, std::shared_ptr<const OrvaneCore::CompileSnapshot>>> snapshots;
    std::unordered_set<KQFile::ModelID> shapeIDs;
    // All snapshots are taken before any job starts, so the jobs work from captured state and not
    // from a model that may be edited meanwhile.
    for (const auto& alternate : alternates) {
        auto snapshot = std::make_shared<const OrvaneCore::CompileSnapshot>(
            OrvaneCore::CompileSnapshotBuilder::snapshot(
                alternate, host->compileTransform(*alternate), host->textOutliner(), &m_snapshotShapes));
        // The first alternate's set is taken whole: it is most often the only one.
        std::unordered_set<KQFile::ModelID> ids = OrvaneCore::shapeIDs(*snapshot);
        if (shapeIDs.empty())
            shapeIDs = std::move(ids);
        else
            shapeIDs.merge(ids);
        snapshots.emplace_back(alternate->id(), std::move(snapshot));
    }
    // Called once with the union over all alternates; a call for each alternate would name only
    // part of the shapes in use.
    m_productCache->retain(shapeIDs);

    auto task = std::make_shared<platform::CancellationSource>();
    const auto token = task->token();
    std::vector<BackgroundSymbolWork::Job<std::shared_ptr<CompiledSymbol>>> jobs;
    for (std::size_t index = 0; index < snapshots.size(); ++index) {
        jobs.push_back([exporter, symbolName, cache = m_productCache, defaults, id = snapshots[index].first,
                           snapshot = snapshots[index].second, index,
                           token]() -> std::shared_ptr<CompiledSymbol> {
            // A null symbol is skipped by the result callback, so this alternate keeps its earlier
            // result.
            if (!snapshot->alternate)
                return nullptr;
            // The captured exporter is const inside the lambda, so the fields of this pass are set
            // on a copy of its compiler.
            auto compiler = exporter.compiler;
            compiler.symbolName = symbolName;
            compiler.productCache = cache;
            compiler.isCancelled = [token] { return token.isCancelled(); };
            std::vector<std::string> warnings;
            auto layers = OrvaneCore::compile(compiler, *snapshot, warnings);
            // The divergence test and the master input both need the layers, so they come before
            // the layers are moved into the symbol.
            const bool diverges = SFSymbolExporter::pointStructureDiverges(layers);
            auto input = exporter.masterInput(layers, snapshot->alternate, defaults, warnings);
            auto symbol = std::make_shared<CompiledSymbol>(id, snapshot->alternate, std::move(layers),
                std::move(warnings), diverges, std::move(input),
                [exporter](const SFSymbolExporter::MasterInput& input) { return exporter.masters(input); });
            // The alternate on screen never waits for an on-demand write.
            if (index == 0 && symbol->input())
                symbol->writeIfNeeded();
            return symbol;
        });
    }

    // Set before the work starts, so that a completion, however early, finds the task to clear and
    // isn't overwritten by it afterwards.
    m_task = task;
    std::weak_ptr<CompiledSymbolStore> weak = weak_from_this();
    BackgroundSymbolWork::Options options;
    options.priority = WorkPriority::low;
    options.token = token;
    BackgroundSymbolWork::runIndexed<std::shared_ptr<CompiledSymbol>>(
        std::move(jobs), options,
        [weak, generation](std::size_t, std::shared_ptr<CompiledSymbol> symbol) {
            auto store = weak.lock();
            // Checked again for each result, since an edit can end the pass between two of them.
            if (store && symbol && generation == store->m_generation)
                store->accept(std::move(symbol), generation);
        },
        [weak, generation](std::expected<void, BackgroundSymbolWork::Failure> outcome) {
            if (auto store = weak.lock()) {
                // Only incomplete results lead to the warning; any other failure ends the pass
                // silently.
                const bool lost = !outcome
                    && std::holds_alternative<BackgroundSymbolWork::IncompleteResults>(outcome.error());
                store->finishPass(generation, lost);
            }
        });
    updateRefreshState();
    if (const auto* source = host->innerFilletsWarmSource())
        m_filletWarmer->warm(*source, *controller);
}

// The result is stored and the host's thresholds updated before the signal, so a listener that
// asks for the symbol at once gets the new one.
void CompiledSymbolStore::accept(std::shared_ptr<CompiledSymbol> symbol, std::int64_t generation)
{
    const auto id = symbol->alternateID();
    m_results[id] = Result {generation, symbol};
    if (auto host = m_host.lock())
        host->updateVariableThresholds(*symbol);
    m_didChange.send(id);
}

void CompiledSymbolStore::finishPass(std::int64_t generation, bool lostResults)
{
    // An outdated pass must not clear m_task, which may by now belong to its successor.
    if (generation != m_generation)
        return;
    m_task.reset();
    if (lostResults) {
        if (auto host = m_host.lock()) {
            host->raiseWarnings({{"The previews couldn\u2019t be updated",
                "Orvane lost track of part of the background compile, so the variant thumbnails, the preview "
                "and "
                "the variant warnings may be out of date until the next edit. Please try again, and report "
                "it if "
                "it keeps happening."}});
        }
    }
    updateRefreshState();
}

// Reduces three sources of work to one flag and signals only when it flips: going from the delay
// to compiling stays busy and sends nothing. The flag changes before the signal, so listeners read
// the new value from isBusy().
void CompiledSymbolStore::updateRefreshState()
{
    const bool busy = m_hasPending || m_task || !m_mastersInFlight.empty();
    if (busy == m_postedRefreshing)
        return;
    m_postedRefreshing = busy;
    m_refreshStateDidChange.send();
}

std::shared_ptr<CompiledSymbol> CompiledSymbolStore::symbol(const KQFile::ModelID& alternate) const
{
    const auto found = m_results.find(alternate);
    return found == m_results.end() ? nullptr : found->second.symbol;
}

// The pending check is needed because scheduleRefresh leaves the generation alone when no pass is
// running, so the numbers would still match although an edit is waiting.
bool CompiledSymbolStore::isUpToDate(const KQFile::ModelID& alternate) const
{
    if (m_hasPending)
        return false;
    const auto found = m_results.find(alternate);
    return found != m_results.end() && found->second.generation == m_generation;
}

// Does nothing without a symbol, without input to write from, or once the masters exist. The work
// gets no cancellation token, so a later refresh doesn't stop it.
void CompiledSymbolStore::requestWrite(const KQFile::ModelID& alternate)
{
    auto symbol = this->symbol(alternate);
    if (!symbol || !symbol->input() || symbol->written())
        return;
    // Keyed by the symbol and not by its alternate, so a newer symbol can be written while an
    // older one is still in progress.
    if (m_mastersInFlight.contains(symbol.get()))
        return;
    const std::int64_t generation = m_generation;
    std::weak_ptr<CompiledSymbolStore> weak = weak_from_this();
    BackgroundSymbolWork::Options options;
    options.priority = WorkPriority::userInitiated;
    m_mastersInFlight[symbol.get()] = symbol;
    BackgroundSymbolWork::runIndexed<std::optional<CompiledSymbol::Masters>>(
        {[symbol] { return symbol->writeIfNeeded(); }}, options,
        [weak, symbol, generation](std::expected<std::vector<std::optional<CompiledSymbol::Masters>>,
            BackgroundSymbolWork::Failure>) {
            auto store = weak.lock();
            if (!store)
                return;
            // Removed even when the symbol is outdated, or the store would stay busy for good. The
            // signal below is only for a symbol that is still the current one.
            store->m_mastersInFlight.erase(symbol.get());
            if (generation == store->m_generation && store->symbol(symbol->alternateID()) == symbol)
                store->m_didChange.send(symbol->alternateID());
            store->updateRefreshState();
        });
    updateRefreshState();
}

// The closed flag comes first, so any refresh asked for from here on returns at once. The new
// generation turns away results still under way, while those already held stay readable. Writes in
// progress run on, and the store counts as busy until they end.
void CompiledSymbolStore::close()
{
    m_isClosed = true;
    m_cancellables.clear();
    m_pending.cancel();
    m_hasPending = false;
    if (m_task)
        m_task->cancel();
    m_task.reset();
    m_filletWarmer->cancel();
    ++m_generation;
    updateRefreshState();
}

} // namespace OrvaneAppKit
