// The libFuzzer entry point for the path booleans: the bytes become two small paths (a few contours
// of a few lines and cubics each, coordinates on a 1/256 grid so that near-coincident edges come up
// often), the second at times a slightly moved copy of the first, and every operation runs on them.
// Nothing may crash or hang, every result coordinate must be finite, and no result may reach beyond
// the operands' bounds by more than the welding of cut ends can move a point. scripts/fuzz.sh runs
// it under libFuzzer.

#include "KQCanvasCore/Geometry/BooleanPreparedOperands.h"
#include "KQCanvasCore/Geometry/Path.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

namespace {

using KQCanvasCore::CubicSegment;
using KQCanvasCore::FillRule;
using KQCanvasCore::Path;
using KQCanvasCore::Subpath;

constexpr std::size_t maximumContours = 4;
constexpr std::size_t maximumSegments = 12;

// Reads the bytes in order; past the end every read gives zero, so any input makes two paths.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes)
        : m_bytes(bytes)
    {
    }

    std::uint8_t byte() { return m_next < m_bytes.size() ? m_bytes[m_next++] : 0; }
    bool atEnd() const { return m_next >= m_bytes.size(); }

    // A coordinate in [-128, 128) in steps of 1/256.
    double coordinate()
    {
        const auto high = static_cast<std::uint16_t>(byte());
        const auto raw = static_cast<std::int16_t>(static_cast<std::uint16_t>(high << 8 | byte()));
        return raw / 256.0;
    }

    platform::Point point()
    {
        double x = coordinate();
        return {x, coordinate()};
    }

private:
    std::span<const std::uint8_t> m_bytes;
    std::size_t m_next = 0;
};

Path readPath(Reader& reader, FillRule fillRule)
{
    Path path({}, fillRule);
    const std::size_t contours = 1 + reader.byte() % maximumContours;
    for (std::size_t c = 0; c < contours && !reader.atEnd(); ++c) {
        const std::uint8_t shape = reader.byte();
        const std::size_t segments = 1 + shape % maximumSegments;
        Subpath subpath;
        subpath.isClosed = (shape & 0x80) == 0;
        platform::Point current = reader.point();
        for (std::size_t s = 0; s < segments; ++s) {
            // Lines and curves alike; a curve's controls are absolute points so that loops, cusps and
            // curves doubling back along themselves all come up.
            if (reader.byte() & 1) {
                platform::Point end = reader.point();
                subpath.segments.push_back(CubicSegment::line(current, end));
                current = end;
            } else {
                platform::Point control1 = reader.point();
                platform::Point control2 = reader.point();
                platform::Point end = reader.point();
                subpath.segments.push_back({current, control1, control2, end});
                current = end;
            }
        }
        path.subpaths.push_back(std::move(subpath));
    }
    return path;
}

// The first path moved by a small offset on the same grid, so that the operands share or nearly
// share their edges.
Path movedCopy(const Path& path, Reader& reader)
{
    const double dx = static_cast<std::int8_t>(reader.byte()) / 256.0;
    const double dy = static_cast<std::int8_t>(reader.byte()) / 256.0;
    Path moved = path;
    for (Subpath& subpath : moved.subpaths) {
        for (CubicSegment& segment : subpath.segments) {
            for (platform::Point* p : {&segment.start, &segment.control1, &segment.control2, &segment.end})
                *p = {p->x + dx, p->y + dy};
        }
    }
    return moved;
}

bool finite(platform::Point p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

struct Extent {
    double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;

    void add(const Path& path)
    {
        for (const Subpath& subpath : path.subpaths) {
            for (const CubicSegment& segment : subpath.segments) {
                platform::Rect r = segment.bounds();
                minX = std::min(minX, r.minX());
                minY = std::min(minY, r.minY());
                maxX = std::max(maxX, r.maxX());
                maxY = std::max(maxY, r.maxY());
            }
        }
    }
};

void check(const Path& result, const Extent& operands)
{
    Extent extent;
    for (const Subpath& subpath : result.subpaths) {
        for (const CubicSegment& segment : subpath.segments) {
            if (!finite(segment.start) || !finite(segment.control1) || !finite(segment.control2)
                || !finite(segment.end))
                std::abort();
        }
    }
    extent.add(result);
    if (extent.minX > extent.maxX)
        return;
    // Cut ends are welded within a pair tolerance (a fraction of a percent of a segment's size)
    // and contours closed across near misses between existing ends; a percent of the operands'
    // size is far more than either moves a point.
    const double side = std::max(operands.maxX - operands.minX, operands.maxY - operands.minY);
    const double slack = 0.01 * side + 0.01;
    if (extent.minX < operands.minX - slack || extent.minY < operands.minY - slack
        || extent.maxX > operands.maxX + slack || extent.maxY > operands.maxY + slack)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Reader reader({data, size});
    const std::uint8_t flags = reader.byte();
    const FillRule ruleA = flags & 1 ? FillRule::evenOdd : FillRule::nonZero;
    const FillRule ruleB = flags & 2 ? FillRule::evenOdd : FillRule::nonZero;
    const Path a = readPath(reader, ruleA);
    Path b = flags & 4 ? movedCopy(a, reader) : readPath(reader, ruleB);
    b.fillRule = ruleB;

    Extent operands;
    operands.add(a);
    operands.add(b);
    // Each input starts from nothing prepared, so that it replays as it ran.
    KQCanvasCore::PathBoolean::clearPreparedOperands();
    for (Path::BooleanOp op : {Path::BooleanOp::union_, Path::BooleanOp::intersection,
             Path::BooleanOp::difference, Path::BooleanOp::exclusion}) {
        Path::BooleanNotes notes;
        check(a.boolean(op, b, notes), operands);
    }
    return 0;
}
