#include "KQCanvasPaths/PathSubpath.h"

#include "platform/foundation/Coding.h"
#include "platform/graphics/HashCombine.h"

#include <algorithm>
#include <utility>

namespace KQCanvasPaths {

using platform::Point;

PathSubpath PathSubpath::reversed() const
{
    PathSubpath result {id, {nodes.rbegin(), nodes.rend()}, isClosed};
    for (PathNode& node : result.nodes)
        std::swap(node.controlIn, node.controlOut);
    return result;
}

std::vector<KQCanvasCore::CubicSegment> PathSubpath::cubicSegments() const
{
    std::vector<KQCanvasCore::CubicSegment> segments;
    if (nodes.size() == 1 && isClosed) {
        // A curve that leaves a point and comes back to it (a teardrop, a loop) is one node once
        // its end is merged with its start: it runs from that node to itself through the handles.
        // Without a handle it is a bare point and draws nothing.
        const KQCanvasCore::CubicSegment loop = cubicSegment(nodes.front(), nodes.front());
        if (loop.control1 != loop.start || loop.control2 != loop.end)
            segments.push_back(loop);
        return segments;
    }
    if (nodes.size() < 2)
        return segments;
    segments.reserve(nodes.size());
    for (std::size_t k = 0; k + 1 < nodes.size(); ++k)
        segments.push_back(cubicSegment(nodes[k], nodes[k + 1]));
    if (isClosed)
        segments.push_back(cubicSegment(nodes.back(), nodes.front()));
    return segments;
}

double retractedHandleTolerance(Point from, Point to)
{
    return std::max(0.01 * platform::distance(from, to), 0.0001);
}

KQCanvasCore::CubicSegment cubicSegment(const PathNode& from, const PathNode& to)
{
    const double tolerance = retractedHandleTolerance(from.point, to.point);
    auto effective = [tolerance](const std::optional<Point>& handle, Point anchor) {
        return handle && platform::distance(*handle, anchor) > tolerance ? *handle : anchor;
    };
    return {from.point, effective(from.controlOut, from.point), effective(to.controlIn, to.point), to.point};
}

} // namespace KQCanvasPaths

std::size_t std::hash<KQCanvasPaths::PathSubpath>::operator()(
    const KQCanvasPaths::PathSubpath& subpath) const noexcept
{
    std::size_t seed = 0;
    platform::hashCombine(seed, subpath.nodes.size());
    for (const KQCanvasPaths::PathNode& node : subpath.nodes)
        platform::hashCombine(seed, std::hash<KQCanvasPaths::PathNode> {}(node));
    platform::hashCombine(seed, subpath.isClosed ? 1 : 0);
    return seed;
}

namespace platform {

void Coding<KQCanvasPaths::PathSubpath>::encode(Encoder& encoder, const KQCanvasPaths::PathSubpath& subpath)
{
    KeyedEncodingContainer container = encoder.keyed();
    container.encode("id", subpath.id);
    container.encode("nodes", subpath.nodes);
    container.encode("isClosed", subpath.isClosed);
}

KQCanvasPaths::PathSubpath Coding<KQCanvasPaths::PathSubpath>::decode(const Decoder& decoder)
{
    const KeyedDecodingContainer container = decoder.keyed();
    KQCanvasPaths::PathSubpath subpath;
    const std::optional<UUID> id = container.decodeIfPresent<UUID>("id");
    subpath.id = id ? *id : UUID::random();
    subpath.nodes = container.decode<std::vector<KQCanvasPaths::PathNode>>("nodes");
    subpath.isClosed = container.decodeIfPresent<bool>("isClosed").value_or(false);
    return subpath;
}

} // namespace platform
