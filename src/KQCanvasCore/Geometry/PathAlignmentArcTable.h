// The arc-length table of one subpath, on which path alignment measures places along an outline
// as fractions of its total length.
#pragma once

#include "KQCanvasCore/Geometry/Subpath.h"

#include <cstddef>
#include <vector>

namespace KQCanvasCore::PathAlignment {

// Every segment length of a table is the length of its 48-chord flattening.
inline constexpr int arcTableSamples = 48;

struct ArcTable {
    // Where a fraction of the total length falls: the segment holding it and the distance from the
    // subpath's start.
    struct Location {
        std::size_t segment = 0;
        double distance = 0;

        bool operator==(const Location&) const = default;
    };

    Subpath subpath;
    // One more entry than there are segments: cumulative[0] = 0, cumulative[i + 1] = cumulative[i]
    // plus the length of segment i.
    std::vector<double> cumulative;

    ArcTable() = default;
    ArcTable(std::vector<CubicSegment> segments, bool isClosed);

    // The last running length; 0 for a table without entries.
    double totalLength() const;
    // Where segment boundary i (0 … segment count) lies, as a fraction of the total length.
    double fraction(std::size_t boundary) const { return cumulative[boundary] / totalLength(); }
    // The first segment whose end lies beyond fraction · total, never past the last segment.
    Location locate(double fraction) const;

    bool operator==(const ArcTable&) const = default;
};

// While one lives on a thread, the tables built on that thread remember every segment's length by
// the exact bits of its points, so that the many tables one alignment builds over the same
// segments (turned, rotated, cut at corners) measure each of them once. The lengths are the same
// with or without it; the outermost of nested ones decides what is remembered, and everything is
// forgotten when it goes.
class SegmentLengthMemo {
public:
    SegmentLengthMemo();
    ~SegmentLengthMemo();
    SegmentLengthMemo(const SegmentLengthMemo&) = delete;
    SegmentLengthMemo& operator=(const SegmentLengthMemo&) = delete;

private:
    bool owns_ = false;
};

} // namespace KQCanvasCore::PathAlignment

template<> struct std::hash<KQCanvasCore::PathAlignment::ArcTable> {
    std::size_t operator()(const KQCanvasCore::PathAlignment::ArcTable& table) const noexcept;
};
