// Motion groups, the indices by which symbol effects animate layers together, and the comparison
// of two compile results that the cache verify mode relies on.
#pragma once

#include "KQCanvasCore/Geometry/Path.h"
#include "OrvaneCore/Compile/CompiledLayer.h"

#include <cstdint>
#include <vector>

namespace OrvaneCore {

// Numbers one model layer's own layers from the counter and moves the counter past them. Together,
// every layer shares one group; otherwise a run of layers from one shape shares a group and a layer
// without a source shape starts its own. An empty list leaves the counter unchanged.
void assignMotionGroups(std::vector<CompiledLayer>& layers, bool animatesTogether, std::int64_t& counter);
// The same for layers held elsewhere, in order.
void assignMotionGroups(
    const std::vector<CompiledLayer*>& layers, bool animatesTogether, std::int64_t& counter);

// Renumbers so that the last group becomes group 0.
void reverseMotionGroups(std::vector<CompiledSFLayer>& layers);

// Whether two results draw the same: outlines, paints, tags, steps, erase flags and keyframe text.
// Motion groups, effect flags, sources, thresholds and composite step actions are not compared.
bool compiledLayersMatch(
    const std::vector<CompiledSFLayer>& a, const std::vector<CompiledSFLayer>& b, double tolerance);

// Exact equality at a tolerance of 0 or less; otherwise every segment point may differ by the
// tolerance in x and in y, with the same fill rule and subpath and segment structure.
bool pathsMatch(const KQCanvasCore::Path& a, const KQCanvasCore::Path& b, double tolerance);

} // namespace OrvaneCore
