/*
 * Finds which grid positions cross a rectangle in canvas points and strokes them as minor and
 * major lines. Both drawing entry points clamp the scale, settle a rectangle and a line width, and
 * meet in strokeTiers, which asks visibleTiers what to show, collects positions through lines and
 * strokes each tier. Positions stay in canvas points until strokeTier maps the segment ends, so
 * one path serves contexts in view points and in canvas points. Nothing is kept between calls.
 */
#include "KQCanvasRenderer/CanvasGridRenderer.h"

#include "platform/graphics/GraphicsPathBuilder.h"

#include <algorithm>
#include <cmath>

namespace KQCanvasRenderer::CanvasGridRenderer {

namespace {

using platform::Point;

struct AxisLines {
    GridLines x;
    GridLines y;
};

AxisLines linesOver(const KQCanvasCore::GridSnap& grid, const platform::Rect& rect, int majorEvery)
{
    return {lines(rect.minX(), rect.maxX(), grid.spacing.width, grid.origin.x, majorEvery),
        lines(rect.minY(), rect.maxY(), grid.spacing.height, grid.origin.y, majorEvery)};
}

// Adds one full-height segment per x and one full-width segment per y, mapped into the context's
// space, and strokes them at once.
void strokeTier(platform::GraphicsContext& context, const std::vector<double>& xs,
    const std::vector<double>& ys, const platform::Rect& rect, const platform::AffineTransform& toContext,
    const platform::Color& colour)
{
    if (xs.empty() && ys.empty())
        return;
    platform::GraphicsPathBuilder builder;
    for (double x : xs)
        builder.moveTo(toContext.apply(Point {x, rect.minY()}))
            .lineTo(toContext.apply(Point {x, rect.maxY()}));
    for (double y : ys)
        builder.moveTo(toContext.apply(Point {rect.minX(), y}))
            .lineTo(toContext.apply(Point {rect.maxX(), y}));
    context.setStrokeColor(colour);
    context.stroke(builder.build());
}

void strokeTiers(platform::GraphicsContext& context, const KQCanvasCore::GridSnap& grid,
    const CanvasGridStyle& style, const platform::Rect& rect, double scale,
    const platform::AffineTransform& toContext, double lineWidth)
{
    const GridTiers tiers = visibleTiers(grid.spacing, scale, style.majorEvery, style.majorColor.has_value());
    if (!tiers.minor && !tiers.major)
        return;
    const AxisLines axes = linesOver(grid, rect, style.majorEvery);
    context.saveState();
    context.setLineWidth(lineWidth);
    if (tiers.minor)
        strokeTier(context, axes.x.minor, axes.y.minor, rect, toContext, style.minorColor);
    // tiers.major implies that a major colour exists, so the optional may be read. Without that
    // colour, lines still sorts every n-th position out of the minor list; the second branch
    // strokes those in the minor colour, or the grid would have gaps.
    if (tiers.major)
        strokeTier(context, axes.x.major, axes.y.major, rect, toContext, *style.majorColor);
    else if (tiers.minor && style.majorEvery >= 2)
        strokeTier(context, axes.x.major, axes.y.major, rect, toContext, style.minorColor);
    context.restoreState();
}

} // namespace

GridTiers visibleTiers(platform::Size spacing, double viewScale, int majorEvery, bool hasMajorColor)
{
    GridTiers tiers;
    tiers.minor
        = spacing.width * viewScale >= minimumCellPoints && spacing.height * viewScale >= minimumCellPoints;
    const double every = majorEvery;
    // The major cells are majorEvery times larger, so they outlast the minor ones when zooming
    // out: at spacing 8, scale 0.2 and every 4, minor cells measure 1.6 and are hidden, major
    // cells 6.4 and are shown.
    tiers.major = majorEvery >= 2 && hasMajorColor && spacing.width * every * viewScale >= minimumCellPoints
        && spacing.height * every * viewScale >= minimumCellPoints;
    return tiers;
}

GridLines lines(double from, double to, double spacing, double origin, int majorEvery)
{
    GridLines result;
    // A spacing of zero would never carry the loop past to, so it must be refused here.
    if (!std::isfinite(from) || !std::isfinite(to) || !std::isfinite(spacing) || !(spacing > 0) || from > to)
        return result;
    // From 5 to 35 with spacing 10 and origin 2, i starts at ceil(0.3) = 1 and gives 12, 22 and
    // 32. The line at the origin has i = 0 and is major.
    for (double i = std::ceil((from - origin) / spacing);; i += 1) {
        const double position = i * spacing + origin;
        // Negated so that a NaN position, as from a NaN origin, ends the loop too.
        if (!(position <= to))
            break;
        const bool major = majorEvery >= 2 && std::fmod(i, static_cast<double>(majorEvery)) == 0;
        (major ? result.major : result.minor).push_back(position);
    }
    return result;
}

void draw(const KQCanvasCore::GridSnap& grid, const CanvasGridStyle& style, const CanvasRenderPass& pass)
{
    const double scale = std::max(pass.viewScale, 0.0001);
    const platform::Rect rect = pass.dirtyRect.applying(pass.canvasToView.inverted());
    const double linear = std::max(std::sqrt(std::abs(pass.canvasToView.determinant())), 0.0001);
    strokeTiers(*pass.context, grid, style, rect, scale, pass.canvasToView, style.lineWidth * linear / scale);
}

void drawInCanvasSpace(const KQCanvasCore::GridSnap& grid, const CanvasGridStyle& style,
    const platform::Rect& canvasRect, double viewScale, platform::GraphicsContext& context)
{
    const double scale = std::max(viewScale, 0.0001);
    strokeTiers(context, grid, style, canvasRect, scale, {}, style.lineWidth / scale);
}

} // namespace KQCanvasRenderer::CanvasGridRenderer
