/*
 * Applies arrow-key steps to the selected movables at once and settles the run when a key comes
 * up. keyDown notes in m_moved where a thing stood before its first step and sums the requested
 * canvas distance in m_totalDelta. keyUp takes both over, leaves them empty for the next run, and
 * then commits the entries or puts them all back.
 */
#include "KQCanvasCore/Interaction/NudgeKeyContext.h"

#include "KQCanvasCore/Interaction/MoveDelta.h"
#include "KQCanvasCore/Layout/BaseLayoutEngine.h"

#include <algorithm>

namespace KQCanvasCore {

using platform::Point;

NudgeKeyContext::NudgeKeyContext(double step, double shiftMultiplier)
    : m_step(step)
    , m_shiftMultiplier(shiftMultiplier)
{
}

std::optional<Point> NudgeKeyContext::delta(std::uint16_t keyCode)
{
    switch (keyCode) {
    case leftArrowKeyCode:
        return Point {-1, 0};
    case rightArrowKeyCode:
        return Point {1, 0};
    case downArrowKeyCode:
        return Point {0, 1};
    case upArrowKeyCode:
        return Point {0, -1};
    default:
        return std::nullopt;
    }
}

void NudgeKeyContext::keyDown(std::uint16_t code, EventModifiers modifiers, bool, BaseLayoutEngine& engine)
{
    const std::optional<Point> direction = delta(code);
    // Keys are ignored while a mouse context is active, so a nudge cannot shift items in the
    // middle of a drag.
    if (!direction || engine.currentMouseContext())
        return;
    const double distance = modifiers.contains(EventModifiers::shift) ? m_step * m_shiftMultiplier : m_step;
    const Point canvasDelta = *direction * distance;
    bool movedAny = false;
    for (const std::shared_ptr<Selectable>& selectable : engine.selection().selectedSelectables()) {
        auto movable = std::dynamic_pointer_cast<Movable>(selectable);
        if (!movable)
            continue;
        const std::optional<Point> accepted
            = movable->proposeMove(localMoveDelta(*movable, canvasDelta, engine), engine);
        if (!accepted)
            continue;
        // The origin is noted before applyMove and once per selection ID, so a revert goes back to
        // before the first press, not the latest repeat.
        const SelectionID id = movable->selectionID();
        if (std::none_of(m_moved.begin(), m_moved.end(),
                [&](const Moved& moved) { return moved.movable->selectionID() == id; }))
            m_moved.push_back({movable, movable->moveOrigin()});
        movable->applyMove(*accepted);
        movedAny = true;
    }
    if (!movedAny)
        return;
    m_totalDelta = m_totalDelta + canvasDelta;
    engine.itemsDidChange();
}

void NudgeKeyContext::keyUp(std::uint16_t, EventModifiers, BaseLayoutEngine& engine)
{
    if (m_moved.empty())
        return;
    const std::vector<Moved> moved = std::move(m_moved);
    const Point total = m_totalDelta;
    m_moved.clear();
    m_totalDelta = {};
    for (const Moved& entry : moved) {
        if (entry.movable->commitMove(engine))
            continue;
        // One refusal undoes the whole run, including entries whose commit has already succeeded.
        for (const Moved& back : moved)
            back.movable->revertMove(back.origin, engine);
        engine.itemsDidChange();
        return;
    }
    LayoutItems items;
    for (const Moved& entry : moved) {
        if (auto item = std::dynamic_pointer_cast<LayoutItem>(entry.movable))
            items.push_back(std::move(item));
    }
    engine.finish({items, "Move"});
    // A step right followed by an equal step left sums to zero, so no transform is recorded for
    // it.
    if (total != Point {} && !items.empty())
        engine.setLastRecordedTransform(RecordedTransform::translate(total, false));
}

} // namespace KQCanvasCore
