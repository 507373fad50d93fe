// The small values the stroker's stages hand to one another: offset sides, stations along a
// centreline, outline vertices with the edge that reaches them, fitted handles and corner trims.
// The normal of a unit tangent t is (-t.y, t.x); the left side lies at +half width along it.
#pragma once

#include "KQCanvasCore/Geometry/CubicSegment.h"
#include "platform/graphics/Point.h"

#include <array>
#include <optional>

namespace OrvaneCore::StrokerRecords {

enum class OffsetSide { left, right };

// Which offset side of a closed subpath a caller keeps: one-sided strokes keep one.
enum class BandLoops { both, outer, inner };

// How the stations of a segment that collapsed to a point get their spread normals.
enum class CollapsedSampling { exact, centralDifference };

struct Station {
    platform::Point point;
    // Unit length, or (0, 0) where no direction could be found.
    platform::Point normal;

    bool operator==(const Station&) const = default;
};

// The control points of one cubic edge, from its start vertex to its end vertex.
struct EdgeHandles {
    platform::Point c1;
    platform::Point c2;

    bool operator==(const EdgeHandles&) const = default;
};

struct PieceFit {
    EdgeHandles handles;
    // The largest distance error over the fit's samples.
    double error = 0;

    bool operator==(const PieceFit&) const = default;
};

// A corner of an outline contour with the edge that arrives at it. With no edge description the
// edge is a cubic along both tangents with a third of the chord as handle length.
struct Vertex {
    platform::Point point;
    platform::Point tangent;
    bool straightIn = false;
    // Both handles of the arriving cubic have this length along the neighbouring tangents.
    std::optional<double> arcHandleIn;
    std::optional<EdgeHandles> handlesIn;

    bool operator==(const Vertex&) const = default;
};

// Where the two inner offsets of one joint are cut.
struct CornerTrim {
    OffsetSide side = OffsetSide::left;
    // In [0.5, 1] on the incoming segment.
    double incomingT = 1;
    // In [0, 0.5] on the outgoing segment.
    double outgoingT = 0;
    platform::Point point;

    bool operator==(const CornerTrim&) const = default;
};

// One centreline segment as the offset functions see it: offset along its chord, or refitted with
// `pieces` equal pieces.
struct OffsetSource {
    KQCanvasCore::CubicSegment segment;
    bool isLine = false;
    int pieces = 1;

    bool operator==(const OffsetSource&) const = default;
};

// The centreline where an offset fit of one piece reads it, the same at every offset.
struct CentrelineSample {
    double t = 0;
    platform::Point point;
    platform::Point first;
    platform::Point second;
    double speed = 0;
    // Signed curvature; left at zero where the speed is at most 1e-9.
    double curvature = 0;

    bool operator==(const CentrelineSample&) const = default;
};
inline constexpr int fitSampleCount = 16;
// A piece's fit samples in order, then its start and its end.
using PieceSamples = std::array<CentrelineSample, fitSampleCount + 2>;

// A centreline segment whose control points lie on its chord, within its parameter range.
bool isStraight(const KQCanvasCore::CubicSegment& segment);

} // namespace OrvaneCore::StrokerRecords
