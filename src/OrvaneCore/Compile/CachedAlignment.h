// The point alignment of an outline set, remembered by its outlines: every recompile aligns the
// same outlines again, and an edit changes the outlines of a few shapes only.
#pragma once

#include "OrvaneCore/Stroke/PerWeightPathUtilities.h"

#include <optional>

namespace OrvaneCore {

// PathAlignment::aligned over the outlines read under the non-zero rule, keyed by the same
// weights; nothing when they cannot be aligned.
std::optional<OutlinesByWeight> cachedAlignment(const OutlinesByWeight& outlines);

// Forgets the remembered alignments of every thread, so that a benchmark can time a cold compile.
void clearCachedAlignments();

} // namespace OrvaneCore
