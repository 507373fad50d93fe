/*
 * Turns a clock reading into one appearance per layer without changing any state. The setters and
 * triggers store only layer counts, the active flag with its previous value, and start times;
 * sample compares these with the time it is given and follows one of three branches, chosen by the
 * effect's kind. Elapsed seconds are multiplied by the speed before any curve sees them, so
 * durations and stagger are in the effect's own time, and isAnimating divides by the same speed to
 * get back to clock time. Choosing an effect clears the start times, so setEffect has to come
 * before play, an animated setActive or replace.
 */
#include "OrvaneAppKit/SymbolRenderer/SymbolEffectAnimator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace OrvaneAppKit {

namespace {

using Kind = SymbolEffect::Kind;

double effectEase(double p)
{
    return p * p * (3 - 2 * p);
}

double effectMix(double from, double to, double amount)
{
    return from + (to - from) * amount;
}

LayerAppearance blendAppearances(const LayerAppearance& from, const LayerAppearance& to, double amount)
{
    // Starting from a copy of the target means that whatever is not mixed below, such as
    // anchoredToLayer, takes the target's value from the first frame.
    LayerAppearance result = to;
    result.offsetX = effectMix(from.offsetX, to.offsetX, amount);
    result.offsetY = effectMix(from.offsetY, to.offsetY, amount);
    result.scale = effectMix(from.scale, to.scale, amount);
    result.rotation = effectMix(from.rotation, to.rotation, amount);
    result.opacity = effectMix(from.opacity, to.opacity, amount);
    result.reveal = effectMix(from.reveal, to.reveal, amount);
    return result;
}

// For variableColor this is the length of one step, not of the run; runLength multiplies it by the
// number of steps. layerProgress divides by the result, so a kind needs a duration above zero
// here.
double effectDuration(Kind kind)
{
    switch (kind) {
    case Kind::appear:
    case Kind::disappear:
        return SymbolEffectAnimator::transitionDuration;
    case Kind::drawOn:
    case Kind::drawOff:
        return SymbolEffectAnimator::drawDuration;
    case Kind::bounce:
        return SymbolEffectAnimator::bounceDuration;
    case Kind::scale:
        return SymbolEffectAnimator::scaleDuration;
    case Kind::wiggle:
        return SymbolEffectAnimator::wiggleDuration;
    case Kind::rotate:
        return SymbolEffectAnimator::rotateDuration;
    case Kind::breathe:
        return SymbolEffectAnimator::breatheDuration;
    case Kind::pulse:
        return SymbolEffectAnimator::pulseDuration;
    case Kind::variableColor:
        return SymbolEffectAnimator::variableStepDuration;
    case Kind::replace:
        return SymbolEffectAnimator::replaceDuration;
    }
    return 0;
}

// The wiggle's line of motion in degrees anticlockwise from the right; none for the turning ones.
std::optional<double> wiggleLineAngle(const SymbolEffect& effect)
{
    using Direction = SymbolEffect::WiggleDirection;
    switch (effect.wiggleDirection) {
    case Direction::automatic:
    case Direction::right:
    case Direction::forward:
        return 0.0;
    case Direction::left:
    case Direction::backward:
        return 180.0;
    case Direction::up:
        return 90.0;
    case Direction::down:
        return 270.0;
    case Direction::custom:
        // An angle that is not finite would give offsets that are not finite, and the renderer
        // skips such layers, so it falls back to a wiggle to the right.
        return std::isfinite(effect.wiggleAngle) ? effect.wiggleAngle : 0.0;
    case Direction::clockwise:
    case Direction::counterClockwise:
        return std::nullopt;
    }
    return 0.0;
}

} // namespace

bool SymbolEffectAnimator::isValueDriven(Kind kind)
{
    return kind == Kind::bounce || kind == Kind::wiggle || kind == Kind::rotate || kind == Kind::breathe
        || kind == Kind::pulse || kind == Kind::variableColor;
}

