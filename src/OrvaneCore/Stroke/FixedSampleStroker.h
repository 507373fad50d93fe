// The stroke outliner: turns a stroked centreline into the filled outline of its stroke. Every
// segment yields the same fixed number of stations at every weight and joins and caps add
// vertices by fixed rules, so that the outlines of the master weights stay point-compatible.
#pragma once

#include "KQCanvasCore/Geometry/Path.h"
#include "OrvaneCore/Stroke/CurveFitPlan.h"
#include "OrvaneCore/Stroke/PathDasher.h"
#include "OrvaneCore/Stroke/StrokerRecords.h"
#include "OrvaneCore/Values/StrokeCap.h"
#include "OrvaneCore/Values/StrokeJoin.h"
#include "platform/graphics/GraphicsPath.h"
#include "platform/graphics/GraphicsPathBuilder.h"

#include <array>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <vector>

namespace OrvaneCore {

// What the caller decided once for every weight of a stroke, beyond the plan, so that the
// weights' loops keep one structure where a weight's own geometry would decide otherwise.
struct SharedStrokeDecisions {
    // Joints (by the source index of the segment they start) that turn to different sides at
    // different weights: both sides get the join's vertices.
    const std::set<int>* twoSidedJoints = nullptr;
    // Whether the subpath counts as winding clockwise when its two loops are ordered; the
    // subpath's own sampled area decides when absent. A sliver of no area decides by rounding.
    std::optional<bool> windsClockwise;
};

class FixedSampleStroker {
public:
    using OffsetSide = StrokerRecords::OffsetSide;
    using BandLoops = StrokerRecords::BandLoops;
    using CollapsedSampling = StrokerRecords::CollapsedSampling;
    using Station = StrokerRecords::Station;
    using EdgeHandles = StrokerRecords::EdgeHandles;
    using PieceFit = StrokerRecords::PieceFit;
    using Vertex = StrokerRecords::Vertex;
    using CornerTrim = StrokerRecords::CornerTrim;

    // What a join adds to each side before the next station list.
    struct JoinPatch {
        std::vector<Vertex> leftInsert;
        std::vector<Vertex> rightInsert;
        bool leftStraight = false;
        bool rightStraight = false;
        std::optional<double> leftArcHandle;
        std::optional<double> rightArcHandle;
    };

    struct RoundCap {
        std::vector<Vertex> vertices;
        bool straight = false;
        std::optional<double> arcHandle;
    };

    struct FittedStations {
        std::vector<Station> stations;
        std::vector<PieceFit> left;
        std::vector<PieceFit> right;
    };

    using OffsetSource = StrokerRecords::OffsetSource;

    struct OffsetVertices {
        std::vector<Vertex> vertices;
        double error = 0;
    };

    // Replacement vertex lists per station list and side, and the trims at the joints that start
    // station lists.
    struct ConcaveTrimRefits {
        std::map<int, std::map<OffsetSide, std::vector<Vertex>>> refits;
        std::map<int, CornerTrim> trims;
    };

    // Counts below their minimum (2, 2 and 1) are raised to it.
    explicit FixedSampleStroker(int samplesPerSegment = 12, int roundCapArcs = 3, int roundJoinArcs = 3);

    int samplesPerSegment() const { return samplesPerSegment_; }
    int roundCapArcs() const { return roundCapArcs_; }
    int roundJoinArcs() const { return roundJoinArcs_; }

    // One closed contour per open subpath, two of opposite direction per closed subpath.
    platform::GraphicsPath outline(const KQCanvasCore::Path& centreline, double width, StrokeCap cap,
        StrokeJoin join, double miterLimit, std::span<const double> dashLengths = {}, double dashPhase = 0,
        const std::optional<DashReference>& dashReference = std::nullopt, bool elideStraightRuns = false,
        std::optional<double> concaveTrimWidth = std::nullopt, const CurveFitPlan* curveFit = nullptr,
        BandLoops keeping = BandLoops::both, std::vector<std::string>* warnings = nullptr) const;

    std::set<OffsetSide> keptSides(
        const std::vector<KQCanvasCore::CubicSegment>& segments, bool isClosed, BandLoops alignment) const;

    void outlineSubpath(const std::vector<KQCanvasCore::CubicSegment>& segments, bool isClosed,
        double halfWidth, StrokeCap cap, StrokeJoin join, double miterLimit, bool elideStraightRuns,
        std::optional<double> concaveTrimRatio, const std::vector<CurveFitPlan::Segment>* plan,
        const std::set<int>& concaveTrims, const std::set<int>* smoothJoints,
        const std::map<int, OffsetSide>& cornerSides, const std::set<OffsetSide>& keptSides,
        platform::GraphicsPathBuilder& into, const SharedStrokeDecisions& shared = {}) const;

