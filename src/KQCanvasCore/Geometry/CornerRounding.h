// Replaces the sharp joins of a subpath with short runs of cubic segments: a circular arc, or an
// arc flanked by two easing transitions whose curvature eases in and out (continuous). The radius
// of each join is asked of the caller. A structure fixes how many segments replace each join, so
// that the outlines of several weights rounded with one merged structure stay point-compatible.
#pragma once

#include "KQCanvasCore/Geometry/Subpath.h"
#include "platform/foundation/RawValueEnum.h"

#include <array>
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace KQCanvasCore::CornerRounding {

enum class Style { circular, continuous };

inline constexpr std::array allStyles {Style::circular, Style::continuous};

std::string_view rawValue(Style style);
std::optional<Style> styleFromRawValue(std::string_view rawValue);

// The share of a continuous corner's turn that its two transitions take together.
inline constexpr double continuousSmoothing = 0.6;

// Join i is the start point of segment i, where segment i - 1 (for join 0 the last segment) ends.
// A closed subpath of n segments has joins 0 … n - 1, an open one joins 1 … n - 1.
struct Structure {
    // Join index to the number of cubic segments that replace the join.
    std::map<std::size_t, std::size_t> arcSegments;

    // Every join of any of the structures, with the largest count found and at least 1.
    static Structure unionOf(const std::vector<Structure>& structures);

    bool operator==(const Structure&) const = default;
};

// The radius asked for at a join; called at most once per join, in increasing join order, and only
// for joins that turn. A radius of 0 or less leaves the join sharp.
using RadiusForJoin = std::function<double(std::size_t join)>;

// The largest radius whose cut fits in half of the shorter of the two edges at the corner; 0 for
// a vanished edge or a join that is (nearly) straight or reversing.
double maximumRadius(platform::Point previous, platform::Point corner, platform::Point next, Style style);

// How many segments each rounded join of the subpath will be replaced by.
Structure structure(const Subpath& subpath, const RadiusForJoin& radiusForJoin, Style style);

// Each corner rounded with as many segments as its own geometry needs.
Subpath rounded(const Subpath& subpath, const RadiusForJoin& radiusForJoin, Style style);
// Only the joins of the structure are rounded, each with exactly the structure's segment count;
// a join that cannot be rounded in this subpath gets as many point segments instead.
Subpath rounded(
    const Subpath& subpath, const RadiusForJoin& radiusForJoin, Style style, const Structure& structure);

} // namespace KQCanvasCore::CornerRounding

template<> struct platform::RawValueCases<KQCanvasCore::CornerRounding::Style> {
    static constexpr std::string_view typeName = "Style";
    static constexpr std::array cases {
        std::pair {KQCanvasCore::CornerRounding::Style::circular, std::string_view("circular")},
        std::pair {KQCanvasCore::CornerRounding::Style::continuous, std::string_view("continuous")},
    };
};

template<>
struct platform::Coding<KQCanvasCore::CornerRounding::Style>
    : platform::RawValueEnumCoding<KQCanvasCore::CornerRounding::Style> {
};

template<> struct std::hash<KQCanvasCore::CornerRounding::Structure> {
    std::size_t operator()(const KQCanvasCore::CornerRounding::Structure& structure) const noexcept;
};
