// How each centreline segment of a stroke is outlined, decided once for every member (weight) of
// the stroke so that their outlines keep one structure.
#pragma once

#include "OrvaneCore/Stroke/StrokerRecords.h"

#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace OrvaneCore {

struct CurveFitPlan {
    struct Segment {
        enum class Kind { fitted, dense, dropped };
        Kind kind = Kind::dense;
        // The number of equal parameter pieces of a fitted segment.
        int pieces = 0;

        static Segment fitted(int pieces) { return {Kind::fitted, pieces}; }
        static Segment dense() { return {Kind::dense, 0}; }
        static Segment dropped() { return {Kind::dropped, 0}; }

        bool operator==(const Segment&) const = default;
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
