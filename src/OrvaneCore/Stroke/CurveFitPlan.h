// How each centreline segment of a stroke is outlined, decided once for every member (weight) of
// the stroke so that their outlines keep one structure.
#pragma once

#include "OrvaneCore/Stroke/StrokerRecords.h"

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace OrvaneCore {

struct CurveFitPlan {
    // What planning fitted for one member on its way to the piece count, so that outlining the
    // member at that width reads the fits instead of working them out again.
    struct MemberFits {
        KQCanvasCore::CubicSegment segment;
        double half = 0;
        std::vector<StrokerRecords::Station> stations;
        // The fit of every piece on a side planning required; none for a side it did not fit.
        std::optional<std::vector<StrokerRecords::PieceFit>> left;
        std::optional<std::vector<StrokerRecords::PieceFit>> right;
        // The centreline samples of the pieces, as far as planning worked them out, shared by the
        // members of one geometry: a side planning did not fit is fitted from them.
        std::shared_ptr<const std::vector<std::optional<StrokerRecords::PieceSamples>>> pieceSamples;

        // The samples follow from the segment, so fits that say the same are equal.
        bool operator==(const MemberFits& other) const
        {
            return segment == other.segment && half == other.half && stations == other.stations
                && left == other.left && right == other.right;
        }
    };

    // What planning the concave trims worked out for one member, so that outlining the member reads
    // it instead of working it out again: each is kept with the inputs it was worked out from.
    struct PlannedTrim {
        StrokerRecords::OffsetSource incoming;
        StrokerRecords::OffsetSource outgoing;
        double half = 0;
        StrokerRecords::CornerTrim trim;

        bool operator==(const PlannedTrim&) const = default;
    };
    struct PlannedRefit {
        StrokerRecords::OffsetSource source;
        StrokerRecords::OffsetSide side = StrokerRecords::OffsetSide::left;
        double half = 0;
        double from = 0;
        double to = 1;
        std::vector<StrokerRecords::Vertex> vertices;

        bool operator==(const PlannedRefit&) const = default;
    };
    // The members' trims of the joint a segment starts and the refits of its trimmed sides.
    struct PlannedTrims {
        std::vector<PlannedTrim> trims;
        std::vector<PlannedRefit> refits;

        bool operator==(const PlannedTrims&) const = default;
    };

    struct Segment {
        enum class Kind { fitted, dense, dropped };
        Kind kind = Kind::dense;
        // The number of equal parameter pieces of a fitted segment.
        int pieces = 0;
        // The members' fits at that count, shared by every copy of the plan.
        std::shared_ptr<const std::vector<MemberFits>> fits;
        // The members' concave trims at and along the segment, shared likewise.
        std::shared_ptr<const PlannedTrims> trims;

        static Segment fitted(int pieces) { return {Kind::fitted, pieces, nullptr, nullptr}; }
        static Segment dense() { return {Kind::dense, 0, nullptr, nullptr}; }
        static Segment dropped() { return {Kind::dropped, 0, nullptr, nullptr}; }

        // The fits and trims follow from the rest, so entries that say the same are equal.
        bool operator==(const Segment& other) const { return kind == other.kind && pieces == other.pieces; }
    };

    static constexpr double defaultTolerance = 0.02;
    static constexpr double concaveTrimBlendTolerance = 0.25;

    std::vector<std::vector<Segment>> segments;
    std::vector<std::set<int>> concaveTrims;
    std::vector<std::set<int>> smoothJoints;
    std::vector<std::map<int, StrokerRecords::OffsetSide>> cornerSides;
    std::vector<std::set<int>> undecidedJoints;

    // The plan cut down to subpath `index` alone; none when the plan has no segments for it.
    std::optional<CurveFitPlan> subpathPlan(std::size_t index) const;

    // What a plan says for one subpath, as the stroker reads it: segment entries only when the plan
    // covers the subpath segment for segment, empty trims and sides where its lists are shorter.
    struct SubpathEntries {
        const std::vector<Segment>* segments = nullptr;
        const std::set<int>* concaveTrims = nullptr;
        const std::set<int>* smoothJoints = nullptr;
        const std::map<int, StrokerRecords::OffsetSide>* cornerSides = nullptr;
        const std::set<int>* undecidedJoints = nullptr;
    };
    // The entries of subpath `index`, which has `segmentCount` segments; a null plan gives none.
    static SubpathEntries entries(const CurveFitPlan* plan, std::size_t index, std::size_t segmentCount);

    bool operator==(const CurveFitPlan&) const = default;
};

} // namespace OrvaneCore
