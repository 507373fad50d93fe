// Moves the selection with the arrow keys: one context sees a key's first press and every
// auto-repeat, and commits the whole run as one change at the key-up.
#pragma once

#include "KQCanvasCore/Layout/EventContexts.h"
#include "KQCanvasCore/Layout/ItemCapabilities.h"

#include <optional>
#include <vector>

namespace KQCanvasCore {

class NudgeKeyContext : public KeyEventContext {
public:
    static constexpr std::uint16_t leftArrowKeyCode = 123;
    static constexpr std::uint16_t rightArrowKeyCode = 124;
    static constexpr std::uint16_t downArrowKeyCode = 125;
    static constexpr std::uint16_t upArrowKeyCode = 126;

    NudgeKeyContext(double step, double shiftMultiplier);

    // The unit direction of an arrow key, canvas y down; none for other keys.
    static std::optional<platform::Point> delta(std::uint16_t keyCode);

    void keyDown(
        std::uint16_t code, EventModifiers modifiers, bool isRepeat, BaseLayoutEngine& engine) override;
    void keyUp(std::uint16_t code, EventModifiers modifiers, BaseLayoutEngine& engine) override;

    double step() const { return m_step; }
    double shiftMultiplier() const { return m_shiftMultiplier; }

private:
    struct Moved {
        std::shared_ptr<Movable> movable;
        platform::Point origin;
    };

    double m_step;
    double m_shiftMultiplier;
    // In the order things were first moved.
    std::vector<Moved> m_moved;
    platform::Point m_totalDelta;
};

} // namespace KQCanvasCore
