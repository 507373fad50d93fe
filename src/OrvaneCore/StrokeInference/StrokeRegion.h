// What one stroke candidate has to explain: an outer outline contour with the contours directly
// inside it, at all three masters, and the regular master's analysis of each. A shape's regions
// are found only when its masters correspond subpath by subpath and segment by segment.
#pragma once

#include "KQCanvasCore/Geometry/Subpath.h"
#include "OrvaneCore/StrokeInference/AnalysedSubpath.h"
#include "OrvaneCore/StrokeInference/MasterTriple.h"

#include <optional>
#include <vector>

namespace OrvaneCore {

struct StrokeRegion {
    // Positions in the shape's subpath list: the outer contour first, then the holes ascending.
    std::vector<int> subpathIndices;
    MasterTriple<std::vector<KQCanvasCore::Subpath>> masters;
    std::vector<AnalysedSubpath> analysed;

    // Nothing when the lists differ in subpath count, are empty, or differ in the segment count
    // of some subpath.
    static std::optional<std::vector<StrokeRegion>> regions(
        const std::vector<KQCanvasCore::Subpath>& ultralight,
        const std::vector<KQCanvasCore::Subpath>& regular, const std::vector<KQCanvasCore::Subpath>& black);

    // The regular edge's segments taken from the master's subpath at that position of the
    // region, flattened with nine steps each, joint points once. Indices past the master's
    // segments are skipped.
    std::vector<platform::Point> edgeSamples(const StrokeEdge& edge, int subpath, int master) const;

    friend bool operator==(const StrokeRegion&, const StrokeRegion&) = default;
};

} // namespace OrvaneCore
