// Small helpers shared by the stroke outlining across weights and the compile pipeline.
#pragma once

#include "KQCanvasCore/Geometry/Path.h"
#include "OrvaneCore/Values/Weight.h"
#include "platform/graphics/GraphicsPath.h"

#include <map>
#include <optional>
#include <vector>

namespace OrvaneCore {

// One outline per master weight present.
using OutlinesByWeight = std::map<Weight, platform::GraphicsPath>;

// Whether all paths have the same pattern of straight and curved segments; straight runs may only
// be elided when they do.
bool straightSegmentPatternsMatch(const std::vector<KQCanvasCore::Path>& paths);

// Flagged subpaths reversed (segment order and each segment); the result is as long as the
// shorter of the two lists.
std::vector<KQCanvasCore::Subpath> applyingReversals(
    const std::vector<KQCanvasCore::Subpath>& subpaths, const std::vector<bool>& flags);

// The segments as a closed loop, with a straight closing segment when they do not end where they
// start: planned unions take closed operands.
std::vector<KQCanvasCore::CubicSegment> closedLoop(const std::vector<KQCanvasCore::CubicSegment>& segments);

// The weights' outlines of one band brought to one structure: as they are when their subpaths and
// segment counts already agree, else re-corresponded; none when they cannot be, as when clipping
// cuts the band into a different number of loops at some weight.
std::optional<std::vector<platform::GraphicsPath>> correspondingOutlines(
    const std::vector<platform::GraphicsPath>& outlines);

std::map<Weight, platform::GraphicsPath> pathsByWeight(
    platform::GraphicsPath ultralight, platform::GraphicsPath regular, platform::GraphicsPath black);

} // namespace OrvaneCore