    // Shoelace area of the polygon through samplesPerSegment samples of every segment; positive
    // is counter-clockwise with the y axis up.
    double sampledSignedArea(const std::vector<KQCanvasCore::CubicSegment>& segments) const;
    // The same with an explicit sample count per segment (1: the polygon through the starts);
    // 0 for fewer than three samples.
    static double sampledSignedArea(const std::vector<KQCanvasCore::CubicSegment>& segments, int perSegment);

    // Vertex loops.
    JoinPatch joinPatch(StrokeJoin kind, std::optional<OffsetSide> side, platform::Point at,
        platform::Point incomingNormal, platform::Point outgoingNormal, double halfWidth,
        double miterLimit) const;
    RoundCap roundCapVertices(platform::Point centre, platform::Point start, platform::Point direction) const;
    // The mark of a subpath that stays at one point: its two caps alone, closed into one contour.
    void appendDot(
        platform::Point at, double halfWidth, StrokeCap cap, platform::GraphicsPathBuilder& into) const;
    // Trims the inner offsets of two straight edges meeting at a corner back to their crossing:
    // `loop` ends with the edge from `from`, `next` starts the edge that, untrimmed, ends at `to`.
    static void trimInnerStraightCorner(std::vector<Vertex>& loop, std::vector<Vertex>& next,
        platform::Point from, platform::Point to, double ratio);
    static void trimInnerStraightSeam(
        std::vector<Vertex>& loop, platform::Point lastStart, platform::Point firstEnd, double ratio);
    static void dropClosingDuplicate(std::vector<Vertex>& loop, bool dropSeam);
    static std::vector<Vertex> reversedLoop(const std::vector<Vertex>& loop, bool closed);
    static std::vector<Vertex> flippedTangents(std::vector<Vertex> loop);
    static void appendLoop(const std::vector<Vertex>& loop, platform::GraphicsPathBuilder& to);

    using CentrelineSample = StrokerRecords::CentrelineSample;
    static constexpr int fitSampleCount = StrokerRecords::fitSampleCount;
    using PieceSamples = StrokerRecords::PieceSamples;

    // The centreline of `pieces` equal pieces of one segment as the offset fits read it: the
    // stations at the piece ends, and each piece's samples, each worked out when first asked for
    // (a count ruled out early never needs its stations). One serves every width fitted to the
    // segment.
    class SegmentSamples {
    public:
        SegmentSamples(const KQCanvasCore::CubicSegment& segment, int pieces);
        const KQCanvasCore::CubicSegment& segment() const { return segment_; }
        int pieces() const { return pieces_; }
        // None when a station has no tangent or the count is below 1.
        const std::optional<std::vector<Station>>& stations();
        // Index below the count.
        const PieceSamples& piece(int index);
        // Every piece's samples as far as they have been worked out.
        const std::vector<std::optional<PieceSamples>>& knownPieces() const { return byPiece_; }
        // The same, handed on: the object is done with afterwards.
        std::vector<std::optional<PieceSamples>> takeKnownPieces() && { return std::move(byPiece_); }

    private:
        KQCanvasCore::CubicSegment segment_;
        int pieces_ = 0;
        bool stationsKnown_ = false;
        std::optional<std::vector<Station>> stations_;
        std::vector<std::optional<PieceSamples>> byPiece_;
    };

