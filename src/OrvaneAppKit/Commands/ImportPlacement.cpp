#include "OrvaneAppKit/Commands/ImportPlacement.h"

#include <algorithm>
#include <optional>

namespace OrvaneAppKit {

platform::Rect importPlacementOffset(const KQVectorScene::VectorScene& scene)
{
    constexpr double side = 70;
    std::optional<platform::Size> size;
    if (scene.viewBox.width() > 0 && scene.viewBox.height() > 0)
        size = scene.viewBox.size;
    else if (scene.intrinsicSize)
        size = scene.intrinsicSize;
    // A signed size: a view box whose width or height is negative would otherwise give a negative
    // scale and place the artwork mirrored outside the square.
    if (!size || !(size->width > 0 && size->height > 0))
        return platform::Rect::make(0, 0, side, side);
    const double scale = std::min(side / size->width, side / size->height);
    const double width = size->width * scale;
    const double height = size->height * scale;
    return platform::Rect::make(side / 2 - width / 2, side / 2 - height / 2, width, height);
}

} // namespace OrvaneAppKit
