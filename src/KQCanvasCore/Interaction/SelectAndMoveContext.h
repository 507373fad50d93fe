// The mouse context of ordinary editing: a click selects (shift toggles), a drag moves the whole
// selection with snapping, option drags a fresh duplicate, shift keeps the move on one axis and
// control suspends snapping. Moves go through the things' Movable capability and are recomputed
// from the recorded origins on every step; the gesture commits or reverts as one.
#pragma once

#include "KQCanvasCore/Layout/EventContexts.h"
#include "KQCanvasCore/Layout/ItemCapabilities.h"
#include "KQCanvasCore/Snapping/MovingSnapFeatures.h"
#include "KQCanvasCore/Snapping/SnapResult.h"
#include "KQCanvasCore/Snapping/SnapSession.h"

#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace KQCanvasCore {

class SelectAndMoveContext : public MouseEventContext {
public:
    using Clock = std::function<double()>;

    explicit SelectAndMoveContext(const LayoutItemRef& item);
    explicit SelectAndMoveContext(std::optional<SelectionID> target);

    void mouseDown(
        platform::Point point, EventModifiers modifiers, int clickCount, BaseLayoutEngine& engine) override;
    void mouseDragged(platform::Point point, EventModifiers modifiers, BaseLayoutEngine& engine) override;
    void mouseUp(platform::Point point, EventModifiers modifiers, BaseLayoutEngine& engine) override;
    void cancel(BaseLayoutEngine& engine) override;
    // Gathers the snap targets of the move.
    void readyForDrag(BaseLayoutEngine& engine) override;
    void flagsChanged(EventModifiers modifiers, BaseLayoutEngine& engine) override;
    RenderDescriptionRef toolFeedback(const BaseLayoutEngine& engine) const override;
    std::vector<StatusLabel> statusLabels(const BaseLayoutEngine& engine) const override;

    const std::optional<SelectionID>& target() const { return m_target; }
    const SnapResult& lastSnapResult() const { return m_lastSnapResult; }
    const LayoutItems& duplicatedItems() const { return m_duplicatedItems; }
    bool didMoveItems() const { return m_didMoveItems; }
    // The offset of the last step on the canvas, snapped: every moved item is that far from where
    // it started.
    const platform::Point& appliedDelta() const { return m_appliedDelta; }
    // Seconds; the platform's uptime unless replaced, so that the time threshold can be driven.
    void setClock(Clock clock) { m_now = std::move(clock); }

    double snapPixelThreshold = 8;
    double dragStartPixelThreshold = 4;
    double dragStartTimeThreshold = 0.25;

private:
    void selectTarget(const SelectionID& target, bool extending, BaseLayoutEngine& engine);
    void deselectTarget(const SelectionID& target, BaseLayoutEngine& engine);
    void beginMove(BaseLayoutEngine& engine);
    void applyDrag(platform::Point point, EventModifiers modifiers, BaseLayoutEngine& engine);
    platform::Point snappedDelta(platform::Point delta, EventModifiers modifiers, BaseLayoutEngine& engine);
    void finishMove(BaseLayoutEngine& engine);
    void revertMoves(BaseLayoutEngine& engine);
    // Removes the duplicates with everything in them and selects what was selected before.
    void discardDuplicates(BaseLayoutEngine& engine);
    void endSnapping(BaseLayoutEngine& engine);

    std::optional<SelectionID> m_target;
    std::optional<platform::Point> m_anchorPoint;
    bool m_additive = false;
    bool m_shouldDuplicate = false;
    bool m_didBeginDrag = false;
    bool m_didMoveItems = false;
    platform::Point m_appliedDelta {0, 0};
    std::unordered_map<SelectionID, platform::Point> m_originalOrigins;
    std::vector<std::shared_ptr<Movable>> m_movableItems;
    // Beside each of m_movableItems, what every step reads of it: its item (null for an element)
    // and its origin when the move began.
    std::vector<LayoutItem*> m_movingItems;
    std::vector<platform::Point> m_movingOrigins;
    // The delta by which every one of m_movingItems lies from its origin, as long as each took the
    // whole of every step's move; none once one did not.
    std::optional<platform::Point> m_rigidDelta;
    // The items the last step moved, for the engine to move their entries in its spatial index.
    std::vector<const LayoutItem*> m_translatedItems;
    std::optional<platform::Point> m_lastDragPoint;
    LayoutItems m_duplicatedItems;
    std::vector<SelectionID> m_originalSelection;
    // Captured once as the move begins; each step only offsets them.
    MovingSnapFeatures m_snapFeatures;
    std::shared_ptr<SnapSession> m_snapSession;
    SnapResult m_lastSnapResult = SnapResult::none();
    bool m_didExceedDragThreshold = false;
    Clock m_now;
    std::optional<double> m_mouseDownTime;
};

} // namespace KQCanvasCore
