/*
 * Runs a dialog that lists adornments as a grid of previews and applies the chosen ones to the
 * document. make() collects the entries, the constructor queues a preview for each row and builds
 * the window, and beginSheet() shows it and reports the result code later. Previews are made in
 * batches: variants are added to a scratch copy of the document, their snapshots are compiled as
 * background jobs, and the completion draws the icons and queues the next batch. Deferred
 * callbacks hold a weak reference to m_alive and do nothing once the gallery is gone.
 */
#include "OrvaneAppKitWidgets/Sidebar/VariantGalleryController.h"

#include "OrvaneAppKit/Commands/AdornmentCommands.h"
#include "OrvaneAppKit/CompileStore/BackgroundSymbolWork.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneAppKitWidgets/Sidebar/SidebarThumbnailRendering.h"
#include "OrvaneCore/Compile/SymbolCompile.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/UndoManager.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace OrvaneAppKitWidgets {

namespace {

using GalleryLayers = std::vector<OrvaneCore::CompiledSFLayer>;

QPixmap galleryPreviewPixmap(const platform::Image& image)
{
    // The QImage only wraps these bytes and doesn't own them; the deep copy below gives the pixmap
    // a source that no longer depends on them.
    const auto bytes = image.premultipliedARGB32();
    QImage wrapped(bytes.data(), image.width(), image.height(), static_cast<qsizetype>(image.stride()),
        QImage::Format_ARGB32_Premultiplied);
    QPixmap pixmap = QPixmap::fromImage(wrapped.copy());
    // A preview 192 pixels wide shown at 96 points gets a ratio of 2.
    pixmap.setDevicePixelRatio(
        static_cast<double>(image.width()) / SidebarThumbnailRendering::previewPointSide);
    return pixmap;
}

OrvaneViewModel::NewVariantKind galleryVariantKind(const VariantGalleryController::Entry& entry)
{
    // The plain plate entry counts as a badge whatever its unused preset holds, since the preset's
    // kind is read for preset entries alone.
    return entry.kind == VariantGalleryController::Entry::Kind::preset
            && entry.preset.kind == OrvaneCore::AdornmentKind::enclosure
        ? OrvaneViewModel::NewVariantKind::enclosure
        : OrvaneViewModel::NewVariantKind::badge;
}

} // namespace

// Identifies the entry in m_previews and in the list item's user data. Two presets with the same
// name would share one cached pixmap.
std::string VariantGalleryController::Entry::previewKey() const
{
    return kind == Kind::badgePlate ? std::string("badgePlate") : preset.name;
}

std::string VariantGalleryController::Entry::displayTitle() const
{
    return kind == Kind::badgePlate ? std::string("Badge") : preset.title();
}

// Gives null without a view model or when there is nothing to list. The badge gallery has its
// plate entry even without a preset folder, so only the enclosure gallery can turn out empty.
std::unique_ptr<VariantGalleryController> VariantGalleryController::make(
    std::shared_ptr<OrvaneViewModel> viewModel, bool enclosures, Purpose purpose,
    std::optional<std::filesystem::path> presetFolder)
{
    if (!viewModel)
        return nullptr;
    if (!presetFolder)
        presetFolder = AdornmentSeedLibrary::adornmentsFolder();
    const auto presetsOf = [&](std::string_view prefix, OrvaneCore::AdornmentKind kind) {
        // With no folder given and none found, the preset list is empty and the folder isn't
        // dereferenced.
        return presetFolder ? AdornmentSeedLibrary::presets(prefix, kind, *presetFolder)
                            : std::vector<AdornmentSeedLibrary::Preset> {};
    };
    Section section;
    if (enclosures) {
        section.title = "Enclosures";
        for (auto& preset : presetsOf("enclosure.", OrvaneCore::AdornmentKind::enclosure))
            section.entries.push_back({Entry::Kind::preset, std::move(preset)});
    } else {
        section.title = "Badges";
        section.entries.push_back({Entry::Kind::badgePlate, {}});
        for (auto& preset : presetsOf("badge.", OrvaneCore::AdornmentKind::badgePlate))
            section.entries.push_back({Entry::Kind::preset, std::move(preset)});
    }
    std::vector<Section> sections;
    if (!section.entries.empty())
        sections.push_back(std::move(section));
    if (sections.empty())
        return nullptr;
    return std::unique_ptr<VariantGalleryController>(
        new VariantGalleryController(std::move(viewModel), purpose, enclosures, std::move(sections)));
}

