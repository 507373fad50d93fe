/*
 * Draws every segment of an overlay as a line with end ticks, then goes over the segments again to
 * put a label at each midpoint, so that no line crosses a label. Segment ends are mapped into view
 * points, while the text comes from the distance in canvas points. Style sizes are divided by the
 * view scale throughout.
 */
#include "KQCanvasRenderer/CanvasMeasurementRenderer.h"

#include "platform/graphics/GraphicsPathBuilder.h"
#include "platform/text/FontDatabase.h"
#include "platform/text/TextLine.h"

#include <charconv>
#include <cmath>

namespace KQCanvasRenderer::CanvasMeasurementRenderer {

namespace {

using KQCanvasCore::MeasurementSegment;
using platform::Point;

void drawLabel(platform::GraphicsContext& context, const std::string& text, Point centre, double scale,
    const CanvasMeasurementStyle& style)
{
    // Without a font database or a laid-out line the label is left out; the dimension lines are
    // already drawn.
    const auto database = platform::FontDatabase::shared();
    if (!database)
        return;
    const platform::Font font = database->systemFont(style.fontSize / scale, platform::FontWeight::semibold);
    // Widening char by char is enough because label yields ASCII only.
    const std::u16string characters(text.begin(), text.end());
    const platform::TextSpan spans[] {{characters.size(), font}};
    const auto line = platform::TextLine::make(characters, spans);
    if (!line)
        return;
    const double width = line->width();
    const double ascent = line->typographicBounds().ascent;
    const double height = ascent + line->typographicBounds().descent;
    // At scale 1, text 20 wide and 12 high centred on (50, 50) gets a plate at (36, 42), 28 by 16.
    const platform::Rect plate = platform::Rect::make(centre.x - width / 2 - 4 / scale,
        centre.y - height / 2 - 2 / scale, width + 8 / scale, height + 4 / scale);
    context.setFillColor(style.labelBackgroundColor);
    context.fill(
        platform::GraphicsPath::roundedRect(plate, 3 / scale, 3 / scale), platform::FillRule::nonZero);

    // Glyph outlines are y-up; the view is flipped, so the line is drawn mirrored about its
    // baseline.
    context.saveState();
    // The baseline lies one ascent below the plate's padded top. The translation must precede the
    // flip, which then turns about that baseline.
    context.translate(centre.x - width / 2, plate.minY() + 2 / scale + ascent);
    context.scale(1, -1);
    context.setFillColor(style.labelTextColor);
    context.fill(line->glyphPath(), platform::FillRule::nonZero);
    context.restoreState();
}

} // namespace

std::string label(double distance)
{
    // 12.06 becomes 121 / 10 = 12.1, and 11.96 becomes 12, printed without a decimal.
    const double rounded = std::round(distance * 10) / 10;
    char buffer[64];
    // The bound keeps the cast within the range of long long.
    const bool whole = rounded == std::trunc(rounded) && std::abs(rounded) < 1e15;
    const auto result = whole
        ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(rounded))
        : std::to_chars(buffer, buffer + sizeof buffer, rounded, std::chars_format::fixed, 1);
    return std::string(buffer, result.ptr);
}

void draw(const KQCanvasCore::MeasurementOverlay& overlay, const CanvasMeasurementStyle& style,
    const CanvasRenderPass& pass)
{
    const double scale = pass.viewScale;
    if (!(scale > 0))
        return;
    platform::GraphicsContext& context = *pass.context;
    // drawLabel leaves its plate colour set; this save takes that back as well.
    context.saveState();
    context.setStrokeColor(style.lineColor);
    context.setLineWidth(style.lineWidth / scale);
    for (const MeasurementSegment& segment : overlay.segments) {
        const Point p1 = pass.canvasToView.apply(segment.from);
        const Point p2 = pass.canvasToView.apply(segment.to);
        // The tick runs across the segment: a vertical one with tickLength 3 at scale 2 gets ±1.5
        // horizontally.
        const Point tick = segment.orientation == MeasurementSegment::Orientation::vertical
            ? Point {style.tickLength / scale, 0}
            : Point {0, style.tickLength / scale};
        platform::GraphicsPathBuilder builder;
        builder.moveTo(p1).lineTo(p2);
        builder.moveTo({p1.x - tick.x, p1.y - tick.y}).lineTo({p1.x + tick.x, p1.y + tick.y});
        builder.moveTo({p2.x - tick.x, p2.y - tick.y}).lineTo({p2.x + tick.x, p2.y + tick.y});
        context.stroke(builder.build());
    }
    for (const MeasurementSegment& segment : overlay.segments) {
        const Point p1 = pass.canvasToView.apply(segment.from);
        const Point p2 = pass.canvasToView.apply(segment.to);
        drawLabel(context, label(segment.distance()), {(p1.x + p2.x) / 2, (p1.y + p2.y) / 2}, scale, style);
    }
    context.restoreState();
}

} // namespace KQCanvasRenderer::CanvasMeasurementRenderer
