// Draws the layout grid in two tiers, minor lines and every n-th major line, for the part of the
// canvas being redrawn. A tier whose cells would be smaller than two screen points is hidden, and
// each tier is stroked as one path.
#pragma once

#include "KQCanvasCore/Snapping/GridSnap.h"
#include "KQCanvasRenderer/CanvasGridStyle.h"
#include "KQCanvasRenderer/CanvasRenderPass.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/Size.h"

#include <vector>

namespace KQCanvasRenderer {

struct GridTiers {
    bool minor = false;
    bool major = false;

    bool operator==(const GridTiers&) const = default;
};

struct GridLines {
    std::vector<double> minor;
    std::vector<double> major;

    bool operator==(const GridLines&) const = default;
};

namespace CanvasGridRenderer {

inline constexpr double minimumCellPoints = 2;

// The scale is used as given.
GridTiers visibleTiers(platform::Size spacing, double viewScale, int majorEvery, bool hasMajorColor);
// The positions i · spacing + origin within from…to, each computed from i so that nothing drifts;
// the i that are multiples of majorEvery (when it is at least 2) are major.
GridLines lines(double from, double to, double spacing, double origin, int majorEvery);
// Into a context in view points, over the pass's dirty rectangle.
void draw(const KQCanvasCore::GridSnap& grid, const CanvasGridStyle& style, const CanvasRenderPass& pass);
// Into a context already in canvas points, over canvasRect; callers clip as they need.
void drawInCanvasSpace(const KQCanvasCore::GridSnap& grid, const CanvasGridStyle& style,
    const platform::Rect& canvasRect, double viewScale, platform::GraphicsContext& context);

} // namespace CanvasGridRenderer

} // namespace KQCanvasRenderer

template<> struct std::hash<KQCanvasRenderer::GridTiers> {
    std::size_t operator()(const KQCanvasRenderer::GridTiers& tiers) const noexcept
    {
        return (tiers.minor ? 1u : 0u) | (tiers.major ? 2u : 0u);
    }
};

template<> struct std::hash<KQCanvasRenderer::GridLines> {
    std::size_t operator()(const KQCanvasRenderer::GridLines& lines) const noexcept
    {
        std::size_t seed = lines.minor.size();
        for (double position : lines.minor)
            platform::hashCombineDouble(seed, position);
        platform::hashCombine(seed, lines.major.size());
        for (double position : lines.major)
            platform::hashCombineDouble(seed, position);
        return seed;
    }
};