VariantGalleryController::VariantGalleryController(std::shared_ptr<OrvaneViewModel> viewModel,
    Purpose purpose, bool enclosures, std::vector<Section> sections)
    : m_viewModel(std::move(viewModel))
    , m_purpose(purpose)
    , m_sections(std::move(sections))
{
    // Rows are numbered straight through the sections. The list items are added in the same order
    // and entry() counts the same way, so one number serves the queue, the widget and the lookup;
    // a change to one order has to be made in all three.
    int row = 0;
    for (const auto& section : m_sections) {
        for (std::size_t index = 0; index < section.entries.size(); ++index)
            m_pendingPreviews.push_back(row++);
    }
    buildWindow(enclosures);
}

VariantGalleryController::~VariantGalleryController()
{
    // Resetting this first makes callbacks still waiting in the main queue, in a timer or behind a
    // batch return before they touch a member.
    m_alive.reset();
    m_previewsStopped = true;
    // A window without a parent has no other owner and is deleted at once. One attached to a
    // parent waits for the event loop.
    if (m_window && !m_window->parent())
        delete m_window.data();
    else if (m_window)
        m_window->deleteLater();
}

// Subtracts section sizes until the row falls inside one: with sections of 3 and 2 entries, row 4
// becomes entry 1 of the second. A negative row or one past the end gives null. The pointer refers
// into m_sections and stays good only while that is unchanged.
const VariantGalleryController::Entry* VariantGalleryController::entry(int row) const
{
    for (const auto& section : m_sections) {
        if (row < static_cast<int>(section.entries.size()))
            return row >= 0 ? &section.entries[static_cast<std::size_t>(row)] : nullptr;
        row -= static_cast<int>(section.entries.size());
    }
    return nullptr;
}

void VariantGalleryController::buildWindow(bool enclosures)
{
    m_window = new QDialog;
    m_window->setObjectName(QStringLiteral("variantGallery"));
    const bool adding = m_purpose == Purpose::addVariants;
    m_window->setWindowTitle(enclosures
            ? (adding ? QStringLiteral("New Enclosure Variant") : QStringLiteral("Insert Enclosure"))
            : (adding ? QStringLiteral("New Badge Variant") : QStringLiteral("Insert Badge")));
    m_window->resize(680, 480);

    m_collection = new QListWidget;
    m_collection->setObjectName(QStringLiteral("galleryGrid"));
    m_collection->setViewMode(QListView::IconMode);
    m_collection->setIconSize(
        QSize(SidebarThumbnailRendering::previewPointSide, SidebarThumbnailRendering::previewPointSide));
    m_collection->setGridSize(QSize(150, 154));
    m_collection->setResizeMode(QListView::Adjust);
    m_collection->setMovement(QListView::Static);
    m_collection->setWordWrap(true);
    m_collection->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_collection->setSpacing(0);
    for (const auto& section : m_sections) {
        for (const auto& each : section.entries) {
            auto* item = new QListWidgetItem(QString::fromStdString(each.displayTitle()), m_collection);
            item->setData(Qt::UserRole, QString::fromStdString(each.previewKey()));
            item->setSizeHint(QSize(140, 142));
            item->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
        }
    }

    auto* cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName(QStringLiteral("galleryCancel"));
    m_okButton = new QPushButton(QStringLiteral("OK"));
    m_okButton->setObjectName(QStringLiteral("galleryOK"));
    m_okButton->setDefault(true);
    // Nothing is selected at first; the selection handler below enables the button as soon as
    // something is.
    m_okButton->setEnabled(false);
    m_okButton->setMinimumWidth(cancel->sizeHint().width());
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    buttons->addWidget(m_okButton);
    auto* layout = new QVBoxLayout(m_window);
    layout->setContentsMargins(0, 0, 20, 16);
    layout->setSpacing(12);
    layout->addWidget(m_collection, 1);
    layout->addLayout(buttons);

    // Signals of the window can arrive after the gallery is destroyed, because a parented window
    // is deleted later. Each handler therefore checks this before it uses `this`.
    const std::weak_ptr<bool> alive = m_alive;
    QObject::connect(cancel, &QPushButton::clicked, m_window, [this, alive] {
        if (alive.lock())
            cancelTapped();
    });
    QObject::connect(m_okButton, &QPushButton::clicked, m_window, [this, alive] {
        if (alive.lock())
            okTapped();
    });
    QObject::connect(m_collection, &QListWidget::itemSelectionChanged, m_window, [this, alive] {
        if (alive.lock())
            m_okButton->setEnabled(!m_collection->selectedItems().isEmpty());
    });
    QObject::connect(
        m_collection, &QListWidget::itemDoubleClicked, m_window, [this, alive](QListWidgetItem* item) {
            if (!alive.lock() || !item)
                return;
            // The item is selected first because okTapped() works from the list's selection; other
            // items that are still selected are applied along with it.
            item->setSelected(true);
            okTapped();
        });
    // Escape or closing the window is a cancel.
    QObject::connect(m_window, &QDialog::rejected, m_window, [this, alive] {
        if (!alive.lock())
            return;
        // finish(0) arrives here as well, since QDialog::done(0) emits rejected, and merely
        // repeats what it has already done. Escape reaches this handler without passing through
        // finish().
        m_previewsStopped = true;
        if (m_batchTask)
            m_batchTask->cancel();
    });
}

