// Pages written by cairo, as drawing programs write them: translucent colours through
// graphics-state dictionaries, gradients as painted shadings and as shading-pattern colours, and
// what stays out of the import (soft masks, tiling patterns, mesh shadings) reported once each.

#include "support/PDFRendering.h"
#include "support/TemporaryDirectory.h"

#include "canvas-pdf/PDFImporter.h"
#include "platform/graphics/CairoGraphicsContext.h"
#include "vector-scene/VectorSceneRasterizer.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <functional>
#include <gtest/gtest.h>

using namespace KQVectorScene;
using KQCanvasPDF::PDFImporter;

namespace {

// A 100 x 100 point page drawn by cairo, y pointing down as cairo has it.
std::vector<std::uint8_t> cairoPage(const std::function<void(cairo_t*)>& draw)
{
    // Cairo keeps a pointer to this vector as the stream's closure and appends to it in chunks of
    // its own choosing, so it has to outlive the surface.
    std::vector<std::uint8_t> bytes;
    cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(
        [](void* closure, const unsigned char* data, unsigned int length) {
            // The closure comes back as an untyped pointer; the cast must name the exact type of
            // bytes passed below.
            auto* out = static_cast<std::vector<std::uint8_t>*>(closure);
            out->insert(out->end(), data, data + length);
            return CAIRO_STATUS_SUCCESS;
        },
        &bytes, 100, 100);
    cairo_t* cr = cairo_create(surface);
    draw(cr);
    cairo_destroy(cr);
    // Finishing the surface makes cairo write out the remaining objects and the trailer through
    // the callback. The bytes form a complete PDF only after this call, so they must not be read
    // earlier.
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);
    return bytes;
}

// Takes only the direct children of the root that are shapes, without descending into groups. The
// order of the children is kept, which lets the tests address shapes by the order in which the
// page painted them.
std::vector<VectorShape> shapesOf(const VectorScene& scene)
{
    std::vector<VectorShape> result;
    for (const auto& graphic : scene.root.children)
        if (graphic.shape())
            result.push_back(*graphic.shape());
    return result;
}

// Keeps the report's order and its duplicates, so comparing the result with a full list also
// checks how often each message occurs.
std::vector<std::string> messages(const VectorImportReport& report)
{
    std::vector<std::string> result;
    for (const auto& diagnostic : report.diagnostics)
        result.push_back(diagnostic.message);
    return result;
}

// A missing paint, or one that is not a plain colour, gives -1 in each channel. No real colour has
// that value, so expectColor then fails with readable numbers instead of the test dereferencing an
// empty optional.
VectorColor colorOf(const std::optional<VectorPaint>& paint)
{
    if (!paint || !paint->colorValue())
        return {-1, -1, -1, -1};
    return *paint->colorValue();
}

// The tolerance allows for colours that went through decimal text in the PDF and may come back
// slightly rounded.
void expectColor(const VectorColor& actual, const VectorColor& expected)
{
    EXPECT_NEAR(actual.red, expected.red, 1e-3);
    EXPECT_NEAR(actual.green, expected.green, 1e-3);
    EXPECT_NEAR(actual.blue, expected.blue, 1e-3);
    EXPECT_NEAR(actual.alpha, expected.alpha, 1e-3);
}

// The first stop is blue, the middle one green and the last yellow, so a test expecting {0, 0, 1}
// fails if another stop, or a mixture of them, is taken.
void linearStops(cairo_pattern_t* pattern)
{
    cairo_pattern_add_color_stop_rgb(pattern, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgb(pattern, 0.5, 0, 1, 0);
    cairo_pattern_add_color_stop_rgb(pattern, 1, 1, 1, 0);
}

} // namespace