// Kind::replace is in neither this list nor the value-driven one and has its own branch in sample.
// A kind missing from all three leaves the layers at rest.
bool SymbolEffectAnimator::isActiveDriven(Kind kind)
{
    return kind == Kind::appear || kind == Kind::disappear || kind == Kind::drawOn || kind == Kind::drawOff
        || kind == Kind::scale;
}

void SymbolEffectAnimator::setLayers(std::size_t count, std::vector<bool> variable)
{
    m_layerCount = count;
    // Afterwards there is exactly one flag per layer: missing ones become false and extra ones are
    // dropped. With three layers, a single true gives true, false, false, while an empty list
    // marks all three.
    variable.resize(count, false);
    if (std::none_of(variable.begin(), variable.end(), [](bool on) { return on; }))
        variable.assign(count, true);
    m_variable = std::move(variable);
}

void SymbolEffectAnimator::setEffect(SymbolEffect effect, SymbolEffectOptions options)
{
    m_effect = effect;
    m_options = options;
    reset();
}

void SymbolEffectAnimator::reset()
{
    m_playStart.reset();
    m_activeChange.reset();
    m_previousActive = m_active;
    m_replaceStart.reset();
    m_outgoingCount = 0;
}

void SymbolEffectAnimator::play(double now)
{
    // Calling this during a run moves the start, so the effect begins again from its first frame.
    // Other kinds ignore the call.
    if (isValueDriven(m_effect.kind))
        m_playStart = now;
}

void SymbolEffectAnimator::setActive(bool active, double now, bool animated)
{
    if (active == m_active && !m_activeChange)
        return;
    // A change during a change starts from where the first one was headed.
    m_previousActive = m_active;
    m_active = active;
    // Only a real flip of the flag, for a kind that animates it, records a start time. Otherwise
    // the start is cleared and sample shows the resting look at once.
    if (animated && isActiveDriven(m_effect.kind) && m_previousActive != m_active)
        m_activeChange = now;
    else
        m_activeChange.reset();
}

void SymbolEffectAnimator::replace(std::size_t outgoingCount, double now)
{
    // Stored whatever the kind, but read only for Kind::replace. The outgoing count is kept
    // because the old symbol may have more layers than the new one, and so take longer to leave.
    m_outgoingCount = outgoingCount;
    m_replaceStart = now;
}

double SymbolEffectAnimator::speed() const
{
    const double speed = m_options.speed.value_or(1);
    // A missing, zero, negative or non-finite speed counts as 1, so callers can divide by the
    // result.
    return std::isfinite(speed) && speed > 0 ? speed : 1;
}

double SymbolEffectAnimator::stagger() const
{
    return m_effect.scope == SymbolEffect::Scope::byLayer ? layerStagger : 0;
}

// In the effect's own time: the last layer's start plus one run.
double SymbolEffectAnimator::runLength(std::size_t layers, double duration) const
{
    if (m_effect.kind == Kind::variableColor) {
        const auto variableLayers
            = static_cast<double>(std::count(m_variable.begin(), m_variable.end(), true));
        // Going up and back lights the top layer once, so three variable layers take five steps, 1
        // second at 0.2 each. The lower bound of one step keeps the run longer than zero when
        // there are no layers.
        const double steps
            = m_effect.variableReversing ? std::max(1.0, 2 * variableLayers - 1) : variableLayers;
        return std::max(1.0, steps) * duration;
    }
    // Three layers bouncing by layer take 0.5 + 2 × 0.1 = 0.7. The test for zero keeps the
    // unsigned subtraction from wrapping.
    return duration + stagger() * static_cast<double>(layers > 0 ? layers - 1 : 0);
}

double SymbolEffectAnimator::layerProgress(std::size_t index, double elapsed, double duration) const
{
    const double start = stagger() * static_cast<double>(index);
    // The clamp holds a layer at its first frame until its turn and at its last frame while later
    // ones finish. By layer, index 2 starts at 0.2, so at 0.45 of a 0.5 bounce it is halfway.
    return std::clamp((elapsed - start) / duration, 0.0, 1.0);
}

