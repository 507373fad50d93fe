// One open symbol document: it owns the model controller (over its own undo manager), the editor
// state made on first use, the window, the asset-catalog dirty tracking and the one background job
// (export or sync) it may run at a time. It reads and writes the package, names a still-untitled
// symbol after the file it is saved to, keeps the warnings of a read until its window can show
// them, exports symbol templates and syncs them into a linked asset catalog. Main thread.
#pragma once

#include "OrvaneAppKit/CompileStore/BackgroundSymbolWork.h"
#include "OrvaneAppKit/CompileStore/OrvaneWarning.h"
#include "OrvaneAppKit/Document/DocumentEditor.h"
#include "OrvaneAppKit/Document/DocumentScripting.h"
#include "OrvaneAppKit/Document/DocumentWindow.h"
#include "OrvaneAppKit/Document/SymbolExportChoices.h"
#include "OrvaneAppKit/Document/SymbolFileExport.h"
#include "OrvaneAppKit/Export/PreparedSymbolExport.h"
#include "OrvaneCore/Compile/CompileProgress.h"
#include "OrvaneCore/Compile/CompileSnapshot.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Values/RenderMode.h"
#include "OrvaneCore/Values/Weight.h"
#include "platform/foundation/Cancellable.h"
#include "platform/foundation/CancellationToken.h"
#include "platform/foundation/Data.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/Signal.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Document.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace platform {
class AtomicFile;
}
namespace OrvaneCore {
class AlternateModel;
class VariantModel;
} // namespace OrvaneCore

namespace OrvaneAppKit {

class ExportPanelSession;
class ExportPopUpButton;
class PNGExportAccessoryController;

class OrvaneDocument : public platform::Document {
public:
    using EditorFactory = std::function<std::shared_ptr<DocumentEditor>(
        const std::shared_ptr<OrvaneCore::OrvaneModelController>&)>;
    using WindowFactory = std::function<std::shared_ptr<DocumentWindow>(OrvaneDocument&)>;
    // Asks the user for a folder and hands it (or nothing) to the completion.
    using FolderChooser = std::function<void(std::function<void(std::optional<std::filesystem::path>)>)>;

    struct Services {
        // Without one, the editor is a new view model (ViewModelEditor).
        EditorFactory editorFactory;
        WindowFactory windowFactory;
        FolderChooser chooseAssetCatalog;
        // The settings new documents take their presentation from; the standard ones when none.
        platform::UserDefaults* defaults = nullptr;
        // Shows the export panel for the choices and hands over the answer, or none when cancelled.
        std::function<void(
            const SymbolExportChoices&, std::function<void(std::optional<SymbolExportChoices::Answer>)>)>
            exportPanel;
        // Played when a second background job is asked for.
        std::function<void()> beep;
    };

    // The name of a symbol nobody has named yet.
    static constexpr std::string_view defaultSymbolName = "untitled";

    OrvaneDocument();
    explicit OrvaneDocument(Services services);
    ~OrvaneDocument() override;

    // Sent just before the document is written, so that edits still pending in a panel reach what
    // is saved.
    platform::Signal<>& aboutToSave() { return m_aboutToSave; }

    // The model normalisers every read runs, installed once per process however often asked.
    static void installPostReadNormalisers(
        std::vector<OrvaneCore::OrvaneModelController::PostReadNormaliser> list);

    const std::shared_ptr<OrvaneCore::OrvaneModelController>& modelController() const
    {
        return m_modelController;
    }
    // None until first needed.
    const std::shared_ptr<DocumentEditor>& editor() const { return m_editor; }
    DocumentEditor& ensureViewModel();
    void populateIfEmpty();
    // The scripting layer's part of the document; none until a script first reaches it.
    DocumentScripting* scriptingAttachment() const { return m_scripting.get(); }
    void attachScripting(std::unique_ptr<DocumentScripting> scripting) { m_scripting = std::move(scripting); }
    // Writes the presentation into the document without undo, and marks the document edited when
    // asked; a presentation equal to the stored one writes and marks nothing.
    void storePresentation(const OrvaneCore::PresentationContext& presentation, bool markEdited);

