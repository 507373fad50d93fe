/*
 * Keeps a document linked to an asset catalog and writes its symbols there. Changes published by
 * the model's collections set a needs-sync flag on the document, which is cleared once a sync ends
 * without failures. A sync builds one plan per variant on the calling thread, compiles each canvas
 * as a background job, then hands the finished files to the catalog writer. Results carry no
 * names: they are matched to the plans by position, so planning, compiling and writing must walk
 * variants and canvases in the same order. The link, the flag and the format last synced live in
 * the document model and are set outside undo.
 */
#include "KQFile/ModelChangeKey.h"
#include "OrvaneAppKit/CompileStore/CompiledSymbolHost.h"
#include "OrvaneAppKit/Document/AssetCatalogChoice.h"
#include "OrvaneAppKit/Document/AssetCatalogWriter.h"
#include "OrvaneAppKit/Document/OrvaneDocument.h"
#include "OrvaneAppKit/Document/SymbolFileNames.h"
#include "OrvaneAppKit/Export/ExportPanelSession.h"
#include "OrvaneAppKit/Settings/OutputPreferences.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/DocumentModel.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "platform/foundation/Data.h"
#include "platform/ui/MenuItem.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace OrvaneAppKit {

namespace {

// Tells whether a model change could alter what a sync writes. A group is searched recursively and
// counts as soon as one member does, so an empty group, or one holding only ignored keys, does
// not.
template<class E>
bool changeAffectsAssetCatalog(
    const KQFile::ModelCollectionChange<E>& change, const std::set<std::string, std::less<>>& ignoring)
{
    using Kind = typename KQFile::ModelCollectionChange<E>::Kind;
    switch (change.kind) {
    case Kind::inserted:
    case Kind::deleted:
        return true;
    case Kind::changed:
        // A change with the loaded key is passed over, as is one whose key the caller ignores; any
        // other key counts, so a newly added model field marks the catalog out of date unless it
        // is listed.
        return change.key != KQFile::ModelChangeKey::loaded && !ignoring.contains(change.key);
    case Kind::group:
        return std::any_of(change.changes.begin(), change.changes.end(),
            [&](const auto& member) { return changeAffectsAssetCatalog(member, ignoring); });
    }
    // Reached only by a value outside the cases above, which is treated as affecting the catalog.
    return true;
}

// A direction other than these two gives no value, and the canvas then goes to the writer without
// a language direction.
std::optional<std::string> languageDirection(OrvaneCore::AlternateDirection direction)
{
    switch (direction) {
    case OrvaneCore::AlternateDirection::leftToRight:
        return "left-to-right";
    case OrvaneCore::AlternateDirection::rightToLeft:
        return "right-to-left";
    default:
        return std::nullopt;
    }
}

// A link is the catalog's path: the platform keeps no security scopes to bookmark.
platform::Data bookmark(const std::filesystem::path& catalog)
{
    // Making the path absolute first keeps the link independent of the working directory. The
    // normalising is purely textual: with the working directory /work, "icons/../Assets.xcassets"
    // is stored as "/work/Assets.xcassets".
    return platform::dataFromString(std::filesystem::absolute(catalog).lexically_normal().string());
}

} // namespace

// Document fields whose changes leave the catalog up to date. The sync bookkeeping has to be among
// them: markAssetCatalogSynced writes two of these fields, and if they counted, finishing a sync
// would mark the document as needing another.
const std::set<std::string, std::less<>>& OrvaneDocument::assetCatalogIgnoredDocumentKeys()
{
    static const std::set<std::string, std::less<>> keys {"presentationJSON", "animationPaletteJSON",
        "assetCatalogBookmark", "assetCatalogPath", "needsAssetCatalogSync", "assetCatalogSyncFormat"};
    return keys;
}

