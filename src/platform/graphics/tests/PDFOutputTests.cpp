// PDF written through the Cairo context: valid for qpdf, with real transparency groups, and
// rendered by poppler to the picture the bitmap backend draws.
#include "RasterTestSupport.h"
#include "support/PDFRendering.h"
#include "support/TemporaryDirectory.h"

#include "platform/graphics/CairoGraphicsContext.h"
#include "platform/graphics/GraphicsPathBuilder.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace GraphicsTestSupport;

namespace {

// Drawn once into the PDF and once into the bitmap, so it uses only what both contexts share. The
// test's spot checks rely on where these shapes lie; moving one means choosing new points.
void drawScene(GraphicsContext& context)
{
    context.setFillColor(Color::sRGB(0.95, 0.9, 0.8));
    context.fillRect(Rect::make(0, 0, 120, 100));

    // Overlapping squares composited once at half alpha.
    context.saveState();
    // The alpha is meant for the layer as a whole. Inside it the overlap is plain opaque red, so
    // it ends up half covered like the rest; two separate fills at 0.5 would cover it by 0.75.
    context.setAlpha(0.5);
    context.beginTransparencyLayer();
    context.setFillColor(Color::sRGB(0.8, 0.1, 0.1));
    context.fillRect(Rect::make(5, 5, 40, 40));
    context.fillRect(Rect::make(25, 25, 40, 40));
    context.endTransparencyLayer();
    context.restoreState();

    // A two-circle radial gradient inside an even-odd ring clip.
    context.saveState();
    const GraphicsPath ring = GraphicsPathBuilder()
                                  .addEllipse(Rect::make(60, 40, 55, 55))
                                  .addEllipse(Rect::make(75, 55, 25, 25))
                                  .build();
    // Points in the inner ellipse lie inside both outlines, an even count, so the clip leaves a
    // hole there.
    context.clip(ring, FillRule::evenOdd);
    const Gradient gradient = *Gradient::create(
        std::vector<Color> {Color::sRGB(1, 1, 0), Color::sRGB(0, 0.4, 0.9)}, std::vector<double> {0, 1});
    // The circles are not concentric: the start point is about 10.6 from the end circle's centre,
    // inside its radius of 28. The ring's outer radius of 27.5 just fits within that circle.
    context.drawRadialGradient(gradient, {80, 75}, 0, {87.5, 67.5}, 28, GradientExtension::both);
    context.restoreState();

    // A dashed stroke with a phase and round caps.
    context.saveState();
    context.setStrokeColor(Color::genericGray(0.1, 1));
    context.setLineWidth(3);
    context.setLineCap(LineCap::round);
    const double dashes[] = {8, 6};
    // A phase of 4 starts halfway through the first dash of 8, so the stroke opens with 4 units of
    // line and then a gap of 6, which the round caps narrow to about 3.
    context.setLineDash(4, dashes);
    context.stroke(GraphicsPathBuilder().moveTo({10, 85}).curveTo({40, 100}, {60, 60}, {110, 20}).build());
    context.restoreState();

    // Destination-out punched through a layer.
    context.beginTransparencyLayer();
    context.setFillColor(Color::sRGB(0.2, 0.6, 0.2));
    context.fillRect(Rect::make(5, 55, 40, 25));
    // Destination-out erases by the ellipse's alpha, whatever its colour. The layer confines this
    // to the green rectangle, so the background shows through the hole instead of being erased
    // too.
    context.setBlendMode(BlendMode::destinationOut);
    context.fillEllipse(Rect::make(15, 60, 20, 15));
    context.endTransparencyLayer();
}

} // namespace

