// Fitters that read a two-contour region (outer contour, then the hole) back as closed strokes:
// a circle annulus, a framed polygon or rounded rectangle, a frame whose wide corners are traced
// as cubics, and a ring with straight round-capped stubs.
#pragma once

#include "OrvaneCore/StrokeInference/RegionCandidate.h"
#include "OrvaneCore/StrokeInference/StrokeRegion.h"

#include <optional>
#include <utility>
#include <vector>

namespace OrvaneCore::ClosedStrokeFitters {

// The centre line of one straight side in one master; the gap is the side's stroke width.
struct Midline {
    platform::Point anchor;
    platform::Point direction;
    double gap = 0;
    friend bool operator==(const Midline&, const Midline&) = default;
};

// Outer and inner straight edges paired side by side, in the outer contour's order.
struct Pairing {
    std::vector<std::pair<int, int>> pairs;
    std::vector<int> outerStraight;
    std::vector<int> innerStraight;
    friend bool operator==(const Pairing&, const Pairing&) = default;
};

struct PolygonNodes {
    std::vector<RNode> nodes;
    double width = 0;
};

// Per corner of one traced-corners stroke: whether it is traced, and its cubic splits.
struct TracedCornerState {
    std::vector<bool> traced;
    std::vector<std::vector<int>> splits;
};

std::optional<RegionCandidate> circleAnnulus(const StrokeRegion& region);
// The polygon candidate, then the traced-corners candidate, each when there is one.
std::vector<RegionCandidate> polygonalAnnulus(const StrokeRegion& region);
std::vector<RegionCandidate> ringWithAppendages(const StrokeRegion& region);

std::optional<Pairing> pairStraightEdges(
    const std::vector<StrokeEdge>& outer, const std::vector<StrokeEdge>& inner);
// The outer and inner runs of corner k, between pair k and pair k + 1.
std::pair<std::vector<int>, std::vector<int>> cornerEdges(
    const std::vector<AnalysedSubpath>& analysed, const Pairing& pairing, int corner);
double edgesLength(const std::vector<int>& edges, int subpath, const std::vector<AnalysedSubpath>& analysed);
std::optional<PolygonNodes> polygonNodes(const StrokeRegion& region, const Pairing& pairing, int master);
// The centre line through the corner, half the width in from its longer contour, in the outer
// contour's direction.
std::optional<std::vector<platform::Point>> traceCorner(
    const StrokeRegion& region, const Pairing& pairing, int corner, double width, int master);
std::optional<std::pair<platform::Rect, double>> roundedRect(const std::vector<RNode>& nodes);
std::optional<RegionCandidate> polygonStroke(const StrokeRegion& region, const Pairing& pairing);
void appendCubic(std::vector<RNode>& nodes, const KQCanvasCore::CubicSegment& cubic);
std::optional<PolygonNodes> tracedNodes(const StrokeRegion& region, const Pairing& pairing, int master,
    TracedCornerState& state, bool computeSplits);
std::optional<RegionCandidate> tracedCornersStroke(const StrokeRegion& region, const Pairing& pairing);

struct Appendage {
    RecoveredForm form;
    double width = 0;
};
// One straight stub of a ring in one master: from inside the ring's band to its cap centre.
std::optional<Appendage> appendage(const StrokeRegion& region, const std::vector<int>& run, int master,
    platform::Point ringCentre, double outerRadius, double innerRadius);

} // namespace OrvaneCore::ClosedStrokeFitters
