// A symbol effect as the system's symbol-effects framework describes one, and the options it plays
// with: which motion, its direction or style, whether it moves the whole symbol, layer by layer or
// each layer individually, and how often and how fast it plays.
#pragma once

#include <optional>

namespace OrvaneAppKit {

struct SymbolEffect {
    enum class Kind {
        appear,
        disappear,
        drawOn,
        drawOff,
        bounce,
        scale,
        wiggle,
        rotate,
        breathe,
        pulse,
        variableColor,
        replace
    };
    enum class Direction { up, down };
    enum class Scope { wholeSymbol, byLayer, individually };
    enum class WiggleDirection {
        automatic,
        up,
        down,
        left,
        right,
        forward,
        backward,
        clockwise,
        counterClockwise,
        custom
    };
    enum class RotateDirection { automatic, clockwise, counterClockwise };
    enum class ReplaceStyle { magic, downUp, upUp, offUp };

    Kind kind = Kind::bounce;
    Direction direction = Direction::up;
    Scope scope = Scope::wholeSymbol;
    WiggleDirection wiggleDirection = WiggleDirection::automatic;
    // Degrees from the right, anticlockwise, for the custom wiggle.
    double wiggleAngle = 0;
    RotateDirection rotateDirection = RotateDirection::automatic;
    // Breathe with a pulse of opacity as well as size.
    bool breathePulses = false;
    bool variableIterative = false;
    bool variableReversing = false;
    bool variableHidesInactive = false;
    // The magic replace, without shared layers to morph, falls back to this style.
    ReplaceStyle replaceStyle = ReplaceStyle::downUp;
    ReplaceStyle replaceFallback = ReplaceStyle::downUp;

    friend bool operator==(const SymbolEffect&, const SymbolEffect&) = default;
};

struct SymbolEffectOptions {
    enum class Repeat { none, continuous, periodic };
    Repeat repeat = Repeat::none;
    // For periodic repeats: how many runs (unbounded without) and the pause between them.
    std::optional<int> count;
    std::optional<double> delay;
    // Absent: the effect's own pace.
    std::optional<double> speed;

    friend bool operator==(const SymbolEffectOptions&, const SymbolEffectOptions&) = default;
};

} // namespace OrvaneAppKit

template<> struct std::hash<OrvaneAppKit::SymbolEffect> {
    std::size_t operator()(const OrvaneAppKit::SymbolEffect& effect) const noexcept
    {
        std::size_t seed = static_cast<std::size_t>(effect.kind);
        for (std::size_t part :
            {static_cast<std::size_t>(effect.direction), static_cast<std::size_t>(effect.scope),
                static_cast<std::size_t>(effect.wiggleDirection), std::hash<double> {}(effect.wiggleAngle),
                static_cast<std::size_t>(effect.rotateDirection), std::size_t(effect.breathePulses),
                std::size_t(effect.variableIterative), std::size_t(effect.variableReversing),
                std::size_t(effect.variableHidesInactive), static_cast<std::size_t>(effect.replaceStyle),
                static_cast<std::size_t>(effect.replaceFallback)})
            seed ^= part + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
        return seed;
    }
};

template<> struct std::hash<OrvaneAppKit::SymbolEffectOptions> {
    std::size_t operator()(const OrvaneAppKit::SymbolEffectOptions& options) const noexcept
    {
        std::size_t seed = static_cast<std::size_t>(options.repeat);
        for (std::size_t part : {std::hash<std::optional<int>> {}(options.count),
                 std::hash<std::optional<double>> {}(options.delay),
                 std::hash<std::optional<double>> {}(options.speed)})
            seed ^= part + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
        return seed;
    }
};
