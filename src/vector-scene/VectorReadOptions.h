// Where a read scene is to land on the canvas: the rectangle its view box maps into and an
// optional vertical flip. The readers keep it for their callers; the canvas import applies it.
#pragma once

#include "platform/graphics/Rect.h"

#include <optional>

namespace KQVectorScene {

struct VectorReadOptions {
    // The canvas rectangle into which the scene's view box is mapped (aspect ratio not kept).
    std::optional<platform::Rect> target;
    // Mirror the scene vertically inside its view box before mapping.
    bool flipY = false;

    friend bool operator==(const VectorReadOptions&, const VectorReadOptions&) = default;
};

} // namespace KQVectorScene