// How far into its current run a value-driven effect is, in its own time; none at rest.
std::optional<double> SymbolEffectAnimator::valueElapsed(double now) const
{
    if (!m_playStart || now < *m_playStart)
        return std::nullopt;
    const double run = runLength(m_layerCount, effectDuration(m_effect.kind));
    // Repeats are worked out in clock seconds because the delay is not scaled by the speed; the
    // result is turned back into the effect's own time on return.
    const double runSeconds = run / speed();
    const double since = now - *m_playStart;
    double within = since;
    switch (m_options.repeat) {
    case SymbolEffectOptions::Repeat::none:
        break;
    case SymbolEffectOptions::Repeat::continuous:
        within = std::fmod(since, runSeconds);
        break;
    case SymbolEffectOptions::Repeat::periodic: {
        const double delay = std::max(0.0, m_options.delay.value_or(0));
        const double period = runSeconds + (std::isfinite(delay) ? delay : 0);
        // The index of the current period, from 0. With a run of 0.5 and a delay of 1, 3.2 seconds
        // falls in period 2, 0.2 into its run; a count of 2 would already have ended it, and a
        // count of 0 never plays.
        const double index = std::floor(since / period);
        if (m_options.count && index >= *m_options.count)
            return std::nullopt;
        within = since - index * period;
        break;
    }
    }
    // Reached after a single run and in the pause between periodic ones, when the layers are at
    // rest.
    if (within >= runSeconds)
        return std::nullopt;
    return within * speed();
}

LayerAppearance SymbolEffectAnimator::valueAppearance(std::size_t index, double elapsed) const
{
    LayerAppearance appearance;
    appearance.anchoredToLayer = m_effect.scope != SymbolEffect::Scope::wholeSymbol;
    const double duration = effectDuration(m_effect.kind);
    const double p = layerProgress(index, elapsed, duration);
    const double up = m_effect.direction == SymbolEffect::Direction::up ? 1 : -1;
    // Zero at both ends and 1 halfway, so effects built on it leave the resting look and return to
    // it without a jump.
    const double arch = std::sin(std::numbers::pi * p);
    switch (m_effect.kind) {
    case Kind::bounce:
        appearance.offsetY = up * bounceHeight * arch;
        appearance.scale = 1 + 0.08 * arch;
        break;
    case Kind::wiggle: {
        // Two full swings that die away towards the end. At p = 0.125 the swing is 0.875, which
        // moves a rightward wiggle 0.0875 cap heights.
        const double swing = std::sin(4 * std::numbers::pi * p) * (1 - p);
        if (const auto angle = wiggleLineAngle(m_effect)) {
            const double radians = *angle * std::numbers::pi / 180;
            appearance.offsetX = wiggleDistance * swing * std::cos(radians);
            appearance.offsetY = wiggleDistance * swing * std::sin(radians);
        } else {
            const double turn = m_effect.wiggleDirection == SymbolEffect::WiggleDirection::clockwise ? 1 : -1;
            appearance.rotation = turn * wiggleRotation * swing;
        }
        break;
    }
    case Kind::rotate: {
        const double turn
            = m_effect.rotateDirection == SymbolEffect::RotateDirection::counterClockwise ? -1 : 1;
        // A whole turn looks the same as none, so dropping back to rest at the end of the run does
        // not show.
        appearance.rotation = turn * 360 * effectEase(p);
        break;
    }
    case Kind::breathe:
        appearance.scale = 1 + 0.12 * arch;
        if (m_effect.breathePulses)
            appearance.opacity = 1 - 0.5 * arch;
        break;
    case Kind::pulse:
        appearance.opacity = 1 - 0.65 * arch;
        break;
    case Kind::variableColor: {
        if (index >= m_variable.size() || !m_variable[index])
            break;
        // The layer's rank among the variable ones, so fixed layers use up no step: with flags
        // true, false, true, the last layer has position 1.
        const auto position = static_cast<std::size_t>(
            std::count(m_variable.begin(), m_variable.begin() + static_cast<std::ptrdiff_t>(index), true));
        const auto count = static_cast<std::size_t>(std::count(m_variable.begin(), m_variable.end(), true));
        auto step = static_cast<std::size_t>(std::floor(elapsed / duration));
        // Filling goes up the layers; reversing comes back down them.
        if (step >= count)
            step = m_effect.variableReversing && count > 1 ? 2 * (count - 1) - std::min(step, 2 * (count - 1))
                                                           : count - 1;
        // Iterative lights one layer at a time; otherwise the layers already reached stay lit.
        const bool lit = m_effect.variableIterative ? position == step : position <= step;
        if (!lit)
            appearance.opacity = m_effect.variableHidesInactive ? 0 : inactiveVariableOpacity;
        break;
    }
    default:
        break;
    }
    return appearance;
}