    // The presentation in force: the canvas's while the editor is open, else the stored one, else
    // the one a new document gets from the settings. Scripts change one field at a time; with the
    // editor open the canvas follows at once, without it the stored presentation changes and the
    // document counts as edited. Neither is an undoable edit.
    OrvaneCore::PresentationContext effectivePresentation() const;
    void setPresentationWeight(OrvaneCore::Weight weight);
    void setPresentationRenderingMode(OrvaneCore::RenderMode mode);
    void setPresentationCanvasSize(OrvaneCore::Scale scale);
    void setPresentationShadingValue(double value);
    void setPresentationMonochromeColour(double red, double green, double blue, double alpha);
    void setPresentationHierarchicalColour(double red, double green, double blue, double alpha);
    void setPresentationPrimaryPaletteColour(double red, double green, double blue, double alpha);
    void setPresentationSecondaryPaletteColour(double red, double green, double blue, double alpha);
    void setPresentationTertiaryPaletteColour(double red, double green, double blue, double alpha);
    void makeWindowControllers() override;
    DocumentWindow* window() const { return m_window.get(); }

    void readFromPackage(const platform::FileWrapper& package) override;
    platform::FileWrapper packageForSaving() const override;
    void willSave(const std::filesystem::path& path, SaveOperation operation) override;
    void fileURLDidChange() override;
    void willClose() override { close(); }

    void renameSymbolFromFileName(const std::filesystem::path& file);
    const std::vector<OrvaneWarning>& pendingLoadWarnings() const { return m_pendingLoadWarnings; }
    void presentPendingLoadWarnings();
    // In the window's warnings panel, else in the log.
    void raiseWarnings(const std::vector<OrvaneWarning>& warnings);
    // Stops the background compile; a running export or sync goes on to its end.
    void close();
    bool isClosed() const { return m_isClosed; }

    // Background jobs.

    bool hasBackgroundWork() const { return static_cast<bool>(m_backgroundWork); }
    // Runs the jobs on the compile executor with the window's progress display following the
    // counter, then the completion with the results in job order; beeps when a job is running.
    template<typename T>
    void runBackgroundWork(bool syncing, std::vector<BackgroundSymbolWork::Job<T>> jobs,
        std::shared_ptr<OrvaneCore::CompileProgress> progress,
        std::function<void(std::vector<T>)> completion);

    // Symbol-template export.

    void exportSymbols(const std::filesystem::path& destination,
        OrvaneCore::SFTemplateVersion templateVersion, bool allVariants);
    // One file per alternate of every variant, variants by z-order.
    std::vector<SymbolFileExport> symbolFileExports(
        const std::filesystem::path& folder, std::optional<OrvaneCore::SFTemplateVersion> templateVersion);
    // The synchronous export for scripts: never throws.
    void writeSymbolFiles(const std::filesystem::path& folder,
        std::optional<OrvaneCore::SFTemplateVersion> templateVersion, std::vector<std::string>& warnings,
        std::vector<OrvaneWarning>& failures);
    // Warning rows first, then one row per failure, in job order.
    static std::vector<OrvaneWarning> exportReport(
        const std::vector<SymbolFileExport::Outcome>& outcomes, const std::filesystem::path& destination);
    // How many files an export of all variants names in its scope menu (a variant without
    // alternates counts as one).
    std::int64_t allVariantsFileCount() const;
    // The active alternate's file name without extension.
    std::string currentBaseName();
    SymbolExportChoices symbolExportChoices();
    // The export command: the panel, then the background export of what was chosen.
    void exportSFSymbol();

    // Artwork and drawable export.

