// How finely the boolean stages search a segment for its point nearest another: samples along it,
// then halvings around the nearest sample. One setting, so that every stage measures alike.
#pragma once

namespace KQCanvasCore::PathBoolean {

inline constexpr int closestSamples = 24;
inline constexpr int closestRefinements = 8;

} // namespace KQCanvasCore::PathBoolean