// Where an active-flag effect rests: hidden for the transitions while active, scaled for scale.
LayerAppearance SymbolEffectAnimator::restingActive(bool active) const
{
    LayerAppearance appearance;
    appearance.anchoredToLayer = m_effect.scope != SymbolEffect::Scope::wholeSymbol;
    if (!active)
        return appearance;
    const double up = m_effect.direction == SymbolEffect::Direction::up ? 1 : -1;
    switch (m_effect.kind) {
    case Kind::appear:
        // It rises into place from below (or drops from above).
        appearance.offsetY = -up * transitionDistance;
        appearance.scale = 0.5;
        appearance.opacity = 0;
        break;
    case Kind::disappear:
        // The opposite sign to appear: with direction up, a symbol arrives from 0.25 cap heights
        // below and leaves to 0.25 above.
        appearance.offsetY = up * transitionDistance;
        appearance.scale = 0.5;
        appearance.opacity = 0;
        break;
    case Kind::drawOn:
    case Kind::drawOff:
        // Drawing hides the layer through its reveal alone; opacity and scale keep their resting
        // values.
        appearance.reveal = 0;
        break;
    case Kind::scale:
        appearance.scale = up > 0 ? scaledUp : scaledDown;
        break;
    default:
        break;
    }
    return appearance;
}

SymbolEffectAnimator::Frame SymbolEffectAnimator::sample(double now) const
{
    Frame frame;
    // The layers start with the default appearance, which is what they keep when nothing is
    // playing.
    frame.layers.resize(m_layerCount);
    const Kind kind = m_effect.kind;
    if (isValueDriven(kind)) {
        if (const auto elapsed = valueElapsed(now)) {
            for (std::size_t index = 0; index < m_layerCount; ++index)
                frame.layers[index] = valueAppearance(index, *elapsed);
        }
        return frame;
    }
    if (isActiveDriven(kind)) {
        const LayerAppearance target = restingActive(m_active);
        const double duration = effectDuration(kind);
        for (std::size_t index = 0; index < m_layerCount; ++index) {
            if (!m_activeChange || now < *m_activeChange) {
                // A change recorded for a later time leaves the old resting look in place until
                // then.
                frame.layers[index] = m_activeChange ? restingActive(m_previousActive) : target;
                continue;
            }
            const double p = layerProgress(index, (now - *m_activeChange) * speed(), duration);
            // Once progress reaches 1 this yields the target, so a finished change needs no
            // clearing and sample can stay const.
            frame.layers[index] = blendAppearances(restingActive(m_previousActive), target, effectEase(p));
        }
        return frame;
    }
    if (kind == Kind::replace && m_replaceStart && now >= *m_replaceStart) {
        const double elapsed = (now - *m_replaceStart) * speed();
        // Magic has no motion of its own here and plays as its fallback style.
        const auto style = m_effect.replaceStyle == SymbolEffect::ReplaceStyle::magic
            ? m_effect.replaceFallback
            : m_effect.replaceStyle;
        const bool anchored = m_effect.scope != SymbolEffect::Scope::wholeSymbol;
        // The larger count lets both symbols finish: by layer, two layers replacing four take 0.4
        // + 3 × 0.1 = 0.7. After that outgoing stays empty and the new layers are plain.
        if (elapsed < runLength(std::max(m_layerCount, m_outgoingCount), replaceDuration)) {
            frame.outgoing.resize(m_outgoingCount);
            for (std::size_t index = 0; index < m_outgoingCount; ++index) {
                const double p = effectEase(layerProgress(index, elapsed, replaceDuration));
                LayerAppearance& out = frame.outgoing[index];
                out.anchoredToLayer = anchored;
                // With offUp the old symbol vanishes on the first frame; the other styles fade it
                // out. The new symbol comes in the same way for every style.
                out.opacity = style == SymbolEffect::ReplaceStyle::offUp ? 0 : 1 - p;
                out.scale
                    = style == SymbolEffect::ReplaceStyle::upUp ? effectMix(1, 1.5, p) : effectMix(1, 0.5, p);
            }
            for (std::size_t index = 0; index < m_layerCount; ++index) {
                const double p = effectEase(layerProgress(index, elapsed, replaceDuration));
                LayerAppearance& in = frame.layers[index];
                in.anchoredToLayer = anchored;
                in.opacity = p;
                in.scale = effectMix(0.5, 1, p);
            }
        }
    }
    return frame;
}

