#include "OrvaneAppKit/Interaction/GestureCommitter.h"

#include "KQCanvasCore/Layout/ExactItemType.h"
#include "OrvaneAppKit/CanvasItems/FrozenContainers.h"
#include "OrvaneAppKit/CanvasItems/ModelWritingItem.h"
#include "OrvaneAppKit/CanvasItems/MutationScope.h"
#include "OrvaneAppKit/CanvasItems/PresentingEngine.h"
#include "OrvaneAppKit/CanvasItems/ShapeItem.h"
#include "OrvaneAppKit/Interaction/FreshTextCommit.h"
#include "OrvaneAppKit/Sync/IncrementalSync.h"
#include "OrvaneAppKit/ViewModel/CommitDiscipline.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Document/DecodeCache.h"
#include "OrvaneCore/Geometry/ShapeGeometry.h"
#include "OrvaneCore/Shape/EncodedGeometry.h"
#include "OrvaneCore/Shape/GeometryStoreReading.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/TaskPool.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace OrvaneAppKit {

namespace {

// Fewer shapes than this are encoded as they are written back: waking the pool would cost more.
constexpr std::size_t concurrentEncodingMinimum = 16;
// The shapes one thread takes to encode at a time: few enough that the write-back, which takes
// them in order, starts soon after the pool does, enough that taking them costs nothing.
constexpr std::size_t encodingBatchSize = 32;

std::size_t aheadEncodedAtFirstWriteBack = 0;

// A moved shape's geometry as its write-back stores it, encoded, what the store reads of the
// shape's model read with it, and the model.
struct PlacedGeometry {
    OrvaneCore::ShapeGeometry geometry;
    OrvaneCore::EncodedGeometry encoded;
    OrvaneCore::GeometryStoreReading storeReading;
    std::shared_ptr<OrvaneCore::ShapeModel> model;
};

// The item as a shape item: an item of that very class (nearly every item a drop writes) is told
// by its type alone, without the walk through its many bases a dynamic cast makes.
ShapeItem* committedShapeItem(KQCanvasCore::LayoutItem& item)
{
    if (typeid(item) == typeid(ShapeItem))
        return static_cast<ShapeItem*>(&item);
    return dynamic_cast<ShapeItem*>(&item);
}

// The geometry and text of every moved shape among the items (none for other items and for shapes
// that cannot tell their geometry ahead of the write-back), made and encoded on the task pool in
// batches, in order, while the write-back on this thread takes each as soon as it is done: placing
// a path and formatting its numbers read nothing but the item's own geometry, which nothing
// changes before its own write-back, while the model itself is written on this thread only. What
// storing the geometry reads of the shape's other values (its stroke, the kind it replaces) is
// read there too: the model is one no other moved shape shares, nothing writes it before its own
// write-back either, and its store trusts that reading only at the revision it was read at. A
// batch no pool thread has taken by the time the write-back reaches it is encoded here, so a busy
// pool never holds the drop up; one a pool thread is encoding is waited for.
class AheadEncoding {
public:
    struct Placed {
        std::size_t index;
        const ShapeItem* shape;
        ShapeItem::WriteBackPlace place;
        std::shared_ptr<OrvaneCore::ShapeModel> model;
    };

    explicit AheadEncoding(
        std::vector<Placed> shapes, platform::TaskPool& pool = platform::TaskPool::shared())
        : m_state(std::make_shared<State>(std::move(shapes)))
    {
        const std::size_t width = pool.width() > 1 ? pool.width() - 1 : 1;
        for (std::size_t helper = 0; helper < std::min(width, m_state->batches); ++helper)
            pool.post(platform::TaskPriority::UserInitiated, [state = m_state] { state->help(); });
    }

    // Waits for the batches pool threads are still encoding, which read the items; those nobody
    // has taken are left.
    ~AheadEncoding()
    {
        const std::size_t taken = std::min(m_state->nextBatch.exchange(m_state->batches), m_state->batches);
        for (std::size_t batch = 0; batch < taken; ++batch)
            m_state->done[batch].wait(false, std::memory_order_acquire);
    }

    AheadEncoding(const AheadEncoding&) = delete;
    AheadEncoding& operator=(const AheadEncoding&) = delete;

    std::size_t size() const { return m_state->shapes.size(); }
    std::size_t encodedCount() const { return m_state->encodedShapes.load(std::memory_order_relaxed); }
    std::size_t itemIndex(std::size_t position) const { return m_state->shapes[position].index; }

    // The shape's geometry, text, reading and model, for each position once and in order; none
    // when making them failed (the write-back then makes them again, and reports the failure
    // itself).
    std::optional<PlacedGeometry> take(std::size_t position)
    {
        State& state = *m_state;
        const std::size_t batch = position / encodingBatchSize;
        if (!state.done[batch].load(std::memory_order_acquire)) {
            std::size_t expected = batch;
            if (state.nextBatch.compare_exchange_strong(expected, batch + 1))
                state.encode(batch);
            else
                state.done[batch].wait(false, std::memory_order_acquire);
        }
        std::optional<PlacedGeometry> taken = std::move(state.results[position]);
        if (taken)
            taken->model = std::move(state.shapes[position].model);
        return taken;
    }

private:
    // Shared with the pool jobs, which may start after the drop has taken every batch itself.
    struct State {
        explicit State(std::vector<Placed> placed)
            : shapes(std::move(placed))
            , results(shapes.size())
            , batches((shapes.size() + encodingBatchSize - 1) / encodingBatchSize)
            , done(std::make_unique<std::atomic<bool>[]>(batches))
        {
        }