// Subscribes to the model's collections and registers the sync and export commands with their
// validators. The subscriptions are stored in m_assetCatalogCancellables and reach the document
// through a weak reference.
void OrvaneDocument::startAssetCatalogDirtyTracking()
{
    const auto subscribe = [this](auto& collection, const std::set<std::string, std::less<>>& ignoring) {
        std::weak_ptr<OrvaneDocument*> self = m_self;
        collection->changePublisher()
            .subscribe([self, &ignoring](const auto& change) {
                auto document = self.lock();
                // Checked on every delivery, so setting the flag silences the existing
                // subscriptions without cancelling them.
                if (!document || (*document)->m_suppressAssetCatalogDirtyTracking)
                    return;
                if (changeAffectsAssetCatalog(change, ignoring))
                    (*document)->markNeedsAssetCatalogSync();
            })
            .store(m_assetCatalogCancellables);
    };
    // Static because each subscription keeps a reference to its ignore set long after this
    // function has returned; a local set would leave those references dangling. The set of ignored
    // document keys is static for the same reason.
    static const std::set<std::string, std::less<>> none;
    const auto& model = *m_modelController;
    // Only the document's own collection has keys to ignore. In the others every insertion,
    // deletion or change of a key other than the loaded one counts.
    subscribe(model.documents(), assetCatalogIgnoredDocumentKeys());
    subscribe(model.variants(), none);
    subscribe(model.alternates(), none);
    subscribe(model.layers(), none);
    subscribe(model.groups(), none);
    subscribe(model.shapes(), none);
    subscribe(model.clipMasks(), none);
    subscribe(model.proxies(), none);
    subscribe(model.adornments(), none);
    subscribe(model.slashes(), none);

    addAction(
        "syncToAssetCatalog:", [this](platform::UserInterfaceItem*) { syncToAssetCatalog(); },
        [this](platform::UserInterfaceItem& item) {
            // The title is refreshed whenever the item is validated, and the ellipsis shows that a
            // catalog will be asked for first. The cast is needed because the item being validated
            // need not be a menu item.
            if (auto* menuItem = dynamic_cast<platform::MenuItem*>(&item))
                menuItem->setTitle(
                    hasAssetCatalog() ? "Sync to Asset Catalog" : "Sync to Asset Catalog\u2026");
            // Without a linked catalog the command needs a way to choose one; a program that
            // offers none shows the item disabled rather than doing nothing.
            return !m_backgroundWork && (m_services.chooseAssetCatalog || resolvedAssetCatalogURL());
        });
    addAction(
        "exportSFSymbol:", [this](platform::UserInterfaceItem*) { exportSFSymbol(); },
        [this](
            platform::UserInterfaceItem&) { return !m_backgroundWork && m_services.exportPanel != nullptr; });
    // The artwork commands need a panel to ask where; a program without one shows them disabled.
    const auto canAsk = [](platform::UserInterfaceItem&) { return ExportPanelSession::canRun(); };
    addAction(
        "exportArtworkSVG:", [this](platform::UserInterfaceItem*) { exportArtworkSVG(); }, canAsk);
    addAction(
        "exportArtworkPDF:", [this](platform::UserInterfaceItem*) { exportArtworkPDF(); }, canAsk);
    addAction(
        "exportArtworkPNG:", [this](platform::UserInterfaceItem*) { exportArtworkPNG(); }, canAsk);
    addAction(
        "exportAndroidDrawables:", [this](platform::UserInterfaceItem*) { presentAndroidDrawableExport(); },
        canAsk);
}

// Returns early when the flag is already set, so a run of edits writes it and refreshes the window
// once rather than for each edit. Setting it outside undo keeps it from becoming an undo step of
// its own.
void OrvaneDocument::markNeedsAssetCatalogSync()
{
    auto document = m_modelController->document();
    if (document->needsAssetCatalogSync())
        return;
    withoutUndo([&] { document->setNeedsAssetCatalogSync(true); });
    syncStateDidChange();
}