    // Offset piece fit.
    static platform::Point cubicDerivative(const KQCanvasCore::CubicSegment& segment, double t);
    static platform::Point cubicSecondDerivative(const KQCanvasCore::CubicSegment& segment, double t);
    static std::optional<platform::Point> unitTangent(const KQCanvasCore::CubicSegment& segment, double t);
    static std::optional<platform::Point> regularOffsetPoint(
        const KQCanvasCore::CubicSegment& segment, double t, double offset);
    // The same from the centreline sample at t.
    static std::optional<platform::Point> regularOffsetPoint(const CentrelineSample& sample, double offset);
    static CentrelineSample centrelineSample(const KQCanvasCore::CubicSegment& segment, double t);
    static double offsetError(
        const KQCanvasCore::CubicSegment& segment, platform::Point point, double offset, double startingAt);
    static std::optional<PieceFit> pieceFit(const KQCanvasCore::CubicSegment& segment, double from, double to,
        double offset, const Station& startStation, const Station& endStation);
    // None when a station has no tangent or a kept side cannot be fitted; a count below 1 is
    // never fitted, so that the caller samples the segment densely.
    // Sides that `planned` (the segment's fits at this width and count) holds are read from it.
    // Without `measureErrors` the errors of the fits worked out here are left at zero, for a caller
    // that reads only their handles; which fits come out does not change.
    static std::optional<FittedStations> fittedStations(const KQCanvasCore::CubicSegment& segment, int pieces,
        double halfWidth, const std::set<OffsetSide>& keptSides,
        const CurveFitPlan::MemberFits* planned = nullptr, bool measureErrors = true);
    // Whether fittedStations would give every piece of every listed side within the tolerance; stops
    // at the first piece that fails and fits no side that is not listed.
    static bool piecesFitWithin(const KQCanvasCore::CubicSegment& segment, int pieces, double halfWidth,
        const std::set<OffsetSide>& sides, double tolerance);
    // The same for the segment and count of `samples`, which keeps what it works out for the
    // next width. When they fit, `fitted` (if given) gets the stations and the listed sides' fits.
    static bool piecesFitWithin(SegmentSamples& samples, double halfWidth, const std::set<OffsetSide>& sides,
        double tolerance, FittedStations* fitted = nullptr);
    // False when some piece of a listed side cannot be fitted however its error would come out: a
    // station has no tangent, or the offset turns back at one of the piece's samples (at an end,
    // also just inside it). piecesFitWithin is false then; true proves nothing. It reads only the
    // centreline samples, which `samples` keeps for the fits that follow. With `turning` given, the
    // pieces are looked at from the one about the parameter it holds on, and it gets the parameter
    // of the sample where an offset turns back.
    static bool offsetsRegular(SegmentSamples& samples, double halfWidth, const std::set<OffsetSide>& sides,
        double* turning = nullptr);

    // Offset refit of trimmed inner corners.
    static std::optional<OffsetSource> offsetSource(const KQCanvasCore::CubicSegment& segment,
        const CurveFitPlan::Segment* planEntry, bool elideStraightRuns);
    static std::optional<platform::Point> offsetPoint(const OffsetSource& source, double t, double distance);
    // The inner side of the turn from the incoming to the outgoing source; none for a smooth joint.
    static std::optional<OffsetSide> innerSide(const OffsetSource& incoming, const OffsetSource& outgoing);
    static std::optional<CornerTrim> cornerTrim(
        const OffsetSource& incoming, const OffsetSource& outgoing, OffsetSide side, double halfWidth);
    // cornerTrim at each half width in turn, up to and including the first that has none; the
    // widths share what the search reads of the two centrelines.
    static std::vector<std::optional<CornerTrim>> cornerTrims(const OffsetSource& incoming,
        const OffsetSource& outgoing, OffsetSide side, std::span<const double> halfWidths);
    static std::optional<OffsetVertices> offsetVertices(
        const OffsetSource& source, OffsetSide side, double halfWidth, double from, double to);
    static double distance(platform::Point from, const std::vector<platform::Point>& polyline);
    static ConcaveTrimRefits concaveTrimRefits(const std::set<int>& concaveTrims,
        const std::vector<int>& sourceIndices, const std::vector<KQCanvasCore::CubicSegment>& segments,
        const std::vector<CurveFitPlan::Segment>* plan, bool isClosed, bool elideStraightRuns,
        double halfWidth, std::optional<double> concaveTrimRatio, const std::vector<std::uint8_t>& kinds);

    // The concave-trim joints per subpath: trimmed only where every member (and, for members of one
    // geometry, every blend between neighbours) trims the same side and refits within tolerance.
    static std::vector<std::set<int>> concaveTrimPlan(const std::vector<KQCanvasCore::Path>& paths,
        const std::vector<double>& halves, const std::vector<std::vector<CurveFitPlan::Segment>>& segments,
        bool elideStraightRuns, double tolerance, double blendTolerance);

    // The plan shared by all members of a stroke; none when the members' structures differ or the
    // half widths do not match them in count.
    static std::optional<CurveFitPlan> curveFitPlan(const std::vector<KQCanvasCore::Path>& paths,
        const std::vector<double>& halves, double tolerance,
        const std::optional<std::vector<std::set<OffsetSide>>>& requiredSides, bool elideStraightRuns);

    // The stations of a segment sampled densely at samplesPerSegment + 1 parameters.
    std::vector<Station> stations(const KQCanvasCore::CubicSegment& segment) const;

    bool operator==(const FixedSampleStroker&) const = default;

private:
    int samplesPerSegment_;
    int roundCapArcs_;
    int roundJoinArcs_;
};

} // namespace OrvaneCore
