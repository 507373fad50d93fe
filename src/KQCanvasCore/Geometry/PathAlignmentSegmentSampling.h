// Evenly spaced points of cubic segments and the lengths of the chords between them, for the
// thousands of segments one alignment measures: the same numbers CubicSegment::point and
// platform::distance give, bit for bit, with the curve's weights at each parameter worked out once
// and two chords measured at a time.
#pragma once

#include "KQCanvasCore/Geometry/CubicSegment.h"

#include <vector>

namespace KQCanvasCore::PathAlignment {

// A segment sampled at the parameters i / samples, i = 0 … samples. The curve's four weights at
// each parameter are worked out once for all segments, in the order CubicSegment::point works them
// out, so that the points are its points.
class SegmentSampling {
public:
    // One or more intervals; fewer are taken as one.
    explicit SegmentSampling(int samples);

    // The shared sampling for the given number of intervals.
    static const SegmentSampling& of(int samples);

    int samples() const { return static_cast<int>(m_weights.size()) - 1; }
    // segment.point(i / samples()).
    platform::Point point(const CubicSegment& segment, int i) const;
    // point(segment, i) for i = 1 … samples(), into points[0 … samples() - 1], both coordinates
    // of a point worked out at once.
    void pointsAfterStart(const CubicSegment& segment, platform::Point* points) const;
    // The summed chords from segment.start through the points 1 … samples(), added in order.
    double length(const CubicSegment& segment) const;
    // running[0] = 0 and running[i] = running[i - 1] plus chord i, for i = 1 … samples().
    void runningLengths(const CubicSegment& segment, std::vector<double>& running) const;

private:
    // Calls chord(length) for the chords from segment.start through the points 1 … samples().
    template<class Chord> void forEachChord(const CubicSegment& segment, Chord chord) const;

    struct Weights {
        double start = 0;
        double control1 = 0;
        double control2 = 0;
        double end = 0;
    };

    std::vector<Weights> m_weights;
#if defined(__SSE2__)
    // The same weights, each twice, for a point's two coordinates at once.
    struct alignas(16) LaneWeights {
        double start[2];
        double control1[2];
        double control2[2];
        double end[2];
    };
    std::vector<LaneWeights> m_laneWeights;
#endif
#if defined(__x86_64__)
    // Where the processor has 256-bit lanes: each of the four weights for all parameters in a row
    // of its own (start, control 1, control 2, end), padded with zeros to whole groups of four,
    // for the x or y coordinates of four consecutive points at once.
    std::vector<double> m_weightRows;
    std::size_t m_rowLength = 0;
    friend struct WideChords;
#endif
};

// Inline, because the measuring loops spend most of their time here and in the chords.
inline platform::Point SegmentSampling::point(const CubicSegment& segment, int i) const
{
    const Weights& w = m_weights[static_cast<std::size_t>(i)];
    return {w.start * segment.start.x + w.control1 * segment.control1.x + w.control2 * segment.control2.x
            + w.end * segment.end.x,
        w.start * segment.start.y + w.control1 * segment.control1.y + w.control2 * segment.control2.y
            + w.end * segment.end.y};
}

} // namespace KQCanvasCore::PathAlignment