// Tells only whether a link is recorded, not whether the catalog still exists;
// resolvedAssetCatalogURL checks that.
bool OrvaneDocument::hasAssetCatalog() const
{
    const auto document = m_modelController->documentIfLoaded();
    return document && document->assetCatalogBookmark();
}

// A catalog is out of date for either of two reasons: the model changed, or the output format
// preference differs from the one recorded at the last sync. The second needs no edit to the
// document.
bool OrvaneDocument::assetCatalogNeedsSync() const
{
    const auto document = m_modelController->documentIfLoaded();
    if (!document)
        return false;
    if (document->needsAssetCatalogSync())
        return true;
    // Until a sync has recorded a format there is nothing to compare, and the flag alone decides.
    const auto& format = document->assetCatalogSyncFormat();
    return format && *format != OutputPreferences::syncFormat();
}

// Records the link and asks for a sync at once, since a newly linked catalog has received nothing
// from this document. The flag is set explicitly because the link's own fields are ignored by the
// change tracking.
void OrvaneDocument::linkAssetCatalog(const std::filesystem::path& catalog)
{
    auto document = m_modelController->document();
    withoutUndo([&] {
        document->setAssetCatalogBookmark(bookmark(catalog));
        document->setAssetCatalogPath(std::filesystem::absolute(catalog).lexically_normal().string());
        document->setNeedsAssetCatalogSync(true);
    });
    // The fields were set outside undo, so the document is counted as edited by an explicit call
    // here.
    updateChangeCount(Change::done);
    syncStateDidChange();
}

// Clears both forms of the link together. The needs-sync flag and the recorded format stay as they
// were; linking again sets the flag anyway.
void OrvaneDocument::unlinkAssetCatalog()
{
    if (!hasAssetCatalog())
        return;
    auto document = m_modelController->document();
    withoutUndo([&] {
        document->setAssetCatalogBookmark(std::nullopt);
        document->setAssetCatalogPath(std::nullopt);
    });
    updateChangeCount(Change::done);
    syncStateDidChange();
}

std::optional<std::filesystem::path> OrvaneDocument::resolvedAssetCatalogURL()
{
    const auto document = m_modelController->documentIfLoaded();
    if (!document || !document->assetCatalogBookmark())
        return std::nullopt;
    // The stored bytes are the path's text, as bookmark() wrote it, so reading them back needs no
    // decoding.
    const std::filesystem::path path(std::string(platform::stringView(*document->assetCatalogBookmark())));
    // The link comes from the document file, which anyone can write: it is trusted only when it still
    // names an existing asset catalog, as the chooser and scripts require when they set it. Anything
    // else (an ordinary folder, a file) would have the sync write and replace folders there.
    if (path.empty() || !AssetCatalogChoice::isExistingAssetCatalog(path))
        return std::nullopt;
    return path;
}

void OrvaneDocument::chooseAndLinkAssetCatalog()
{
    if (!m_services.chooseAssetCatalog)
        return;
    // The answer may arrive after the document has closed, so the callback holds it weakly and
    // does nothing once it is gone.
    std::weak_ptr<OrvaneDocument*> self = m_self;
    m_services.chooseAssetCatalog([self](std::optional<std::filesystem::path> chosen) {
        auto document = self.lock();
        // validate gives a true value when it refuses the choice, so only a folder it has no
        // objection to is linked.
        if (!document || !chosen || AssetCatalogChoice::validate(*chosen))
            return;
        (*document)->linkAssetCatalog(*chosen);
    });
}

// Syncs straight away when the link still resolves. With no link, or one that no longer names an
// existing catalog, it asks for a catalog, links it and then syncs; linking first means the flag
// it raises is there for the sync to clear.
void OrvaneDocument::syncToAssetCatalog()
{
    if (auto catalog = resolvedAssetCatalogURL()) {
        syncAssetCatalog(*catalog);
        return;
    }
    if (!m_services.chooseAssetCatalog)
        return;
    std::weak_ptr<OrvaneDocument*> self = m_self;
    m_services.chooseAssetCatalog([self](std::optional<std::filesystem::path> chosen) {
        auto document = self.lock();
        if (!document || !chosen || AssetCatalogChoice::validate(*chosen))
            return;
        (*document)->linkAssetCatalog(*chosen);
        (*document)->syncAssetCatalog(*chosen);
    });
}