std::vector<LayerAppearance> SymbolEffectAnimator::runAppearances() const
{
    std::vector<LayerAppearance> appearances;
    SymbolEffectAnimator run = *this;
    // Working on a copy with default options leaves this animator's times alone and drops its own
    // speed and repeats.
    run.setEffect(m_effect, {});
    const auto collect = [&](double start) {
        constexpr double frame = 1.0 / 60;
        // Every run ends well within this; a bound keeps a mistaken one from looping.
        constexpr double longest = 10;
        for (double at = start; at <= start + longest; at += frame) {
            const auto sampled = run.sample(at);
            appearances.insert(appearances.end(), sampled.layers.begin(), sampled.layers.end());
            // The test comes after the sample is stored, so the first frame at rest is included as
            // well as the moving ones.
            if (at > start && !run.isAnimating(at))
                break;
        }
    };
    if (isValueDriven(m_effect.kind)) {
        run.play(0);
        collect(0);
    } else if (isActiveDriven(m_effect.kind)) {
        // Forces the flag off first; if it were already on, the next call would find nothing to
        // change and record no motion.
        run.setActive(false, 0, false);
        run.setActive(true, 0);
        collect(0);
        run.setActive(false, 100);
        collect(100);
    } else {
        // The start of any replacement was cleared on the copy, so this gathers only resting
        // frames.
        collect(0);
    }
    return appearances;
}

bool SymbolEffectAnimator::isAnimating(double now) const
{
    const Kind kind = m_effect.kind;
    if (isValueDriven(kind)) {
        if (!m_playStart)
            return false;
        // Endless repeats count as animating even in the pause between runs, because another run
        // is still to come.
        if (m_options.repeat == SymbolEffectOptions::Repeat::continuous
            || (m_options.repeat == SymbolEffectOptions::Repeat::periodic && !m_options.count))
            return true;
        const double runSeconds = runLength(m_layerCount, effectDuration(kind)) / speed();
        double total = runSeconds;
        if (m_options.repeat == SymbolEffectOptions::Repeat::periodic) {
            const double delay = std::max(0.0, m_options.delay.value_or(0));
            // Each period counts with its delay, the last one included: two runs of 0.5 with a
            // delay of 1 give 3 seconds.
            total = *m_options.count * (runSeconds + delay);
        }
        return now < *m_playStart + total;
    }
    // Uses the same run length and speed as sample, so it turns false only once the last staggered
    // layer has arrived. It is also true before the start time, since the change is still ahead.
    if (isActiveDriven(kind))
        return m_activeChange
            && now < *m_activeChange + runLength(m_layerCount, effectDuration(kind)) / speed();
    if (kind == Kind::replace && m_replaceStart)
        return now
            < *m_replaceStart + runLength(std::max(m_layerCount, m_outgoingCount), replaceDuration) / speed();
    return false;
}

} // namespace OrvaneAppKit
