// The outlines of the pen tool's feedback, in canvas coordinates and at a constant on-screen size:
// the rubber band to the pointer, anchor dots, control handles with knobs, the ring at an open end
// and the marks of an anchor insertion. The editor strokes or fills them.
#pragma once

#include "KQCanvasPaths/PathGeometry.h"
#include "platform/graphics/AffineTransform.h"
#include "platform/graphics/GraphicsPath.h"

namespace KQCanvasPaths::PenFeedback {

// A line to the pointer, or a curve whose first control is the node's outgoing handle and whose
// second control is the pointer itself.
platform::GraphicsPath rubberBand(
    const PathNode& from, platform::Point to, const platform::AffineTransform& transform);
// A square of side 5 screen points on every node.
platform::GraphicsPath anchorDots(
    const PathGeometry& geometry, const platform::AffineTransform& transform, double viewScale);
// For each handle, incoming first: a line from the anchor and a knob of radius 2 screen points.
platform::GraphicsPath controlHandles(
    const PathNode& node, const platform::AffineTransform& transform, double viewScale);
platform::GraphicsPath endpointRing(platform::Point at, double viewScale);
// A circle of radius 4 screen points with a cross of 2.5 screen points.
platform::GraphicsPath insertCrosshair(platform::Point at, double viewScale);
platform::GraphicsPath insertDot(platform::Point at, double viewScale);

} // namespace KQCanvasPaths::PenFeedback
