// The end points of a fixed list of segments in a uniform grid, which answers, in ascending index
// order, which segments have an end within a box around a point: the only ones that can match a
// segment from that point, as matching asks both ends of each to lie within a distance of the
// other's. A box index over the segments' bounds answers a superset, which a short list scans whole
// for every look-up.
#pragma once

#include "platform/graphics/Point.h"

#include <cstddef>
#include <vector>

namespace KQCanvasCore::PathBoolean {

class EndPointIndex {
public:
    // Segment k's ends are ends[2k] and ends[2k + 1].
    explicit EndPointIndex(const std::vector<platform::Point>& ends);
    EndPointIndex() = default;
    // The index of other ends, keeping the lists' room.
    void reset(const std::vector<platform::Point>& ends);

    // Every segment with an end within reach of the point on both axes (all of them when the point,
    // the reach or any end is not finite), ascending, each once, into the caller's list.
    void near(platform::Point point, double reach, std::vector<std::size_t>& found) const;
    // Of those, the segments whose other end lies within reach of `end` on both axes as well, the
    // only ones that can match a segment from start to end (either way round); every segment when
    // a point, the reach or any end is not finite.
    void matching(
        platform::Point start, platform::Point end, double reach, std::vector<std::size_t>& found) const;

private:
    struct End {
        double x = 0;
        double y = 0;
        // The segment's other end.
        double otherX = 0;
        double otherY = 0;
        std::size_t segment = 0;
    };

    // The segments with an end within the box of the point that pass the test of their entry,
    // ascending, each once.
    template<class Passes>
    void gathered(
        platform::Point point, double reach, const Passes& passes, std::vector<std::size_t>& found) const;

    // The ends cell after cell, each cell's in the order given: cell c holds
    // m_ends[m_cellStart[c], m_cellStart[c + 1]). Filled in two passes over the ends, where sorting
    // them cost more than the look-ups of most operations.
    std::vector<End> m_ends;
    std::vector<std::size_t> m_cellStart;
    double m_originX = 0, m_originY = 0;
    // Cells to a unit along each axis, the inverse of their width and height.
    double m_columnsPerUnit = 0, m_rowsPerUnit = 0;
    int m_columns = 1, m_rows = 1;
    std::size_t m_segments = 0;
    bool m_finite = true;
};

} // namespace KQCanvasCore::PathBoolean
