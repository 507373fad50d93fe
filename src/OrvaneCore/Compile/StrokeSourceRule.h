// When a compiled stroke layer may carry the stroke it came from, for writers that draw strokes
// instead of filled outlines: an undashed, centred stroke outside any clip whose outline is the
// plain stroke of its centreline. Fillet wedges that keep a minimum inner radius are ink a plain
// stroke would not draw, so a band that received them keeps no stroke source.
#pragma once

#include "KQCanvasCore/Geometry/Path.h"
#include "OrvaneCore/Compile/CompiledLayer.h"
#include "OrvaneCore/Values/PerWeight.h"
#include "OrvaneCore/Values/StrokeStyle.h"

#include <optional>

namespace OrvaneCore {

// The stroke source of the stroke layer (includesFill false) or of the fill-and-band layer
// (includesFill true), or none when the stroke is dashed, clipped, not centred, or its band had
// fillet wedges appended.
std::optional<CompiledStrokeSource> compiledStrokeSource(const StrokeStyle& stroke,
    const PerWeight<KQCanvasCore::Path>& centrelines, bool clipped, bool includesFill, bool wedgesAppended);

// Whether some weight's outline holds more subpaths after than before: what appending wedges to
// a band leaves behind.
bool subpathsAppended(const OutlinesByWeight& before, const OutlinesByWeight& after);

} // namespace OrvaneCore