// Takes from the model what the compile jobs need, so that they work on prepared snapshots. With
// the symbol name "star", a name suffix ".fill" and an export suffix "-x", the plan is named
// "star.fill" and its file "star.fill-x.svg".
std::vector<OrvaneDocument::AssetCatalogVariantPlan> OrvaneDocument::assetCatalogVariantPlans()
{
    auto host = ensureViewModel().compileHost();
    const std::string symbolName = m_modelController->document()->symbolName();
    std::vector<AssetCatalogVariantPlan> plans;
    for (const auto& variant : variantsByZOrder(*m_modelController)) {
        AssetCatalogVariantPlan plan {symbolName + variant->nameSuffix(), {}};
        for (const auto& alternate : variant->orderedAlternates()) {
            plan.canvases.push_back(
                {prepareSymbolExport(*host, alternate), plan.name + alternate->exportSuffix() + ".svg",
                    languageDirection(alternate->direction()), alternate->localeSet()});
        }
        plans.push_back(std::move(plan));
    }
    return plans;
}

// Starts a background sync, or beeps and does nothing while other background work is running.
// Progress is measured in shapes over all canvases, so a canvas with many shapes weighs more than
// a simple one.
void OrvaneDocument::syncAssetCatalog(const std::filesystem::path& catalog)
{
    if (m_backgroundWork) {
        beep();
        return;
    }
    auto plans = assetCatalogVariantPlans();
    std::int64_t total = 0;
    std::vector<BackgroundSymbolWork::Job<SyncResult>> jobs;
    for (const auto& plan : plans) {
        for (const auto& canvas : plan.canvases)
            total += canvas.prepared.shapeCount();
    }
    auto progress = std::make_shared<OrvaneCore::CompileProgress>(total);
    for (const auto& plan : plans) {
        for (const auto& canvas : plan.canvases) {
            // Each job copies its prepared canvas, because the plans themselves are moved into the
            // completion handler below.
            jobs.push_back([prepared = canvas.prepared, progress]() -> SyncResult {
                std::vector<std::string> warnings;
                auto svg = prepared.exporter.svg(*prepared.snapshot, prepared.symbolName, prepared.defaults,
                    prepared.baseSymbolName, progress, nullptr, warnings);
                return {std::move(svg), std::move(warnings)};
            });
        }
    }
    std::weak_ptr<OrvaneDocument*> self = m_self;
    runBackgroundWork<SyncResult>(true, std::move(jobs), progress,
        [self, plans = std::move(plans), catalog](std::vector<SyncResult> results) {
            if (auto document = self.lock()) {
                (*document)->finishAssetCatalogSync(results, plans, catalog);
                return;
            }
            // The document closed meanwhile: the catalog is still written, and the report logged.
            auto [warnings, failures] = writeAssetCatalog(plans, results, catalog);
            (void)warnings;
            raiseWarnings(std::weak_ptr<OrvaneDocument*> {}, failures);
        });
}

// Warnings alone still count as a successful sync; a single failure leaves the flag and the
// recorded format untouched. The report lists warnings first, then failures.
void OrvaneDocument::finishAssetCatalogSync(const std::vector<SyncResult>& results,
    const std::vector<AssetCatalogVariantPlan>& plans, const std::filesystem::path& catalog)
{
    auto [warnings, failures] = writeAssetCatalog(plans, results, catalog);
    if (failures.empty()) {
        markAssetCatalogSynced();
        if (m_window)
            m_window->activityFinished("Synced to \u201c" + catalog.filename().string() + "\u201d");
    }
    std::string title = "Exported \u201c";
    title += catalog.filename().string();
    title += "\u201d with warnings";
    std::vector<OrvaneWarning> rows;
    for (auto& warning : warnings)
        rows.push_back({title, std::move(warning)});
    rows.insert(rows.end(), failures.begin(), failures.end());
    raiseWarnings(rows);
}

