// Reads the CSS "transform" property as a style sheet or a "style" attribute gives it: the functions
// of a transform list with CSS units (px lengths; deg, rad, grad and turn angles) and the CSS-only
// functions (translateX, scaleY, skew...), into one affine transform.
#pragma once

#include "platform/graphics/AffineTransform.h"

#include <optional>
#include <string_view>

namespace KQCanvasSVG {

struct SVGTransformProperty {
    // "none" is the identity; none for a value that is not a transform list this reader knows
    // (other units, percentages, 3D functions), which leaves the element's transform as it was.
    static std::optional<platform::AffineTransform> parse(std::string_view value);
};

} // namespace KQCanvasSVG
