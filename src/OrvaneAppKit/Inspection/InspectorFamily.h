// The families of inspector keys, one per facet table, in the order the selection proxy merges
// them. A write names the families whose keys it may change (see InspectorFamilySet).
#pragma once

#include <cstddef>

namespace OrvaneAppKit {

enum class InspectorFamily : unsigned char {
    document,
    preview,
    colour,
    dash,
    geometry,
    proxyTarget,
    shapeOption,
    textScale,
    pathNode,
    layer,
    animationObject,
    animation,
    text,
    variant,
};

inline constexpr std::size_t inspectorFamilyCount = static_cast<std::size_t>(InspectorFamily::variant) + 1;

} // namespace OrvaneAppKit
