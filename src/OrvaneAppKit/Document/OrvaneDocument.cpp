/*
 * Carries a document from creation or reading through editing to saving and closing. The
 * controller holds the model from construction on; ensureViewModel makes the editor once, seeding
 * an empty model and settling the presentation before it listens for changes. Reading can come
 * before or after the editor and window exist, so load warnings wait until there is a window.
 * Sample content, the automatic rename and the presentation are written with undo registration
 * off. Closing and destruction both close the compiled symbol store reached through the editor.
 */
#include "OrvaneAppKit/Document/OrvaneDocument.h"

#include "OrvaneAppKit/CanvasItems/MutationScope.h"
#include "OrvaneAppKit/CompileStore/CompiledSymbolStore.h"
#include "OrvaneAppKit/Document/SymbolFileNames.h"
#include "OrvaneAppKit/Document/ViewModelEditor.h"
#include "OrvaneAppKit/Settings/DocumentDefaults.h"
#include "OrvaneAppKit/ViewModel/CanvasPresentation.h"
#include "OrvaneCore/Document/DocumentModel.h"
#include "OrvaneCore/Shape/SampleSymbol.h"
#include "platform/foundation/Log.h"
#include "platform/ui/DocumentError.h"

#include <mutex>

namespace OrvaneAppKit {

namespace {

const platform::Log& documentLog()
{
    static const platform::Log log("document");
    return log;
}

void logWarnings(const std::vector<OrvaneWarning>& warnings)
{
    for (const auto& warning : warnings)
        documentLog().warning("Orvane warning: {} \u2014 {}", warning.title, warning.detail);
}

// Joins the two texts with a space, so "A." and "B." give "A. B."; without a suggestion the
// description stands alone.
std::string readFailure(const KQFile::ModelReader::Error& error)
{
    auto description = error.errorDescription();
    if (auto suggestion = error.recoverySuggestion()) {
        description += ' ';
        description += *suggestion;
    }
    return description;
}

} // namespace

void OrvaneDocument::installPostReadNormalisers(
    std::vector<OrvaneCore::OrvaneModelController::PostReadNormaliser> list)
{
    static std::once_flag once;
    // The first caller's list wins for the whole process; a list passed later is dropped without
    // notice.
    std::call_once(once, [&] { OrvaneCore::OrvaneModelController::postReadNormalisers() = std::move(list); });
}

OrvaneDocument::OrvaneDocument()
    : OrvaneDocument(Services {})
{
}

OrvaneDocument::OrvaneDocument(Services services)
    : m_services(std::move(services))
    , m_modelController(OrvaneCore::OrvaneModelController::create(&undoManager()))
{
    startAssetCatalogDirtyTracking();
}

OrvaneDocument::~OrvaneDocument()
{
    // Work still running finds the document gone from here on.
    m_self.reset();
    // Scripting objects that outlive the document then answer that it is gone.
    if (m_scripting) {
        m_scripting->documentDidClose();
        m_scripting.reset();
    }
    // Covers a document dropped without close(). After a normal close the store gets a second
    // close() here.
    if (m_editor) {
        if (auto host = m_editor->compileHost()) {
            if (auto store = host->compiledSymbolStore())
                store->close();
        }
    }
}

// Repeated calls return the same editor. On the first call the order matters: content, editor,
// presentation, then observers.
DocumentEditor& OrvaneDocument::ensureViewModel()
{
    if (m_editor)
        return *m_editor;
    populateIfEmpty();
    // Whatever the new editor writes into the model while it is being built must not count as a
    // reason to sync the asset catalog.
    m_suppressAssetCatalogDirtyTracking = true;
    m_editor = m_services.editorFactory ? m_services.editorFactory(m_modelController)
                                        : ViewModelEditor::make(m_modelController);
    m_suppressAssetCatalogDirtyTracking = false;

    const auto stored = m_modelController->document()->presentation();
    const auto presentation = stored
        ? *stored
        : presentationFromDocumentDefaults(
            m_services.defaults ? *m_services.defaults : platform::UserDefaults::standard());
    // Only a different weight needs a rebuild: an editor that comes up at regular with bold stored
    // is rebuilt, while a change of colour alone is just assigned.
    const auto previousWeight = m_editor->presentation().weight;
    m_editor->assignPresentation(presentation);
    if (presentation.weight != previousWeight)
        m_editor->rebuild();
    // Defaults are written into the model once, unmarked, so opening a new document does not make
    // it look edited.
    if (!stored)
        storePresentation(presentation, false);

    // Connected only now because this handler marks the document edited, which the initial
    // assignment above must not do.
    m_editor->presentationDidChange()
        .connect([this] {
            if (m_editor)
                storePresentation(m_editor->presentation(), true);
        })
        .store(m_editorObservers);
    m_editor->animationPaletteSettingsDidChange()
        .connect([this] { updateChangeCount(Change::done); })
        .store(m_editorObservers);
    return *m_editor;
}

// Gives a model without variants the sample symbol, whether it is new or was read from a package
// that held none.
void OrvaneDocument::populateIfEmpty()
{
    if (m_modelController->variants()->count() > 0)
        return;
    withoutUndo(
        [&] { OrvaneCore::SampleSymbol::populateEmpty(*m_modelController, std::string(defaultSymbolName)); });
    // The sample is not the user's work, so the document goes back to counting as unedited.
    updateChangeCount(Change::cleared);
}

void OrvaneDocument::storePresentation(const OrvaneCore::PresentationContext& presentation, bool markEdited)
{
    // Announcing the presentation it already holds (a control set to what it shows) changes
    // nothing in the document.
    if (m_modelController->document()->presentation() == presentation)
        return;
    undoManager().disableUndoRegistration();
    m_modelController->document()->setPresentation(presentation);
    undoManager().enableUndoRegistration();
    if (markEdited)
        updateChangeCount(Change::done);
}

void OrvaneDocument::makeWindowControllers()
{
    // The editor comes first so that the window factory receives a document that already has one.
    ensureViewModel();
    if (m_services.windowFactory)
        m_window = m_services.windowFactory(*this);
    if (m_window)
        m_window->present();
    presentPendingLoadWarnings();
}

void OrvaneDocument::readFromPackage(const platform::FileWrapper& package)
{
    m_suppressAssetCatalogDirtyTracking = true;
    // Resets the flag on every way out, including the throws below, so dirty tracking cannot stay
    // switched off after a failed read.
    struct Clear {
        bool& flag;
        ~Clear() { flag = false; }
    } clear {m_suppressAssetCatalogDirtyTracking};

    // A model that already holds a document (a revert) is only replaced once the package is
    // known to read: a read that fails part way must not leave a half-loaded model behind for the
    // autosave to write over the file.
    if (m_editor || m_modelController->variants()->count() > 0) {
        // The trial read fills a throwaway controller; if it fails, the throw leaves the live
        // model as it was. A package that passes is read a second time into the real one.
        auto staging = OrvaneCore::OrvaneModelController::create();
        if (auto staged = staging->read(package); !staged)
            throw platform::DocumentError(platform::DocumentError::Operation::open, displayName(),
                readFailure(staged.error()), staged.error().errorDescription());
    }

    std::expected<std::vector<std::string>, KQFile::ModelReader::Error> report;
    if (m_editor) {
        // Both objects last until the read is over, and the group is destroyed before the mutation
        // scope, in reverse order of declaration.
        const MutationScope mutating(*m_editor);
        const auto group = m_modelController->openChangeGroup();
        report = m_modelController->read(package);
    } else {
        report = m_modelController->read(package);
    }
    if (!report)
        throw platform::DocumentError(platform::DocumentError::Operation::open, displayName(),
            readFailure(report.error()), report.error().errorDescription());

    // Without a stored presentation the editor keeps its current one. If assigning announces a
    // change, storePresentation finds an equal value and marks nothing. The rebuild is
    // unconditional here because the whole model was replaced, not just the weight.
    if (m_editor) {
        if (auto stored = m_modelController->document()->presentation())
            m_editor->assignPresentation(*stored);
        m_editor->rebuild();
    }
    if (m_window) {
        m_window->syncControls();
        m_window->refreshSyncStatusDot();
    }

    std::vector<OrvaneWarning> warnings;
    for (const auto& message : *report)
        warnings.push_back({"Some document data couldn\u2019t be read", message});
    // The notes on single groups are added only when the stored version also yields the general
    // message, so they never appear without their explanation.
    if (const auto version = OrvaneCore::OrvaneModelController::storedFormatVersion(package)) {
        if (auto message = m_modelController->overrideBehaviourChangeWarning(*version)) {
            const std::string title = "Group colour overrides now export a single SF Symbols layer";
            warnings.push_back({title, *message});
            for (const auto& note : m_modelController->overrideUnitLiftNotes())
                warnings.push_back({title, note});
        }
    }
    for (const auto& note : m_modelController->topologyConformNotes())
        warnings.push_back({"Some shapes\u2019 weights now share one path structure", note});
    // Replaces the list rather than adding to it, so warnings of an earlier read that were never
    // shown are discarded.
    m_pendingLoadWarnings = std::move(warnings);
    presentPendingLoadWarnings();
}

platform::FileWrapper OrvaneDocument::packageForSaving() const
{
    // Opening refuses a document past the content budget, so no save or autosave may write one:
    // edits that no import counts (duplicates, typing, booleans) can carry a document past it.
    if (auto reason = m_modelController->contentTally().exceeded()) {
        std::string cause
            = *reason + ", so it couldn\u2019t be opened again; remove some of it and save again";
        // Must be put together before the cause is moved into the error below.
        std::string detail = displayName() + ": " + cause;
        throw platform::DocumentError(
            platform::DocumentError::Operation::save, displayName(), std::move(cause), std::move(detail));
    }
    auto package = m_modelController->makeFileWrapper();
    if (!package)
        throw platform::DocumentError(platform::DocumentError::Operation::save, displayName(),
            "the document could not be written",
            std::visit([](const auto& failure) { return failure.description; }, package.error().value));
    return std::move(*package);
}

void OrvaneDocument::willSave(const std::filesystem::path& path, SaveOperation operation)
{
    // Goes out before the rename, so a name still pending in a panel lands first and the symbol no
    // longer counts as untitled.
    m_aboutToSave.send();
    if (operation == SaveOperation::save || operation == SaveOperation::saveAs)
        renameSymbolFromFileName(path);
}

void OrvaneDocument::fileURLDidChange()
{
    const auto& current = fileURL();
    // The previous location starts empty, so the first one a document gets counts as a change too,
    // and an untitled symbol takes its file's name then.
    if (current && current != m_previousFileURL)
        renameSymbolFromFileName(*current);
    m_previousFileURL = current;
    // Saved elsewhere or moved, the window shows the new name.
    if (m_window)
        m_window->refreshTitle();
}

// Acts only while the name is exactly "untitled", so a name the user chose is not overwritten. If
// the file name yields no usable symbol name, the old one stays.
void OrvaneDocument::renameSymbolFromFileName(const std::filesystem::path& file)
{
    auto document = m_modelController->documentIfLoaded();
    if (!document || document->symbolName() != std::string(defaultSymbolName))
        return;
    auto name = sanitisedSymbolName(file);
    if (!name)
        return;
    withoutUndo([&] { document->setSymbolName(std::move(*name)); });
}

// Called both after a read and after the window is made; whichever comes second shows the
// warnings.
void OrvaneDocument::presentPendingLoadWarnings()
{
    if (!m_window || m_pendingLoadWarnings.empty())
        return;
    // The list is emptied before the window sees it, so the same warnings are not shown twice.
    raiseWarnings(std::exchange(m_pendingLoadWarnings, {}));
}

void OrvaneDocument::raiseWarnings(const std::vector<OrvaneWarning>& warnings)
{
    if (warnings.empty())
        return;
    if (m_window)
        m_window->showWarnings(warnings);
    else
        logWarnings(warnings);
}

// For callbacks that may outlive the document: the weak pointer fails to lock once the destructor
// has reset m_self, and the warnings are then logged instead of lost.
void OrvaneDocument::raiseWarnings(
    const std::weak_ptr<OrvaneDocument*>& document, const std::vector<OrvaneWarning>& warnings)
{
    if (auto alive = document.lock())
        (*alive)->raiseWarnings(warnings);
    else
        logWarnings(warnings);
}

void OrvaneDocument::close()
{
    // Set before the early return, so a document that never had an editor also reports itself
    // closed.
    m_isClosed = true;
    if (!m_editor)
        return;
    if (auto host = m_editor->compileHost()) {
        if (auto store = host->compiledSymbolStore())
            store->close();
    }
}

void OrvaneDocument::beep()
{
    if (m_services.beep)
        m_services.beep();
}

} // namespace OrvaneAppKit
