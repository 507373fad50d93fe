#include "KQCanvasCore/Interaction/SelectAndMoveContext.h"

#include "KQCanvasCore/Interaction/MoveDelta.h"
#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "KQCanvasCore/Layout/SnapFeatureProviding.h"
#include "KQCanvasCore/Snapping/SnapFeedback.h"
#include "KQCanvasCore/Snapping/SnapResolver.h"
#include "platform/foundation/TaskPool.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iterator>
#include <unordered_set>
#include <utility>

namespace KQCanvasCore {

using platform::Point;

namespace {

// The most items a drag step reports one by one (the spatial index keeps that many moved entries
// beside its grid without a rebuild).
constexpr std::size_t incrementalMoveLimit = 64;

double systemUptime()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void appendWithDescendants(const LayoutItemRef& item, const BaseLayoutEngine& engine, LayoutItems& into)
{
    for (const LayoutItemRef& child : engine.children(item->id())) {
        into.push_back(child);
        appendWithDescendants(child, engine, into);
    }
}

} // namespace

SelectAndMoveContext::SelectAndMoveContext(const LayoutItemRef& item)
    : SelectAndMoveContext(item ? std::optional(SelectionID::item(item->id())) : std::nullopt)
{
}

SelectAndMoveContext::SelectAndMoveContext(std::optional<SelectionID> target)
    : m_target(target)
    , m_now(systemUptime)
{
}

void SelectAndMoveContext::mouseDown(Point point, EventModifiers modifiers, int, BaseLayoutEngine& engine)
{
    m_anchorPoint = point;
    m_additive = modifiers.contains(EventModifiers::shift);
    m_shouldDuplicate = modifiers.contains(EventModifiers::option);
    m_didBeginDrag = false;
    m_didMoveItems = false;
    m_didExceedDragThreshold = false;
    m_mouseDownTime = m_now();
    m_originalOrigins.clear();
    m_movableItems.clear();
    m_movingItems.clear();
    m_movingOrigins.clear();
    m_rigidDelta.reset();
    m_duplicatedItems.clear();
    m_originalSelection.clear();
    if (!m_target) {
        if (!m_additive)
            engine.selection().deselectAll();
        return;
    }
    if (!m_additive && !engine.selection().isSelected(*m_target))
        selectTarget(*m_target, false, engine);
    beginMove(engine);
}

void SelectAndMoveContext::selectTarget(const SelectionID& target, bool extending, BaseLayoutEngine& engine)
{
    if (target.isItem()) {
        if (LayoutItemRef item = engine.findItem(target.itemID())) {
            engine.selection().select(LayoutItems {item}, extending);
            return;
        }
    }
    engine.selection().select(std::vector<SelectionID> {target}, extending);
}

void SelectAndMoveContext::deselectTarget(const SelectionID& target, BaseLayoutEngine& engine)
{
    if (target.isItem()) {
        if (LayoutItemRef item = engine.findItem(target.itemID())) {
            engine.selection().deselect(LayoutItems {item});
            return;
        }
    }
    engine.selection().deselect(std::vector<SelectionID> {target});
}

void SelectAndMoveContext::beginMove(BaseLayoutEngine& engine)
{
    m_movableItems.clear();
    m_originalOrigins.clear();
    for (const std::shared_ptr<Selectable>& selectable : engine.selection().selectedSelectables()) {
        if (auto movable = std::dynamic_pointer_cast<Movable>(selectable)) {
            m_originalOrigins[movable->selectionID()] = movable->moveOrigin();
            m_movableItems.push_back(std::move(movable));
        }
    }
    m_movingItems.clear();
    m_movingOrigins.clear();
    for (const auto& movable : m_movableItems) {
        m_movingItems.push_back(dynamic_cast<LayoutItem*>(movable.get()));
        m_movingOrigins.push_back(m_originalOrigins.at(movable->selectionID()));
    }
    std::vector<SnapFeature> captured;
    std::unordered_set<SelectionID> moving;
    for (const auto& movable : m_movableItems) {
        moving.insert(movable->selectionID());
        if (const auto* provider = dynamic_cast<const SnapFeatureProviding*>(movable.get())) {
            std::vector<SnapFeature> features = provider->snapFeatures(engine);
            captured.insert(captured.end(), std::make_move_iterator(features.begin()),
                std::make_move_iterator(features.end()));
        }
    }
    m_snapFeatures = MovingSnapFeatures(std::move(captured));
    m_snapSession = engine.snapping().beginSnapSession(std::move(moving));
    // The steps bring only the moved items and their followers up to date, which needs the
    // dependency graph of a resolution; a press through the engine has it made already.
    engine.readyLayoutDependencyResolution();
    m_rigidDelta = Point {0, 0};
}

void SelectAndMoveContext::readyForDrag(BaseLayoutEngine& engine)
{
    if (m_didBeginDrag)
        return;
    if (m_snapSession)
        m_snapSession->readyTargets();
    // The steps of a move of this many items translate them all in the spatial index, which the
    // first step would otherwise work out for thousands of entries.
    if (m_movingItems.size() >= incrementalMoveLimit
        && std::ranges::none_of(m_movingItems, [](const LayoutItem* item) { return item == nullptr; })) {
        m_translatedItems.assign(m_movingItems.begin(), m_movingItems.end());
        engine.readyTranslation(m_translatedItems);
    }
}

void SelectAndMoveContext::mouseDragged(Point point, EventModifiers modifiers, BaseLayoutEngine& engine)
{
    if (!m_anchorPoint)
        return;
    if (!m_didExceedDragThreshold) {
        const bool timeElapsed = m_mouseDownTime && m_now() - *m_mouseDownTime >= dragStartTimeThreshold;
        if (!timeElapsed) {
            const double scale = engine.viewScale() > 0 ? engine.viewScale() : 1;
            if (platform::distance(point, *m_anchorPoint) * scale < dragStartPixelThreshold)
                return;
        }
        m_didExceedDragThreshold = true;
    }
    if (!m_didBeginDrag) {
        m_didBeginDrag = true;
        if (m_additive && m_target && !engine.selection().isSelected(*m_target)) {
            selectTarget(*m_target, true, engine);
            beginMove(engine);
        }
        if (m_shouldDuplicate && !m_movableItems.empty()) {
            if (const std::shared_ptr<LayoutItemDuplicator> duplicator = engine.itemDuplicator()) {
                LayoutItems copies = duplicator->duplicate(layoutItemsAmong(m_movableItems), engine);
                if (!copies.empty()) {
                    m_originalSelection = engine.selection().selectedSelectionIDs();
                    m_duplicatedItems = std::move(copies);
                    engine.selection().select(m_duplicatedItems, false);
                    beginMove(engine);
                }
            }
        }
    }
    if (m_movableItems.empty())
        return;
    m_lastDragPoint = point;
    applyDrag(point, modifiers, engine);
}

void SelectAndMoveContext::applyDrag(Point point, EventModifiers modifiers, BaseLayoutEngine& engine)
{
    Point delta = point - *m_anchorPoint;
    if (modifiers.contains(EventModifiers::shift))
        delta = std::abs(delta.x) >= std::abs(delta.y) ? Point {delta.x, 0} : Point {0, delta.y};
    const Point snapped = snappedDelta(delta, modifiers, engine);
    const BaseLayoutEngine::RigidMoveStep step(engine);
    // When a few canvas items move, the engine brings just them and what follows them up to date,
    // and moves them in its spatial index, instead of resolving every item and dropping the index
    // at every step. Past that, the per-item bookkeeping costs more than one resolution of all; and
    // elements moved inside their hosts always need the whole resolution.
    LayoutItems movedItems;
    bool onlyItems = true;
    // Whether every moved thing is a canvas item that took the whole of the move asked of it, so
    // that all of them moved by one offset on the canvas since the step before.
    bool rigid = m_rigidDelta.has_value();
    m_translatedItems.clear();
    // Siblings share their parent transform, and moving items only translates any container among
    // them, so the displacement in one parent's coordinates serves all its moved children.
    std::optional<std::pair<platform::UUID, Point>> parentDelta;
    for (std::size_t index = 0; index < m_movableItems.size(); ++index) {
        const auto& movable = m_movableItems[index];
        Point local;
        if (const LayoutItem* item = m_movingItems[index]) {
            const platform::UUID parent = item->parentContainerID();
            if (!parentDelta || !(parentDelta->first == parent))
                parentDelta.emplace(parent, localMoveDelta(*movable, snapped, engine));
            local = parentDelta->second;
        } else {
            local = localMoveDelta(*movable, snapped, engine);
        }
        const Point target = m_movingOrigins[index] + local;
        const Point asked = target - movable->moveOrigin();
        if (const std::optional<Point> accepted = movable->proposeMove(asked, engine)) {
            movable->applyMove(*accepted);
            if (rigid) {
                if (m_movingItems[index] && *accepted == asked)
                    m_translatedItems.push_back(m_movingItems[index]);
                else
                    rigid = false;
            }
            if (onlyItems && movedItems.size() < incrementalMoveLimit) {
                LayoutItemRef item
                    = m_movingItems[index] ? engine.itemWithID(m_movingItems[index]->id()) : nullptr;
                if (item && item.get() == m_movingItems[index])
                    movedItems.push_back(std::move(item));
                else
                    onlyItems = false;
            }
        } else {
            rigid = false;
        }
    }
    m_didMoveItems = true;
    m_appliedDelta = snapped;
    const std::optional<Point> from = m_rigidDelta;
    m_rigidDelta = rigid ? std::optional<Point>(snapped) : std::nullopt;
    if (onlyItems && movedItems.size() < incrementalMoveLimit)
        engine.modified(movedItems);
    else if (rigid)
        engine.itemsDidTranslate(m_translatedItems, snapped - *from);
    else
        engine.itemsDidChange();
}

Point SelectAndMoveContext::snappedDelta(Point delta, EventModifiers modifiers, BaseLayoutEngine& engine)
{
    if (!m_snapSession || m_snapFeatures.empty()) {
        m_lastSnapResult = SnapResult::none();
        return delta;
    }
    const double threshold
        = engine.viewScale() > 0 ? snapPixelThreshold / engine.viewScale() : snapPixelThreshold;
    const bool suppressed = modifiers.contains(EventModifiers::control);
    m_lastSnapResult = m_snapSession->resolve(m_snapFeatures, delta, threshold, suppressed, false);
    return delta + m_lastSnapResult.translation;
}

void SelectAndMoveContext::flagsChanged(EventModifiers modifiers, BaseLayoutEngine& engine)
{
    if (m_didMoveItems && m_lastDragPoint)
        applyDrag(*m_lastDragPoint, modifiers, engine);
}

void SelectAndMoveContext::mouseUp(Point, EventModifiers, BaseLayoutEngine& engine)
{
    if (m_didMoveItems) {
        finishMove(engine);
    } else if (m_target && m_additive) {
        if (engine.selection().isSelected(*m_target))
            deselectTarget(*m_target, engine);
        else
            selectTarget(*m_target, true, engine);
    }
    endSnapping(engine);
}

void SelectAndMoveContext::finishMove(BaseLayoutEngine& engine)
{
    for (const auto& movable : m_movableItems) {
        if (movable->commitMove(engine))
            continue;
        revertMoves(engine);
        // Copies whose move was refused would otherwise stay behind as provisional leftovers.
        if (!m_duplicatedItems.empty())
            discardDuplicates(engine);
        engine.itemsDidChange();
        return;
    }
    engine.finish({layoutItemsAmong(m_movableItems), "Move"});
    if (m_movableItems.empty())
        return;
    const auto& first = m_movableItems.front();
    const auto origin = m_originalOrigins.find(first->selectionID());
    if (origin == m_originalOrigins.end())
        return;
    const Point moved = first->moveOrigin() - origin->second;
    if (moved != Point {})
        engine.setLastRecordedTransform(RecordedTransform::translate(moved, !m_duplicatedItems.empty()));
}

void SelectAndMoveContext::revertMoves(BaseLayoutEngine& engine)
{
    for (const auto& movable : m_movableItems) {
        if (const auto origin = m_originalOrigins.find(movable->selectionID());
            origin != m_originalOrigins.end())
            movable->revertMove(origin->second, engine);
    }
}

void SelectAndMoveContext::discardDuplicates(BaseLayoutEngine& engine)
{
    LayoutItems doomed;
    for (const LayoutItemRef& duplicate : m_duplicatedItems) {
        appendWithDescendants(duplicate, engine, doomed);
        doomed.push_back(duplicate);
    }
    engine.remove(doomed);
    engine.selection().select(m_originalSelection, false);
    m_duplicatedItems.clear();
    m_movableItems.clear();
    m_movingItems.clear();
    m_movingOrigins.clear();
    m_originalOrigins.clear();
}

void SelectAndMoveContext::cancel(BaseLayoutEngine& engine)
{
    if (!m_duplicatedItems.empty()) {
        discardDuplicates(engine);
    } else if (m_didMoveItems) {
        revertMoves(engine);
        engine.itemsDidChange();
    }
    endSnapping(engine);
}

void SelectAndMoveContext::endSnapping(BaseLayoutEngine& engine)
{
    engine.snapping().endSnapSession();
    // The targets and the captured features of a drag of thousands of shapes are blocks of
    // megabytes, which the allocator hands back to the system as they are freed, page by page: they
    // are freed on the pool, off the drop. They are plain values, which nothing else holds.
    if (m_snapSession || !m_snapFeatures.empty()) {
        platform::TaskPool::shared().post(platform::TaskPriority::Background,
            [session = std::move(m_snapSession), features = std::move(m_snapFeatures)]() mutable {
                session.reset();
                features = MovingSnapFeatures();
            });
    }
    m_snapSession.reset();
    m_snapFeatures = MovingSnapFeatures();
    m_lastSnapResult = SnapResult::none();
}

RenderDescriptionRef SelectAndMoveContext::toolFeedback(const BaseLayoutEngine& engine) const
{
    return SnapFeedback::renderDescription(m_lastSnapResult, engine.viewScale());
}

std::vector<StatusLabel> SelectAndMoveContext::statusLabels(const BaseLayoutEngine&) const
{
    return SnapFeedback::statusLabels(m_lastSnapResult);
}

} // namespace KQCanvasCore