    // Makes the file data of what was drawn; runs in the background, on any thread.
    using ArtworkEncoder = std::function<std::optional<platform::Data>()>;
    // One alternate at one weight in one rendering mode, drawn on the main thread, adding warning
    // texts; the encoder of its file data, or none when nothing was drawn.
    using ArtworkRenderFunction
        = std::function<ArtworkEncoder(const std::shared_ptr<OrvaneCore::OrvaneModelController>&,
            const std::shared_ptr<OrvaneCore::AlternateModel>&, OrvaneCore::Weight, OrvaneCore::RenderMode,
            std::vector<std::string>&)>;
    // What became of one file of an artwork export. A made file waits beside its destination,
    // flushed to disk, until the whole export has finished; a failure is the system's description.
    struct ArtworkFileOutcome {
        bool made = false;
        std::shared_ptr<platform::AtomicFile> staged;
        std::optional<std::string> failure;
    };
    // Writes the data into a staged file beside the target; on any thread.
    static ArtworkFileOutcome stageArtworkFile(
        const std::filesystem::path& target, const platform::Data& data);
    // The background half of one file: its outcome.
    using ArtworkFileWork = std::function<ArtworkFileOutcome()>;
    // The main-thread half of one file, run in a turn of the main queue of its own (or with a few
    // others): its background half, or none when the step makes no file.
    using ArtworkFileStep = std::function<ArtworkFileWork()>;
    // Runs the steps in order, a few per turn of the main queue so that the interface keeps
    // answering, and their background halves on the compile executor, with the window's progress
    // display following the finished files. Stopped from the display, the export writes and reports
    // nothing. Otherwise the staged files are put in place in the background, in step order, and
    // `finished` gets every step's outcome on the main thread. Beeps when a background job runs.
    void runArtworkExport(
        std::vector<ArtworkFileStep> steps, std::function<void(std::vector<ArtworkFileOutcome>)> finished);
    // Puts the staged files in place in the background, in order, then hands the outcomes (with
    // any failure to do so) to `finished` on the main thread; the document stays busy meanwhile.
    void commitArtworkFiles(std::vector<ArtworkFileOutcome> outcomes,
        std::function<void(std::vector<ArtworkFileOutcome>)> finished);
    // What the vector artwork panel captured for its writer; the pop-ups are read once accepted.
    struct VectorArtworkOptions {
        std::shared_ptr<ExportPopUpButton> scope;
        std::shared_ptr<ExportPopUpButton> weights;
        std::shared_ptr<ExportPopUpButton> colourMode;
        std::shared_ptr<OrvaneCore::AlternateModel> currentAlternate;
        OrvaneCore::Weight currentWeight = OrvaneCore::Weight::regular;
        std::string symbolName;
        std::string fileExtension;
    };
    // The same as the render function for a PNG job, on a background thread.
    using PNGJob = std::pair<std::shared_ptr<const OrvaneCore::CompileSnapshot>, std::filesystem::path>;

    static constexpr std::string_view pngDPIKey = "Orvane.export.pngDPI";

    // The view model's active alternate, else the primary alternate of the first primary variant
    // (or of the first variant).
    std::shared_ptr<OrvaneCore::AlternateModel> currentExportAlternate();
    // The document's symbol name, the alternate's variant name suffix and its export suffix.
    std::string exportBaseName(const OrvaneCore::AlternateModel* alternate) const;
    // The presented weight and mode; regular and monochrome before the document has an editor.
    OrvaneCore::PresentationContext exportPresentation() const;

    void exportArtworkSVG();
    void exportArtworkPDF();
    // Builds and begins the panel; the session, for tests, or none when no panel can be shown.
    std::shared_ptr<ExportPanelSession> presentVectorArtworkExport(
        const std::string& fileExtension, std::string_view contentType, ArtworkRenderFunction render);
    void exportVectorArtwork(const std::filesystem::path& url, const VectorArtworkOptions& options,
        const ArtworkRenderFunction& render);
    static ArtworkRenderFunction svgRenderFunction();
    static ArtworkRenderFunction pdfRenderFunction();

