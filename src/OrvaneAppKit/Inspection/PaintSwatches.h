// The code that names a paint's assignment in one rendering mode (0 solid; 1, 2, 3 primary,
// secondary, tertiary; 10 tint; 11 a colour; 98 erase; 99 none), the swatch a list of paints
// shows, whether a paint is the same in every mode, and applying a chosen swatch to a paint.
#pragma once

#include "OrvaneCore/Values/Paint.h"
#include "OrvaneCore/Values/RenderMode.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace OrvaneAppKit::PaintSwatches {

inline constexpr std::int64_t noSwatch = std::numeric_limits<std::int64_t>::min();
inline constexpr std::int64_t eraseIndex = -1;
inline constexpr std::int64_t noneIndex = -2;

int code(const OrvaneCore::Paint& paint, OrvaneCore::RenderMode mode);
// The swatch of the common code; `noSwatch` when there is no paint or the codes differ.
std::int64_t swatchIndex(const std::vector<OrvaneCore::Paint>& paints, OrvaneCore::RenderMode mode);
// 0 when some paint is painted, none or erased differently between the modes, else 1.
std::int64_t modeVariationState(const std::vector<OrvaneCore::Paint>& paints);
// The code a swatch index stands for in the mode (erase and none excluded).
int codeForIndex(std::int64_t index, OrvaneCore::RenderMode mode);
// Sets the mode's assignment from the code, then makes every mode's none or erase drawn.
OrvaneCore::Paint applyingCode(OrvaneCore::Paint paint, int code, OrvaneCore::RenderMode mode);
// What the mode's swatches are called.
std::vector<const char*> tooltips(OrvaneCore::RenderMode mode);

} // namespace OrvaneAppKit::PaintSwatches
