// The sidebar's thumbnails: a full render of every alternate after structural or presentation
// changes, and a single landing when one alternate's compile result changes. Pictures are drawn
// on the compile executor and land on the main thread only while they are current: a newer full
// render (the generation) and a newer compile result (the identity of the compiled symbol) make
// older pictures void.
#include "OrvaneAppKit/CompileStore/BackgroundSymbolWork.h"
#include "OrvaneAppKit/CompileStore/CompiledSymbol.h"
#include "OrvaneAppKit/CompileStore/CompiledSymbolHost.h"
#include "OrvaneAppKit/CompileStore/CompiledSymbolStore.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneAppKitWidgets/Sidebar/SidebarThumbnailLanding.h"
#include "OrvaneAppKitWidgets/Sidebar/ThumbnailFraming.h"
#include "OrvaneAppKitWidgets/Sidebar/VariantsSidebarController.h"
#include "OrvaneCore/Document/AlternateModel.h"

#include <QImage>

namespace OrvaneAppKitWidgets {

namespace {

using ThumbnailPictures = std::vector<std::optional<platform::Image>>;

QPixmap sidebarThumbnailPixmap(const platform::Image& image)
{
    const auto bytes = image.premultipliedARGB32();
    // This image only borrows the bytes, which go away when the function returns. The copy() below
    // gives the pixels memory of their own.
    QImage wrapped(bytes.data(), image.width(), image.height(), static_cast<qsizetype>(image.stride()),
        QImage::Format_ARGB32_Premultiplied);
    QPixmap pixmap = QPixmap::fromImage(wrapped.copy());
    // The ratio makes the picture fill the thumbnail's side in points whatever its pixel size: if
    // that side were 64 points, 128 pixels would give a ratio of 2.
    pixmap.setDevicePixelRatio(
        static_cast<double>(image.width()) / SidebarThumbnailRendering::thumbnailPointSide);
    return pixmap;
}

// Draws the items concurrently on the compile executor; the completion runs on the main queue
// with one picture per item, in item order, or nothing when cancelled or incomplete.
void renderSidebarThumbnails(const std::vector<VariantsSidebarController::ThumbnailItem>& items,
    const OrvaneCore::PresentationContext& presentation, const platform::CancellationToken& token,
    std::function<void(std::optional<std::vector<std::optional<QPixmap>>>)> completion)
{
    std::vector<BackgroundSymbolWork::Job<std::optional<platform::Image>>> jobs;
    jobs.reserve(items.size());
    // Each job holds its own copy of the item and the presentation, so it does not depend on the
    // caller's vector while it runs on another thread.
    for (const auto& item : items)
        jobs.push_back(
            [item, presentation] { return SidebarThumbnailRendering::renderThumbnail(item, presentation); });
    BackgroundSymbolWork::Options options;
    options.priority = WorkPriority::userInitiated;
    options.token = token;
    BackgroundSymbolWork::runIndexed<std::optional<platform::Image>>(std::move(jobs), options,
        [completion = std::move(completion)](
            std::expected<ThumbnailPictures, BackgroundSymbolWork::Failure> result) {
            // No list at all means the render failed or was cancelled. An empty entry inside a
            // list means that one alternate got no picture.
            if (!result) {
                completion(std::nullopt);
                return;
            }
            // The pixmaps are made here and not in the jobs, because QPixmap belongs to the main
            // thread; the jobs return plain images.
            std::vector<std::optional<QPixmap>> pictures;
            pictures.reserve(result->size());
            for (const auto& image : *result)
                pictures.push_back(
                    image ? std::optional<QPixmap>(sidebarThumbnailPixmap(*image)) : std::nullopt);
            completion(std::move(pictures));
        });
}

} // namespace

// The returned function keeps the store alive and asks it at each call, so a landing is compared
// with the compile result of that moment. Without a store it answers null for each id.
SidebarThumbnailLanding::LatestResult VariantsSidebarController::latestResult() const
{
    return
        [store = compiledSymbolStore()](const KQFile::ModelID& id) -> std::shared_ptr<const CompiledSymbol> {
            return store ? store->symbol(id) : nullptr;
        };
}

// The view model's own store comes first, then the one belonging to the compile host. The result
// is null when the view model is gone or neither source is there, and callers have to check for
// it.
std::shared_ptr<CompiledSymbolStore> VariantsSidebarController::compiledSymbolStore() const
{
    const auto viewModel = m_viewModel.lock();
    if (!viewModel)
        return nullptr;
    if (auto store = viewModel->compiledSymbolStore())
        return store;
    if (auto host = m_compileHost.lock())
        return CompiledSymbolStore::of(host);
    return nullptr;
}

void VariantsSidebarController::refreshThumbnails()
{
    const auto viewModel = m_viewModel.lock();
    if (!viewModel)
        return;
    const auto store = compiledSymbolStore();
    // The change signal is connected again only when the store is a different one. The old
    // connection is cancelled first, so that a store no longer in use cannot start landings here.
    if (store.get() != m_observedStore) {
        m_observedStore = store.get();
        m_compiledSymbolObserver.cancel();
        if (store) {
            m_compiledSymbolObserver = store->didChange().connect(
                [this](const KQFile::ModelID& alternate) { compiledSymbolChanged(alternate); });
        }
    }
    const auto presentation = viewModel->presentation().resolvedPresentation();
    const auto alternates = allAlternates();
    // One framing side is worked out from all alternates together. Keeping it lets
    // compiledSymbolChanged() see when a single new picture would no longer match its neighbours.
    const auto side = ThumbnailFraming::thumbnailFramingSide(alternates);
    m_thumbnailFramingSide = side;
    m_modelFramingSide = side;
    std::vector<ThumbnailItem> items;
    for (const auto& alternate : alternates) {
        auto symbol = store ? store->symbol(alternate->id()) : nullptr;
        // An alternate without a compile result is left out of the render; compiledSymbolChanged()
        // picks it up once its result arrives.
        if (!symbol)
            continue;
        std::optional<CompiledSymbolImage::CanvasWindow> window;
        if (side)
            window = ThumbnailFraming::canvasWindow(*alternate, presentation.weight, *side);
        items.push_back({alternate->id(), std::move(symbol), window});
    }
    // The list is brought up to date before the render starts, so it does not wait for the new
    // pictures.
    applySnapshot(false);
    startFullRender(std::move(items), presentation);
}

void VariantsSidebarController::startFullRender(
    std::vector<ThumbnailItem> items, const OrvaneCore::PresentationContext& presentation)
{
    if (m_thumbnailTask)
        m_thumbnailTask->cancel();
    // The new number voids whatever began under an older one, single landings included: a picture
    // started under generation 3 is refused once this makes it 4. Cancelling alone would not do,
    // since a finished render may already have its completion queued.
    const std::int64_t generation = ++m_thumbnailGeneration;
    ++m_fullRenderCount;
    auto task = std::make_shared<platform::CancellationSource>();
    m_thumbnailTask = task;
    // The completion captures this but may run after the controller is gone, so it has to test
    // this flag before it touches a member.
    const std::weak_ptr<bool> alive = m_alive;
    const std::weak_ptr<OrvaneViewModel> viewModel = m_viewModel;
    renderSidebarThumbnails(items, presentation, task->token(),
        [this, alive, generation, viewModel, items, presentation](
            std::optional<std::vector<std::optional<QPixmap>>> pictures) {
            if (!alive.lock())
                return;
            // An older render that ends late must not clear the task of a newer one.
            // compiledSymbolChanged() reads a set task as a full render still running, so the
            // newest render clears it even when it brought no pictures.
            if (m_thumbnailGeneration == generation)
                m_thumbnailTask.reset();
            if (!pictures)
                return;
            m_thumbnailPresentation = presentation;
            landFullRender(generation, viewModel, items, std::move(*pictures));
        });
}

void VariantsSidebarController::landFullRender(std::int64_t generation,
    const std::weak_ptr<OrvaneViewModel>& viewModel, const std::vector<ThumbnailItem>& items,
    std::vector<std::optional<QPixmap>> pictures)
{
    // The view model is compared as well as the generation, so that pictures drawn for one
    // document do not land in a sidebar that now shows another.
    const auto current = m_viewModel.lock();
    if (!current
        || !SidebarThumbnailLanding::isCurrent(
            generation, m_thumbnailGeneration, current == viewModel.lock()))
        return;
    SidebarThumbnailLanding::Thumbnails<QPixmap> now {m_thumbnails, m_thumbnailSources, m_thumbnailWindows};
    // Pictures are merged per alternate: one compiled again during the render keeps its earlier
    // picture, and one that got no picture loses its old one.
    auto next = SidebarThumbnailLanding::afterFullRender(now, items, std::move(pictures), latestResult());
    m_thumbnails = std::move(next.pictures);
    m_thumbnailSources = std::move(next.sources);
    m_thumbnailWindows = std::move(next.windows);
    applySnapshot(false);
}

// A new compile result ends in one of three ways: a full refresh when the framing or the listed
// alternates no longer fit, a mere change of source when the drawing would look the same, or a
// render of this one alternate.
void VariantsSidebarController::compiledSymbolChanged(const KQFile::ModelID& alternateID)
{
    const auto viewModel = m_viewModel.lock();
    if (!viewModel)
        return;
    const auto store = compiledSymbolStore();
    const auto symbol = store ? store->symbol(alternateID) : nullptr;
    if (!symbol)
        return;
    // A different framing side affects all the thumbnails, so drawing this one alone would leave
    // it framed unlike the others.
    const auto side = m_modelFramingSide;
    if (!side || !m_thumbnailFramingSide || *side != *m_thumbnailFramingSide) {
        refreshThumbnails();
        return;
    }
    // An alternate the sidebar lists: one that is in the model and belongs to a variant.
    const auto found = alternate(alternateID);
    if (!found || !found->parentVariant()) {
        refreshThumbnails();
        return;
    }
    const auto presentation = viewModel->presentation().resolvedPresentation();
    const ThumbnailItem item {
        alternateID, symbol, ThumbnailFraming::canvasWindow(*found, presentation.weight, *side)};
    // A compile that draws what the thumbnail already shows, through the same window, only takes
    // over as the thumbnail's source; nothing is drawn again.
    const auto source = m_thumbnailSources.find(alternateID);
    const auto window = m_thumbnailWindows.find(alternateID);
    // The two end() checks come first because the later tests read through the iterators. A
    // running full render rules the shortcut out, since it may have been started with the older
    // symbol.
    if (source != m_thumbnailSources.end() && window != m_thumbnailWindows.end()
        && window->second == item.window && m_thumbnailPresentation == presentation && !m_thumbnailTask
        && SidebarThumbnailRendering::drawsAlike(source->second->layers(), symbol->layers())) {
        // With the newest symbol as source, the next compile is compared with its layers.
        source->second = symbol;
        return;
    }
    // The ticket is the key of this render's task, so several single renders can run side by side
    // and each removes its own entry. The generation is read but not raised: one landing does not
    // void another, while a full render started meanwhile voids them all.
    const std::int64_t ticket = ++m_landingTicket;
    const std::int64_t generation = m_thumbnailGeneration;
    auto task = std::make_shared<platform::CancellationSource>();
    m_landingTasks[ticket] = task;
    const std::weak_ptr<bool> alive = m_alive;
    const std::weak_ptr<OrvaneViewModel> weakViewModel = m_viewModel;
    renderSidebarThumbnails({item}, presentation, task->token(),
        [this, alive, ticket, generation, weakViewModel, item](
            std::optional<std::vector<std::optional<QPixmap>>> pictures) {
            if (!alive.lock())
                return;
            // The entry goes before the early return, so cancelled and failed renders do not stay
            // in the map.
            m_landingTasks.erase(ticket);
            if (!pictures || pictures->empty())
                return;
            landSingle(ticket, generation, weakViewModel, item, std::move(pictures->front()));
        });
}

void VariantsSidebarController::landSingle(std::int64_t, std::int64_t generation,
    const std::weak_ptr<OrvaneViewModel>& viewModel, const ThumbnailItem& item,
    std::optional<QPixmap> picture)
{
    const auto current = m_viewModel.lock();
    // If an alternate is compiled twice in quick succession, two renders may finish. The one whose
    // symbol is no longer the store's latest is dropped here, in whichever order they arrive.
    if (!current
        || !SidebarThumbnailLanding::isCurrent(generation, m_thumbnailGeneration, current == viewModel.lock())
        || !SidebarThumbnailLanding::landsSingle(item, latestResult()))
        return;
    if (picture)
        m_thumbnails[item.id] = std::move(*picture);
    m_thumbnailSources[item.id] = item.symbol;
    m_thumbnailWindows[item.id] = item.window;
    // Only the picture changed: the item shows it at once, without the whole list being filled
    // again, so that a landing costs the main thread next to nothing.
    const auto path = m_collection ? m_collection->indexPath(item.id) : std::nullopt;
    // Without a list, a path or an item for it, or during a rename, control goes on to
    // applySnapshot() below.
    if (auto* shown = path ? m_collection->item(*path) : nullptr; shown && !m_isRenaming) {
        const auto landed = m_thumbnails.find(item.id);
        shown->setThumbnail(landed == m_thumbnails.end() ? QPixmap() : landed->second);
        return;
    }
    applySnapshot(false);
}

} // namespace OrvaneAppKitWidgets
