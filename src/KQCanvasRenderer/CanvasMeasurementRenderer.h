// Draws the distance read-outs of a measurement overlay: each segment as a dimension line with a
// tick at both ends, and a rounded plate with the distance in canvas points (one decimal, none
// for whole numbers), all at constant on-screen sizes.
#pragma once

#include "KQCanvasCore/Geometry/MeasurementOverlay.h"
#include "KQCanvasRenderer/CanvasMeasurementStyle.h"
#include "KQCanvasRenderer/CanvasRenderPass.h"

#include <string>

namespace KQCanvasRenderer::CanvasMeasurementRenderer {

// The distance rounded to a tenth, half away from zero: "12", "12.1".
std::string label(double distance);
// Into the pass's context, in view points; nothing at a view scale that is not positive.
void draw(const KQCanvasCore::MeasurementOverlay& overlay, const CanvasMeasurementStyle& style,
    const CanvasRenderPass& pass);

} // namespace KQCanvasRenderer::CanvasMeasurementRenderer