        void help()
        {
            for (;;) {
                const std::size_t batch = nextBatch.fetch_add(1);
                if (batch >= batches)
                    return;
                encode(batch);
            }
        }

        void encode(std::size_t batch)
        {
            const std::size_t end = std::min(shapes.size(), (batch + 1) * encodingBatchSize);
            try {
                for (std::size_t each = batch * encodingBatchSize; each < end; ++each) {
                    const Placed& placed = shapes[each];
                    OrvaneCore::ShapeGeometry geometry = placed.shape->geometryToWriteBack(placed.place);
                    OrvaneCore::EncodedGeometry text
                        = OrvaneCore::EncodedGeometry::of(geometry, placed.shape->cornerStyle());
                    results[each] = PlacedGeometry {
                        std::move(geometry), std::move(text), placed.model->geometryStoreReading(), nullptr};
                }
                encodedShapes.fetch_add(end - batch * encodingBatchSize, std::memory_order_relaxed);
                // The values go where a read of their texts finds them, under one lock for the
                // batch, here rather than in each write-back on the committing thread.
                OrvaneCore::DecodeCache& cache = OrvaneCore::DecodeCache::shared();
                std::lock_guard guard(cache.lock);
                for (std::size_t each = batch * encodingBatchSize; each < end; ++each) {
                    auto& encoded = results[each]->encoded;
                    if (encoded.empty())
                        continue;
                    cache.store(
                        std::type_index(typeid(OrvaneCore::ShapeGeometry)), encoded.text, encoded.value);
                    encoded.sharedCacheHolds = true;
                }
            } catch (...) {
                for (std::size_t each = batch * encodingBatchSize; each < end; ++each)
                    results[each].reset();
            }
            done[batch].store(true, std::memory_order_release);
            done[batch].notify_all();
        }

        std::vector<Placed> shapes;
        std::vector<std::optional<PlacedGeometry>> results;
        std::size_t batches;
        std::unique_ptr<std::atomic<bool>[]> done;
        // The first batch nobody has taken yet; batches are taken in order.
        std::atomic<std::size_t> nextBatch {0};
        std::atomic<std::size_t> encodedShapes {0};
    };

    std::shared_ptr<State> m_state;
};

// The moved shapes among the items that can tell their geometry ahead of the write-back, or none
// when too few for the pool or when a model is written twice (an item listed twice, or two items
// of one model: the second write-back starts from what the first stored).
std::optional<AheadEncoding> encodeAhead(
    const KQCanvasCore::LayoutItems& items, const std::vector<ShapeItem*>& shapeItems)
{
    std::vector<AheadEncoding::Placed> shapes;
    for (std::size_t index = 0; index < items.size(); ++index) {
        const ShapeItem* shape = shapeItems[index];
        if (!shape || items[index]->isProvisional())
            continue;
        const auto place = shape->placeToWriteBack();
        if (!place)
            continue;
        if (auto model = shape->model())
            shapes.push_back({index, shape, *place, std::move(model)});
    }
    if (shapes.size() < concurrentEncodingMinimum)
        return std::nullopt;
    std::vector<const OrvaneCore::ShapeModel*> listed;
    listed.reserve(shapes.size());
    for (const auto& placed : shapes)
        listed.push_back(placed.model.get());
    std::ranges::sort(listed);
    if (std::ranges::adjacent_find(listed) != listed.end())
        return std::nullopt;
    return std::optional<AheadEncoding>(std::in_place, std::move(shapes));
}

} // namespace

std::size_t GestureCommitter::encodedWhenWriteBackBegan()
{
    return aheadEncodedAtFirstWriteBack;
}

std::optional<std::string> GestureCommitter::undoActionName(
    const KQCanvasCore::BaseLayoutEngine& engine, const KQCanvasCore::FinishedEdit& modelBacked)
{
    const auto& items = modelBacked.items;
    std::vector<std::string> names;
    for (const auto& item : items) {
        if (!item->isProvisional())
            continue;
        if (const auto* writer = dynamic_cast<const ModelWritingItem*>(item.get())) {
            if (auto name = writer->provisionalActionName())
                names.push_back(std::move(*name));
        }
    }
    if (!names.empty()) {
        const bool allEqual = std::all_of(
            names.begin(), names.end(), [&](const auto& name) { return name == names.front(); });
        return allEqual ? names.front() : std::string("Duplicate");
    }
    if (const auto editor = engine.textEditing().activeTextEditor()) {
        if (const auto* text = dynamic_cast<const OrvaneTextItem*>(editor.get())) {
            const bool edited = std::any_of(
                items.begin(), items.end(), [&](const auto& item) { return item.get() == text; });
            if (edited)
                return "Edit Text";
        }
    }
    if (modelBacked.actionName)
        return modelBacked.actionName;
    // Outside a gesture the edit is a command's report of what it changed: a move, unless the
    // command names its step itself afterwards.
    if (!engine.currentMouseContext())
        return "Move";
    return std::nullopt;
}

