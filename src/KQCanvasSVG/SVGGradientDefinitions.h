// The gradients of an SVG document: every "linearGradient" and "radialGradient" with an id, with
// its stops (or those of the first gradient along its reference chain that has stops),
// coordinates, units, spread and transform. Nothing is reported: what does not read is left out
// or defaulted.
#pragma once

#include "platform/graphics/Size.h"
#include "vector-scene/VectorElement.h"
#include "vector-scene/VectorGradient.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace KQCanvasSVG {

struct SVGGradientDefinitions {
    using ElementsByID = std::map<std::string, KQVectorScene::VectorElement>;

    // viewport: the size in user units that percentages of user-space gradients refer to.
    static std::map<std::string, KQVectorScene::VectorGradient> collect(
        const ElementsByID& elementsByID, platform::Size viewport);

    static KQVectorScene::VectorGradient parseGradient(const KQVectorScene::VectorElement& element,
        const std::string& id, KQVectorScene::VectorGradientKind kind, const ElementsByID& elementsByID,
        platform::Size viewport);
    static std::vector<KQVectorScene::VectorGradientStop> gradientStops(
        const KQVectorScene::VectorElement& element);
    // A stop property of "inherit" takes the gradient element's (parent) value; without a parent
    // it is as if the property were absent.
    static std::optional<KQVectorScene::VectorGradientStop> parseStop(
        const KQVectorScene::VectorElement& stop, const KQVectorScene::VectorElement* parent = nullptr);
    // The attribute of that name as written, else the declaration of that name in "style".
    static std::optional<std::string> stopProperty(
        std::string_view name, const KQVectorScene::VectorElement& stop);
};

} // namespace KQCanvasSVG
