// The seven SVG basic shapes ("rect", "circle", "ellipse", "line", "polyline", "polygon", "path")
// read into vector primitives and written back as SVG elements.
#pragma once

#include "KQCanvasSVG/SVGPathData.h"
#include "vector-scene/VectorAttributes.h"
#include "vector-scene/VectorElement.h"
#include "vector-scene/VectorPrimitive.h"

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace KQCanvasSVG {

struct SVGBasicShapes {
    struct Element {
        std::string name;
        // The geometry attributes in writing order.
        std::vector<KQVectorScene::VectorAttributes::Entry> attributes;

        friend bool operator==(const Element&, const Element&) = default;
    };

    // The primitive an element describes, dispatched on the element's local name; nothing for a
    // shape that lacks what it needs (no usable size, no points, no "d") or for another element.
    // Throws SVGPathDataError for path data that does not read.
    static std::optional<KQVectorScene::VectorPrimitive> primitive(
        const KQVectorScene::VectorElement& element,
        SVGPathData::ZeroLengthSubpaths zeroLength = SVGPathData::ZeroLengthSubpaths::drop);

    // The element name and the geometry attributes that describe the primitive.
    static Element svgElement(const KQVectorScene::VectorPrimitive& primitive);

    // The 15 attribute names svgElement can write: "d", "x", "y", "width", "height", "rx", "ry",
    // "cx", "cy", "r", "x1", "y1", "x2", "y2", "points".
    static const std::set<std::string, std::less<>>& geometryAttributeNames();

    // A shape length: spaces and tabs trimmed, an optional "px", a strict number; percentages and
    // other units give nothing, and so do values that are not finite.
    static std::optional<double> svgLength(std::string_view value);
    // The numbers of a "points" list paired into points; unreadable tokens are dropped and a last
    // unpaired number is ignored.
    static std::vector<platform::Point> parsePoints(std::string_view text);
};

} // namespace KQCanvasSVG
