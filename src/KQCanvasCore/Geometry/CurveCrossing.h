// A place where two cubic segments meet, as found by the subdivision search of
// CubicSegment::crossings: parameters on both segments and the receiver's point.
#pragma once

#include "platform/graphics/Point.h"

#include <cstddef>
#include <functional>

namespace KQCanvasCore {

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

} // namespace KQCanvasCore

template<> struct std::hash<KQCanvasCore::CurveCrossing> {
    std::size_t operator()(const KQCanvasCore::CurveCrossing& crossing) const noexcept;
};
