/*
 * Checks the stroke-width arithmetic of a render pass and the grid and measurement renderers that
 * draw with it. Helpers that return values are compared with tables of cases. Drawing is checked
 * through a recording context, whose operations are text that can be counted and located, and
 * through bitmaps compared with golden images at zooms 1, 4 and 32.
 */
#include "KQCanvasRenderer/CanvasGridRenderer.h"
#include "KQCanvasRenderer/CanvasMeasurementRenderer.h"
#include "KQCanvasRenderer/tests/RendererTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace RendererTestSupport;
using platform::Size;

// A point is 1 / viewScale wide in canvas units, and that times the scale of canvasToView in view
// units: with both at 4, canvas 0.25 and view 1. Translation has no effect. A view scale of 0
// counts as 1e-4, so the width stays finite at 10000.
TEST(CanvasRenderPass, ScreenPointWidths)
{
    platform::RecordingGraphicsContext context;
    const struct {
        platform::AffineTransform canvasToView;
        double viewScale;
        double view;
        double canvas;
    } cases[] {
        {platform::AffineTransform::translation(-20, 5), 2, 0.5, 0.5},
        {{}, 0, 1 / 1e-4, 1 / 1e-4},
        {platform::AffineTransform::scale(2, 2), 1, 2, 1},
        {platform::AffineTransform::scale(4, 4), 4, 1, 0.25},
    };
    for (const auto& c : cases) {
        const auto pass = CanvasRenderPass::make(context, {}, {}, c.canvasToView, c.viewScale);
        EXPECT_DOUBLE_EQ(pass.viewSpaceWidth(1), c.view);
        EXPECT_DOUBLE_EQ(pass.canvasSpaceWidth(1), c.canvas);
    }
    EXPECT_DOUBLE_EQ(CanvasRenderPass::make(context, {}, {}, {}, 4).canvasSpaceWidth(8), 2);
}