TEST(PDFCairoPages, TranslucentColoursKeepTheirAlphaAndLookAsPopplerDrawsThem)
{
    const auto pdf = cairoPage([](cairo_t* cr) {
        cairo_set_source_rgba(cr, 1, 0, 0, 0.5);
        cairo_rectangle(cr, 10, 10, 50, 50);
        cairo_fill(cr);
        cairo_set_source_rgba(cr, 0, 0, 1, 0.25);
        cairo_set_line_width(cr, 10);
        cairo_move_to(cr, 20, 40);
        cairo_line_to(cr, 90, 40);
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 0, 0.5, 0);
        cairo_rectangle(cr, 40, 70, 40, 20);
        cairo_fill(cr);
    });
    auto [scene, report] = PDFImporter {}.makeScene(pdf);
    EXPECT_TRUE(report.diagnostics.empty()) << ::testing::PrintToString(messages(report));
    const auto shapes = shapesOf(scene);
    ASSERT_EQ(shapes.size(), 3u);
    // The colour itself stays opaque and the 0.5 is held apart in fillOpacity. If both carried the
    // alpha, the square would be drawn at 0.25.
    expectColor(colorOf(shapes[0].style.fill), {1, 0, 0, 1});
    // Exact comparison works because 0.5 and 0.25 have exact binary forms. An unset opacity would
    // compare unequal and fail.
    EXPECT_EQ(shapes[0].style.fillOpacity, 0.5);
    EXPECT_FALSE(shapes[1].style.fillOpacity);
    EXPECT_EQ(shapes[1].style.strokeOpacity, 0.25);
    // cairo sets the alpha back to 1 for the opaque fill after them.
    EXPECT_FALSE(shapes[2].style.fillOpacity);

    // The scene (its root turns page space the right way up) drawn on white against poppler's
    // drawing of the file.
    auto context = platform::CairoGraphicsContext::createImage(100, 100);
    context->setFillColor(platform::Color::sRGB(1, 1, 1, 1));
    context->fillRect(platform::Rect::make(0, 0, 100, 100));
    drawSceneContents(scene, platform::Color::sRGB(0, 0, 0, 1), *context, {100, 100});
    const auto drawn = context->makeImage();
    ASSERT_TRUE(drawn);
    OrvaneTestSupport::TemporaryDirectory folder;
    std::string log;
    // The view borrows the bytes of pdf and carries their length, since a PDF may contain zero
    // bytes.
    const auto rendered = OrvaneTestSupport::renderPDFPage(
        std::string_view(reinterpret_cast<const char*>(pdf.data()), pdf.size()), folder.path(), log);
    ASSERT_TRUE(rendered) << log;
    const auto difference = OrvaneTestSupport::rasterDifference(*rendered, *drawn);
    // Two different rasterizers need not agree exactly along edges, so a small mean difference
    // passes, while the count of far-off pixels must be zero.
    EXPECT_LT(difference.mean, 1.0);
    EXPECT_EQ(difference.farCount, 0);
}

TEST(PDFCairoPages, ShadingsAndShadingPatternColoursTakeTheirFirstColour)
{
    const auto pdf = cairoPage([](cairo_t* cr) {
        // A filled gradient: a clip, then a painted axial shading.
        cairo_pattern_t* linear = cairo_pattern_create_linear(10, 0, 90, 0);
        linearStops(linear);
        cairo_set_source(cr, linear);
        cairo_rectangle(cr, 10, 10, 80, 20);
        cairo_fill(cr);
        // A radial one painted into a circle, at half alpha.
        cairo_pattern_t* radial = cairo_pattern_create_radial(50, 60, 0, 50, 60, 15);
        cairo_pattern_add_color_stop_rgb(radial, 0, 1, 0, 0);
        cairo_pattern_add_color_stop_rgb(radial, 1, 0, 0, 1);
        cairo_set_source(cr, radial);
        // 6.3 is slightly more than a full turn (about 6.283), so the arc leaves no gap.
        cairo_arc(cr, 50, 60, 15, 0, 6.3);
        cairo_clip(cr);
        cairo_paint_with_alpha(cr, 0.5);
        // Without this the line at y = 90 would be clipped away, as the circle only spans y from
        // 45 to 75.
        cairo_reset_clip(cr);
        // A stroked gradient: a shading pattern as the stroke colour.
        cairo_set_source(cr, linear);
        cairo_set_line_width(cr, 4);
        cairo_move_to(cr, 10, 90);
        cairo_line_to(cr, 90, 90);
        cairo_stroke(cr);
        // The linear pattern serves both the first fill and the stroke, so it can be released only
        // here.
        cairo_pattern_destroy(linear);
        cairo_pattern_destroy(radial);
    });
    auto [scene, report] = PDFImporter {}.makeScene(pdf);
    // Three gradients are drawn but one message is expected: repeated reports of the same kind are
    // merged.
    EXPECT_EQ(messages(report), (std::vector<std::string> {"PDF shading was imported as its first colour"}));
    const auto shapes = shapesOf(scene);
    ASSERT_EQ(shapes.size(), 3u);

    // The shading fills the clip it was painted in (page space, y up).
    expectColor(colorOf(shapes[0].style.fill), {0, 0, 1, 1});
    // Cairo's rectangle covers y from 10 to 30 downwards; on a page 100 high that becomes 70 to 90
    // upwards, hence minY 70.
    const auto box = shapes[0].path.bounds();
    EXPECT_NEAR(box.minX(), 10, 1e-6);
    EXPECT_NEAR(box.minY(), 70, 1e-6);
    EXPECT_NEAR(box.width(), 80, 1e-6);
    EXPECT_NEAR(box.height(), 20, 1e-6);

    expectColor(colorOf(shapes[1].style.fill), {1, 0, 0, 1});
    EXPECT_EQ(shapes[1].style.fillOpacity, 0.5);
    // The centre moves from y = 60 to 100 - 60 = 40. The wider tolerance allows for a circle made
    // of curves.
    const auto circle = shapes[1].path.bounds();
    EXPECT_NEAR(circle.midX(), 50, 0.5);
    EXPECT_NEAR(circle.midY(), 40, 0.5);
    EXPECT_NEAR(circle.width(), 30, 0.5);

    expectColor(colorOf(shapes[2].style.stroke), {0, 0, 1, 1});
    // A stroked path must say explicitly that it has no fill.
    EXPECT_EQ(shapes[2].style.fill, VectorPaint::none());
    EXPECT_DOUBLE_EQ(*shapes[2].style.strokeWidth, 4);
}

