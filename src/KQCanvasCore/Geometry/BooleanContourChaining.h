// The last stage of a boolean operation: selected segments are welded at their end points,
// walked into contours (taking the sharpest left turn where several edges leave a vertex), and
// cleaned of collinear joints.
#pragma once

#include "KQCanvasCore/Geometry/Path.h"

#include <functional>
#include <optional>
#include <vector>

namespace KQCanvasCore::PathBoolean {

// The index of the first vertex within the tolerance of the point, appending it when there is none.
std::size_t vertexIndex(platform::Point point, std::vector<platform::Point>& vertices, double tolerance);

// The same answers for points known in advance to lie within a given set (the end points of the
// segments to chain), from a grid of about one cell per point over their bounds: a look-up reads
// the few vertices of the cells within the tolerance instead of every vertex.
class VertexGrid {
public:
    VertexGrid() = default;
    VertexGrid(const std::vector<platform::Point>& expected, double tolerance);
    // Empty again, for other points, keeping the lists' room.
    void reset(const std::vector<platform::Point>& expected, double tolerance);

    // vertexIndex(point, vertices, tolerance), for any point.
    std::size_t indexOf(const platform::Point& point);
    std::vector<platform::Point>& vertices() { return m_vertices; }

private:
    std::vector<platform::Point> m_vertices;
    double m_tolerance = 0;
    // Without a grid (points not finite, or so large that rounding reaches the tolerance) every
    // look-up scans the list.
    bool m_gridded = false;
    double m_originX = 0, m_originY = 0, m_columnsPerUnit = 1, m_rowsPerUnit = 1;
    int m_columns = 1, m_rows = 1;
    // Each cell's vertices in ascending order, chained through m_next.
    std::vector<std::size_t> m_first;
    std::vector<std::size_t> m_last;
    std::vector<std::size_t> m_next;
};

// Walks the segments into chains. A chain that runs into a dead end is kept when it has two or
// more segments, and noted as openContourClosed. Dead ends are repaired within at least
// matchedEndGap, the farthest apart the ends of two edges taken as one lay.
std::vector<std::vector<CubicSegment>> chainContours(const std::vector<CubicSegment>& segments,
    Path::BooleanNotes& notes, double tolerance, double matchedEndGap = 0);
// The same chains, each handed to `take` as it is walked, in a list that the next one reuses.
void forEachChain(const std::vector<CubicSegment>& segments, Path::BooleanNotes& notes, double tolerance,
    double matchedEndGap, const std::function<void(const std::vector<CubicSegment>&)>& take);

std::vector<CubicSegment> mergeCollinearRuns(const std::vector<CubicSegment>& segments);
bool continuesCollinearly(const CubicSegment& last, const CubicSegment& first);

// Straightens, merges collinear runs (also across the wrap) and closes the chain; nothing when it
// collapses to no segment or one straight one.
std::optional<Subpath> cleanedContour(const std::vector<CubicSegment>& chain);

} // namespace KQCanvasCore::PathBoolean