TEST(CanvasGridRenderer, TierVisibility)
{
    const struct {
        double spacing;
        double scale;
        int majorEvery;
        bool hasMajorColor;
        GridTiers expected;
    } cases[] {
        {8, 0.2, 4, true, {false, true}},
        {8, 0.2, 4, false, {false, false}},
        {10, 1, 4, false, {true, false}},
        {10, 1, 1, true, {true, false}},
        {10, 1, 0, true, {true, false}},
        {1, 2, 4, true, {true, true}},
        {1, 1.9, 4, true, {false, true}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(
            CanvasGridRenderer::visibleTiers({c.spacing, c.spacing}, c.scale, c.majorEvery, c.hasMajorColor),
            c.expected)
            << c.spacing << " at " << c.scale;
    }
    // The closer axis decides for both: its 1 point hides the minor tier although the other axis
    // has 10.
    EXPECT_EQ(CanvasGridRenderer::visibleTiers({10, 1}, 1, 4, true), (GridTiers {false, true}));
}

// Lines sit at origin + index * spacing, both ends included, and an index divisible by majorEvery
// is major: from -8 to 8 by 8 the indexes are -1, 0 and 1, so with majorEvery 2 only 0 is major. A
// zero, negative or infinite spacing, an infinite range or a reversed one gives no lines.
TEST(CanvasGridRenderer, LinePositions)
{
    using Lines = std::vector<double>;
    const struct {
        double from, to, spacing, origin;
        int majorEvery;
        Lines minor;
        Lines major;
    } cases[] {
        {3, 19, 8, 0, 4, {8, 16}, {}},
        {3, 19, 8, 1, 4, {9, 17}, {}},
        {3, 19, 8, 0, 2, {8}, {16}},
        {-8, 8, 8, 0, 2, {-8, 8}, {0}},
        {0, 1, 0, 0, 4, {}, {}},
        {0, 1, -1, 0, 4, {}, {}},
        {0, 1, std::numeric_limits<double>::infinity(), 0, 4, {}, {}},
        {0, std::numeric_limits<double>::infinity(), 1, 0, 4, {}, {}},
        {5, 4, 1, 0, 4, {}, {}},
    };
    for (const auto& c : cases) {
        const GridLines lines = CanvasGridRenderer::lines(c.from, c.to, c.spacing, c.origin, c.majorEvery);
        EXPECT_EQ(lines.minor, c.minor) << c.from << "…" << c.to << " by " << c.spacing;
        EXPECT_EQ(lines.major, c.major) << c.from << "…" << c.to << " by " << c.spacing;
    }
    // Far from the origin positions are computed, not accumulated.
    const GridLines far = CanvasGridRenderer::lines(1e6 + 0.05, 1e6 + 0.45, 0.1, 0, 0);
    // Indexes 10000001 to 10000004 fall in the range, and a majorEvery of 0 leaves them all minor.
    ASSERT_EQ(far.minor.size(), 4u);
    EXPECT_EQ(far.minor.back(), 10000004 * 0.1);
}

TEST(CanvasGridRenderer, EachVisibleTierIsOneStrokeInItsColour)
{
    const GridSnap grid(8, {0, 0}, GridSnap::OverridePolicy::hardQuantize);
    CanvasGridStyle style;
    style.minorColor = red;
    style.majorColor = blue;
    // With no major colour, scale 1 still expects two strokes, both in the minor colour; 0.2
    // expects none, as the minor tier is hidden there.
    const struct {
        double scale;
        std::optional<Color> major;
        std::vector<std::string> colours;
    } cases[] {
        {1, blue, {colourText(red), colourText(blue)}},
        {0.2, blue, {colourText(blue)}},
        {1, std::nullopt, {colourText(red), colourText(red)}},
        {0.2, std::nullopt, {}},
    };
    for (const auto& c : cases) {
        style.majorColor = c.major;
        platform::RecordingGraphicsContext context;
        const Rect view = rect(0, 0, 200, 200);
        CanvasGridRenderer::draw(grid, style, CanvasRenderPass::make(context, view, view, {}, c.scale));
        std::vector<std::string> colours;
        for (const auto& operation : context.operations()) {
            if (operation.rfind("setStrokeColor ", 0) == 0)
                colours.push_back(operation.substr(15));
        }
        EXPECT_EQ(colours, c.colours) << c.scale;
        EXPECT_EQ(count(context.operations(), "strokePath"), static_cast<long>(c.colours.size()));
        EXPECT_EQ(context.stateDepth(), 0u);
        // The line is half a screen point wide, so 0.5 / 0.2 = 2.5 in canvas units, set once for
        // both tiers.
        if (!c.colours.empty()) {
            EXPECT_EQ(
                count(context.operations(), "setLineWidth " + std::string(c.scale == 1 ? "0.5" : "2.5")), 1);
        }
    }
}

TEST(CanvasGridRenderer, GoldenTiersAtThreeZooms)
{
    const GridSnap grid(4, {0, 0}, GridSnap::OverridePolicy::hardQuantize);
    CanvasGridStyle style;
    style.minorColor = Color::sRGB(0, 0, 0, 0.3);
    style.majorColor = Color::sRGB(0, 0, 0.8, 0.6);
    for (double zoom : {1.0, 4.0, 32.0}) {
        ViewBitmap bitmap(120, 90, zoom);
        // Both grid colours are translucent, so the white beneath them is part of the expected
        // pixels.
        bitmap.context->setFillColor(white);
        bitmap.context->fillRect(rect(0, 0, 120, 90));
        CanvasGridRenderer::draw(grid, style, bitmap.pass());
        EXPECT_TRUE(matchesGolden(bitmap.image(), "grid-zoom-" + std::to_string(static_cast<int>(zoom))));
    }
}

TEST(CanvasGridRenderer, CanvasSpaceDrawingCoversTheGivenRectangle)
{
    const GridSnap grid(10, {0, 0}, GridSnap::OverridePolicy::hardQuantize);
    platform::RecordingGraphicsContext context;
    CanvasGridRenderer::drawInCanvasSpace(
        grid, CanvasGridStyle::defaultStyle(), rect(0, 0, 35, 5), 2, context);
    // x lines 0, 10, 20, 30 (0 is major) and y line 0 (major): one minor and one major stroke.
    EXPECT_EQ(count(context.operations(), "strokePath"), 2);
    EXPECT_EQ(count(context.operations(), "setLineWidth 0.25"), 1);
    // One path holds all three minor lines, each as tall as the rectangle.
    EXPECT_EQ(indexOf(context.operations(), "addPath M 10 0 L 10 5 M 20 0 L 20 5 M 30 0 L 30 5"), 4);
}

TEST(CanvasMeasurementRenderer, LabelsRoundToATenth)
{
    // A trailing zero is dropped, a half goes up (1234.25 becomes 1234.3) and thousands are not
    // grouped.
    const struct {
        double distance;
        const char* text;
    } cases[] {{12.04, "12"}, {12.05, "12.1"}, {0.96, "1"}, {12.5, "12.5"}, {0, "0"}, {1234.25, "1234.3"}};
    for (const auto& c : cases)
        EXPECT_EQ(CanvasMeasurementRenderer::label(c.distance), c.text) << c.distance;
}

TEST(CanvasMeasurementRenderer, DrawsNothingWithoutAPositiveScale)
{
    const MeasurementOverlay overlay {
        {}, {}, {{{0, 0}, {10, 0}, MeasurementSegment::Orientation::horizontal}}};
    platform::RecordingGraphicsContext context;
    CanvasMeasurementRenderer::draw(
        overlay, CanvasMeasurementStyle::defaultStyle(), CanvasRenderPass::make(context, {}, {}, {}, 0));
    EXPECT_TRUE(context.operations().empty());
    // The first call recorded nothing, not even a state save, so the context can be used again and
    // positions count from this call.
    CanvasMeasurementRenderer::draw(
        overlay, CanvasMeasurementStyle::defaultStyle(), CanvasRenderPass::make(context, {}, {}, {}, 4));
    // One point at scale 4 is 0.25; the ticks below reach 3 / 4 = 0.75.
    EXPECT_EQ(indexOf(context.operations(), "setLineWidth 0.25"), 2);
    // The horizontal segment's ticks are vertical, three screen points to each side.
    EXPECT_NE(
        indexOf(context.operations(), "addPath M 0 0 L 10 0 M 0 -0.75 L 0 0.75 M 10 -0.75 L 10 0.75"), -1);
    EXPECT_EQ(context.stateDepth(), 0u);
}

TEST(CanvasMeasurementRenderer, GoldenLabelsAtThreeZooms)
{
    for (double zoom : {1.0, 4.0, 32.0}) {
        ViewBitmap bitmap(160, 120, zoom);
        bitmap.context->setFillColor(white);
        bitmap.context->fillRect(rect(0, 0, 160, 120));
        // Dividing by the zoom keeps the segments in place on screen while the measured length
        // changes: 120, 30 and 3.75 for the horizontal one.
        const double unit = 1 / zoom;
        const MeasurementOverlay overlay {{}, {},
            {{{10 * unit, 30 * unit}, {130 * unit, 30 * unit}, MeasurementSegment::Orientation::horizontal},
                {{20 * unit, 50 * unit}, {20 * unit, 110 * unit},
                    MeasurementSegment::Orientation::vertical}}};
        CanvasMeasurementRenderer::draw(overlay, CanvasMeasurementStyle::defaultStyle(), bitmap.pass());
        EXPECT_TRUE(
            matchesGolden(bitmap.image(), "measurement-zoom-" + std::to_string(static_cast<int>(zoom))));
    }
}

} // namespace
