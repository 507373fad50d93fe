#include "OrvaneAppKit/Interaction/GestureCommitter.h"

#include "OrvaneAppKit/CanvasItems/ModelWritingItem.h"
#include "OrvaneAppKit/CanvasItems/MutationScope.h"
#include "OrvaneAppKit/CanvasItems/ShapeItem.h"
#include "OrvaneAppKit/Interaction/FreshTextCommit.h"
#include "OrvaneAppKit/Sync/IncrementalSync.h"
#include "OrvaneAppKit/ViewModel/CommitDiscipline.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Geometry/ShapeGeometry.h"
#include "OrvaneCore/Shape/EncodedGeometry.h"
#include "platform/foundation/ConcurrentLoop.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/TaskPool.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace OrvaneAppKit {

namespace {

// Fewer shapes than this are encoded as they are written back: waking the pool would cost more.
constexpr std::size_t concurrentEncodingMinimum = 16;

// A moved shape's geometry as its write-back stores it, and encoded.
struct PlacedGeometry {
    OrvaneCore::ShapeGeometry geometry;
    OrvaneCore::EncodedGeometry encoded;
};

// The geometry and text of every moved shape among the items (none for other items and for shapes
// that cannot tell their geometry ahead of the write-back), made and encoded side by side on the
// task pool: placing a path and formatting its numbers are most of a drop's write-back, and they
// read nothing but the item's own geometry, while the model itself is written on this thread only.
std::vector<std::optional<PlacedGeometry>> encodedGeometries(const KQCanvasCore::LayoutItems& items)
{
    struct Placed {
        std::size_t index;
        const ShapeItem* shape;
        ShapeItem::WriteBackPlace place;
    };
    std::vector<Placed> shapes;
    for (std::size_t index = 0; index < items.size(); ++index) {
        if (items[index]->isProvisional())
            continue;
        const auto* shape = dynamic_cast<const ShapeItem*>(items[index].get());
        if (!shape)
            continue;
        if (const auto place = shape->placeToWriteBack())
            shapes.push_back({index, shape, *place});
    }
    if (shapes.size() < concurrentEncodingMinimum)
        return {};
    std::vector<std::optional<PlacedGeometry>> encoded(items.size());
    const platform::ConcurrentLoop::Scope concurrently(platform::TaskPriority::UserInitiated);
    platform::ConcurrentLoop::forEach(shapes.size(), [&](std::size_t each) {
        const Placed& placed = shapes[each];
        OrvaneCore::ShapeGeometry geometry = placed.shape->geometryToWriteBack(placed.place);
        OrvaneCore::EncodedGeometry text
            = OrvaneCore::EncodedGeometry::of(geometry, placed.shape->cornerStyle());
        encoded[placed.index] = PlacedGeometry {std::move(geometry), std::move(text)};
    });
    return encoded;
}

} // namespace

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
        const auto* guide = dynamic_cast<const OrvaneGuideItem*>(item.get());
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
    for (const auto& item : edit.items) {
        auto* writer = dynamic_cast<ModelWritingItem*>(item.get());
        if (!writer)
            continue;
        if (!item->isProvisional() && writer->restoreIfFrozen(weight)) {
            engine.modified({item});
            continue;
        }
        modelBacked.items.push_back(item);
        writers.push_back(writer);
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
        // geometry before its own: each can be told, and encoded, ahead of them all.
        auto encoded = anyProvisional ? std::vector<std::optional<PlacedGeometry>> {}
                                      : encodedGeometries(modelBacked.items);
        const auto group = controller.openChangeGroup();
        for (std::size_t index = 0; index < modelBacked.items.size(); ++index) {
            const auto& item = modelBacked.items[index];
            if (index < encoded.size() && encoded[index]) {
                static_cast<ShapeItem*>(item.get())
                    ->writeBackEncoded(engine, std::move(encoded[index]->geometry), encoded[index]->encoded);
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
