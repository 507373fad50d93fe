// One piece of geometry that snapping can align to or align with: a point, a segment, an infinite
// line or a bare direction, what it stands for, which selectable thing it belongs to (none for
// free-standing targets such as guides) and, for centres, the extent of its owner.
#pragma once

#include "KQCanvasCore/Values/SelectionID.h"
#include "platform/graphics/AffineTransform.h"
#include "platform/graphics/HashCombine.h"
#include "platform/graphics/Point.h"
#include "platform/graphics/Rect.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace KQCanvasCore {

struct SnapSegment {
    platform::Point start;
    platform::Point end;

    friend bool operator==(const SnapSegment&, const SnapSegment&) = default;
};

// Through a point along a direction that need not be of unit length.
struct SnapLine {
    platform::Point through;
    platform::Point direction;

    friend bool operator==(const SnapLine&, const SnapLine&) = default;
};

// An angle in radians, without a position.
struct SnapDirection {
    double angle = 0;

    friend bool operator==(const SnapDirection&, const SnapDirection&) = default;
};

struct SnapGeometry {
    std::variant<platform::Point, SnapSegment, SnapLine, SnapDirection> value;

    SnapGeometry(platform::Point point)
        : value(point)
    {
    }
    SnapGeometry(SnapSegment segment)
        : value(segment)
    {
    }
    SnapGeometry(SnapLine line)
        : value(line)
    {
    }
    SnapGeometry(SnapDirection direction)
        : value(direction)
    {
    }

    const platform::Point* point() const { return std::get_if<platform::Point>(&value); }
    const SnapSegment* segment() const { return std::get_if<SnapSegment>(&value); }
    const SnapLine* line() const { return std::get_if<SnapLine>(&value); }
    const SnapDirection* direction() const { return std::get_if<SnapDirection>(&value); }

    // Points and segment ends move; a line keeps its direction; a direction is unchanged.
    SnapGeometry translated(platform::Point offset) const;

    friend bool operator==(const SnapGeometry&, const SnapGeometry&) = default;
};

struct SnapFeatureKind {
    enum class Case { custom, anchor, midpoint, center, edge, guide, grid, intersection };

    Case kind = Case::anchor;
    // The label of a custom kind; empty for the others.
    std::string customText;

    SnapFeatureKind(Case kind = Case::anchor)
        : kind(kind)
    {
    }
    static SnapFeatureKind custom(std::string text)
    {
        SnapFeatureKind result(Case::custom);
        result.customText = std::move(text);
        return result;
    }

    std::string label() const;
    // Multiplies the score of a direct match with a target of this kind.
    double weight() const;

    friend bool operator==(const SnapFeatureKind& a, const SnapFeatureKind& b)
    {
        return a.kind == b.kind && (a.kind != Case::custom || a.customText == b.customText);
    }
};

struct SnapFeature {
    using Kind = SnapFeatureKind::Case;

    SnapGeometry geometry;
    SnapFeatureKind kind;
    std::optional<SelectionID> owner;
    // The axis-aligned canvas bounds of the owner; set on centres, for centre-alignment spans.
    std::optional<platform::Rect> extent;

    SnapFeature translated(platform::Point offset) const;

    // Four corners (anchor), four edge midpoints (midpoint), the centre (center, with the extent of
    // the corners) and the four edges (edge) of the box of the frame's size at the local origin,
    // placed by the transform; the frame's own origin is not used.
    static std::vector<SnapFeature> boundingBoxFeatures(const platform::Rect& frame,
        const platform::AffineTransform& transform, const std::optional<SelectionID>& owner);

    friend bool operator==(const SnapFeature&, const SnapFeature&) = default;
};

} // namespace KQCanvasCore

template<> struct std::hash<KQCanvasCore::SnapGeometry> {
    std::size_t operator()(const KQCanvasCore::SnapGeometry& geometry) const noexcept
    {
        std::size_t seed = geometry.value.index();
        if (const auto* point = geometry.point()) {
            platform::hashCombineDouble(seed, point->x);
            platform::hashCombineDouble(seed, point->y);
        } else if (const auto* segment = geometry.segment()) {
            for (double value : {segment->start.x, segment->start.y, segment->end.x, segment->end.y})
                platform::hashCombineDouble(seed, value);
        } else if (const auto* line = geometry.line()) {
            for (double value : {line->through.x, line->through.y, line->direction.x, line->direction.y})
                platform::hashCombineDouble(seed, value);
        } else if (const auto* direction = geometry.direction()) {
            platform::hashCombineDouble(seed, direction->angle);
        }
        return seed;
    }
};

template<> struct std::hash<KQCanvasCore::SnapFeatureKind> {
    std::size_t operator()(const KQCanvasCore::SnapFeatureKind& kind) const noexcept
    {
        std::size_t seed = static_cast<std::size_t>(kind.kind);
        if (kind.kind == KQCanvasCore::SnapFeatureKind::Case::custom)
            seed ^= std::hash<std::string> {}(kind.customText) + 0x9e3779b97f4a7c15ULL + (seed << 6);
        return seed;
    }
};

template<> struct std::hash<KQCanvasCore::SnapFeature> {
    std::size_t operator()(const KQCanvasCore::SnapFeature& feature) const noexcept
    {
        std::size_t seed = std::hash<KQCanvasCore::SnapGeometry> {}(feature.geometry);
        seed ^= std::hash<KQCanvasCore::SnapFeatureKind> {}(feature.kind) + 0x9e3779b97f4a7c15ULL
            + (seed << 6);
        if (feature.owner)
            seed ^= std::hash<KQCanvasCore::SelectionID> {}(*feature.owner) + 0x9e3779b97f4a7c15ULL
                + (seed << 6);
        if (feature.extent)
            seed ^= std::hash<platform::Rect> {}(*feature.extent) + 0x9e3779b97f4a7c15ULL + (seed << 6);
        return seed;
    }
};
