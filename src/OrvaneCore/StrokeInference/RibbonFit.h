// Recovers the centreline and width of an open round-capped stroke from its outline at one master:
// the midline between the two banks, cut at corners and inflections into line, arc and cubic
// pieces. Also the dense-polyline tools it and the traced corners of closed strokes share.
#pragma once

#include "KQCanvasCore/Geometry/CubicSegment.h"
#include "OrvaneCore/StrokeInference/RecoveredForm.h"
#include "OrvaneCore/StrokeInference/StrokeRegion.h"
#include "platform/graphics/Point.h"

#include <optional>
#include <string>
#include <vector>

namespace OrvaneCore::RibbonFit {

using platform::Point;

struct Piece {
    enum class Kind { arc, cubic, line };

    Kind kind = Kind::line;
    // Arc pieces: the number of arc segments, at least 1.
    int subdivisions = 1;
    // Cubic pieces: ascending midline indices where the piece is cut into consecutive cubics.
    std::vector<int> splits;
    // First and last midline sample; the next piece starts at this piece's `hi`.
    int lo = 0;
    int hi = 0;

    // "arc(2)[0-30]", "cubic(1)[0-30]" or "line[0-30]".
    std::string description() const;

    friend bool operator==(const Piece&, const Piece&) = default;
};

// The fit of one master; the regular one is handed back in so that the others share its trim
// and pieces, and so its node count.
struct Fit {
    std::vector<RNode> nodes;
    double width = 0;
    std::vector<Piece> pieces;
    int trim = 0;

    friend bool operator==(const Fit&, const Fit&) = default;
};

struct Line {
    Point anchor;
    Point direction;
};

std::optional<Fit> fit(const StrokeRegion& region, const std::vector<int>& bankA,
    const std::vector<int>& bankB, int capA, int capB, int master, const std::optional<Fit>& reuse);
// The edges' samples in the master (subpath 0), each edge after the first without its first point.
std::vector<Point> bankSamples(const StrokeRegion& region, const std::vector<int>& edges, int master);
Piece classify(
    const std::vector<Point>& midline, int lo, int hi, bool trimStart, bool trimEnd, double tolerance);
std::optional<RNode> cornerNode(const std::vector<Point>& midline, int lo1, int hi1, int lo2, int hi2,
    const std::vector<Point>& outline, double width);
std::optional<std::vector<RNode>> emitNodes(const std::vector<Point>& midline,
    const std::vector<Piece>& pieces, const std::vector<Point>& outline, double width);

// Polyline tools. Point lists handed to them are not empty.

double polylineLength(const std::vector<Point>& points);
// The nearest point on the polyline; the first of equally near candidates.
Point nearestPoint(const std::vector<Point>& points, Point query);
// n points evenly spaced by arc length (n copies of the first point for a polyline of length 0).
std::vector<Point> resample(const std::vector<Point>& points, int n);
// The turning angle at i in degrees between the chords to i − step and to i + step.
double turnAngle(int i, int step, int last, const std::vector<Point>& points);
std::vector<int> cornerIndices(const std::vector<Point>& points);
// Changes of bending direction at least 6 samples apart and more than 4 from any corner.
std::vector<int> inflectionIndices(const std::vector<Point>& points, const std::vector<int>& corners);
// The principal axis through the mean point; none for fewer than two points.
std::optional<Line> fitLine(const std::vector<Point>& points);
// Least-squares cubic with fixed end tangents through points lo … hi, with three rounds of
// parameter refinement.
std::optional<KQCanvasCore::CubicSegment> fitCubic(const std::vector<Point>& points, int lo, int hi);
// Splits lo … hi where the fit deviates most until every piece is within the tolerance or three
// levels deep; appends the split indices in visiting order.
bool splitCubic(
    const std::vector<Point>& points, int lo, int hi, int depth, std::vector<int>& splits, double tolerance);

} // namespace OrvaneCore::RibbonFit
