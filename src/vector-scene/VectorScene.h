// A neutral vector scene, independent of file formats and of the canvas: the root group, the view
// box of user space (y down), the natural size the document declares, and the definitions.
#pragma once

#include "platform/graphics/Rect.h"
#include "platform/graphics/Size.h"
#include "vector-scene/VectorDefs.h"
#include "vector-scene/VectorForeign.h"
#include "vector-scene/VectorGraphic.h"
#include "vector-scene/VectorGroup.h"
#include "vector-scene/VectorImage.h"
#include "vector-scene/VectorShape.h"
#include "vector-scene/VectorText.h"

#include <optional>

namespace KQVectorScene {

struct VectorScene {
    VectorGroup root;
    // A rectangle of zero width or height stands for no view box.
    platform::Rect viewBox;
    std::optional<platform::Size> intrinsicSize;
    VectorDefs defs;

    // The user-space box that is drawn: the view box, else the intrinsic size (or 1 × 1) at the
    // origin, standardised. Percentages of the viewport refer to its size.
    platform::Rect drawingBox() const
    {
        if (!viewBox.isEmpty())
            return viewBox.standardized();
        auto size = intrinsicSize.value_or(platform::Size {1, 1});
        return platform::Rect::make(0, 0, size.width, size.height).standardized();
    }

    friend bool operator==(const VectorScene&, const VectorScene&) = default;
};

} // namespace KQVectorScene
