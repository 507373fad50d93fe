// What the canvas shows of snapping: crosses where points snapped, dotted construction lines for
// alignments and extensions, hover circles, and short labels naming what was snapped to. Sizes are
// screen points divided by the view scale (a scale of 0 or less counts as 1).
#pragma once

#include "KQCanvasCore/Render/RenderDescription.h"
#include "KQCanvasCore/Snapping/ConstructionLine.h"
#include "KQCanvasCore/Snapping/SnapResult.h"
#include "KQCanvasCore/Values/StatusLabel.h"
#include "platform/graphics/Color.h"

#include <span>
#include <vector>

namespace KQCanvasCore::SnapFeedback {

// Every mark is stroked with it.
const platform::Color& color();

// Crosses of 4 screen points per arm, solid; with construction lines, crosses and lines dashed in
// one path. None without indicators.
RenderDescriptionRef renderDescription(const SnapResult& result, double viewScale);
// Circles at the points that are not alignments (solid) under dashed construction lines.
RenderDescriptionRef hoverDescription(const SnapResult& result, double viewScale);
// Dashed lines, each lengthened at both ends by the overshoot (screen points) unless it has no
// length.
RenderDescriptionRef dottedLines(
    std::span<const ConstructionLine> lines, double viewScale, double overshootPoints);
// The kind's label at every indicator that is not an alignment, offset (14, -34) screen points.
std::vector<StatusLabel> statusLabels(const SnapResult& result);

} // namespace KQCanvasCore::SnapFeedback
