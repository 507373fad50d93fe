// What the animation stage attaches to its symbol for the preview's current state: the effect of
// the chosen kind with its options, what drives it (a value, an active flag or the replacement of
// the symbol), the variable value the image carries, and how the image is sized.
#pragma once

#include "OrvaneAppKit/SymbolRenderer/SymbolEffect.h"

#include <optional>

namespace OrvaneAppKit {

class AnimationPreviewState;
struct AnimationChoice;

struct SymbolStagePlan {
    enum class Driver { none, value, activeFlag, contentTransition };

    SymbolEffect effect;
    SymbolEffectOptions options;
    Driver driver = Driver::none;
    std::optional<double> variableValue;
    // The replace preview shows the glyph at its font size without padding; every other kind fits
    // the image into the stage, padded.
    bool fitsStage = true;

    // The stage's point size, the padding around a fitted image, and the slowest speed played.
    static constexpr double pointSize = 110;
    static constexpr double padding = 18;
    static constexpr double slowestSpeed = 0.1;
    // Whether this system plays the draw effects. The desktop's symbol drawing has no newer-system
    // draw effects to stand in for, so they are left out of the picker and shown without effect.
    static constexpr bool systemDrawsEffects = false;

    // `drawEffectsAvailable`: whether the system plays draw on and draw off; without, those kinds
    // show the symbol without an effect.
    static SymbolStagePlan of(const AnimationPreviewState& state, bool drawEffectsAvailable = systemDrawsEffects);
    static SymbolEffectOptions optionsOf(const AnimationChoice& choice, bool continuousRunning);

    friend bool operator==(const SymbolStagePlan&, const SymbolStagePlan&) = default;
};

} // namespace OrvaneAppKit
