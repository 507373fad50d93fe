#include "KQCanvasCore/Interaction/SelectAndMoveContext.h"
#include "KQCanvasCore/Layout/ClippingContainer.h"
#include "KQCanvasCore/Layout/ContainerItem.h"
#include "KQCanvasCore/Layout/GeometryHighlighting.h"
#include "KQCanvasCore/Layout/LayoutDependent.h"
#include "KQCanvasCore/Render/CompositingContainer.h"
#include "KQCanvasRenderer/CanvasRenderPass.h"
#include "KQCanvasRenderer/DisplayList.h"
#include "KQCanvasRenderer/ImmediateModeRenderer.h"
#include "KQCanvasRenderer/ItemTypeMemo.h"
#include "KQCanvasRenderer/MovingSelectionDraft.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_set>
#include <utility>
#include <vector>

namespace KQCanvasRenderer {

using KQCanvasCore::ContainerItem;
using KQCanvasCore::LayoutItem;
using KQCanvasCore::LayoutItemRef;

namespace {

using Addresses = std::unordered_set<const LayoutItem*>;

// Whether an item is drawn the same alone as among the rest: nothing above it clips it, draws
// its siblings in passes or blends its subtree as one.
bool drawsApart(const LayoutItem& item, const KQCanvasCore::BaseLayoutEngine& engine)
{
    for (auto parent = engine.parent(item); parent; parent = engine.parent(*parent)) {
        if (dynamic_cast<const KQCanvasCore::ClippingContainer*>(parent.get()))
            return false;
        if (const auto* passes = dynamic_cast<const KQCanvasCore::PassCompositingContainer*>(parent.get());
            passes && passes->subtreeRenderPlan(engine))
            return false;
        if (const auto* compositing = dynamic_cast<const KQCanvasCore::CompositingContainer*>(parent.get());
            compositing && compositing->needsSubtreeCompositing())
            return false;
    }
    return true;
}

// Calls visit for each item in drawing order within bounds: an item of members (with its subtree)
// or a leaf that is none, with whether it is a member; containers that are not members are
// walked into.
void walk(const KQCanvasCore::BaseLayoutEngine& engine, const platform::UUID& containerID,
    const platform::Rect& bounds, const Addresses& members,
    const std::function<void(const LayoutItemRef&, bool)>& visit)
{
    for (const LayoutItemRef& item : engine.visibleChildren(containerID, bounds)) {
        if (item->isHidden())
            continue;
        if (members.contains(item.get()))
            visit(item, true);
        else if (ItemTypeMemo<ContainerItem>::derives(*item))
            walk(engine, item->id(), bounds, members, visit);
        else
            visit(item, false);
    }
}

} // namespace

std::optional<MovingSelectionLayer::Placement> ImmediateModeRenderer::movingSelection(
    const DisplayList& frame, const platform::AffineTransform& deviceFromCanvas, const Engine& engine)
{
    const auto* move = dynamic_cast<const KQCanvasCore::SelectAndMoveContext*>(engine.currentMouseContext());
    if (!move || !move->didMoveItems()) {
        m_movingSelection.endGesture();
        return std::nullopt;
    }
    const MovingSelectionLayer::Key key {move, engine.drawingChangeCount(), deviceFromCanvas,
        frame.pixelWidth(), frame.pixelHeight(), engine.viewScale()};
    auto placement = m_movingSelection.place(key, move->appliedDelta(), engine);
    // The picture drawn ahead holds until the first step that finds none of its own; members that
    // did not follow the move are then left out of the one drawn now.
    if (!placement && takeMovingSelectionDrawnAhead(key))
        placement = m_movingSelection.place(key, move->appliedDelta(), engine);
    if (!placement) {
        if (!keepMovingSelection(key, engine))
            return std::nullopt;
        placement = m_movingSelection.place(key, move->appliedDelta(), engine);
    }
    if (!placement || overlapsMovingSelection(*placement, engine))
        return std::nullopt;
    return placement;
}

bool ImmediateModeRenderer::keepMovingSelection(const MovingSelectionLayer::Key& key, const Engine& engine)
{
    const auto* move = static_cast<const KQCanvasCore::SelectAndMoveContext*>(key.gesture);
    std::optional<MovingSelectionDraft::Recording> recording = recordMovingSelection(key, engine);
    if (!recording)
        return false;
    std::optional<platform::Image> image = MovingSelectionDraft::rasterise(*recording->drawing);
    if (!image)
        return false;
    m_movingSelection.keep(key, move->appliedDelta(), std::move(recording->members),
        std::move(recording->addresses), std::move(recording->stacking), std::move(*image), recording->region,
        recording->canvasBounds);
    return true;
}

bool ImmediateModeRenderer::takeMovingSelectionDrawnAhead(const MovingSelectionLayer::Key& key)
{
    const std::unique_ptr<MovingSelectionDraft> draft = std::move(m_movingSelectionAhead);
    if (!draft)
        return false;
    // Drawn before the gesture began: its changes since have only been its steps.
    MovingSelectionLayer::Key before = key;
    before.gesture = nullptr;
    if (!(draft->key() == before))
        return false;
    std::optional<MovingSelectionDraft::Picture> picture = draft->take();
    if (!picture)
        return false;
    MovingSelectionDraft::Recording& recording = picture->recording;
    // The members were drawn where the gesture found them.
    m_movingSelection.keep(key, {0, 0}, std::move(recording.members), std::move(recording.addresses),
        std::move(recording.stacking), std::move(picture->image), recording.region, recording.canvasBounds);
    return true;
}

void ImmediateModeRenderer::prepareForMove(const CanvasRenderPass& pass)
{
    const auto engine = m_engine.lock();
    auto* frame = dynamic_cast<DisplayList*>(pass.context);
    if (!engine || !frame || engine->hasActiveDrag())
        return;
    // Only a press that would move the selection readies its picture; a marquee or a handle's drag
    // draws differently.
    const auto* move = dynamic_cast<const KQCanvasCore::SelectAndMoveContext*>(engine->currentMouseContext());
    if (!move || move->didMoveItems())
        return;
    frame->saveState();
    frame->concatenate(pass.canvasToView);
    const MovingSelectionLayer::Key key {nullptr, engine->drawingChangeCount(), frame->currentTransform(),
        frame->pixelWidth(), frame->pixelHeight(), engine->viewScale()};
    frame->restoreState();
    if (m_movingSelectionAhead && m_movingSelectionAhead->key() == key)
        return;
    m_movingSelectionAhead.reset();
    // What a past gesture found not to follow its selection says nothing of the next one.
    m_movingSelection.endGesture();
    std::optional<MovingSelectionDraft::Recording> recording = recordMovingSelection(key, *engine);
    if (recording && recording->drawing->operationCount() >= movingSelectionAheadOperations) {
        m_movingSelectionAhead = std::make_unique<MovingSelectionDraft>(key, std::move(*recording));
        engine->keepCanvasForPress();
    }
}

std::optional<MovingSelectionDraft::Recording> ImmediateModeRenderer::recordMovingSelection(
    const MovingSelectionLayer::Key& key, const Engine& engine) const
{
    // A move of points within shapes changes their drawing, not their place.
    const auto selectables = engine.selection().selectedSelectables();
    const KQCanvasCore::LayoutItems& selected = engine.selection().selectedItemList();
    if (selected.empty() || selectables.size() != selected.size())
        return std::nullopt;

    std::vector<MovingSelectionLayer::Member> members;
    Addresses addresses;
    platform::Rect bounds = platform::Rect::null();
    std::unordered_set<platform::UUID> selectedIDs;
    const auto add = [&](const LayoutItemRef& item) {
        if (m_movingSelection.isExcluded(item.get()) || !addresses.insert(item.get()).second)
            return true;
        if (!drawsApart(*item, engine))
            return false;
        members.push_back({item, item.get(), engine.renderTransform(*item), item->frame().size});
        bounds = bounds.unionWith(engine.canvasRenderBounds(*item));
        return true;
    };
    for (const LayoutItemRef& item : selected) {
        selectedIDs.insert(item->id());
        if (!add(item))
            return std::nullopt;
    }
    // What follows the selection (its ghosts at other weights, say) moves with it; whatever of it
    // does not is found at the next frame and drawn with the rest from then on.
    for (const auto& [id, item] : engine.itemsByID()) {
        const auto* dependent = dynamic_cast<const KQCanvasCore::LayoutDependent*>(item.get());
        if (!dependent || dynamic_cast<const ContainerItem*>(item.get()) || addresses.contains(item.get()))
            continue;
        const KQCanvasCore::UUIDSet followed = dependent->layoutDependencies();
        if (!followed.empty()
            && std::all_of(followed.begin(), followed.end(),
                [&](const auto& target) { return selectedIDs.contains(target); })
            && !add(item))
            return std::nullopt;
    }
    if (members.empty() || bounds.isNull())
        return std::nullopt;

    // Outlines reach past the items' bounds by their width; a few screen pixels cover them.
    const double scale = engine.viewScale() > 0 ? engine.viewScale() : 1;
    const platform::Rect outlined = bounds.insetBy(-4 / scale, -4 / scale);
    const platform::Rect frameRect = platform::Rect::make(0, 0, key.pixelWidth, key.pixelHeight);
    const platform::Rect region
        = outlined.applying(key.deviceFromCanvas)
              .integral()
              .intersection(frameRect.insetBy(-MovingSelectionLayer::margin, -MovingSelectionLayer::margin));
    if (region.isEmpty())
        return std::nullopt;
    const int width = static_cast<int>(region.width());
    const int height = static_cast<int>(region.height());

    auto drawing = std::make_unique<DisplayList>(width, height);
    DisplayList& picture = *drawing;
    picture.concatenate(platform::AffineTransform::translation(-region.minX(), -region.minY()));
    picture.concatenate(key.deviceFromCanvas);
    // Only what can reach the picture is drawn: shapes far outside the frame would cost their
    // outlines for nothing.
    const platform::Rect shown
        = region.applying(key.deviceFromCanvas.inverted()).insetBy(-4 / scale, -4 / scale);
    for (const KQCanvasCore::CanvasLayerRef& layer : engine.layers()) {
        if (!layer->isVisible())
            continue;
        const bool isolate = isolates(*layer);
        if (isolate) {
            picture.saveState();
            picture.setAlpha(layerAlpha(*layer));
            picture.beginTransparencyLayer();
        }
        walk(engine, layer->id(), shown, addresses, [&](const LayoutItemRef& item, bool member) {
            if (member)
                drawItem(item, picture, engine, shown);
        });
        if (isolate) {
            picture.endTransparencyLayer();
            picture.restoreState();
        }
    }
    if (drawsSelection) {
        for (const KQCanvasCore::CanvasLayerRef& layer : engine.layers()) {
            if (!layer->isVisible())
                continue;
            walk(engine, layer->id(), shown, addresses, [&](const LayoutItemRef& item, bool member) {
                if (member)
                    drawPersistentOutline(item, picture, engine, shown, scale);
            });
        }
        SelectionOutlineRun run = beginSelectionOutlines(engine);
        for (const LayoutItemRef& item : selected)
            if (addresses.contains(item.get()) && engine.canvasRenderBounds(*item).intersects(shown))
                drawSelectionOutline(*item, picture, engine, run);
        endSelectionOutlines(picture, run);
    }

    // The drawing order of the whole canvas: what lies over the members now may also meet them
    // once they have moved.
    MovingSelectionLayer::Stacking stacking;
    for (const KQCanvasCore::CanvasLayerRef& layer : engine.layers()) {
        if (!layer->isVisible())
            continue;
        const std::size_t firstOfLayer = stacking.memberBounds.size();
        std::vector<LayoutItemRef> others;
        walk(engine, layer->id(), platform::Rect::infinite(), addresses,
            [&](const LayoutItemRef& item, bool member) {
                if (member) {
                    stacking.memberBounds.push_back(engine.canvasRenderBounds(*item));
                    return;
                }
                if (!stacking.memberBounds.empty())
                    stacking.overlying.push_back({item, stacking.memberBounds.size()});
                others.push_back(item);
            });
        // In a translucent layer the members would blend with the rest as a group of their own.
        if (isolates(*layer) && stacking.memberBounds.size() > firstOfLayer)
            for (const LayoutItemRef& item : others)
                stacking.overlying.push_back({item, stacking.memberBounds.size()});
    }

    return MovingSelectionDraft::Recording {
        std::move(members), std::move(addresses), std::move(stacking), std::move(drawing), region, bounds};
}

bool ImmediateModeRenderer::overlapsMovingSelection(
    const MovingSelectionLayer::Placement& placement, const Engine& engine) const
{
    const MovingSelectionLayer::Stacking& stacking = *placement.stacking;
    for (const MovingSelectionLayer::Overlying& overlying : stacking.overlying) {
        const auto item = overlying.item.lock();
        if (!item || item->isHidden())
            continue;
        // Its place now: what depends on the members without following them may move as well.
        const platform::Rect reach = engine.canvasRenderBounds(*item);
        if (!reach.intersects(placement.canvasBounds))
            continue;
        for (std::size_t index = 0; index < overlying.above && index < stacking.memberBounds.size();
             ++index) {
            if (stacking.memberBounds[index]
                    .offsetBy(placement.offset.x, placement.offset.y)
                    .intersects(reach))
                return true;
        }
    }
    return false;
}

} // namespace KQCanvasRenderer
