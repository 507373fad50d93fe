// The effect player sampled at chosen times: every parameter it hands the renderer follows from
// the effect, its options and the clock, without any drawing.
#include "OrvaneAppKit/SymbolRenderer/SymbolEffectAnimator.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

using namespace OrvaneAppKit;
using Kind = SymbolEffect::Kind;
using Scope = SymbolEffect::Scope;
using Repeat = SymbolEffectOptions::Repeat;

namespace {

// Hands back a player that is set up but not started: no clock time goes in here, so a test still
// has to call `play`, `setActive` or `replace` to set it moving.
SymbolEffectAnimator animator(Kind kind, std::size_t layers, Scope scope = Scope::wholeSymbol,
    SymbolEffectOptions options = {}, std::vector<bool> variable = {})
{
    SymbolEffect effect;
    effect.kind = kind;
    effect.scope = scope;
    SymbolEffectAnimator result;
    result.setLayers(layers, std::move(variable));
    result.setEffect(effect, options);
    return result;
}

// For effects that need more than a kind and a scope, such as a direction or a replace style. The
// caller fills in the effect, and its scope is left as it stands.
SymbolEffectAnimator animator(SymbolEffect effect, std::size_t layers, SymbolEffectOptions options = {})
{
    SymbolEffectAnimator result;
    result.setLayers(layers);
    result.setEffect(effect, options);
    return result;
}

// Absorbs rounding in values that come from sines and fractions of a duration. Resting appearances
// and fixed opacities are compared exactly instead, so a layer must land on its default values and
// not merely near them.
constexpr double tolerance = 1e-9;

} // namespace

// A bounce follows half a sine wave over its 0.5 s run: the offset is bounceHeight · sin(π ·
// progress), which peaks at 0.25 s. Positive offsets point up.
TEST(SymbolEffectAnimatorTest, BounceMovesTheWholeSymbolOrEachLayerInTurn)
{
    auto whole = animator(Kind::bounce, 3);
    EXPECT_EQ(whole.sample(0).layers, std::vector<LayerAppearance>(3)) << "at rest before a Play";
    whole.play(10);
    // Times are readings of a clock, not ages: started at 10, the run reaches its peak at 10.25.
    const auto peak = whole.sample(10.25);
    for (const auto& layer : peak.layers) {
        EXPECT_NEAR(layer.offsetY, SymbolEffectAnimator::bounceHeight, tolerance);
        EXPECT_NEAR(layer.scale, 1.08, tolerance);
        EXPECT_FALSE(layer.anchoredToLayer);
    }
    EXPECT_TRUE(whole.isAnimating(10.49));
    // The end of a run is exclusive. At 10.5 the full 0.5 s have passed, so the animating flag and
    // the sampled appearances must both report rest at the same instant; otherwise the last frame
    // drawn could leave the symbol displaced.
    EXPECT_FALSE(whole.isAnimating(10.5));
    EXPECT_EQ(whole.sample(10.5).layers, std::vector<LayerAppearance>(3)) << "back at rest after one run";

    auto byLayer = animator(Kind::bounce, 3, Scope::byLayer);
    byLayer.play(0);
    // Layers start 0.1 s apart, so at 0.25 s they are 0.25, 0.15 and 0.05 s into their own runs.
    // Divided by 0.5 s that is progress 0.5, 0.3 and 0.1, the factors of π expected below.
    const auto staggered = byLayer.sample(0.25);
    EXPECT_NEAR(staggered.layers[0].offsetY, SymbolEffectAnimator::bounceHeight, tolerance);
    EXPECT_NEAR(staggered.layers[1].offsetY,
        SymbolEffectAnimator::bounceHeight * std::sin(0.3 * std::numbers::pi), tolerance);
    EXPECT_NEAR(staggered.layers[2].offsetY,
        SymbolEffectAnimator::bounceHeight * std::sin(0.1 * std::numbers::pi), tolerance);
    EXPECT_TRUE(staggered.layers[2].anchoredToLayer);
    EXPECT_TRUE(byLayer.isAnimating(0.69)) << "the last layer starts 0.2 s late";
    EXPECT_FALSE(byLayer.isAnimating(0.7));

    SymbolEffect down;
    down.kind = Kind::bounce;
    down.direction = SymbolEffect::Direction::down;
    auto downward = animator(down, 1);
    downward.play(0);
    EXPECT_NEAR(downward.sample(0.25).layers[0].offsetY, -SymbolEffectAnimator::bounceHeight, tolerance);
}

