// The arrangement behind a union of closed outlines that can be repeated piece for piece at every
// master weight: all edges of all operands, their crossings, the pieces of edges that bound the
// result and the closed loops those pieces chain into.
#pragma once

#include "KQCanvasCore/Geometry/CubicSegment.h"
#include "KQCanvasCore/Geometry/Path.h"
#include "KQCanvasCore/Geometry/Subpath.h"
#include "OrvaneCore/Geometry/PointInPathIndex.h"
#include "OrvaneCore/Values/Weight.h"
#include "platform/graphics/FillRule.h"
#include "platform/graphics/GraphicsPath.h"
#include "platform/graphics/Point.h"
#include "platform/graphics/Rect.h"

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace OrvaneCore::PlannedUnion {

struct EdgePair {
    int a = 0;
    int b = 0;

    bool operator==(const EdgePair&) const = default;
};

} // namespace OrvaneCore::PlannedUnion

template<> struct std::hash<OrvaneCore::PlannedUnion::EdgePair> {
    std::size_t operator()(const OrvaneCore::PlannedUnion::EdgePair& pair) const noexcept;
};

namespace OrvaneCore::PlannedUnion {

struct Crossing {
    EdgePair pair;
    double ta = 0;
    double tb = 0;
    platform::Point point;

    bool operator==(const Crossing&) const = default;
};

// A place on an edge: its start, its end, or the k-th crossing of a pair (counted along edge a).
struct Parameter {
    enum class Kind { start, end, crossing };

    Kind kind = Kind::start;
    EdgePair pair;
    int index = 0;

    static Parameter start() { return {}; }
    static Parameter end() { return {Kind::end, {}, 0}; }
    static Parameter crossing(EdgePair pair, int index) { return {Kind::crossing, pair, index}; }

    bool operator==(const Parameter&) const = default;
};

// The part of an edge between two parameters, from lying before to along the edge; reversed when
// the result runs through it from to back to from.
struct Piece {
    int edge = 0;
    Parameter from;
    Parameter to;
    bool reversed = false;

    bool operator==(const Piece&) const = default;
};

} // namespace OrvaneCore::PlannedUnion

template<> struct std::hash<OrvaneCore::PlannedUnion::Parameter> {
    std::size_t operator()(const OrvaneCore::PlannedUnion::Parameter& parameter) const noexcept;
};
template<> struct std::hash<OrvaneCore::PlannedUnion::Piece> {
    std::size_t operator()(const OrvaneCore::PlannedUnion::Piece& piece) const noexcept;
};

namespace OrvaneCore::PlannedUnion {

// Square cells over the boxes of all edges, for near-edge queries.
struct EdgeGrid {
    platform::Point origin;
    double cell = 1.0;
    int columns = 0;
    int rows = 0;
    std::vector<std::vector<int>> cells;

    // Boxes with a coordinate that is not finite are left out of the cells.
    static EdgeGrid build(const std::vector<platform::Rect>& bounds);

    // The edges listed in the cells a square of the given radius around the point touches, each
    // once, in the order first met.
    std::vector<int> edges(platform::Point near, double radius) const;

    bool operator==(const EdgeGrid&) const = default;
};

struct Split {
    double value = 0;
    Parameter parameter;
};

struct CrossingAnalysis {
    std::unordered_map<EdgePair, std::vector<Crossing>> crossings;
    std::vector<std::vector<Split>> splits;
    std::unordered_map<int, std::vector<double>> edgeTouches;
    std::unordered_map<EdgePair, std::vector<Crossing>> pairTouches;
};

using Operand = std::vector<std::vector<KQCanvasCore::CubicSegment>>;
using Predicate = std::function<bool(const std::vector<bool>&)>;

// The pieces of a loop, in the order the result runs through them.
using Loop = std::vector<Piece>;

inline constexpr int maximumCrossingsPerPair = 16;

// What one weight decides and every weight replays: the structure it was made on, the crossing
// count of every pair its pieces name, and the boundary loops.
struct Plan {
    std::vector<std::vector<int>> shape;
    std::unordered_map<EdgePair, int> crossingCounts;
    std::vector<Loop> loops;
};

// Whether some flag is set: the result of a plain union.
bool anyInside(const std::vector<bool>& flags);

// Orders pieces by edge, then by the text of their parameters, as the chaining expects.
bool pieceOrder(const Piece& a, const Piece& b);

class Arrangement {
public:
    struct Edge {
        KQCanvasCore::CubicSegment segment;
        int next = 0;
        bool degenerate = false;
    };

    // Without rules every operand is tested with the non-zero rule.
    Arrangement(const std::vector<Operand>& operands, std::optional<std::vector<platform::FillRule>> rules,
        Predicate predicate);

    std::vector<std::vector<int>> shape;
    std::vector<Edge> edges;
    std::vector<platform::Rect> bounds;
    EdgeGrid grid;
    std::vector<PointInPathIndex> regions;
    std::vector<platform::FillRule> rules;
    Predicate predicate;

    // None when some pair of edges crosses more often than the cap.
    std::optional<CrossingAnalysis> findCrossings() const;

    std::vector<bool> operandFlags(platform::Point at) const;

    // Whether the result lies just left and just right of the segment between the two parameters;
    // none when the span is too short to tell.
    std::optional<std::pair<bool, bool>> sides(
        const KQCanvasCore::CubicSegment& segment, double from, double to) const;

    // None when a touch lies on a boundary piece.
    std::optional<std::unordered_set<Piece>> boundaryPieces(const CrossingAnalysis& analysis) const;

    // The pieces (sorted with pieceOrder first) chained into closed loops; none when a chain
    // cannot be closed.
    std::optional<std::vector<Loop>> chainLoops(const std::vector<Piece>& pieces,
        const std::unordered_map<EdgePair, std::vector<Crossing>>& crossings) const;

    // Plans on this arrangement; none when nothing crosses properly or the union cannot be planned.
    std::optional<Plan> makePlan() const;
    // Rebuilds the planned union on this weight; none when it cannot be done faithfully here.
    std::optional<platform::GraphicsPath> apply(const Plan& plan) const;

    // Counts the touches of the pair as crossings when that gives the expected number.
    static bool promoteTouches(CrossingAnalysis& analysis, EdgePair pair, int expecting);
    static bool hasTouch(const CrossingAnalysis& analysis, int edge, double from, double to);
    // Whether the piece still bounds the result on the same side along its whole length.
    bool confirmsPiece(const CrossingAnalysis& analysis, const Piece& piece, double from, double to) const;
    // Whether the path agrees with the predicate at samples beside every edge.
    bool validates(const KQCanvasCore::Path& path, const CrossingAnalysis& analysis) const;

    // The value of a parameter on an edge; none when a crossing cannot be resolved.
    std::optional<double> value(const Parameter& parameter, int edge,
        const std::unordered_map<EdgePair, std::vector<Crossing>>& crossings) const;
};

using UnitedOutlines = std::map<Weight, platform::GraphicsPath>;

// Unites the operands of the three weights by one plan made on the regular weight, so that the
// results correspond loop for loop and segment for segment; none when that cannot be done.
std::optional<UnitedOutlines> unite(const std::vector<Operand>& ultralight,
    const std::vector<Operand>& regular, const std::vector<Operand>& black,
    std::optional<std::vector<platform::FillRule>> rules = std::nullopt, Predicate predicate = anyInside);

} // namespace OrvaneCore::PlannedUnion
