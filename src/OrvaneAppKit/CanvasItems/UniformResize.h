// The proportional corner resize of items that show placed content: the ink inside a margin scales
// uniformly by the larger of the proposed growths of the axes that have ink, never below 1 %, the
// margin stays, and the corner opposite the dragged handle stays where it is.
#pragma once

#include "KQCanvasCore/Layout/ResizeHandle.h"
#include "platform/graphics/Rect.h"

#include <optional>
#include <unordered_set>

namespace OrvaneAppKit {

// Absent when neither axis has ink inside the margin; then there is nothing to scale by.
std::optional<platform::Rect> uniformResize(const platform::Rect& current, const platform::Rect& proposed,
    KQCanvasCore::ResizeHandle handle, double margin);

// The four corner handles, the only ones such a resize offers.
std::unordered_set<KQCanvasCore::ResizeHandle> cornerResizeHandles();

} // namespace OrvaneAppKit