TEST(SymbolEffectAnimatorTest, RepeatsWithDelayContinuouslyAndAtSpeed)
{
    // The options are listed as repeat, count, delay and speed. With a delay of 1 s a period is
    // 0.5 + 1 = 1.5 s: 0.75 falls in the pause, 1.75 is 0.25 s into the second run, and 31.75 is
    // 21 periods plus 0.25 s, so without a count the runs go on. With a count of 2, 3.25 would be
    // the peak of a third run and must be at rest. Continuous runs follow without a pause, so 0.75
    // is the second peak. Speed divides the run's length: at 2 the peak comes at 0.125 s, at 0.5
    // it comes at 0.5 s.
    const struct {
        SymbolEffectOptions options;
        double time;
        double expectedOffset;
    } cases[] {
        // A run lasts 0.5 s; the peak is 0.25 s into it.
        {{Repeat::periodic, std::nullopt, 1.0, std::nullopt}, 0.75, 0},
        {{Repeat::periodic, std::nullopt, 1.0, std::nullopt}, 1.75, SymbolEffectAnimator::bounceHeight},
        {{Repeat::periodic, std::nullopt, 1.0, std::nullopt}, 31.75, SymbolEffectAnimator::bounceHeight},
        {{Repeat::periodic, 2, 1.0, std::nullopt}, 3.25, 0},
        {{Repeat::continuous, std::nullopt, std::nullopt, std::nullopt}, 0.75,
            SymbolEffectAnimator::bounceHeight},
        {{Repeat::none, std::nullopt, std::nullopt, std::nullopt}, 0.75, 0},
        {{Repeat::none, std::nullopt, std::nullopt, 2.0}, 0.125, SymbolEffectAnimator::bounceHeight},
        {{Repeat::none, std::nullopt, std::nullopt, 0.5}, 0.5, SymbolEffectAnimator::bounceHeight},
    };
    for (const auto& entry : cases) {
        auto bounce = animator(Kind::bounce, 1, Scope::wholeSymbol, entry.options);
        bounce.play(0);
        EXPECT_NEAR(bounce.sample(entry.time).layers[0].offsetY, entry.expectedOffset, tolerance)
            << "at " << entry.time;
    }
    auto forever = animator(Kind::pulse, 1, Scope::wholeSymbol, {Repeat::continuous, {}, {}, {}});
    forever.play(0);
    EXPECT_TRUE(forever.isAnimating(1000));
    forever.reset();
    // Asked at the same time as before the reset, so the clock cannot account for the change.
    EXPECT_FALSE(forever.isAnimating(1000)) << "a rebuilt stage stops the repetition";
}

TEST(SymbolEffectAnimatorTest, TheOneShotMotionsAtTheirMiddles)
{
    SymbolEffect rotate;
    rotate.kind = Kind::rotate;
    rotate.rotateDirection = SymbolEffect::RotateDirection::counterClockwise;
    auto turning = animator(rotate, 1);
    turning.play(0);
    // Half of a full turn; counterclockwise counts as negative degrees.
    EXPECT_NEAR(turning.sample(0.5).layers[0].rotation, -180, tolerance);

    SymbolEffect wiggle;
    wiggle.kind = Kind::wiggle;
    wiggle.wiggleDirection = SymbolEffect::WiggleDirection::custom;
    // In degrees, with 90 pointing up: the travel is all in y, and x is left with no more than the
    // rounding of a cosine.
    wiggle.wiggleAngle = 90;
    auto upward = animator(wiggle, 1);
    upward.play(0);
    // A quarter of the first swing: sin(π/2) of the swing, less a sixteenth of its decay.
    const auto swing = upward.sample(0.1).layers[0];
    EXPECT_NEAR(swing.offsetX, 0, 1e-9);
    EXPECT_NEAR(swing.offsetY, SymbolEffectAnimator::wiggleDistance * (1 - 0.125), tolerance);
    wiggle.wiggleDirection = SymbolEffect::WiggleDirection::clockwise;
    auto turningWiggle = animator(wiggle, 1);
    turningWiggle.play(0);
    // The turning wiggle shares the swing and decay of the moving one, so the same 0.875 applies
    // to its angle.
    EXPECT_NEAR(turningWiggle.sample(0.1).layers[0].rotation, SymbolEffectAnimator::wiggleRotation * 0.875,
        tolerance);

    SymbolEffect breathe;
    breathe.kind = Kind::breathe;
    breathe.breathePulses = true;
    auto breathing = animator(breathe, 1);
    breathing.play(0);
    EXPECT_NEAR(breathing.sample(0.8).layers[0].scale, 1.12, tolerance);
    // Without `breathePulses` only the scale would be under test here; with it the opacity dips at
    // the same moment the scale peaks.
    EXPECT_NEAR(breathing.sample(0.8).layers[0].opacity, 0.5, tolerance);

    auto pulse = animator(Kind::pulse, 2);
    pulse.play(0);
    // Read from the second layer to show that a whole-symbol pulse reaches past the first.
    EXPECT_NEAR(pulse.sample(0.5).layers[1].opacity, 0.35, tolerance);
}

