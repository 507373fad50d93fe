// A symbol effect and its options as the animation preview chooses them and the code snippets
// describe them.
#pragma once

namespace OrvaneAppKit {

enum class AnimationEffectKind {
    appear,
    drawOn,
    bounce,
    scale,
    wiggle,
    rotate,
    breathe,
    pulse,
    variableColour,
    replace,
    drawOff,
    disappear
};
enum class AnimationUpDown { up, down };
enum class AnimationWiggleDirection {
    automatic,
    up,
    down,
    left,
    right,
    forwards,
    backwards,
    clockwise,
    anticlockwise,
    custom
};
enum class AnimationRotateDirection { automatic, clockwise, anticlockwise };
enum class AnimationLayerMode { wholeSymbol, byLayer, individually };
enum class AnimationBreatheStyle { plain, pulse };
enum class AnimationReplaceStyle { magic, downUp, upUp, offUp };
enum class AnimationVariableFillRule { cumulative, iterative };
enum class AnimationRepeatMode { once, withDelay, continuous };

// The effects after which the symbol stays hidden.
constexpr bool hidesSymbol(AnimationEffectKind kind)
{
    return kind == AnimationEffectKind::drawOff || kind == AnimationEffectKind::disappear;
}

struct AnimationChoice {
    AnimationEffectKind kind = AnimationEffectKind::bounce;
    AnimationUpDown upDown = AnimationUpDown::up;
    AnimationWiggleDirection wiggleDirection = AnimationWiggleDirection::automatic;
    double wiggleCustomAngle = 0;
    AnimationRotateDirection rotateDirection = AnimationRotateDirection::automatic;
    AnimationLayerMode layerMode = AnimationLayerMode::wholeSymbol;
    AnimationBreatheStyle breatheStyle = AnimationBreatheStyle::plain;
    AnimationReplaceStyle replaceStyle = AnimationReplaceStyle::magic;
    AnimationVariableFillRule variableFillRule = AnimationVariableFillRule::cumulative;
    bool variableReversing = false;
    bool variableHideInactive = false;
    double variableValue = 1;
    AnimationRepeatMode repeatMode = AnimationRepeatMode::once;
    double repeatDelay = 1;
    double speed = 1;

    friend bool operator==(const AnimationChoice&, const AnimationChoice&) = default;
};

} // namespace OrvaneAppKit