// Returns at once; `ended` later receives 1 for OK and 0 for a cancel. It is stored before the
// window opens, so that a quick close finds it.
void VariantGalleryController::beginSheet(QWidget* parent, std::function<void(int)> ended)
{
    m_ended = std::move(ended);
    if (parent) {
        // Setting a parent replaces the window flags, so the old ones are passed along with the
        // sheet and dialog flags; otherwise the dialog would become a plain child widget inside
        // the parent.
        m_window->setParent(parent, m_window->windowFlags() | Qt::Sheet | Qt::Dialog);
        m_window->setWindowModality(Qt::WindowModal);
    }
    const std::weak_ptr<bool> alive = m_alive;
    QObject::connect(m_window, &QDialog::finished, m_window, [this, alive](int code) {
        // Told from the event loop, so that whoever keeps the gallery may release it then.
        QTimer::singleShot(0, [this, alive, code] {
            if (!alive.lock() || !m_ended)
                return;
            // Whoever is told may release the gallery, and with it this handler.
            const auto ended = m_ended;
            ended(code);
        });
    });
    m_window->open();
}

void VariantGalleryController::finish(int code)
{
    // Stopped before the window closes, so a batch completion that runs afterwards neither sets
    // icons nor queues another batch.
    m_previewsStopped = true;
    if (m_batchTask)
        m_batchTask->cancel();
    if (m_window)
        m_window->done(code);
}

void VariantGalleryController::okTapped()
{
    // Applied while the window is still open, before finish() stops the previews and reports the
    // code. The code 1 equals QDialog::Accepted, so the rejected handler stays out of it.
    applySelection();
    finish(1);
}

void VariantGalleryController::cancelTapped()
{
    finish(0);
}

