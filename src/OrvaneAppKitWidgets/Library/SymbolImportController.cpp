/*
 * Fetches a symbol's artwork through the provider-call runner and passes the result to the
 * importer with the chosen options. setSource supplies the provider, importEntry gathers the
 * options and goes through fetchEntry, and the context menu leads to importEntry too. Answers and
 * menu actions can come after the controller is gone, so they hold a weak reference to m_self and
 * do nothing once it has expired. Both options live in the user defaults, written as their
 * checkboxes are toggled.
 */
#include "OrvaneAppKitWidgets/Library/SymbolImportController.h"

#include "SFSymbolsSource/SFSymbolsProvider.h"

#include "OrvaneAppKit/Import/SFSymbolFamilyImporter.h"
#include "OrvaneAppKitWidgets/Library/ProviderFailure.h"
#include "platform/foundation/UserDefaults.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QMenu>
#include <QPushButton>

namespace OrvaneAppKitWidgets {

using namespace KQIconSourceContract;

namespace {

constexpr const char* inferStrokesKey = "ORVSymbolBrowserInferStrokes";
constexpr const char* importFamilyKey = "ORVSymbolBrowserImportFamily";

// Gives null for any other kind of provider and for an empty pointer, so the result serves both as
// the test for an in-process source and as access to its catalog. The pointer is borrowed: the
// provider must outlive its use.
const SFSymbolsSource::SFSymbolsProvider* inProcessSymbols(
    const std::shared_ptr<IconSourceProvider>& provider)
{
    return dynamic_cast<const SFSymbolsSource::SFSymbolsProvider*>(provider.get());
}

} // namespace

// m_self owns a small pointer to this object, not the object itself. The lasting strong reference
// is this member, so weak copies taken by callbacks expire when the controller is destroyed.
SymbolImportController::SymbolImportController(QWidget* parent, std::shared_ptr<ProviderCallRunner> runner)
    : m_runner(std::move(runner))
    , m_self(std::make_shared<SymbolImportController*>(this))
{
    auto& defaults = platform::UserDefaults::standard();
    m_inferStrokes = new QCheckBox("Infer converting paths back to strokes", parent);
    m_inferStrokes->setObjectName("inferStrokesCheckbox");
    m_inferStrokes->setToolTip(
        "Where a symbol\u2019s filled outlines are recognisably flattened strokes, import them as "
        "editable stroked circles, lines and paths instead. Shapes that can\u2019t be verified "
        "pixel-for-pixel stay as filled paths. Applies to SF Symbols imports.");
    // The stored value is applied before the toggled handlers are connected, so restoring it
    // writes nothing back. With nothing stored, stroke inference starts off and the variants
    // import starts on.
    m_inferStrokes->setChecked(defaults.boolValue(inferStrokesKey).value_or(false));
    m_importFamily = new QCheckBox("Import variants", parent);
    m_importFamily->setObjectName("importFamilyCheckbox");
    m_importFamily->setToolTip(
        "Also import the symbol\u2019s variants (every symbol whose name extends it with a dot) "
        "and the right-to-left and localized alternates Apple ships for each. Applies to SF "
        "Symbols imports.");
    m_importFamily->setChecked(defaults.boolValue(importFamilyKey).value_or(true));
    m_importFamily->hide();
    // The checkbox is its own context object and the lambda captures nothing, so the handler does
    // not depend on the controller's lifetime.
    QObject::connect(m_inferStrokes, &QCheckBox::toggled, m_inferStrokes,
        [](bool on) { platform::UserDefaults::standard().set(inferStrokesKey, on); });
    QObject::connect(m_importFamily, &QCheckBox::toggled, m_importFamily,
        [](bool on) { platform::UserDefaults::standard().set(importFamilyKey, on); });
    m_importButton = new QPushButton("Import", parent);
    m_importButton->setObjectName("importButton");
    m_importButton->setEnabled(false);
}

void SymbolImportController::setMode(SymbolLibraryMode mode)
{
    // Whether the variants checkbox shows also depends on the mode, but that is worked out in
    // updateImportFamilyButton, not here.
    m_mode = mode;
    m_importButton->setText(mode == SymbolLibraryMode::newDocument ? "Import" : "Place");
}

void SymbolImportController::setSource(
    std::shared_ptr<IconSourceProvider> provider, std::optional<IconSourceDescriptor> descriptor)
{
    // A fetch already under way keeps its own reference to the previous provider. The button and
    // the variants checkbox are brought up to date by setChosen.
    m_provider = std::move(provider);
    m_descriptor = std::move(descriptor);
}

void SymbolImportController::setChosen(const std::optional<IconSummary>& entry)
{
    m_importButton->setEnabled(entry.has_value() && m_provider);
    updateImportFamilyButton(entry);
}

void SymbolImportController::updateImportFamilyButton(const std::optional<IconSummary>& entry)
{
    // The title doubles as the condition: it stays empty unless the source, mode, entry and family
    // all fit, and an empty title hides the checkbox. Hiding leaves its checked state and the
    // stored option as they are.
    std::optional<std::string> title;
    const auto* symbols = inProcessSymbols(m_provider);
    if (symbols && m_mode == SymbolLibraryMode::newDocument && entry) {
        if (const auto family = symbols->catalog().family(entry->id.rawValue))
            title = SFSymbolFamilyImporter::familyImportTitle(*family);
    }
    m_importFamily->setVisible(title.has_value());
    if (title)
        m_importFamily->setText(QString::fromStdString(*title));
}

void SymbolImportController::importEntry(const IconSummary& entry, SymbolLibraryMode mode)
{
    if (!m_provider)
        return;
    // Source name, stroke option and kind of source are taken now, so switching source or toggling
    // the stroke checkbox during the fetch does not alter this import.
    const std::string sourceName = m_descriptor ? m_descriptor->displayName : "Symbol Library";
    const bool inferStrokes = m_inferStrokes->isChecked();
    const bool inProcess = inProcessSymbols(m_provider) != nullptr;
    std::weak_ptr<SymbolImportController*> self = m_self;
    fetchEntry(entry, [self, mode, sourceName, inferStrokes, inProcess](const IconImportResult& result) {
        auto controller = self.lock();
        if (!controller)
            return;
        // Unlike the stroke option, this one is read when the artwork arrives, so a toggle during
        // the fetch still counts. For a source that is not in-process it is false whatever is
        // stored.
        const bool importFamily
            = inProcess && platform::UserDefaults::standard().boolValue(importFamilyKey).value_or(true);
        if ((*controller)->m_importer)
            (*controller)->m_importer->importIcon(result, {mode, sourceName, inferStrokes, importFamily});
    });
}

// A true result means that the fetch was handed to the runner, not that it succeeded; success
// reaches deliver and failure reaches onError.
bool SymbolImportController::fetchEntry(
    const IconSummary& entry, std::function<void(const IconImportResult&)> deliver)
{
    if (!m_provider)
        return false;
    // The work holds this copy, so the provider stays alive until the call is done even if
    // setSource replaces it. The shared result carries the artwork from the work to the
    // completion.
    auto provider = m_provider;
    auto result = std::make_shared<IconImportResult>();
    std::weak_ptr<SymbolImportController*> self = m_self;
    m_runner->run(
        {},
        [provider, result, id = entry.id](
            const platform::CancellationToken& token) { *result = provider->importData(id, token); },
        [self, result, deliver = std::move(deliver)](std::exception_ptr error) {
            auto controller = self.lock();
            if (!controller)
                return;
            if (error) {
                // A cancelled fetch ends silently. In either case deliver is not called, as the
                // result was not filled.
                if (!ProviderFailure::isCancellation(error) && (*controller)->onError)
                    (*controller)
                        ->onError("The icon couldn\u2019t be imported. " + ProviderFailure::message(error));
                return;
            }
            deliver(*result);
        });
    return true;
}

QMenu* SymbolImportController::makeContextMenu(const IconSummary& entry, bool canPlace, QWidget* parent)
{
    auto* menu = new QMenu(parent);
    menu->setObjectName("symbolGridMenu");
    std::weak_ptr<SymbolImportController*> self = m_self;
    // The entry is captured by value, because the action may be triggered after the caller's
    // reference has gone.
    const auto import = [self, entry](SymbolLibraryMode mode) {
        if (auto controller = self.lock())
            (*controller)->importEntry(entry, mode);
    };
    menu->addAction("Import to New Document", menu, [import] { import(SymbolLibraryMode::newDocument); });
    auto* place = menu->addAction(
        "Place in Current Document", menu, [import] { import(SymbolLibraryMode::placeIntoCurrentDocument); });
    place->setEnabled(canPlace);
    menu->addSeparator();
    menu->addAction("Copy Symbol Name", menu,
        [entry] { QApplication::clipboard()->setText(QString::fromStdString(entry.id.rawValue)); });
    return menu;
}

} // namespace OrvaneAppKitWidgets
