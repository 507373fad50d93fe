// What the cutting of two prepared outlines against each other records as it examines their pairs
// of segments: per segment its cuts and shared runs, per crossing where its cuts sit, the pairs
// left for a wider search, and each segment with the bounds its pairs read.
#pragma once

#include "KQCanvasCore/Geometry/BooleanCrossingCuts.h"
#include "KQCanvasCore/Geometry/CubicSegment.h"
#include "KQCanvasCore/Geometry/Path.h"
#include "KQCanvasCore/Geometry/SegmentBox.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace KQCanvasCore::PathBoolean {

// The cuts and shared runs found on one segment.
struct Accumulator {
    std::vector<platform::Point> splitPoints;
    // The bounds of straight overlaps, cut even within the usual margin of the segment's ends when
    // farther than the weld from them. Such a bound is an end of the other operand's segment, which a
    // crossing of its own outline may have cut a few thousandths beside this one's corner: left whole
    // up to the corner, this segment would not match the other's piece, and each, lying on the
    // other's boundary, would be told outside it.
    std::vector<platform::Point> besideEndPoints;
    std::vector<double> splitParameters;
    std::vector<Path::SharedRun> sharedRuns;
    // The other operand's segment each shared run lies along.
    std::vector<std::size_t> runPartners;
};

// A crossing cut recorded on both segments, with where its cuts sit in their accumulators, so that
// a cut found to lie inside a shared run can be taken back once every pair has been examined.
struct RecordedCrossing {
    std::size_t onA = 0;
    std::size_t onB = 0;
    std::size_t pointSlotA = 0;
    std::size_t parameterSlotA = 0;
    std::size_t pointSlotB = 0;
    std::size_t parameterSlotB = 0;
    // Where the crossing was moved onto an end of one segment: the weld for the other's cut ends,
    // and whether that other, cut segment is the one of A (the end moved onto is then B's).
    std::optional<WeldPoint> weld;
    bool weldCutsA = false;
};

// A pair whose run is searched for again within the whole tolerance once every pair has been
// examined (see searchWiderRuns), with which of the two is the piece that lies along the other.
struct WiderRunSearch {
    std::size_t onA = 0;
    std::size_t onB = 0;
    bool runnerIsA = false;
};

// The indices of the pair being examined and the lists its crossings and later searches go to.
struct PairRecord {
    std::size_t onA = 0;
    std::size_t onB = 0;
    std::vector<RecordedCrossing>& crossings;
    std::vector<WiderRunSearch>& widerSearches;
};

// A prepared segment with the bounds and shape every pair it takes part in needs.
struct Operand {
    const CubicSegment& segment;
    platform::Rect bounds;
    SegmentBox extent;
    bool straight;

    explicit Operand(const CubicSegment& segment)
        : segment(segment)
        , bounds(segment.bounds())
        , extent(SegmentBox::of(bounds))
        , straight(segment.isLinear())
    {
    }
};
} // namespace KQCanvasCore::PathBoolean
