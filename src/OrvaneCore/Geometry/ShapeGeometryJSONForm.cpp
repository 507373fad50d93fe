#include "OrvaneCore/Geometry/ShapeGeometryJSONForm.h"

#include "OrvaneCore/Values/ValueJSON.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace OrvaneCore {

namespace {

// The most a finite double takes: the shortest text that reads back is at most 24 characters
// ("-2.2250738585072014e-308"), and an integral value gains ".0".
constexpr std::size_t maximumDoubleLength = 26;
// The most a node takes, both handles and an inner radius included, its handle mode aside.
constexpr std::size_t maximumNodeLength = 2 * (14 + 2 * maximumDoubleLength + 3) + 16 + maximumDoubleLength
    + 16 + 7 + 38 + 22 + maximumDoubleLength + 9 + 2 * maximumDoubleLength + 3 + 2;
// The most a subpath's own members take: its identifier, closedness and brackets.
constexpr std::size_t maximumSubpathLength = 7 + 38 + 29 + 3;

// Writes into a buffer sized beforehand for the most the text can take, so that no write checks
// for room: a path's text is a few fixed keys around many numbers, and appending each piece to a
// string one at a time cost as much as formatting the numbers.
class TextWriter {
public:
    explicit TextWriter(char* at)
        : m_at(at)
    {
    }

    char* end() const { return m_at; }

    template<std::size_t N> void literal(const char (&text)[N])
    {
        std::memcpy(m_at, text, N - 1);
        m_at += N - 1;
    }
    void character(char c) { *m_at++ = c; }
    void text(std::string_view text)
    {
        std::memcpy(m_at, text.data(), text.size());
        m_at += text.size();
    }

    // What the serializer writes for a finite double: the shortest text that reads back, with a
    // fraction kept on an integral value so that it reads back as a double.
    void number(double value)
    {
        char* const start = m_at;
        m_at = std::to_chars(m_at, m_at + maximumDoubleLength, value).ptr;
        if (std::find_if(start, m_at, [](char c) { return c == '.' || c == 'e'; }) == m_at)
            literal(".0");
    }

    void point(platform::Point point)
    {
        character('[');
        number(point.x);
        character(',');
        number(point.y);
        character(']');
    }

    // The identifier's string form (upper-case hexadecimal in 8-4-4-4-12 groups), quoted.
    void uuid(const platform::UUID& id)
    {
        static constexpr char digits[] = "0123456789ABCDEF";
        character('"');
        for (std::size_t index = 0; index < id.bytes.size(); ++index) {
            if (index == 4 || index == 6 || index == 8 || index == 10)
                character('-');
            m_at[0] = digits[id.bytes[index] >> 4];
            m_at[1] = digits[id.bytes[index] & 0x0F];
            m_at += 2;
        }
        character('"');
    }

    // The members in the byte order of their keys, as the sorted-key encoder writes them.
    void node(const KQCanvasPaths::PathNode& node)
    {
        character('{');
        if (node.controlIn) {
            literal("\"controlIn\":");
            point(*node.controlIn);
            character(',');
        }
        if (node.controlOut) {
            literal("\"controlOut\":");
            point(*node.controlOut);
            character(',');
        }
        literal("\"cornerRadius\":");
        number(node.cornerRadius);
        literal(",\"handleMode\":\"");
        text(KQCanvasPaths::rawValue(node.handleMode));
        literal("\",\"id\":");
        uuid(node.id);
        if (node.minimumInnerRadius) {
            literal(",\"minimumInnerRadius\":");
            number(*node.minimumInnerRadius);
        }
        literal(",\"point\":");
        point(node.point);
        character('}');
    }

private:
    char* m_at;
};

// The longest handle mode's name, for the bound of a node's text.
std::size_t longestHandleModeName()
{
    std::size_t longest = 0;
    for (const auto& known : platform::RawValueCases<KQCanvasPaths::PathHandleMode>::cases)
        longest = std::max(longest, KQCanvasPaths::rawValue(known.first).size());
    return longest;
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
    static const std::size_t nodeLength = maximumNodeLength + longestHandleModeName();
    std::size_t nodes = 0;
    for (const KQCanvasPaths::PathSubpath& subpath : path.subpaths)
        nodes += subpath.nodes.size();
    const std::size_t bound = 64 + path.subpaths.size() * maximumSubpathLength + nodes * nodeLength;
    // Written into a buffer the thread keeps, then copied once into a string of the text's own
    // size: a string sized for the bound would keep that room for as long as the model holds it.
    thread_local std::vector<char> buffer;
    if (buffer.size() < bound)
        buffer.resize(bound);
    TextWriter writer(buffer.data());
    writer.literal("{\"path\":{\"_0\":{\"subpaths\":[");
    for (std::size_t index = 0; index < path.subpaths.size(); ++index) {
        const KQCanvasPaths::PathSubpath& subpath = path.subpaths[index];
        if (index > 0)
            writer.character(',');
        writer.literal("{\"id\":");
        writer.uuid(subpath.id);
        if (subpath.isClosed)
            writer.literal(",\"isClosed\":true,\"nodes\":[");
        else
            writer.literal(",\"isClosed\":false,\"nodes\":[");
        for (std::size_t node = 0; node < subpath.nodes.size(); ++node) {
            if (node > 0)
                writer.character(',');
            writer.node(subpath.nodes[node]);
        }
        writer.literal("]}");
    }
    writer.literal("]}}}");
    return std::string(buffer.data(), writer.end());
}

} // namespace OrvaneCore
