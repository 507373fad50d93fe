// A uniform grid over a fixed list of boxes that answers, in ascending index order, which of them
// may overlap a query box. Boolean stages use it to skip the pairs of segments that are far apart
// and still visit the rest in the order a full scan would.
#pragma once

#include "KQCanvasCore/Geometry/SegmentBox.h"

#include <cstddef>
#include <vector>

namespace KQCanvasCore::PathBoolean {

class SegmentBoxIndex {
public:
    using Box = SegmentBox;

    explicit SegmentBoxIndex(std::vector<Box> boxes);
    SegmentBoxIndex() = default;
    // The index of other boxes, keeping the lists' room.
    void reset(const std::vector<Box>& boxes);

    // Every box whose extent overlaps or touches the query (a superset: boxes of non-finite or
    // unordered extent are always included), ascending, each once.
    std::vector<std::size_t> candidates(const Box& query) const;
    // The same into the caller's list, replacing what it held: a caller asking many times keeps one
    // list and allocates only while it grows.
    void candidates(const Box& query, std::vector<std::size_t>& found) const;
    // The same for a query that lies within an earlier one, from that one's answer: neighbouring
    // queries (a contour's segments) asked as one box and then each within its answer compare far
    // fewer boxes than each asked on its own.
    void candidatesAmong(
        const std::vector<std::size_t>& earlier, const Box& query, std::vector<std::size_t>& found) const;

    std::size_t size() const { return m_boxes.size(); }
    // How many boxes (and groups of boxes) the queries so far have compared with theirs, for the
    // tests that hold their work down.
    std::size_t comparisons() const { return m_comparisons; }

private:
    // Up to this many boxes, a query compares every one, without a branch on each: it costs about
    // what a look at the grid's cells does, and building the grid costs more than the few
    // questions such a list is asked.
    static constexpr std::size_t scannedMaximum = 128;
    // A scanned list is scanned in runs of this many boxes, each passed over whole where the box
    // around it misses the query: neighbours in the list (a contour's segments) lie near one
    // another, so most runs lie away from a small query.
    static constexpr std::size_t runLength = 8;

    struct CellRange {
        int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    };
    CellRange cellsOf(const Box& box) const;
    // Works out everything but the boxes from the boxes.
    void build();

    std::vector<Box> m_boxes;
    double m_originX = 0, m_originY = 0;
    // Cells to a unit along each axis, the inverse of their width and height.
    double m_columnsPerUnit = 1, m_rowsPerUnit = 1;
    int m_columns = 1, m_rows = 1;
    // Cell c holds m_entries[m_cellStart[c], m_cellStart[c + 1]); no cells for a list short enough
    // to scan.
    std::vector<std::size_t> m_cellStart;
    std::vector<std::size_t> m_entries;
    std::vector<std::size_t> m_everywhere;
    // The box around each run of a scanned list, when every box is ordinary and there are
    // several runs.
    std::vector<Box> m_runs;
    mutable std::size_t m_comparisons = 0;
    mutable std::vector<std::size_t> m_seen;
    mutable std::size_t m_stamp = 0;
};

} // namespace KQCanvasCore::PathBoolean
