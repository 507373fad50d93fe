// The computed style of one SVG element by the cascade: inherited values, then presentation
// attributes, style sheet rules, the "style" attribute, and the important declarations of rules
// and of the "style" attribute, each later source overriding the earlier ones property by property.
// Rules that look at the element's surroundings need the document's tree to match; dash lengths in
// percentages need the viewport, whose normalised diagonal they are of.
#pragma once

#include "KQCanvasSVG/SVGStylesheet.h"
#include "platform/graphics/Size.h"
#include "vector-scene/VectorElement.h"
#include "vector-scene/VectorStyle.h"

#include <optional>

namespace KQCanvasSVG {

struct SVGStyleResolver {
    static KQVectorScene::VectorStyle resolve(const KQVectorScene::VectorElement& element,
        const KQVectorScene::VectorStyle* parent, const SVGStylesheet& stylesheet,
        const SVGElementTree* tree = nullptr, std::optional<platform::Size> viewport = std::nullopt);
};

} // namespace KQCanvasSVG
