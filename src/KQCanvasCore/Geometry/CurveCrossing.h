// A place where two cubic segments meet, as found by the subdivision search of
// CubicSegment::crossings: parameters on both segments and the receiver's point.
#pragma once

#include "platform/graphics/Point.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace KQCanvasCore {

struct CubicSegment;
struct SegmentBox;

struct CurveCrossing {
    double t1 = 0;
    double t2 = 0;
    // Evaluated on the receiver at t1, never on the other segment.
    platform::Point point;

    bool operator==(const CurveCrossing&) const = default;
};

// The most sub-segment pairs one crossing search examines; it bounds coincident segments, whose
// boxes overlap at every depth. A search that skips the pairs adding only to clusters already found
// is run again in full when it does not finish, so one call spends at most twice this.
inline constexpr int curveCrossingPairBudget = 100'000;

// a.crossings(b, tolerance), for a caller that keeps both segments' boxes (SegmentBox::of their
// bounds) at hand: the search needs them, and they are not worked out again.
std::vector<CurveCrossing> crossingsWithBoxes(const CubicSegment& a, const SegmentBox& boxA,
    const CubicSegment& b, const SegmentBox& boxB, double tolerance);

// Crossing searches are remembered per thread by their segments and tolerance; this forgets them on
// every thread, so that a benchmark can time a first search.
void forgetRememberedCrossings();

} // namespace KQCanvasCore

template<> struct std::hash<KQCanvasCore::CurveCrossing> {
    std::size_t operator()(const KQCanvasCore::CurveCrossing& crossing) const noexcept;
};
