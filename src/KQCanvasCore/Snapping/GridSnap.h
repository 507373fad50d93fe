// The snapping grid: square cells of a spacing from an origin, and whether object snaps may beat it.
#pragma once

#include "platform/graphics/HashCombine.h"
#include "platform/graphics/Point.h"
#include "platform/graphics/Size.h"

#include <algorithm>
#include <span>

namespace KQCanvasCore {

struct SnapFeature;

struct GridSnap {
    enum class OverridePolicy { hardQuantize, objectSnapsMayBeat };

    platform::Size spacing {0.001, 0.001};
    platform::Point origin;
    OverridePolicy overridePolicy = OverridePolicy::hardQuantize;

    // A spacing below 0.001 becomes 0.001, so quantising never divides by zero.
    GridSnap(double spacing, platform::Point origin, OverridePolicy overridePolicy)
        : spacing {std::max(spacing, 0.001), std::max(spacing, 0.001)}
        , origin(origin)
        , overridePolicy(overridePolicy)
    {
    }
    GridSnap(platform::Size spacing, platform::Point origin, OverridePolicy overridePolicy)
        : spacing {std::max(spacing.width, 0.001), std::max(spacing.height, 0.001)}
        , origin(origin)
        , overridePolicy(overridePolicy)
    {
    }

    void setSpacing(platform::Size newSpacing)
    {
        spacing = {std::max(newSpacing.width, 0.001), std::max(newSpacing.height, 0.001)};
    }

    // The nearest grid intersection, halves rounded away from zero.
    platform::Point quantize(platform::Point point) const;
    // The shortest move that puts one of the features' points (points, segment ends, line
    // through-points) on an intersection; the earlier point wins a tie; (0, 0) without points.
    platform::Point correction(std::span<const SnapFeature> features) const;

    friend bool operator==(const GridSnap&, const GridSnap&) = default;
};

} // namespace KQCanvasCore

template<> struct std::hash<KQCanvasCore::GridSnap> {
    std::size_t operator()(const KQCanvasCore::GridSnap& grid) const noexcept
    {
        std::size_t seed = static_cast<std::size_t>(grid.overridePolicy);
        platform::hashCombineDouble(seed, grid.spacing.width);
        platform::hashCombineDouble(seed, grid.spacing.height);
        platform::hashCombineDouble(seed, grid.origin.x);
        platform::hashCombineDouble(seed, grid.origin.y);
        return seed;
    }
};
