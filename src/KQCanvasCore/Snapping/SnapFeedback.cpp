/*
 * Turns the indicators of a snap result into stroked paths and text labels for the canvas. Each
 * drawing function collects its shapes in a path builder, in canvas units, and hands the built
 * path to `stroked`, which settles colour, width and dash. Lengths that should look constant on
 * screen are divided by the view scale, which goes through `usableScale` first so that no division
 * meets zero. Nothing is kept between calls but the one shared colour, and a drawing function with
 * nothing to show returns null.
 */
#include "KQCanvasCore/Snapping/SnapFeedback.h"

#include "KQCanvasCore/Render/GroupDescription.h"
#include "KQCanvasCore/Render/PathDescription.h"
#include "platform/graphics/GraphicsPathBuilder.h"

#include <cmath>

namespace KQCanvasCore::SnapFeedback {

using platform::GraphicsPath;
using platform::GraphicsPathBuilder;
using platform::Point;

namespace {

// The comparison is also false for NaN, so that falls back to 1 as well.
double usableScale(double viewScale)
{
    return viewScale > 0 ? viewScale : 1;
}

RenderDescriptionRef stroked(const GraphicsPath& path, double scale, bool dashed)
{
    std::optional<std::vector<double>> dash;
    // Dash, gap and width shrink together as the view is enlarged: at scale 2 the stroke is 0.5
    // wide with dashes and gaps of 1.5 canvas units, which look the same on screen as 1 and 3 at
    // scale 1.
    if (dashed)
        dash = std::vector<double> {3 / scale, 3 / scale};
    return std::make_shared<PathDescription>(
        PathDescription::withColours(path, std::nullopt, color(), 1 / scale, platform::LineCap::round,
            platform::LineJoin::miter, 10, dash, 0, StrokeAlignment::center, false, FillRule::nonZero));
}

void addLines(GraphicsPathBuilder& builder, const SnapResult& result)
{
    for (const SnapIndicator& indicator : result.indicators) {
        for (const ConstructionLine& line : indicator.constructionLines)
            builder.moveTo(line.start).lineTo(line.end);
    }
}

} // namespace

const platform::Color& color()
{
    // Built on the first call and shared from then on, so the returned reference stays valid for
    // callers that keep it.
    static const platform::Color shared = platform::Color::genericRGB(1.0, 0.2, 0.6, 1.0);
    return shared;
}

RenderDescriptionRef renderDescription(const SnapResult& result, double viewScale)
{
    if (result.indicators.empty())
        return nullptr;
    const double s = usableScale(viewScale);
    // The reach along x and along y, not along the diagonal: at scale 2 it is 2, so a cross at
    // (10, 10) runs from (8, 8) to (12, 12) and from (8, 12) to (12, 8).
    const double arm = 4 / s;
    GraphicsPathBuilder crosses;
    for (const SnapIndicator& indicator : result.indicators) {
        const Point p = indicator.point;
        crosses.moveTo({p.x - arm, p.y - arm}).lineTo({p.x + arm, p.y + arm});
        crosses.moveTo({p.x - arm, p.y + arm}).lineTo({p.x + arm, p.y - arm});
    }
    GraphicsPathBuilder lines;
    addLines(lines, result);
    if (lines.isEmpty())
        return stroked(crosses.build(), s, false);
    crosses.addPath(lines.build());
    return stroked(crosses.build(), s, true);
}

RenderDescriptionRef hoverDescription(const SnapResult& result, double viewScale)
{
    if (result.indicators.empty())
        return nullptr;
    const double s = usableScale(viewScale);
    const double r = 3.5 / s;
    GraphicsPathBuilder circles;
    for (const SnapIndicator& indicator : result.indicators) {
        // An alignment shares just one coordinate with its target, so it has no spot to circle; if
        // every indicator is one, the circles stay empty and the lines are returned alone.
        if (!indicator.isAlignment)
            circles.addEllipse(
                platform::Rect::make(indicator.point.x - r, indicator.point.y - r, 2 * r, 2 * r));
    }
    GraphicsPathBuilder lines;
    addLines(lines, result);
    RenderDescriptionRef circlesDescription
        = circles.isEmpty() ? nullptr : stroked(circles.build(), s, false);
    RenderDescriptionRef linesDescription = lines.isEmpty() ? nullptr : stroked(lines.build(), s, true);
    if (circlesDescription && linesDescription)
        return std::make_shared<GroupDescription>(std::vector {linesDescription, circlesDescription});
    return circlesDescription ? circlesDescription : linesDescription;
}

RenderDescriptionRef dottedLines(
    std::span<const ConstructionLine> lines, double viewScale, double overshootPoints)
{
    if (lines.empty())
        return nullptr;
    const double s = usableScale(viewScale);
    const double overshoot = overshootPoints / s;
    GraphicsPathBuilder builder;
    for (const ConstructionLine& line : lines) {
        const Point along = line.end - line.start;
        const double length = std::hypot(along.x, along.y);
        // The length test also guards the division below. With an overshoot of 5 at scale 2, a
        // line of length 10 gets 2.5 more at each end, a quarter of `along`.
        if (overshoot > 0 && length > 0) {
            const Point extra = along * (overshoot / length);
            builder.moveTo(line.start - extra).lineTo(line.end + extra);
        } else {
            builder.moveTo(line.start).lineTo(line.end);
        }
    }
    return stroked(builder.build(), s, true);
}

std::vector<StatusLabel> statusLabels(const SnapResult& result)
{
    std::vector<StatusLabel> labels;
    for (const SnapIndicator& indicator : result.indicators) {
        // The offset is passed on in screen points, undivided, which is why this function takes no
        // view scale.
        if (!indicator.isAlignment)
            labels.push_back({indicator.kind.label(), indicator.point, {14, -34}});
    }
    return labels;
}

} // namespace KQCanvasCore::SnapFeedback
