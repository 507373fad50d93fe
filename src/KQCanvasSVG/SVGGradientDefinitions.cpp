#include "KQCanvasSVG/SVGGradientDefinitions.h"

#include "KQCanvasSVG/SVGStylesheet.h"
#include "KQCanvasSVG/SVGTransform.h"
#include "vector-scene/StrictNumber.h"
#include "vector-scene/UnicodeText.h"

#include <cmath>
#include <limits>
#include <set>

namespace KQCanvasSVG {

using KQVectorScene::strictNumber;
using KQVectorScene::VectorElement;
using KQVectorScene::VectorGradient;
using KQVectorScene::VectorGradientKind;
using KQVectorScene::VectorGradientStop;
using KQVectorScene::VectorGradientUnits;
using KQVectorScene::VectorSpreadMethod;
using KQVectorScene::UnicodeText::asciiLowercased;

namespace {

std::string_view trimmingSpacesAndTabs(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

std::optional<double> fractionOrNumber(std::string_view text)
{
    if (text.ends_with('%')) {
        auto number = strictNumber(text.substr(0, text.size() - 1));
        return number ? std::optional(*number / 100) : std::nullopt;
    }
    return strictNumber(text);
}

// A coordinate in the gradient's units. In user space a percentage is of the viewport's width,
// height or normalised diagonal (the length that scales with both); for bounding boxes it stays a
// fraction of the box.
std::optional<double> coordinate(
    const VectorElement& element, std::string_view name, VectorGradientUnits units, double percentBase)
{
    const std::string* value = element.attributes.find(std::string(name));
    if (!value)
        return std::nullopt;
    std::string_view text = *value;
    if (text.ends_with("px"))
        text.remove_suffix(2);
    auto number = fractionOrNumber(text);
    if (number && text.ends_with('%') && units == VectorGradientUnits::userSpaceOnUse)
        *number *= percentBase;
    return number;
}

// SVG 2 gives "href" precedence over "xlink:href".
std::string_view referencedID(const VectorElement& element)
{
    const std::string* reference = element.attributes.find("href");
    if (!reference)
        reference = element.attributes.find("xlink:href");
    std::string_view target = reference ? std::string_view(*reference) : std::string_view();
    if (target.starts_with('#'))
        target.remove_prefix(1);
    return target;
}

bool withinSinglePrecision(const platform::AffineTransform& transform)
{
    constexpr double largest = std::numeric_limits<float>::max();
    for (const double value :
        {transform.a, transform.b, transform.c, transform.d, transform.tx, transform.ty})
        if (!(std::abs(value) <= largest))
            return false;
    return true;
}

} // namespace

std::optional<std::string> SVGGradientDefinitions::stopProperty(
    std::string_view name, const VectorElement& stop)
{
    if (const std::string* attribute = stop.attributes.find(std::string(name)))
        return *attribute;
    const std::string* style = stop.attributes.find("style");
    if (!style)
        return std::nullopt;
    const std::string stripped = SVGStylesheet::strippingComments(*style);
    std::string_view text = stripped;
    std::size_t start = 0;
    while (start < text.size()) {
        auto end = text.find(';', start);
        if (end == std::string_view::npos)
            end = text.size();
        auto piece = text.substr(start, end - start);
        start = end + 1;
        auto colon = piece.find(':');
        if (colon == std::string_view::npos || colon == 0 || colon + 1 == piece.size())
            continue;
        if (trimmingSpacesAndTabs(piece.substr(0, colon)) == name)
            return std::string(trimmingSpacesAndTabs(piece.substr(colon + 1)));
    }
    return std::nullopt;
}

std::optional<VectorGradientStop> SVGGradientDefinitions::parseStop(
    const VectorElement& stop, const VectorElement* parent)
{
    // "inherit" takes the parent's value, which may itself be absent.
    const auto property = [&](std::string_view name) {
        auto value = stopProperty(name, stop);
        if (value && asciiLowercased(trimmingSpacesAndTabs(*value)) == "inherit") {
            value = parent ? stopProperty(name, *parent) : std::nullopt;
            if (value && asciiLowercased(trimmingSpacesAndTabs(*value)) == "inherit")
                value.reset();
        }
        return value;
    };
    // A stop without an offset stands at 0, as in SVG.
    const std::string* offsetText = stop.attributes.find("offset");
    VectorGradientStop result;
    result.offset = offsetText ? fractionOrNumber(*offsetText).value_or(0) : 0;
    auto colorText = property("stop-color").value_or("black");
    result.color
        = KQVectorScene::VectorColor::parse(colorText).value_or(KQVectorScene::VectorColor {0, 0, 0, 1});
    if (auto opacity = property("stop-opacity"))
        result.opacity = strictNumber(*opacity);
    return result;
}

std::vector<VectorGradientStop> SVGGradientDefinitions::gradientStops(const VectorElement& element)
{
    std::vector<VectorGradientStop> stops;
    for (const auto& child : element.children) {
        const auto* childElement = child.element();
        if (!childElement || childElement->name.local() != "stop")
            continue;
        if (auto stop = parseStop(*childElement, &element))
            stops.push_back(*stop);
    }
    return stops;
}

VectorGradient SVGGradientDefinitions::parseGradient(const VectorElement& element, const std::string& id,
    VectorGradientKind kind, const ElementsByID& elementsByID, platform::Size viewport)
{
    // The gradient and the gradients it refers to, nearest first. Each attribute the gradient does
    // not give comes from the nearest one along the chain that does: the geometry only from
    // gradients of its own kind, units, spread, transform and stops from either kind. Each
    // element is visited once, so that a cycle ends.
    std::vector<std::pair<const VectorElement*, VectorGradientKind>> chain {{&element, kind}};
    std::set<const VectorElement*> visited {&element};
    for (const VectorElement* current = &element;;) {
        auto target = referencedID(*current);
        if (target.empty())
            break;
        auto found = elementsByID.find(std::string(target));
        if (found == elementsByID.end() || !visited.insert(&found->second).second)
            break;
        const auto local = found->second.name.local();
        if (local != "linearGradient" && local != "radialGradient")
            break;
        current = &found->second;
        chain.emplace_back(
            current, local == "radialGradient" ? VectorGradientKind::radial : VectorGradientKind::linear);
    }
    const auto holder = [&](std::string_view name, bool ownKindOnly) -> const VectorElement* {
        for (const auto& [link, linkKind] : chain)
            if ((!ownKindOnly || linkKind == kind) && link->attributes.find(std::string(name)))
                return link;
        return nullptr;
    };
    const auto attribute = [&](std::string_view name) -> std::optional<std::string> {
        const VectorElement* link = holder(name, false);
        return link ? std::optional(*link->attributes.find(std::string(name))) : std::nullopt;
    };

    VectorGradient gradient;
    gradient.id = id;
    gradient.kind = kind;
    gradient.units = attribute("gradientUnits") == "userSpaceOnUse" ? VectorGradientUnits::userSpaceOnUse
                                                                    : VectorGradientUnits::objectBoundingBox;
    auto spread = attribute("spreadMethod");
    gradient.spread = spread == "reflect" ? VectorSpreadMethod::reflect
        : spread == "repeat"              ? VectorSpreadMethod::repeat
                                          : VectorSpreadMethod::pad;
    if (const auto transform = attribute("gradientTransform")) {
        try {
            gradient.transform = SVGTransform::parse(*transform);
        } catch (const SVGTransformError&) {
            gradient.transform = std::nullopt;
        }
        // Numbers past single precision are beyond what SVG asks a reader to hold; such a list
        // is taken as invalid rather than handed on to overflow when drawn.
        if (gradient.transform && !withinSinglePrecision(*gradient.transform))
            gradient.transform = std::nullopt;
    }
    // Stops come from the first gradient along the chain that has any.
    for (const auto& link : chain) {
        gradient.stops = gradientStops(*link.first);
        if (!gradient.stops.empty())
            break;
    }
    // Offsets are clamped into 0…1 and never step back behind the stop before.
    double previous = 0;
    for (auto& stop : gradient.stops) {
        if (!(stop.offset >= previous))
            stop.offset = previous;
        else if (stop.offset > 1)
            stop.offset = 1;
        previous = stop.offset;
    }
    const double width = viewport.width;
    const double height = viewport.height;
    const double diagonal = std::sqrt((width * width + height * height) / 2);
    const auto read = [&](std::string_view name, double percentBase) -> std::optional<double> {
        const VectorElement* link = holder(name, true);
        return link ? coordinate(*link, name, gradient.units, percentBase) : std::nullopt;
    };
    gradient.x1 = read("x1", width);
    gradient.y1 = read("y1", height);
    gradient.x2 = read("x2", width);
    gradient.y2 = read("y2", height);
    gradient.cx = read("cx", width);
    gradient.cy = read("cy", height);
    gradient.r = read("r", diagonal);
    gradient.fx = read("fx", width);
    gradient.fy = read("fy", height);
    gradient.fr = read("fr", diagonal);
    return gradient;
}

std::map<std::string, VectorGradient> SVGGradientDefinitions::collect(
    const ElementsByID& elementsByID, platform::Size viewport)
{
    std::map<std::string, VectorGradient> gradients;
    for (const auto& [id, element] : elementsByID) {
        auto local = element.name.local();
        if (local == "linearGradient")
            gradients.emplace(
                id, parseGradient(element, id, VectorGradientKind::linear, elementsByID, viewport));
        else if (local == "radialGradient")
            gradients.emplace(
                id, parseGradient(element, id, VectorGradientKind::radial, elementsByID, viewport));
    }
    return gradients;
}

} // namespace KQCanvasSVG
