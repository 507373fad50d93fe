#include "OrvaneCore/Geometry/ShapeGeometryJSONForm.h"

#include "OrvaneCore/Values/ValueJSON.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <string_view>

namespace OrvaneCore {

namespace {

// What the serializer writes for a finite double: the shortest text that reads back, with a
// fraction kept on an integral value so that it reads back as a double.
void appendJSONDouble(std::string& text, double value)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    const std::string_view written(buffer, static_cast<std::size_t>(result.ptr - buffer));
    text += written;
    if (written.find_first_of(".e") == std::string_view::npos)
        text += ".0";
}

void appendJSONPoint(std::string& text, platform::Point point)
{
    text += '[';
    appendJSONDouble(text, point.x);
    text += ',';
    appendJSONDouble(text, point.y);
    text += ']';
}

// The identifier's string form (upper-case hexadecimal in 8-4-4-4-12 groups), quoted.
void appendJSONUUID(std::string& text, const platform::UUID& id)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    text += '"';
    for (std::size_t index = 0; index < id.bytes.size(); ++index) {
        if (index == 4 || index == 6 || index == 8 || index == 10)
            text += '-';
        text += digits[id.bytes[index] >> 4];
        text += digits[id.bytes[index] & 0x0F];
    }
    text += '"';
}

// The members in the byte order of their keys, as the sorted-key encoder writes them.
void appendJSONNode(std::string& text, const KQCanvasPaths::PathNode& node)
{
    text += '{';
    if (node.controlIn) {
        text += "\"controlIn\":";
        appendJSONPoint(text, *node.controlIn);
        text += ',';
    }
    if (node.controlOut) {
        text += "\"controlOut\":";
        appendJSONPoint(text, *node.controlOut);
        text += ',';
    }
    text += "\"cornerRadius\":";
    appendJSONDouble(text, node.cornerRadius);
    text += ",\"handleMode\":\"";
    text += KQCanvasPaths::rawValue(node.handleMode);
    text += "\",\"id\":";
    appendJSONUUID(text, node.id);
    if (node.minimumInnerRadius) {
        text += ",\"minimumInnerRadius\":";
        appendJSONDouble(text, *node.minimumInnerRadius);
    }
    text += ",\"point\":";
    appendJSONPoint(text, node.point);
    text += '}';
}

} // namespace

bool hasPlainCodedForm(const KQCanvasPaths::PathGeometry& path)
{
    const auto finite
        = [](platform::Point point) { return std::isfinite(point.x) && std::isfinite(point.y); };
    const auto knownMode = [](KQCanvasPaths::PathHandleMode mode) {
        return std::ranges::any_of(platform::RawValueCases<KQCanvasPaths::PathHandleMode>::cases,
            [mode](const auto& known) { return known.first == mode; });
    };
    for (const KQCanvasPaths::PathSubpath& subpath : path.subpaths) {
        for (const KQCanvasPaths::PathNode& node : subpath.nodes) {
            if (!finite(node.point) || (node.controlIn && !finite(*node.controlIn))
                || (node.controlOut && !finite(*node.controlOut)) || !std::isfinite(node.cornerRadius)
                || (node.minimumInnerRadius && !std::isfinite(*node.minimumInnerRadius))
                || !knownMode(node.handleMode))
                return false;
        }
    }
    return true;
}

bool hasJSONForm(const ShapeGeometry& geometry)
{
    if (const auto* path = geometry.as<KQCanvasPaths::PathGeometry>())
        return hasPlainCodedForm(*path);
    try {
        encodeValueJSON(geometry);
        return true;
    } catch (const platform::EncodingError&) {
        return false;
    }
}

std::string pathShapeGeometryJSON(const KQCanvasPaths::PathGeometry& path)
{
    std::size_t nodes = 0;
    for (const KQCanvasPaths::PathSubpath& subpath : path.subpaths)
        nodes += subpath.nodes.size();
    std::string text;
    // A node with both handles takes about 190 bytes, a subpath's own members about 80.
    text.reserve(32 + path.subpaths.size() * 80 + nodes * 190);
    text += "{\"path\":{\"_0\":{\"subpaths\":[";
    for (std::size_t index = 0; index < path.subpaths.size(); ++index) {
        const KQCanvasPaths::PathSubpath& subpath = path.subpaths[index];
        if (index > 0)
            text += ',';
        text += "{\"id\":";
        appendJSONUUID(text, subpath.id);
        text += subpath.isClosed ? ",\"isClosed\":true,\"nodes\":[" : ",\"isClosed\":false,\"nodes\":[";
        for (std::size_t node = 0; node < subpath.nodes.size(); ++node) {
            if (node > 0)
                text += ',';
            appendJSONNode(text, subpath.nodes[node]);
        }
        text += "]}";
    }
    text += "]}}}";
    return text;
}

} // namespace OrvaneCore
