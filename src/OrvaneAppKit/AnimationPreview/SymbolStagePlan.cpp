/*
 * Translates the panel's choice and run state into a plain value describing the effect the stage
 * should attach. The plan is computed afresh from the state and keeps no link to it, so two plans
 * can be compared to see whether anything changed. General settings are filled in first, then the
 * branch for the chosen kind adds its own, overrides the scope where needed and picks the driver.
 * The drivers match how `AnimationPreviewState::play` starts each kind, so the two switches must
 * change together.
 */
#include "OrvaneAppKit/AnimationPreview/SymbolStagePlan.h"

#include "OrvaneAppKit/AnimationPreview/AnimationPreviewState.h"

#include <algorithm>

namespace OrvaneAppKit {

namespace {

using Kind = AnimationEffectKind;
using Effect = SymbolEffect;

// `individuallyOffered` is true only for the draw effects. Any other kind still carrying
// `individually` falls back to the whole symbol.
Effect::Scope stageLayerScope(const AnimationChoice& choice, bool individuallyOffered)
{
    switch (choice.layerMode) {
    case AnimationLayerMode::byLayer:
        return Effect::Scope::byLayer;
    case AnimationLayerMode::individually:
        return individuallyOffered ? Effect::Scope::individually : Effect::Scope::wholeSymbol;
    case AnimationLayerMode::wholeSymbol:
        break;
    }
    return Effect::Scope::wholeSymbol;
}

Effect::WiggleDirection stageWiggleDirection(AnimationWiggleDirection direction)
{
    switch (direction) {
    case AnimationWiggleDirection::automatic:
        return Effect::WiggleDirection::automatic;
    case AnimationWiggleDirection::up:
        return Effect::WiggleDirection::up;
    case AnimationWiggleDirection::down:
        return Effect::WiggleDirection::down;
    case AnimationWiggleDirection::left:
        return Effect::WiggleDirection::left;
    case AnimationWiggleDirection::right:
        return Effect::WiggleDirection::right;
    case AnimationWiggleDirection::forwards:
        return Effect::WiggleDirection::forward;
    case AnimationWiggleDirection::backwards:
        return Effect::WiggleDirection::backward;
    case AnimationWiggleDirection::clockwise:
        return Effect::WiggleDirection::clockwise;
    case AnimationWiggleDirection::anticlockwise:
        return Effect::WiggleDirection::counterClockwise;
    case AnimationWiggleDirection::custom:
        return Effect::WiggleDirection::custom;
    }
    // Reached only by a value outside the enumerators; the switch has no default, so a compiler
    // can warn when a new direction isn't handled.
    return Effect::WiggleDirection::automatic;
}

Effect::ReplaceStyle stageReplaceStyle(AnimationReplaceStyle style)
{
    switch (style) {
    case AnimationReplaceStyle::magic:
        return Effect::ReplaceStyle::magic;
    case AnimationReplaceStyle::downUp:
        return Effect::ReplaceStyle::downUp;
    case AnimationReplaceStyle::upUp:
        return Effect::ReplaceStyle::upUp;
    case AnimationReplaceStyle::offUp:
        return Effect::ReplaceStyle::offUp;
    }
    return Effect::ReplaceStyle::downUp;
}

} // namespace

// Repetition follows the run state, not the choice alone: with `withDelay` chosen but nothing
// running, the repeat and delay keep their defaults.
SymbolEffectOptions SymbolStagePlan::optionsOf(const AnimationChoice& choice, bool continuousRunning)
{
    SymbolEffectOptions options;
    if (continuousRunning) {
        if (choice.repeatMode == AnimationRepeatMode::withDelay) {
            options.repeat = SymbolEffectOptions::Repeat::periodic;
            // A negative delay is raised to zero, so -2 gives 0 while 1.5 stays 1.5.
            options.delay = std::max(0.0, choice.repeatDelay);
        } else {
            options.repeat = SymbolEffectOptions::Repeat::continuous;
        }
    }
    // Normal speed leaves the option at its default. Others are held to the slowest speed, so 0.05
    // becomes 0.1 and 2 stays 2.
    if (choice.speed != 1.0)
        options.speed = std::max(slowestSpeed, choice.speed);
    return options;
}

SymbolStagePlan SymbolStagePlan::of(const AnimationPreviewState& state, bool drawEffectsAvailable)
{
    const AnimationChoice& choice = state.choice();
    SymbolStagePlan plan;
    plan.options = optionsOf(choice, state.continuousRunning());
    plan.fitsStage = choice.kind != Kind::replace;
    // Set for this kind alone, so that other effects play on an image without a variable value.
    if (choice.kind == Kind::variableColour)
        plan.variableValue = choice.variableValue;
    Effect& effect = plan.effect;
    effect.direction = choice.upDown == AnimationUpDown::up ? Effect::Direction::up : Effect::Direction::down;
    // A starting value for all kinds; variable colour and magic replace overwrite it below, so it
    // has to come before the switch.
    effect.scope = stageLayerScope(choice, isDraw(choice.kind));
    switch (choice.kind) {
    case Kind::appear:
        effect.kind = Effect::Kind::appear;
        plan.driver = Driver::activeFlag;
        break;
    case Kind::disappear:
        effect.kind = Effect::Kind::disappear;
        plan.driver = Driver::activeFlag;
        break;
    case Kind::drawOn:
    case Kind::drawOff:
        effect.kind = choice.kind == Kind::drawOn ? Effect::Kind::drawOn : Effect::Kind::drawOff;
        // The effect kind is filled in either way; it is the missing driver that makes the stage
        // show the symbol without an effect.
        plan.driver = drawEffectsAvailable ? Driver::activeFlag : Driver::none;
        break;
    case Kind::scale:
        effect.kind = Effect::Kind::scale;
        plan.driver = Driver::activeFlag;
        break;
    case Kind::bounce:
        effect.kind = Effect::Kind::bounce;
        // Kinds driven by a value are those for which `play` advances the trigger. The active-flag
        // kinds instead follow the held scale or the timed transition.
        plan.driver = Driver::value;
        break;
    case Kind::wiggle:
        effect.kind = Effect::Kind::wiggle;
        effect.wiggleDirection = stageWiggleDirection(choice.wiggleDirection);
        // Copied whatever the direction, though it belongs to the custom one. Changing the angle
        // therefore makes the plan unequal to the previous one under any direction.
        effect.wiggleAngle = choice.wiggleCustomAngle;
        plan.driver = Driver::value;
        break;
    case Kind::rotate:
        effect.kind = Effect::Kind::rotate;
        effect.rotateDirection = choice.rotateDirection == AnimationRotateDirection::clockwise
            ? Effect::RotateDirection::clockwise
            : choice.rotateDirection == AnimationRotateDirection::anticlockwise
            ? Effect::RotateDirection::counterClockwise
            : Effect::RotateDirection::automatic;
        plan.driver = Driver::value;
        break;
    case Kind::breathe:
        effect.kind = Effect::Kind::breathe;
        // Breathe has two styles, and everything other than `pulse` counts as the plain one.
        effect.breathePulses = choice.breatheStyle == AnimationBreatheStyle::pulse;
        plan.driver = Driver::value;
        break;
    case Kind::pulse:
        effect.kind = Effect::Kind::pulse;
        plan.driver = Driver::value;
        break;
    case Kind::variableColour:
        effect.kind = Effect::Kind::variableColor;
        // Variable colour offers no layer modes, so a layer mode left in the choice must not reach
        // the effect.
        effect.scope = Effect::Scope::wholeSymbol;
        effect.variableIterative = choice.variableFillRule == AnimationVariableFillRule::iterative;
        effect.variableReversing = choice.variableReversing;
        effect.variableHidesInactive = choice.variableHideInactive;
        plan.driver = Driver::value;
        break;
    case Kind::replace:
        effect.kind = Effect::Kind::replace;
        effect.replaceStyle = stageReplaceStyle(choice.replaceStyle);
        effect.replaceFallback = Effect::ReplaceStyle::downUp;
        // Switching to magic within the replace kind doesn't pass through the layer-mode
        // correction in `choiceDidChange`, which acts only when the kind changes. A choice still
        // set to `byLayer` is therefore brought back to the whole symbol here.
        if (choice.replaceStyle == AnimationReplaceStyle::magic)
            effect.scope = Effect::Scope::wholeSymbol;
        // Nothing is triggered on the symbol itself: `flipReplace` changes which symbol of the
        // pair `displayedSymbol` returns, and that exchange plays the effect.
        plan.driver = Driver::contentTransition;
        break;
    }
    return plan;
}

} // namespace OrvaneAppKit
