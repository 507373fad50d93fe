// Plays a symbol effect over the layers of a symbol as the system's symbol-effects framework plays
// one on a symbol image: per-layer keyframes of offset, scale, rotation, opacity and reveal for the
// whole symbol, layer by layer or each layer individually, driven the framework's three ways (a
// value that plays the effect each time it changes, an active flag whose change animates, and a
// content transition when the symbol is replaced). Every answer is a function of the time it is
// given, so a clock outside decides the pace and tests sample the parameters at chosen times.
// Main thread; cheap to copy.
#pragma once

#include "OrvaneAppKit/SymbolRenderer/LayerAppearance.h"
#include "OrvaneAppKit/SymbolRenderer/SymbolEffect.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace OrvaneAppKit {

class SymbolEffectAnimator {
public:
    // Seconds of one run at the effect's own pace, and the delay between layers played by layer.
    static constexpr double bounceDuration = 0.5;
    static constexpr double wiggleDuration = 0.8;
    static constexpr double rotateDuration = 1.0;
    static constexpr double breatheDuration = 1.6;
    static constexpr double pulseDuration = 1.0;
    static constexpr double variableStepDuration = 0.2;
    static constexpr double scaleDuration = 0.25;
    static constexpr double transitionDuration = 0.35;
    static constexpr double drawDuration = 0.8;
    static constexpr double replaceDuration = 0.4;
    static constexpr double layerStagger = 0.1;
    // How far the motions reach, in cap heights, and the sizes they grow or shrink to.
    static constexpr double bounceHeight = 0.18;
    static constexpr double wiggleDistance = 0.1;
    static constexpr double wiggleRotation = 12;
    static constexpr double transitionDistance = 0.25;
    static constexpr double scaledUp = 1.2;
    static constexpr double scaledDown = 0.8;
    static constexpr double inactiveVariableOpacity = 0.3;

    struct Frame {
        // One per layer of the shown symbol.
        std::vector<LayerAppearance> layers;
        // One per layer of the symbol being replaced, while the replacement plays.
        std::vector<LayerAppearance> outgoing;
    };

    // The shown symbol's layers: how many, and which take part in variable colour (every layer
    // when none is marked).
    void setLayers(std::size_t count, std::vector<bool> variable = {});
    std::size_t layerCount() const { return m_layerCount; }

    // A new effect at rest: a running one stops; the active flag keeps its value, unanimated.
    void setEffect(SymbolEffect effect, SymbolEffectOptions options);
    const SymbolEffect& effect() const { return m_effect; }

    // Value-driven effects (bounce, wiggle, rotate, breathe, pulse, variable colour): one run from
    // now, repeating as the options say.
    void play(double now);
    // Active-flag effects (appear, disappear, draw on and off, which hide the symbol while active,
    // and scale, which holds it scaled): the change animates unless `animated` is false.
    void setActive(bool active, double now, bool animated = true);
    bool isActive() const { return m_active; }
    // The content transition: the shown symbol now has the current layers and replaces one that
    // had `outgoingCount`.
    void replace(std::size_t outgoingCount, double now);
    // Back to rest; the active flag is kept.
    void reset();

    Frame sample(double now) const;
    // The appearances of the layers over one run of the effect at its own pace, from its start to
    // its end (an active-flag effect both ways), a display frame apart: what a view measures to
    // keep the whole motion in sight. The animator itself is left as it is.
    std::vector<LayerAppearance> runAppearances() const;
    // Whether a sample later than `now` may differ from this one.
    bool isAnimating(double now) const;

    // Whether the effect kind is driven by a value, an active flag or a content transition.
    static bool isValueDriven(SymbolEffect::Kind kind);
    static bool isActiveDriven(SymbolEffect::Kind kind);

private:
    double speed() const;
    double stagger() const;
    double runLength(std::size_t layers, double duration) const;
    double layerProgress(std::size_t index, double elapsed, double duration) const;
    std::optional<double> valueElapsed(double now) const;
    LayerAppearance valueAppearance(std::size_t index, double elapsed) const;
    LayerAppearance restingActive(bool active) const;

    std::size_t m_layerCount = 0;
    std::vector<bool> m_variable;
    SymbolEffect m_effect;
    SymbolEffectOptions m_options;
    std::optional<double> m_playStart;
    bool m_active = false;
    bool m_previousActive = false;
    std::optional<double> m_activeChange;
    std::optional<double> m_replaceStart;
    std::size_t m_outgoingCount = 0;
};

} // namespace OrvaneAppKit