bool GestureCommitter::commitGuides(const KQCanvasCore::FinishedEdit& edit)
{
    const auto sync = std::dynamic_pointer_cast<IncrementalSync>(m_viewModel.modelChangeHandler());
    if (!sync || !sync->guideItems())
        return false;
    bool moved = false;
    for (const auto& item : edit.items) {
        // The class is final: its type tells a guide from the many shapes a drop moves at once.
        if (!isExactly<OrvaneGuideItem>(*item))
            continue;
        const auto* guide = static_cast<const OrvaneGuideItem*>(item.get());
        if (!guide || !guide->guideID())
            continue;
        sync->guideItems()->commitGuideItemMove(*guide);
        moved = true;
    }
    return moved;
}

void GestureCommitter::commitEdit(
    KQCanvasCore::BaseLayoutEngine& engine, const KQCanvasCore::FinishedEdit& edit)
{
    auto& controller = *m_viewModel.controller();
    if (commitGuides(edit))
        nameUndoStep(controller, edit.actionName.value_or("Move Guide"));

    // A locked or hidden object keeps what the model holds: its item, moved on the canvas anyway,
    // is put back and writes nothing.
    const auto weight = m_viewModel.presentation().presentation().weight;
    KQCanvasCore::FinishedEdit modelBacked {{}, edit.actionName};
    std::vector<ModelWritingItem*> writers;
    std::vector<ShapeItem*> shapeItems;
    // Putting a frozen item back changes no model, so the containers' answers hold for every item.
    FrozenContainers frozen;
    for (const auto& item : edit.items) {
        ShapeItem* shape = committedShapeItem(*item);
        ModelWritingItem* writer = shape ? shape : dynamic_cast<ModelWritingItem*>(item.get());
        if (!writer)
            continue;
        if (!item->isProvisional()
            && (shape ? shape->restoreIfFrozen(weight, frozen) : writer->restoreIfFrozen(weight))) {
            engine.modified({item});
            continue;
        }
        modelBacked.items.push_back(item);
        writers.push_back(writer);
        shapeItems.push_back(shape);
    }
    if (modelBacked.items.empty())
        return;
    const auto name = undoActionName(engine, modelBacked);

    std::vector<KQFile::ModelID> created;
    {
        // Items that wrote themselves back already show the model; only new objects need the
        // sync, which a mutating editor keeps quiet.
        const bool anyProvisional = std::any_of(modelBacked.items.begin(), modelBacked.items.end(),
            [](const auto& item) { return item->isProvisional(); });
        std::optional<MutationScope<OrvaneViewModel>> quiet;
        if (!anyProvisional)
            quiet.emplace(m_viewModel);
        // Without new objects the sync stays quiet, so no write-back changes another item's
        // geometry before its own: each can be told, and encoded, ahead of its write-back.
        auto ahead = anyProvisional ? std::nullopt : encodeAhead(modelBacked.items, shapeItems);
        std::size_t nextAhead = 0;
        // Read once for all the shapes encoded ahead (each other write-back reads it itself), and
        // only when there are some.
        OrvaneCore::Weight presented = OrvaneCore::Weight::regular;
        if (ahead)
            presented = PresentingEngine::of(engine).presentation().weight;
        const auto group = controller.openChangeGroup();
        for (std::size_t index = 0; index < modelBacked.items.size(); ++index) {
            const auto& item = modelBacked.items[index];
            std::optional<PlacedGeometry> encoded;
            if (ahead && nextAhead < ahead->size() && ahead->itemIndex(nextAhead) == index) {
                encoded = ahead->take(nextAhead++);
                if (nextAhead == 1)
                    aheadEncodedAtFirstWriteBack = ahead->encodedCount();
            }
            if (encoded) {
                shapeItems[index]->writeBackEncoded(*encoded->model, presented, std::move(encoded->geometry),
                    encoded->encoded, encoded->storeReading);
            } else if (!item->isProvisional()) {
                writers[index]->writeBack(engine);
            } else if (isFreshText(*item)) {
                if (auto id = commitFreshText(m_viewModel, item))
                    created.push_back(std::move(*id));
            } else if (m_commitProvisional) {
                if (auto id = m_commitProvisional(item))
                    created.push_back(std::move(*id));
            }
        }
    }
    // Named once the group has closed, into the step the current event records.
    if (name)
        nameUndoStep(controller, *name);

    KQCanvasCore::LayoutItems found;
    for (const auto& id : created) {
        if (auto item = m_viewModel.items().item(id))
            found.push_back(std::move(item));
    }
    if (!found.empty()) {
        engine.selection().select(found, false);
        if (!m_viewModel.tools().isChangingTool())
            m_viewModel.tools().setCurrentTool(ToolKind::select);
    }
    m_viewModel.modelDidChange().send();
}

} // namespace OrvaneAppKit