// Carries out the choice on the real document: each entry becomes an inserted object or a new
// variant, depending on the purpose.
void VariantGalleryController::applySelection()
{
    std::vector<int> rows;
    for (auto* item : m_collection->selectedItems())
        rows.push_back(m_collection->row(item));
    // The selection isn't promised in list order, so rows picked as 4 and then 1 are applied as 1,
    // 4, the order the user sees.
    std::sort(rows.begin(), rows.end());
    std::vector<const Entry*> chosen;
    for (const int row : rows) {
        if (const auto* found = entry(row))
            chosen.push_back(found);
    }
    // Leaves before a change group is opened, so an empty selection doesn't touch the document.
    if (chosen.empty())
        return;
    auto& controller = *m_viewModel->controller();
    auto group = controller.openChangeGroup();
    for (const auto* each : chosen) {
        // Null stands for the plain badge plate. Inserting then uses the seed file for plates,
        // while adding a variant passes the null on.
        const auto* preset = each->kind == Entry::Kind::preset ? &each->preset : nullptr;
        if (m_purpose == Purpose::insertObjects) {
            if (preset)
                AdornmentCommands(*m_viewModel).insertAdornmentObject(preset->kind, preset->url);
            else
                AdornmentCommands(*m_viewModel)
                    .insertAdornmentObject(OrvaneCore::AdornmentKind::badgePlate,
                        AdornmentSeedLibrary::seedURL(OrvaneCore::AdornmentKind::badgePlate));
        } else {
            m_viewModel->addVariant(galleryVariantKind(*each), preset, true);
        }
    }
    group.close();
    // The action is named after the change group has closed, and only if an undo group is still
    // open at that point to carry the name.
    if (auto* undo = controller.undoManager(); undo && undo->groupingLevel() > 0) {
        const bool several = chosen.size() > 1;
        undo->setActionName(m_purpose == Purpose::insertObjects
                ? (several ? "Insert Adornments" : "Insert Adornment")
                : (several ? "Add Variants" : "Add Variant"));
    }
}

void VariantGalleryController::loadPreviews()
{
    // m_loading stays set through the whole chain of batches, so repeated calls can't start a
    // second chain that would take rows from the same queue.
    if (m_loading || m_previewsStopped)
        return;
    m_loading = true;
    const std::weak_ptr<bool> alive = m_alive;
    // The first batch is queued rather than run here, so the caller isn't held up by copying the
    // document.
    platform::MainQueue::shared()->async([this, alive] {
        if (alive.lock())
            runBatch();
    });
}

// Prepares the document copy on first use and keeps it for later batches. The open document is
// written to a package and read into a new controller, so the variants added for previews go to
// the copy and not to the user's document.
bool VariantGalleryController::makeScratch()
{
    if (m_scratch)
        return true;
    if (m_scratchFailed)
        return false;
    auto package = m_viewModel->controller()->makeFileWrapper();
    auto copy = OrvaneCore::OrvaneModelController::create();
    if (!package || !copy->read(*package)) {
        // Remembered, so that a document that can't be copied isn't written and read again on each
        // call.
        m_scratchFailed = true;
        return false;
    }
    auto presentation = m_viewModel->presentation().resolvedPresentation();
    // Each preview uses the same weight and rendering mode whatever the document currently shows;
    // the remaining settings and the background come from the document.
    presentation.weight = OrvaneCore::Weight::regular;
    presentation.renderMode = OrvaneCore::RenderMode::hierarchical;
    auto viewModel = OrvaneViewModel::make(std::move(copy));
    m_scratch = Scratch {
        std::move(viewModel), presentation, SidebarThumbnailRendering::canvasBackground(presentation)};
    return true;
}