// For both appear and disappear the active flag means hidden: appear plays when the flag is
// cleared, disappear when it is set. Passing false as the last argument of `setActive` jumps to
// the end state, as needed when a stage is rebuilt.
TEST(SymbolEffectAnimatorTest, TransitionsAnimateTheActiveFlagBetweenHiddenAndShown)
{
    auto appear = animator(Kind::appear, 2);
    appear.setActive(true, 0, false);
    EXPECT_EQ(appear.sample(0).layers[0].opacity, 0) << "rebuilt hidden, without animating";
    EXPECT_FALSE(appear.isAnimating(0));
    appear.setActive(false, 1);
    // Halfway, a scale of 0.75 and half the distance mean that the layer grows from 0.5 to 1 while
    // it climbs from transitionDistance below its place.
    const auto middle = appear.sample(1 + SymbolEffectAnimator::transitionDuration / 2).layers[0];
    EXPECT_NEAR(middle.opacity, 0.5, tolerance);
    EXPECT_NEAR(middle.scale, 0.75, tolerance);
    EXPECT_NEAR(middle.offsetY, -SymbolEffectAnimator::transitionDistance / 2, tolerance)
        << "rising from below";
    EXPECT_EQ(appear.sample(1 + SymbolEffectAnimator::transitionDuration).layers[0], LayerAppearance {});

    auto disappear = animator(Kind::disappear, 1);
    disappear.setActive(true, 0);
    const auto gone = disappear.sample(1).layers[0];
    EXPECT_EQ(gone.opacity, 0);
    EXPECT_NEAR(gone.offsetY, SymbolEffectAnimator::transitionDistance, tolerance) << "leaving upwards";

    auto held = animator(Kind::scale, 1);
    held.setActive(true, 0);
    EXPECT_NEAR(held.sample(SymbolEffectAnimator::scaleDuration / 2).layers[0].scale, 1.1, tolerance);
    EXPECT_NEAR(held.sample(5).layers[0].scale, SymbolEffectAnimator::scaledUp, tolerance);
    EXPECT_FALSE(held.isAnimating(5)) << "a held scale needs no frames";
    // Clearing the flag eases back from the held size, timed from this call and not from the
    // first.
    held.setActive(false, 5);
    EXPECT_NEAR(held.sample(5 + SymbolEffectAnimator::scaleDuration).layers[0].scale, 1, tolerance);
}

// Drawing on treats active as not yet drawn, so the test first jumps to hidden and then clears the
// flag to start the reveal at 0. Whole symbol and individually give both layers the same reveal
// and differ in the anchoring; by layer also delays the second one. There the progress is 0.3 /
// 0.8 = 0.375, and the easing p² · (3 − 2p) turns it into about 0.316.
TEST(SymbolEffectAnimatorTest, DrawingRevealsTheWholeSymbolByLayerOrEachLayerIndividually)
{
    const double half = SymbolEffectAnimator::drawDuration / 2;
    const struct {
        Scope scope;
        double second;
        bool anchored;
    } cases[] {
        {Scope::wholeSymbol, 0.5, false},
        {Scope::individually, 0.5, true},
        // The second layer starts a stagger later: eased from (0.4 - 0.1) / 0.8.
        {Scope::byLayer, 0.375 * 0.375 * (3 - 2 * 0.375), true},
    };
    for (const auto& entry : cases) {
        auto drawOn = animator(Kind::drawOn, 2, entry.scope);
        drawOn.setActive(true, 0, false);
        drawOn.setActive(false, 0);
        const auto frame = drawOn.sample(half);
        EXPECT_NEAR(frame.layers[0].reveal, 0.5, tolerance);
        EXPECT_NEAR(frame.layers[1].reveal, entry.second, tolerance);
        EXPECT_EQ(frame.layers[1].anchoredToLayer, entry.anchored);
    }
    auto drawOff = animator(Kind::drawOff, 1);
    drawOff.setActive(true, 0);
    // Drawing off runs the other way: setting the flag takes the reveal from shown to 0.
    EXPECT_EQ(drawOff.sample(1).layers[0].reveal, 0);
}