TEST(PDFOutput, PassesQpdfAndRendersLikeTheBitmap)
{
    auto pdf = CairoGraphicsContext::createPDF({120, 100});
    ASSERT_TRUE(pdf);
    drawScene(*pdf);
    const auto bytes = pdf->finishPDF();
    ASSERT_TRUE(bytes);
    // A document can be finished only once; the second call gives nothing.
    EXPECT_FALSE(pdf->finishPDF());
    // Only a view: `bytes` has to outlive every use of `text`.
    const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    EXPECT_TRUE(text.starts_with("%PDF-"));
    EXPECT_NE(text.find("/Transparency"), std::string_view::npos);

    OrvaneTestSupport::TemporaryDirectory directory;
    std::string render;
    const auto rendered = OrvaneTestSupport::renderPDFPage(text, directory.path(), render);
    ASSERT_TRUE(rendered) << render;
    // qpdf reads page.pdf from the temporary directory, which this test does not write itself, so
    // the rendering above has to come first.
    const std::string check
        = OrvaneTestSupport::runCommand("qpdf --check '" + (directory / "page.pdf").string() + "'");
    EXPECT_NE(check.find("No syntax or stream encoding errors found"), std::string::npos) << check;
    EXPECT_EQ(check.find("exit status"), std::string::npos) << check;
    // One unit of the page must have become one pixel, or the comparison below would set unrelated
    // pixels against each other.
    ASSERT_EQ(rendered->width(), 120);
    ASSERT_EQ(rendered->height(), 100);

    // The bitmap, on the white page poppler renders onto.
    auto raster = CairoGraphicsContext::createImage(120, 100);
    raster->setFillColor(Color::sRGB(1, 1, 1));
    raster->fillRect(Rect::make(0, 0, 120, 100));
    drawScene(*raster);
    const Image expected = *raster->makeImage();

    const auto difference = OrvaneTestSupport::rasterDifference(*rendered, expected);
    // The two renderers smooth edges differently, so equality is too much to ask. The mean catches
    // a shift over the whole picture, the count catches misplaced shapes among its 12000 pixels,
    // and the worst value bounds any single pixel.
    EXPECT_LT(difference.mean, 2.5);
    EXPECT_LT(difference.farCount, 40) << "pixels differing from all their neighbours by more than 40 levels";
    EXPECT_LT(difference.worst, 100);
    // Spot checks away from edges: the layered overlap is as light as the single square.
    EXPECT_TRUE(near(pixelAt(*rendered, 15, 15), pixelAt(*rendered, 35, 35), 4));
    EXPECT_TRUE(near(pixelAt(*rendered, 15, 15), pixelAt(expected, 15, 15), 4));
    // The middle of the hole punched in the green rectangle, then the middle of the ring's hole:
    // both must show the background.
    EXPECT_TRUE(near(pixelAt(*rendered, 25, 67), pixelAt(expected, 25, 67), 4));
    EXPECT_TRUE(near(pixelAt(*rendered, 87, 67), pixelAt(expected, 87, 67), 4));
}

TEST(PDFOutput, RefusesBadSizesAndBitmapCalls)
{
    EXPECT_FALSE(CairoGraphicsContext::createPDF({0, 100}));
    // NaN compares false with everything, so a plain test for sizes at or below zero would let it
    // through.
    EXPECT_FALSE(CairoGraphicsContext::createPDF({100, std::nan("")}));
    auto pdf = CairoGraphicsContext::createPDF({10, 10});
    // Each kind of context answers the other kind's calls with an empty result: a PDF has no
    // pixels to give and a bitmap no document to finish.
    EXPECT_FALSE(pdf->makeImage());
    EXPECT_TRUE(pdf->pixelData().empty());
    auto bitmap = CairoGraphicsContext::createImage(10, 10);
    EXPECT_FALSE(bitmap->finishPDF());
    // Drawing after the document ended is ignored.
    ASSERT_TRUE(pdf->finishPDF());
    // Nothing is compared afterwards; these calls only have to return, including a layer begun and
    // ended with no document left to hold it.
    pdf->fillRect(Rect::make(0, 0, 5, 5));
    pdf->saveState();
    pdf->beginTransparencyLayer();
    pdf->endTransparencyLayer();
}