// Takes the next rows from the queue, prepares their snapshots here, and leaves compiling to
// background jobs. Each way out either clears m_loading or leaves a completion that will clear it
// or carry on.
void VariantGalleryController::runBatch()
{
    if (m_previewsStopped) {
        m_loading = false;
        return;
    }
    // Without a scratch document no preview can be made, so the remaining rows are dropped and
    // keep their titles without pictures.
    if (m_pendingPreviews.empty() || !makeScratch()) {
        m_pendingPreviews.clear();
        m_loading = false;
        return;
    }
    const std::size_t count = std::min(batchSize, m_pendingPreviews.size());
    std::vector<int> rows(
        m_pendingPreviews.begin(), m_pendingPreviews.begin() + static_cast<std::ptrdiff_t>(count));
    // Rows leave the queue before their jobs run, so a batch that fails isn't tried again.
    m_pendingPreviews.erase(
        m_pendingPreviews.begin(), m_pendingPreviews.begin() + static_cast<std::ptrdiff_t>(count));

    auto task = std::make_shared<platform::CancellationSource>();
    std::vector<BackgroundSymbolWork::Job<std::optional<GalleryLayers>>> jobs;
    for (const int row : rows) {
        const auto* each = entry(row);
        std::shared_ptr<const OrvaneCore::CompileSnapshot> snapshot;
        if (each) {
            const auto* preset = each->kind == Entry::Kind::preset ? &each->preset : nullptr;
            const auto& scratch = *m_scratch->viewModel;
            // Adding the variant and taking the snapshot happen before the jobs start; a job
            // captures just the snapshot and a token, and so never reads the scratch model.
            const auto variant = m_scratch->viewModel->addVariant(galleryVariantKind(*each), preset, false);
            if (const auto alternate = variant ? variant->primaryAlternate() : nullptr) {
                snapshot = std::make_shared<const OrvaneCore::CompileSnapshot>(OrvaneCore::compileSnapshot(
                    alternate, scratch.previewCompile().compileTransforms(*alternate).transform,
                    scratch.previewCompile().canvasTextOutline()));
            }
        }
        // A job is added even for a row without a snapshot, because results are matched to rows by
        // index. Skipping one would put later pictures on the wrong items.
        jobs.push_back([snapshot, token = task->token()]() -> std::optional<GalleryLayers> {
            if (!snapshot)
                return std::nullopt;
            OrvaneCore::SFSymbolCompiler compiler(OrvaneCore::FixedSampleStroker(12, 3, 3));
            // Lets the compiler ask about cancellation while it works, so closing the gallery can
            // cut a running compile short.
            compiler.isCancelled = [token] { return token.isCancelled(); };
            std::vector<std::string> warnings;
            auto layers = OrvaneCore::compile(compiler, *snapshot, warnings);
            // No layers counts as no preview, which clears the icon below instead of showing a
            // bare background.
            if (layers.empty())
                return std::nullopt;
            return layers;
        });
    }
    BackgroundSymbolWork::Options options;
    options.priority = WorkPriority::low;
    options.token = task->token();
    const std::weak_ptr<bool> alive = m_alive;
    BackgroundSymbolWork::runIndexed<std::optional<GalleryLayers>>(std::move(jobs), options,
        [this, alive, rows, task](
            std::expected<std::vector<std::optional<GalleryLayers>>, BackgroundSymbolWork::Failure> results) {
            if (!alive.lock())
                return;
            // A failed batch sets no icons but doesn't end the chain: the code further down still
            // queues the next rows.
            if (results && !m_previewsStopped) {
                for (std::size_t index = 0; index < rows.size() && index < results->size(); ++index) {
                    const auto* each = entry(rows[index]);
                    if (!each)
                        continue;
                    const auto key = each->previewKey();
                    std::optional<platform::Image> image;
                    if (const auto& layers = (*results)[index]) {
                        // Without a window each preview is fitted to its own ink: 180 of 192
                        // pixels, which leaves at least 6 on each side. Previews therefore don't
                        // share a scale, unlike thumbnails drawn through a common window.
                        image = SidebarThumbnailRendering::renderFramed(*layers, m_scratch->presentation,
                            m_scratch->background, std::nullopt, SidebarThumbnailRendering::previewPixelSide,
                            SidebarThumbnailRendering::previewFitSide);
                    }
                    auto* item = m_collection->item(rows[index]);
                    if (image) {
                        m_previews[key] = galleryPreviewPixmap(*image);
                        if (item)
                            item->setIcon(QIcon(m_previews[key]));
                    } else {
                        // Removes the cached pixmap together with the icon, so the two can't
                        // disagree about whether the row has a preview.
                        m_previews.erase(key);
                        if (item)
                            item->setIcon(QIcon());
                    }
                }
                m_renderedBatches.push_back(rows.size());
            }
            // The chain ends here when the gallery has stopped or no rows are left. Clearing
            // m_loading allows a later loadPreviews() to get past its guard.
            if (m_previewsStopped || m_pendingPreviews.empty()) {
                m_loading = false;
                if (m_previewsStopped)
                    m_pendingPreviews.clear();
                return;
            }
            // Queued instead of called directly, so other work on the main queue gets a turn
            // between batches and the completion returns first.
            platform::MainQueue::shared()->async([this, alive] {
                if (alive.lock())
                    runBatch();
            });
        });
    // The task is cancelled once the gallery stops.
    if (m_previewsStopped)
        task->cancel();
    // Kept so that finish() and the rejected handler can cancel the batch in progress; each new
    // batch replaces the one before.
    m_batchTask = task;
}

} // namespace OrvaneAppKitWidgets
