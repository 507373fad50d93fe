// The last gate before an outline set becomes a compiled layer: a symbol template interpolates
// the in-between weights from the master outlines, so they must share one structure. Outlines
// inside a clip are cut by its mask first; outlines whose structures differ are re-corresponded,
// and where that is impossible every weight takes one outline and the user is told why.
#pragma once

#include "OrvaneCore/Compile/CompileSnapshot.h"
#include "OrvaneCore/Stroke/PerWeightPathUtilities.h"
#include "OrvaneCore/Values/Weight.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace OrvaneCore {

// The outline set to compile, keyed by the same weights. With a clip mask each outline is cut by
// the mask of its weight (a weight the mask lacks becomes empty) and the cut outlines are always
// re-corresponded; without one this is `recorrespondedOutlines`. An outline set that cannot be
// made compatible gets one warning and the regular weight's outline (else the first present) at
// every weight.
// `sharesStructure` says the caller already knows the outlines agree in element kinds (what
// `sharesOneStructure` answers), which spares the scan.
OutlinesByWeight pointCompatibleOutlines(const OutlinesByWeight& outlines,
    const std::optional<OutlinesByWeight>& clipMask, const SnapshotShape& shape,
    std::vector<std::string>& warnings, bool sharesStructure = false);

// The unclipped case: unchanged when fewer than two weights are present or their element kinds
// already agree; otherwise re-corresponded, text being normalised first when that fails.
OutlinesByWeight recorrespondedOutlines(const OutlinesByWeight& outlines, const SnapshotShape& shape,
    std::vector<std::string>& warnings, bool sharesStructure = false);

// Every outline has the first one's sequence of element kinds (true for an empty set).
bool sharesOneStructure(const OutlinesByWeight& outlines);

// The clip-stroke keyframe text of every weight of a slash layer's outlines, replacing them by
// their canonical form. Nothing, and the outlines left alone, when the set is empty, when some
// weight yields no canonical outline or keyframes, or when the canonical outlines differ in
// structure.
std::optional<std::map<Weight, std::string>> clipStrokeKeyframes(OutlinesByWeight& outlines);

// A copy of the outline covering the same area under the non-zero rule, without self-crossings
// or overlapping parts.
platform::GraphicsPath normalisedOutline(const platform::GraphicsPath& outline);

} // namespace OrvaneCore