    void exportArtworkPNG() { presentPNGExport(); }
    std::shared_ptr<ExportPanelSession> presentPNGExport();
    void beginPNGExport(const std::filesystem::path& url, PNGExportAccessoryController& accessory,
        const std::shared_ptr<ExportPopUpButton>& scope,
        const std::shared_ptr<OrvaneCore::AlternateModel>& currentAlternate);
    void exportPNGArtwork(const std::filesystem::path& url,
        const std::vector<std::shared_ptr<OrvaneCore::AlternateModel>>& alternates, bool intoFolder,
        double dpi);
    static std::optional<platform::Data> renderPNGData(const OrvaneCore::CompileSnapshot& snapshot,
        const std::shared_ptr<OrvaneCore::CompileProgress>& progress,
        const OrvaneCore::PresentationContext& presentation, double dpi);
    // The report of a finished PNG export, from its files' outcomes in job order.
    void writePNGResults(const std::vector<ArtworkFileOutcome>& results, const std::vector<PNGJob>& jobs);
    // The stored resolution when above 0 and finite, else 144.
    double storedPNGDPI() const;

    std::shared_ptr<ExportPanelSession> presentAndroidDrawableExport();
    void exportAndroidDrawables(const std::filesystem::path& folder,
        const std::vector<std::shared_ptr<OrvaneCore::VariantModel>>& variants, OrvaneCore::RenderMode mode);

    // Stops the running background job: jobs not started are dropped and nothing is written.
    void cancelBackgroundWork();

    // Asset catalog.

    struct AssetCatalogVariantPlan {
        struct Canvas {
            PreparedSymbolExport prepared;
            std::string fileName;
            std::optional<std::string> languageDirection;
            std::vector<std::string> locales;
        };
        std::string name;
        std::vector<Canvas> canvases;
    };
    using SyncResult = std::pair<std::optional<std::string>, std::vector<std::string>>;

    static const std::set<std::string, std::less<>>& assetCatalogIgnoredDocumentKeys();
    bool hasAssetCatalog() const;
    bool assetCatalogNeedsSync() const;
    void linkAssetCatalog(const std::filesystem::path& catalog);
    // Asks for a catalog folder and links the document to the one chosen, if it is still open then;
    // nothing without a folder chooser or when the choice is cancelled.
    void chooseAndLinkAssetCatalog();
    // Forgets the linked catalog (not undoable); nothing when none is linked.
    void unlinkAssetCatalog();
    std::optional<std::filesystem::path> resolvedAssetCatalogURL();
    void syncToAssetCatalog();
    void syncAssetCatalog(const std::filesystem::path& catalog);
    std::pair<std::vector<std::string>, std::vector<OrvaneWarning>> syncAssetCatalogSynchronously(
        const std::filesystem::path& catalog);
    void markAssetCatalogSynced();
    std::vector<AssetCatalogVariantPlan> assetCatalogVariantPlans();
    static std::pair<std::vector<std::string>, std::vector<OrvaneWarning>> writeAssetCatalog(
        const std::vector<AssetCatalogVariantPlan>& plans, const std::vector<SyncResult>& results,
        const std::filesystem::path& catalog);

private:
    void changePresentation(const std::function<void(OrvaneCore::PresentationContext&)>& change);

    struct BackgroundJob {
        platform::ScheduledWork poll;
        platform::CancellationSource cancellation;
        // What the job needs kept until it ends, released with it on the main thread.
        std::shared_ptr<void> state;
    };

