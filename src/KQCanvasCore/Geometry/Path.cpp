#include "KQCanvasCore/Geometry/Path.h"

#include "KQCanvasCore/Geometry/CanvasTransform.h"
#include "KQCanvasCore/Geometry/GeometryTolerance.h"
#include "platform/graphics/GraphicsPathBuilder.h"
#include "platform/graphics/HashCombine.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace KQCanvasCore {

using platform::Point;

Path::Path(const platform::GraphicsPath& graphicsPath, FillRule fillRule)
    : subpaths(subpathsFrom(graphicsPath))
    , fillRule(fillRule)
{
}

std::vector<Subpath> Path::subpathsFrom(const platform::GraphicsPath& graphicsPath)
{
    using Type = platform::PathElement::Type;
    const std::span<const platform::PathElement> elements = graphicsPath.elements();
    // A subpath's segments are the drawing elements up to the next move or close, and one more
    // for the edge a close may add: counted first, so that each list is allocated once.
    auto segmentsAhead = [&](std::size_t from) {
        std::size_t to = from;
        while (to < elements.size() && elements[to].type != Type::moveTo
            && elements[to].type != Type::closeSubpath)
            ++to;
        return to - from + 1;
    };
    std::vector<Subpath> finished;
    finished.reserve(static_cast<std::size_t>(std::count_if(elements.begin(), elements.end(),
        [](const platform::PathElement& element) { return element.type == Type::moveTo; })));
    std::vector<CubicSegment> segments;
    Point current {0, 0};
    Point subpathStart {0, 0};
    auto flush = [&](bool closed) {
        if (!segments.empty())
            finished.push_back(Subpath {std::move(segments), closed});
        segments.clear();
    };
    for (std::size_t index = 0; index < elements.size(); ++index) {
        const platform::PathElement& element = elements[index];
        const auto& p = element.points;
        if (segments.empty() && segments.capacity() == 0 && element.type != Type::moveTo
            && element.type != Type::closeSubpath)
            segments.reserve(segmentsAhead(index));
        switch (element.type) {
        case Type::moveTo:
            flush(false);
            current = p[0];
            subpathStart = p[0];
            break;
        case Type::lineTo:
            segments.push_back(CubicSegment::line(current, p[0]));
            current = p[0];
            break;
        case Type::quadCurveTo: {
            Point control = p[0];
            Point end = p[1];
            segments.push_back({current, current + (control - current) * (2.0 / 3.0),
                end + (control - end) * (2.0 / 3.0), end});
            current = end;
            break;
        }
        case Type::curveTo:
            segments.push_back({current, p[0], p[1], p[2]});
            current = p[2];
            break;
        case Type::closeSubpath:
            if (std::abs(current.x - subpathStart.x) <= GeometryTolerance::samePoint
                && std::abs(current.y - subpathStart.y) <= GeometryTolerance::samePoint
                && !segments.empty()) {
                // Snap the near-miss shut rather than adding a sliver of an edge.
                CubicSegment& last = segments.back();
                if (last.control2 == last.end)
                    last.control2 = subpathStart;
                last.end = subpathStart;
            } else if (current != subpathStart) {
                segments.push_back(CubicSegment::line(current, subpathStart));
            }
            flush(true);
            current = subpathStart;
            break;
        }
    }
    flush(false);
    return finished;
}

bool Path::isEmpty() const
{
    return std::all_of(subpaths.begin(), subpaths.end(), [](const Subpath& s) { return s.segments.empty(); });
}

platform::Rect Path::bounds() const
{
    platform::Rect result = platform::Rect::null();
    for (const Subpath& subpath : subpaths) {
        for (const CubicSegment& segment : subpath.segments)
            result = result.unionWith(segment.bounds());
    }
    return result.isNull() ? platform::Rect::zero() : result;
}

Path Path::applying(const CanvasTransform& transform) const
{
    Path result;
    result.fillRule = fillRule;
    result.subpaths.reserve(subpaths.size());
    for (const Subpath& subpath : subpaths)
        result.subpaths.push_back(subpath.applying(transform));
    return result;
}

Path Path::applying(const platform::AffineTransform& transform) const
{
    return applying(AffineCanvasTransform(transform));
}

platform::GraphicsPath Path::graphicsPath() const
{
    platform::GraphicsPathBuilder builder;
    std::size_t elements = 0;
    for (const Subpath& subpath : subpaths)
        elements += subpath.segments.empty() ? 0 : subpath.segments.size() + (subpath.isClosed ? 2 : 1);
    builder.reserve(elements);
    for (const Subpath& subpath : subpaths) {
        if (subpath.segments.empty())
            continue;
        builder.moveTo(subpath.segments.front().start);
        for (const CubicSegment& segment : subpath.segments)
            builder.curveTo(segment.control1, segment.control2, segment.end);
        if (subpath.isClosed)
            builder.close();
    }
    return builder.build();
}

void addBooleanNote(Path::BooleanNotes& notes, Path::BooleanNote note)
{
    if (std::find(notes.begin(), notes.end(), note) == notes.end())
        notes.push_back(note);
}

} // namespace KQCanvasCore

std::size_t std::hash<KQCanvasCore::Path>::operator()(const KQCanvasCore::Path& path) const noexcept
{
    std::size_t seed = 0;
    platform::hashCombine(seed, path.subpaths.size());
    for (const auto& subpath : path.subpaths)
        platform::hashCombine(seed, std::hash<KQCanvasCore::Subpath> {}(subpath));
    platform::hashCombine(seed, static_cast<std::size_t>(path.fillRule));
    return seed;
}

std::size_t std::hash<KQCanvasCore::Path::SharedRun>::operator()(
    const KQCanvasCore::Path::SharedRun& run) const noexcept
{
    std::size_t seed = std::hash<KQCanvasCore::ParameterRange> {}(run.range);
    platform::hashCombine(seed, run.sameDirection ? 1 : 0);
    return seed;
}

std::size_t std::hash<KQCanvasCore::Path::Edge>::operator()(
    const KQCanvasCore::Path::Edge& edge) const noexcept
{
    std::size_t seed = std::hash<KQCanvasCore::CubicSegment> {}(edge.segment);
    platform::hashCombine(seed, edge.shared ? std::hash<KQCanvasCore::Path::SharedRun> {}(*edge.shared) : 0);
    return seed;
}
