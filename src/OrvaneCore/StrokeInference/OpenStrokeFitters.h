// Fitters that read a one-contour region back as open strokes: a straight capsule, a band along a
// circular arc, a bent round-capped ribbon, and two or three straight arms meeting at a junction.
#pragma once

#include "OrvaneCore/StrokeInference/RegionCandidate.h"
#include "OrvaneCore/StrokeInference/StrokeRegion.h"

#include <optional>
#include <utility>
#include <vector>

namespace OrvaneCore::OpenStrokeFitters {

// One arm of a junction in one master; the direction points from the cap to the junction.
struct Axis {
    platform::Point anchor;
    platform::Point direction;
    double width = 0;
    friend bool operator==(const Axis&, const Axis&) = default;
};

enum class EndKind { butt = 0, round = 1, unusable = 3 };

std::optional<RegionCandidate> capsule(const StrokeRegion& region);
// Up to five candidates for butt ends (the ends pushed out by 0 … 3.2), at most one for round ends.
std::vector<RegionCandidate> arcRibbon(const StrokeRegion& region);
std::optional<RegionCandidate> ribbon(const StrokeRegion& region);
std::optional<RegionCandidate> junction(const StrokeRegion& region);

// The runs from i to j and from j to i (i < j), or nothing when either is empty.
std::optional<std::pair<std::vector<int>, std::vector<int>>> ends(int count, int i, int j);
EndKind endKind(const std::vector<StrokeEdge>& edges, const std::vector<int>& end);

} // namespace OrvaneCore::OpenStrokeFitters