TEST(PDFCairoPages, WhatStaysOutIsReportedOnceEach)
{
    const auto pdf = cairoPage([](cairo_t* cr) {
        // Gradients with translucent stops come with a soft mask.
        for (int i = 0; i < 2; ++i) {
            // Drawn twice, at y = 10 and y = 20, so that the soft mask and the shading each have a
            // chance to be reported twice.
            cairo_pattern_t* faded = cairo_pattern_create_linear(0, 0, 100, 0);
            cairo_pattern_add_color_stop_rgba(faded, 0, 1, 0, 0, 0.2);
            cairo_pattern_add_color_stop_rgba(faded, 1, 0, 1, 0, 1);
            cairo_set_source(cr, faded);
            cairo_rectangle(cr, 10, 10 + 10 * i, 80, 5);
            cairo_fill(cr);
            cairo_pattern_destroy(faded);
        }
        // A repeating image: a tiling pattern.
        cairo_surface_t* tile = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 4, 4);
        cairo_t* inner = cairo_create(tile);
        cairo_set_source_rgb(inner, 0, 0, 1);
        cairo_paint(inner);
        cairo_destroy(inner);
        cairo_pattern_t* tiled = cairo_pattern_create_for_surface(tile);
        cairo_pattern_set_extend(tiled, CAIRO_EXTEND_REPEAT);
        cairo_set_source(cr, tiled);
        cairo_rectangle(cr, 10, 40, 80, 10);
        cairo_fill(cr);
        cairo_pattern_destroy(tiled);
        cairo_surface_destroy(tile);
        // A mesh gradient: a shading without a colour function.
        cairo_pattern_t* mesh = cairo_pattern_create_mesh();
        // Cairo wants the patch begun, its outline given and its corners coloured before it is
        // ended. Three lines suffice, because the fourth side is closed back to the start.
        cairo_mesh_pattern_begin_patch(mesh);
        cairo_mesh_pattern_move_to(mesh, 10, 60);
        cairo_mesh_pattern_line_to(mesh, 90, 60);
        cairo_mesh_pattern_line_to(mesh, 90, 90);
        cairo_mesh_pattern_line_to(mesh, 10, 90);
        // Corners 0 and 2 become blue, corners 1 and 3 magenta.
        for (unsigned corner = 0; corner < 4; ++corner)
            cairo_mesh_pattern_set_corner_color_rgb(mesh, corner, corner & 1, 0, 1);
        cairo_mesh_pattern_end_patch(mesh);
        cairo_set_source(cr, mesh);
        cairo_rectangle(cr, 10, 60, 80, 30);
        cairo_fill(cr);
        cairo_pattern_destroy(mesh);
    });
    auto [scene, report] = PDFImporter {}.makeScene(pdf);
    auto found = messages(report);
    // Sorting makes the test independent of the order of reporting but keeps duplicates, which
    // would still fail. The expected list must itself stay in alphabetical order.
    std::ranges::sort(found);
    EXPECT_EQ(found,
        (std::vector<std::string> {"PDF pattern is not imported", "PDF shading is not imported",
            "PDF shading was imported as its first colour", "PDF soft mask is not imported"}));
    // The two masked gradients still show, in their first colour.
    const auto shapes = shapesOf(scene);
    // Only a minimum is required, so the test does not settle whether the tiled or mesh fills
    // leave shapes behind.
    ASSERT_GE(shapes.size(), 2u);
    expectColor(colorOf(shapes[0].style.fill), {1, 0, 0, 1});
}
