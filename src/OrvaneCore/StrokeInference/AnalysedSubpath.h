// The regular master's reading of one outline contour: its edges after merging, its closed flag,
// its dense samples and their signed area (whose sign gives the direction of travel).
#pragma once

#include "KQCanvasCore/Geometry/CubicSegment.h"
#include "OrvaneCore/StrokeInference/StrokeEdge.h"

#include <vector>

namespace OrvaneCore {

struct AnalysedSubpath {
    std::vector<StrokeEdge> edges;
    bool isClosed = false;
    double signedArea = 0;
    // Nine samples per segment (t = 0 … 8/9), then the first sample once more: 9s + 1 in all.
    std::vector<platform::Point> samples;

    static AnalysedSubpath analyse(const std::vector<KQCanvasCore::CubicSegment>& segments, bool isClosed);

    friend bool operator==(const AnalysedSubpath&, const AnalysedSubpath&) = default;
};

} // namespace OrvaneCore