    void startAssetCatalogDirtyTracking();
    void markNeedsAssetCatalogSync();
    void syncStateDidChange();
    void finishAssetCatalogSync(const std::vector<SyncResult>& results,
        const std::vector<AssetCatalogVariantPlan>& plans, const std::filesystem::path& catalog);
    void beep();
    // A change the document makes on its own: not undoable, and not a reason to sync.
    template<typename Edit> void withoutUndo(Edit&& edit)
    {
        const bool suppressed = std::exchange(m_suppressAssetCatalogDirtyTracking, true);
        undoManager().disableUndoRegistration();
        edit();
        undoManager().enableUndoRegistration();
        m_suppressAssetCatalogDirtyTracking = suppressed;
    }
    // Runs on the main queue only while the document lives; with it gone, logs the warnings.
    static void raiseWarnings(
        const std::weak_ptr<OrvaneDocument*>& document, const std::vector<OrvaneWarning>& warnings);

    Services m_services;
    std::shared_ptr<OrvaneCore::OrvaneModelController> m_modelController;
    std::shared_ptr<DocumentEditor> m_editor;
    std::shared_ptr<DocumentWindow> m_window;
    std::unique_ptr<DocumentScripting> m_scripting;
    std::vector<platform::Cancellable> m_assetCatalogCancellables;
    std::vector<platform::Cancellable> m_editorObservers;
    platform::Signal<> m_aboutToSave;
    bool m_suppressAssetCatalogDirtyTracking = false;
    std::shared_ptr<BackgroundJob> m_backgroundWork;
    bool m_isClosed = false;
    std::vector<OrvaneWarning> m_pendingLoadWarnings;
    std::optional<std::filesystem::path> m_previousFileURL;
    // Lets work that outlives the document find out that it is gone.
    std::shared_ptr<OrvaneDocument*> m_self = std::make_shared<OrvaneDocument*>(this);
};

template<typename T>
void OrvaneDocument::runBackgroundWork(bool syncing, std::vector<BackgroundSymbolWork::Job<T>> jobs,
    std::shared_ptr<OrvaneCore::CompileProgress> progress, std::function<void(std::vector<T>)> completion)
{
    if (m_backgroundWork) {
        beep();
        return;
    }
    std::weak_ptr<DocumentWindow> window = m_window;
    auto job = std::make_shared<BackgroundJob>();
    if (m_window) {
        m_window->beginActivity(syncing);
        std::weak_ptr<BackgroundJob> running = job;
        m_window->setActivityCanceller([running] {
            if (auto started = running.lock())
                started->cancellation.cancel();
        });
    }
    m_backgroundWork = job;
    const auto pass = [window, progress] {
        if (auto shown = window.lock())
            shown->setProgress(progress ? progress->fraction() : 0);
    };
    pass();
    job->poll = platform::MainQueue::shared()->repeating(0.1, pass);

    std::weak_ptr<OrvaneDocument*> self = m_self;
    BackgroundSymbolWork::Options options;
    options.priority = WorkPriority::medium;
    options.token = job->cancellation.token();
    BackgroundSymbolWork::runIndexed<T>(std::move(jobs), options,
        [self, window, job, syncing, completion = std::move(completion)](
            std::expected<std::vector<T>, BackgroundSymbolWork::Failure> outcome) {
            // A stop that came after the last job but before its results reached the main thread
            // still stops the work: nothing is put in place (staged files go with the results).
            if (outcome) {
                if (!job->cancellation.isCancelled())
                    completion(std::move(*outcome));
            } else if (std::holds_alternative<BackgroundSymbolWork::IncompleteResults>(outcome.error())) {
                raiseWarnings(self,
                    {syncing ? OrvaneWarning {"Sync failed",
                         "Orvane lost track of part of the sync, so nothing was written to the asset "
                         "catalog. "
                         "Please try again, and report it if it keeps happening."}
                             : OrvaneWarning {"Export failed",
                                 "Orvane lost track of part of the export, so it stopped. Some of the files "
                                 "may "
                                 "already have been written. Please try again, and report it if it keeps "
                                 "happening."}});
            }
            job->poll.cancel();
            if (auto shown = window.lock())
                shown->endActivity();
            if (auto document = self.lock()) {
                if ((*document)->m_backgroundWork == job)
                    (*document)->m_backgroundWork.reset();
            }
        });
}

} // namespace OrvaneAppKit