TEST(SymbolEffectAnimatorTest, VariableColourStepsThroughTheVariableLayers)
{
    const double step = SymbolEffectAnimator::variableStepDuration;
    const double dim = SymbolEffectAnimator::inactiveVariableOpacity;
    // Layer 0 has no threshold and is never touched; 1 to 3 fill in order.
    const std::vector<bool> variable {false, true, true, true};
    // Builds a new player for each sample, so no expectation depends on an earlier one.
    const auto opacities = [&](const SymbolEffect& effect, double time) {
        SymbolEffectAnimator player;
        player.setLayers(4, variable);
        player.setEffect(effect, {});
        player.play(0);
        std::vector<double> result;
        for (const auto& layer : player.sample(time).layers)
            result.push_back(layer.opacity);
        return result;
    };
    SymbolEffect cumulative;
    cumulative.kind = Kind::variableColor;
    // Sampling at half steps keeps clear of the boundaries, where rounding could pick either
    // neighbour. At 0.5 steps the first variable layer is lit, at 1.5 the first two, and after
    // three steps the run is over.
    EXPECT_EQ(opacities(cumulative, 0.5 * step), (std::vector<double> {1, 1, dim, dim}));
    EXPECT_EQ(opacities(cumulative, 1.5 * step), (std::vector<double> {1, 1, 1, dim}));
    EXPECT_EQ(opacities(cumulative, 3.5 * step), (std::vector<double> {1, 1, 1, 1})) << "done: at rest";
    SymbolEffect iterative = cumulative;
    iterative.variableIterative = true;
    iterative.variableHidesInactive = true;
    // Iterative lights one layer at a time, so layer 1 goes out again when layer 2 comes on;
    // hiding inactive layers takes them to 0 instead of the dim opacity.
    EXPECT_EQ(opacities(iterative, 1.5 * step), (std::vector<double> {1, 0, 1, 0}));
    SymbolEffect reversing = iterative;
    reversing.variableReversing = true;
    // Reversing visits layers 1, 2, 3, 2, 1 without repeating the last one, so the fourth step is
    // back on layer 2 and the fifth on layer 1.
    EXPECT_EQ(opacities(reversing, 3.5 * step), (std::vector<double> {1, 0, 1, 0})) << "on the way back";
    EXPECT_EQ(opacities(reversing, 4.5 * step), (std::vector<double> {1, 1, 0, 0}));
}

// The style changes how the old symbol leaves: it shrinks, grows for upUp, or vanishes at once for
// offUp. The new symbol comes in alike in all the cases, at opacity 0.5 and scale 0.75 halfway.
TEST(SymbolEffectAnimatorTest, ReplacePlaysTheOutgoingSymbolOutAndTheNewOneIn)
{
    const double half = SymbolEffectAnimator::replaceDuration / 2;
    const struct {
        SymbolEffect::ReplaceStyle style;
        double outgoingScale;
        double outgoingOpacity;
    } cases[] {
        {SymbolEffect::ReplaceStyle::downUp, 0.75, 0.5},
        {SymbolEffect::ReplaceStyle::magic, 0.75, 0.5},
        {SymbolEffect::ReplaceStyle::upUp, 1.25, 0.5},
        {SymbolEffect::ReplaceStyle::offUp, 0.75, 0},
    };
    for (const auto& entry : cases) {
        SymbolEffect effect;
        effect.kind = Kind::replace;
        effect.replaceStyle = entry.style;
        auto replace = animator(effect, 3);
        EXPECT_TRUE(replace.sample(0).outgoing.empty());
        // The outgoing symbol has 2 layers and the new one 3, so a mix-up of the two counts shows
        // in the sizes. The replacement starts at time 1.
        replace.replace(2, 1);
        const auto frame = replace.sample(1 + half);
        // Asserted and not just expected, since the lines below index into the list.
        ASSERT_EQ(frame.outgoing.size(), 2u);
        EXPECT_NEAR(frame.outgoing[1].scale, entry.outgoingScale, tolerance);
        EXPECT_NEAR(frame.outgoing[1].opacity, entry.outgoingOpacity, tolerance);
        EXPECT_NEAR(frame.layers[2].opacity, 0.5, tolerance);
        EXPECT_NEAR(frame.layers[2].scale, 0.75, tolerance);
        const auto after = replace.sample(1.5);
        EXPECT_TRUE(after.outgoing.empty());
        EXPECT_EQ(after.layers, std::vector<LayerAppearance>(3));
        EXPECT_FALSE(replace.isAnimating(1.5));
    }
}
