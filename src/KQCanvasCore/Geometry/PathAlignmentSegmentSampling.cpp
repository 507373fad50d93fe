#include "KQCanvasCore/Geometry/PathAlignmentSegmentSampling.h"

#include "platform/graphics/Point.h"

#include <algorithm>
#include <map>

namespace KQCanvasCore::PathAlignment {

using platform::Point;

SegmentSampling::SegmentSampling(int samples)
{
    int intervals = std::max(samples, 1);
    m_weights.reserve(static_cast<std::size_t>(intervals) + 1);
    for (int i = 0; i <= intervals; ++i) {
        double t = static_cast<double>(i) / intervals;
        double u = 1 - t;
        // The products CubicSegment::point forms before it multiplies by the points.
        m_weights.push_back({u * u * u, 3 * u * u * t, 3 * u * t * t, t * t * t});
    }
}

const SegmentSampling& SegmentSampling::of(int samples)
{
    static const SegmentSampling sixteen(16);
    static const SegmentSampling thirtyTwo(32);
    static const SegmentSampling fortyEight(48);
    switch (samples) {
    case 16:
        return sixteen;
    case 32:
        return thirtyTwo;
    case 48:
        return fortyEight;
    default:
        break;
    }
    thread_local std::map<int, SegmentSampling> others;
    return others.try_emplace(std::max(samples, 1), samples).first->second;
}

Point SegmentSampling::point(const CubicSegment& segment, int i) const
{
    const Weights& w = m_weights[static_cast<std::size_t>(i)];
    return {w.start * segment.start.x + w.control1 * segment.control1.x + w.control2 * segment.control2.x
            + w.end * segment.end.x,
        w.start * segment.start.y + w.control1 * segment.control1.y + w.control2 * segment.control2.y
            + w.end * segment.end.y};
}

double SegmentSampling::length(const CubicSegment& segment) const
{
    double total = 0;
    Point previous = segment.start;
    for (int i = 1; i <= samples(); ++i) {
        Point next = point(segment, i);
        total += platform::distance(previous, next);
        previous = next;
    }
    return total;
}

void SegmentSampling::runningLengths(const CubicSegment& segment, std::vector<double>& running) const
{
    running.clear();
    running.reserve(m_weights.size());
    running.push_back(0);
    Point previous = segment.start;
    for (int i = 1; i <= samples(); ++i) {
        Point next = point(segment, i);
        running.push_back(running.back() + platform::distance(previous, next));
        previous = next;
    }
}

} // namespace KQCanvasCore::PathAlignment
