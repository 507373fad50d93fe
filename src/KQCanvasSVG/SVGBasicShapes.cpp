#include "KQCanvasSVG/SVGBasicShapes.h"

#include "KQCanvasSVG/SVGNumberText.h"
#include "KQCanvasSVG/SVGPathData.h"
#include "vector-scene/StrictNumber.h"

#include <algorithm>

namespace KQCanvasSVG {

using KQVectorScene::VectorElement;
using KQVectorScene::VectorPrimitive;
using platform::Point;

namespace {

std::optional<double> lengthAttribute(const VectorElement& element, std::string_view name)
{
    const std::string* value = element.attributes.find(KQVectorScene::VectorName(name));
    return value ? SVGBasicShapes::svgLength(*value) : std::nullopt;
}

double lengthOrZero(const VectorElement& element, std::string_view name)
{
    return lengthAttribute(element, name).value_or(0);
}

std::optional<platform::Size> cornerRadii(const VectorElement& element, double width, double height)
{
    std::optional<double> rx = lengthAttribute(element, "rx");
    std::optional<double> ry = lengthAttribute(element, "ry");
    if (!rx && !ry)
        return std::nullopt;
    if (!rx)
        rx = ry;
    if (!ry)
        ry = rx;
    const double horizontal = std::min(*rx > 0 ? *rx : 0.0, width / 2);
    const double vertical = std::min(*ry > 0 ? *ry : 0.0, height / 2);
    if (!(horizontal > 0) || !(vertical > 0))
        return std::nullopt;
    return platform::Size {horizontal, vertical};
}

// Built in place: moving a finished primitive makes GCC 12 warn about the path alternative.
template<class Case> std::optional<VectorPrimitive> made(Case value)
{
    std::optional<VectorPrimitive> result(std::in_place);
    result->value.emplace<Case>(std::move(value));
    return result;
}

std::string pointsText(const std::vector<Point>& points)
{
    std::string text;
    for (const Point& point : points) {
        if (!text.empty())
            text += ' ';
        text += numberText(point.x);
        text += ',';
        text += numberText(point.y);
    }
    return text;
}

} // namespace

std::optional<double> SVGBasicShapes::svgLength(std::string_view value)
{
    const std::size_t start = value.find_first_not_of(" \t");
    if (start == std::string_view::npos)
        return std::nullopt;
    value = value.substr(start, value.find_last_not_of(" \t") - start + 1);
    if (value.ends_with('%'))
        return std::nullopt;
    if (value.ends_with("px"))
        value.remove_suffix(2);
    return KQVectorScene::strictNumber(value);
}

std::vector<Point> SVGBasicShapes::parsePoints(std::string_view text)
{
    std::vector<double> numbers;
    std::string token;
    const auto endToken = [&] {
        if (!token.empty()) {
            if (const std::optional<double> number = KQVectorScene::strictNumber(token))
                numbers.push_back(*number);
        }
        token.clear();
    };
    for (char c : text) {
        if (c == ',' || c == ' ' || c == '\n' || c == '\t' || c == '\r') {
            endToken();
        } else if (c == '-' && !token.empty() && token.back() != 'e' && token.back() != 'E') {
            endToken();
            token.push_back(c);
        } else {
            token.push_back(c);
        }
    }
    endToken();
    std::vector<Point> points;
    for (std::size_t i = 0; i + 1 < numbers.size(); i += 2)
        points.push_back({numbers[i], numbers[i + 1]});
    return points;
}

std::optional<VectorPrimitive> SVGBasicShapes::primitive(
    const VectorElement& element, SVGPathData::ZeroLengthSubpaths zeroLength)
{
    const std::string_view name = element.name.local();
    if (name == "rect") {
        const std::optional<double> width = lengthAttribute(element, "width");
        const std::optional<double> height = lengthAttribute(element, "height");
        if (!width || !height || !(*width > 0) || !(*height > 0))
            return std::nullopt;
        return made(VectorPrimitive::Rect {{lengthOrZero(element, "x"), lengthOrZero(element, "y")},
            {*width, *height}, cornerRadii(element, *width, *height)});
    }
    if (name == "circle") {
        const std::optional<double> radius = lengthAttribute(element, "r");
        if (!radius || !(*radius > 0))
            return std::nullopt;
        return made(
            VectorPrimitive::Circle {{lengthOrZero(element, "cx"), lengthOrZero(element, "cy")}, *radius});
    }
    if (name == "ellipse") {
        // A radius that is missing, "auto", negative or unreadable takes the other one's value.
        const auto radius = [&](std::string_view name) -> std::optional<double> {
            const std::optional<double> value = lengthAttribute(element, name);
            return value && *value >= 0 ? value : std::nullopt;
        };
        std::optional<double> rx = radius("rx");
        std::optional<double> ry = radius("ry");
        if (!rx)
            rx = ry;
        if (!ry)
            ry = rx;
        if (!rx || !ry || !(*rx > 0) || !(*ry > 0))
            return std::nullopt;
        return made(VectorPrimitive::Ellipse {
            {lengthOrZero(element, "cx"), lengthOrZero(element, "cy")}, {*rx, *ry}});
    }
    if (name == "line") {
        return made(VectorPrimitive::Line {{lengthOrZero(element, "x1"), lengthOrZero(element, "y1")},
            {lengthOrZero(element, "x2"), lengthOrZero(element, "y2")}});
    }
    if (name == "polyline" || name == "polygon") {
        const std::string* text = element.attributes.find("points");
        std::vector<Point> points = parsePoints(text ? std::string_view(*text) : std::string_view());
        if (points.empty())
            return std::nullopt;
        if (name == "polyline")
            return made(VectorPrimitive::Polyline {std::move(points)});
        return made(VectorPrimitive::Polygon {std::move(points)});
    }
    if (name == "path") {
        const std::string* data = element.attributes.find("d");
        if (!data)
            return std::nullopt;
        return made(VectorPrimitive::PathData {
            SVGPathData::parse(*data, KQCanvasCore::FillRule::nonZero, zeroLength)});
    }
    return std::nullopt;
}

SVGBasicShapes::Element SVGBasicShapes::svgElement(const VectorPrimitive& primitive)
{
    struct Writer {
        Element operator()(const VectorPrimitive::Rect& rect) const
        {
            Element element {"rect",
                {{"x", numberText(rect.origin.x)}, {"y", numberText(rect.origin.y)},
                    {"width", numberText(rect.size.width)}, {"height", numberText(rect.size.height)}}};
            if (rect.cornerRadii) {
                element.attributes.push_back({"rx", numberText(rect.cornerRadii->width)});
                element.attributes.push_back({"ry", numberText(rect.cornerRadii->height)});
            }
            return element;
        }
        Element operator()(const VectorPrimitive::Circle& circle) const
        {
            return {"circle",
                {{"cx", numberText(circle.center.x)}, {"cy", numberText(circle.center.y)},
                    {"r", numberText(circle.radius)}}};
        }
        Element operator()(const VectorPrimitive::Ellipse& ellipse) const
        {
            return {"ellipse",
                {{"cx", numberText(ellipse.center.x)}, {"cy", numberText(ellipse.center.y)},
                    {"rx", numberText(ellipse.radii.width)}, {"ry", numberText(ellipse.radii.height)}}};
        }
        Element operator()(const VectorPrimitive::Line& line) const
        {
            return {"line",
                {{"x1", numberText(line.start.x)}, {"y1", numberText(line.start.y)},
                    {"x2", numberText(line.end.x)}, {"y2", numberText(line.end.y)}}};
        }
        Element operator()(const VectorPrimitive::Polyline& polyline) const
        {
            return {"polyline", {{"points", pointsText(polyline.points)}}};
        }
        Element operator()(const VectorPrimitive::Polygon& polygon) const
        {
            return {"polygon", {{"points", pointsText(polygon.points)}}};
        }
        Element operator()(const VectorPrimitive::PathData& data) const
        {
            return {"path", {{"d", SVGPathData::string(data.path)}}};
        }
    };
    return std::visit(Writer {}, primitive.value);
}

const std::set<std::string, std::less<>>& SVGBasicShapes::geometryAttributeNames()
{
    static const std::set<std::string, std::less<>> names {
        "d", "x", "y", "width", "height", "rx", "ry", "cx", "cy", "r", "x1", "y1", "x2", "y2", "points"};
    return names;
}

} // namespace KQCanvasSVG