// Pairs results with canvases, collects one symbol set per variant and passes the sets to the
// writer. It takes everything as arguments, which lets it run after the document has closed.
std::pair<std::vector<std::string>, std::vector<OrvaneWarning>> OrvaneDocument::writeAssetCatalog(
    const std::vector<AssetCatalogVariantPlan>& plans, const std::vector<SyncResult>& results,
    const std::filesystem::path& catalog)
{
    std::vector<std::string> warnings;
    std::vector<OrvaneWarning> failures;
    std::vector<AssetCatalogWriter::Symbolset> sets;
    // Runs across all plans without restarting: with two canvases in the first plan and one in the
    // second, results 0 and 1 belong to the first and result 2 to the second.
    std::size_t index = 0;
    for (const auto& plan : plans) {
        AssetCatalogWriter::Symbolset set {plan.name, {}, {}};
        for (const auto& canvas : plan.canvases) {
            // A missing result is replaced by an empty one, which has no SVG and is therefore
            // reported as a failure below.
            const auto& result = index < results.size() ? results[index] : SyncResult {};
            // Advanced before the check below can skip the canvas; otherwise every later canvas
            // would take its predecessor's result.
            ++index;
            warnings.insert(warnings.end(), result.second.begin(), result.second.end());
            if (!result.first) {
                std::string detail = "The symbol couldn\u2019t be compiled for export, so \u201c";
                detail += plan.name;
                detail += ".symbolset\u201d was not written.";
                failures.push_back({"Nothing was exported", std::move(detail)});
                continue;
            }
            set.files.push_back({canvas.fileName, *result.first});
            set.entries.push_back({canvas.fileName, canvas.languageDirection, canvas.locales});
        }
        // A variant with no compiled canvas gives the writer no set at all, rather than an empty
        // one.
        if (!set.files.empty())
            sets.push_back(std::move(set));
    }
    auto written = AssetCatalogWriter::write(sets, catalog);
    failures.insert(failures.end(), written.begin(), written.end());
    return {std::move(warnings), std::move(failures)};
}

// Does the whole sync on the calling thread, without progress. It neither clears the needs-sync
// flag nor raises warnings; both lists go back to the caller.
std::pair<std::vector<std::string>, std::vector<OrvaneWarning>> OrvaneDocument::syncAssetCatalogSynchronously(
    const std::filesystem::path& catalog)
{
    const auto plans = assetCatalogVariantPlans();
    std::vector<SyncResult> results;
    for (const auto& plan : plans) {
        for (const auto& canvas : plan.canvases) {
            std::vector<std::string> warnings;
            auto svg = canvas.prepared.exporter.svg(*canvas.prepared.snapshot, canvas.prepared.symbolName,
                canvas.prepared.defaults, canvas.prepared.baseSymbolName, nullptr, nullptr, warnings);
            results.emplace_back(std::move(svg), std::move(warnings));
        }
    }
    return writeAssetCatalog(plans, results, catalog);
}

// Records the current output format along with clearing the flag, so that assetCatalogNeedsSync
// can notice a later change of that preference.
void OrvaneDocument::markAssetCatalogSynced()
{
    auto document = m_modelController->document();
    withoutUndo([&] {
        document->setNeedsAssetCatalogSync(false);
        document->setAssetCatalogSyncFormat(OutputPreferences::syncFormat());
    });
    // A document that has been closed is no longer counted as edited.
    if (!m_isClosed)
        updateChangeCount(Change::done);
    syncStateDidChange();
}

void OrvaneDocument::syncStateDidChange()
{
    if (m_window)
        m_window->refreshSyncStatusDot();
}

} // namespace OrvaneAppKit
