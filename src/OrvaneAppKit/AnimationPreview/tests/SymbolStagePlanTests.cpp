/*
 * Checks how an animation choice becomes the plan a stage follows: the options of the effect, what
 * drives it, its scope and its variable value. The options are computed from a bare choice and a
 * running flag. The full plan is read from a preview state, so the choice has first passed through
 * that state's rules.
 */
#include "OrvaneAppKit/AnimationPreview/AnimationPreviewState.h"
#include "OrvaneAppKit/AnimationPreview/SymbolStagePlan.h"
#include "platform/foundation/ManualMainQueue.h"

#include <gtest/gtest.h>

using namespace OrvaneAppKit;

TEST(SymbolStagePlanTest, OptionsCarrySpeedAndRepeatsOnlyOnceARunHasStarted)
{
    const struct {
        AnimationRepeatMode mode;
        double delay;
        double speed;
        bool running;
        SymbolEffectOptions expected;
    } cases[] {
        {AnimationRepeatMode::withDelay, -1, 1, true, {SymbolEffectOptions::Repeat::periodic, {}, 0.0, {}}},
        {AnimationRepeatMode::withDelay, 2, 1, false, {}},
        {AnimationRepeatMode::continuous, 1, 1, true, {SymbolEffectOptions::Repeat::continuous, {}, {}, {}}},
        {AnimationRepeatMode::once, 1, 0.05, false, {SymbolEffectOptions::Repeat::none, {}, {}, 0.1}},
        {AnimationRepeatMode::once, 1, 2, false, {SymbolEffectOptions::Repeat::none, {}, {}, 2.0}},
    };
    for (const auto& entry : cases) {
        AnimationChoice choice;
        choice.repeatMode = entry.mode;
        choice.repeatDelay = entry.delay;
        choice.speed = entry.speed;
        EXPECT_EQ(SymbolStagePlan::optionsOf(choice, entry.running), entry.expected)
            << platform::rawValue(entry.mode) << " " << entry.speed;
    }
}

TEST(SymbolStagePlanTest, EachKindIsDrivenItsOwnWay)
{
    auto queue = std::make_shared<platform::ManualMainQueue>();
    AnimationPreviewState state(queue);
    using Driver = SymbolStagePlan::Driver;
    // drawOn has no driver when of() is called without its second argument. Further down, drawOff
    // with true there gets the active flag.
    const struct {
        AnimationEffectKind kind;
        Driver driver;
    } cases[] {
        {AnimationEffectKind::appear, Driver::activeFlag},
        {AnimationEffectKind::drawOn, Driver::none},
        {AnimationEffectKind::bounce, Driver::value},
        {AnimationEffectKind::scale, Driver::activeFlag},
        {AnimationEffectKind::variableColour, Driver::value},
        {AnimationEffectKind::replace, Driver::contentTransition},
        {AnimationEffectKind::disappear, Driver::activeFlag},
    };
    for (const auto& entry : cases) {
        AnimationChoice choice = state.choice();
        choice.kind = entry.kind;
        // Set for each kind in turn, so its absence from a plan is the plan's decision and not a
        // missing input.
        choice.variableValue = 0.4;
        state.setChoice(choice);
        const auto plan = SymbolStagePlan::of(state);
        EXPECT_EQ(plan.driver, entry.driver) << platform::rawValue(entry.kind);
        EXPECT_EQ(plan.variableValue.has_value(), entry.kind == AnimationEffectKind::variableColour);
        EXPECT_EQ(plan.fitsStage, entry.kind != AnimationEffectKind::replace);
    }
    AnimationChoice draw = state.choice();
    draw.kind = AnimationEffectKind::drawOff;
    draw.layerMode = AnimationLayerMode::individually;
    state.setChoice(draw);
    const auto drawn = SymbolStagePlan::of(state, true);
    EXPECT_EQ(drawn.driver, Driver::activeFlag);
    EXPECT_EQ(drawn.effect.scope, SymbolEffect::Scope::individually);

    AnimationChoice wiggle = state.choice();
    wiggle.kind = AnimationEffectKind::wiggle;
    wiggle.wiggleDirection = AnimationWiggleDirection::anticlockwise;
    state.setChoice(wiggle);
    EXPECT_EQ(
        SymbolStagePlan::of(state).effect.wiggleDirection, SymbolEffect::WiggleDirection::counterClockwise);
    // The choice was copied from a draw effect set to individual layers, but that scope does not
    // carry over to the wiggle.
    EXPECT_EQ(SymbolStagePlan::of(state).effect.scope, SymbolEffect::Scope::wholeSymbol);
}
