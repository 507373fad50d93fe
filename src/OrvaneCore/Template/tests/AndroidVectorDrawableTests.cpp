/*
 * Pins the Android drawable output at two levels. The writer tests pass layers, a context and a
 * transform to the writer and compare the XML text it returns, while the exporter tests check
 * resource names, the fit into the 24-unit viewport, the files per weight and the warnings. Small
 * builders supply the layers: a coloured fill, an eraser, or a stroke that carries both its
 * centreline and its finished band, since the writer may use either. The last test renders an
 * exported drawable beside a reference picture and depends on external tools, so it checks less or
 * is skipped where they are absent.
 */
#include "TemplateTestSupport.h"
#include "support/AndroidDrawableSVG.h"

#include "OrvaneCore/Stroke/PathDataText.h"
#include "OrvaneCore/Template/AndroidVectorDrawableExporter.h"
#include "OrvaneCore/Template/AndroidVectorDrawableWriter.h"
#include "platform/graphics/GraphicsPathBuilder.h"

#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <sstream>

namespace {

using namespace OrvaneCore;
using platform::AffineTransform;
using platform::GraphicsPath;
using TemplateTest::everyWeight;
using TemplateTest::layer;
using TemplateTest::rectangle;

// Only the multicolour assignment varies, so the given colour is what a test sees when it writes
// in multicolour mode.
Paint colourPaint(RGBAColor colour)
{
    return Paint {MonoAssignment::solid, TierAssignment::primary, MultiAssignment::colour(colour)};
}

PresentationContext multicolourContext(Weight weight = Weight::regular)
{
    PresentationContext context;
    context.weight = weight;
    context.renderMode = RenderMode::multicolour;
    return context;
}

// The layer erases in whichever mode is written, so a test can combine it with any context.
CompiledLayer eraser(const GraphicsPath& path)
{
    return layer(everyWeight(path), Paint::eraseEverywhere());
}

// A centred stroke along a horizontal line, with its band as the compiled outline.
CompiledLayer strokedLine(double y, double width, StrokeJoin join = StrokeJoin::miter)
{
    platform::GraphicsPathBuilder line;
    line.moveTo({4, y}).lineTo({20, y});
    const GraphicsPath centreline = line.build();
    std::map<Weight, KQCanvasCore::Path> centrelines;
    // Every weight gets the same centreline; a test that needs one missing must remove it from the
    // map afterwards.
    for (const Weight weight : allWeights)
        centrelines.emplace(weight, KQCanvasCore::Path(centreline, KQCanvasCore::FillRule::nonZero));
    CompiledStrokeSource source;
    source.centrelineByWeight = std::move(centrelines);
    source.width = Weighted<double>(width);
    source.cap = StrokeCap::butt;
    source.join = join;
    source.miterLimit = 4;
    // The band must agree with the stroke: y 12 and width 8 give the rectangle from y 8 to y 16.
    // Its ends stay at x 4 and 20 because a butt cap adds no length.
    CompiledLayer result
        = layer(everyWeight(rectangle(4, y - width / 2, 20, y + width / 2)), colourPaint({0, 0, 1, 1}));
    result.strokeSource = source;
    return result;
}

// Counts the places where the piece occurs; the search resumes one character after each hit, so
// overlapping occurrences would count too.
std::size_t count(const std::string& text, const std::string& piece)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1))
        ++n;
    return n;
}

TEST(AndroidVectorDrawableWriter, DocumentAndColours)
{
    const AndroidVectorDrawableWriter writer;
    // The expected text is compared whole, so attribute order, indentation and the final line feed
    // are part of what this test fixes.
    const auto xml = writer.xml({layer(everyWeight(rectangle(2, 2, 10, 10)), colourPaint({1, 0, 0, 1}))},
        multicolourContext(), AffineTransform::identity(), false);
    ASSERT_TRUE(xml);
    EXPECT_EQ(*xml,
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<vector xmlns:android=\"http://schemas.android.com/apk/res/android\"\n"
        "    android:width=\"24dp\"\n"
        "    android:height=\"24dp\"\n"
        "    android:viewportWidth=\"24\"\n"
        "    android:viewportHeight=\"24\">\n"
        "    <path\n"
        "        android:pathData=\"M2 2L10 2L10 10L2 10Z\"\n"
        "        android:fillColor=\"#FFFF0000\"/>\n"
        "</vector>\n");
    // The last argument asks for the tint, which belongs on the root element after the viewport
    // size; the default context replaces the multicolour one here.
    const auto tinted = writer.xml({layer(everyWeight(rectangle(2, 2, 10, 10)))}, PresentationContext {},
        AffineTransform::identity(), true);
    ASSERT_TRUE(tinted);
    EXPECT_NE(tinted->find("android:viewportHeight=\"24\"\n    android:tint=\"?attr/colorControlNormal\">\n"),
        std::string::npos);

    EXPECT_EQ(AndroidVectorDrawableWriter::colourText({1, 0, 0, 1}), "#FFFF0000");
    // Alpha comes first in the text: 0.5 times 255 is 127.5, which rounds to 128 and is written as
    // 80.
    EXPECT_EQ(AndroidVectorDrawableWriter::colourText({0, 0, 0, 0.5}), "#80000000");
    // Components outside 0 to 1 are clamped before conversion, so 1.2 becomes FF and -0.1 becomes
    // 00 instead of wrapping round.
    EXPECT_EQ(AndroidVectorDrawableWriter::colourText({1.2, -0.1, 0.5, 1}), "#FFFF0080");

    // With no layers, or with layers that paint nothing, the writer returns no document rather
    // than an empty vector element.
    EXPECT_FALSE(writer.xml({}, multicolourContext(), {}, false));
    EXPECT_FALSE(writer.xml({layer(everyWeight(rectangle(0, 0, 1, 1)), Paint::noneEverywhere())},
        multicolourContext(), {}, false));
}

TEST(AndroidVectorDrawableWriter, ErasersCutOnlyWhatCameBefore)
{
    const AndroidVectorDrawableWriter writer;
    // The order carries the test: the eraser covers x 5 to 10 and lies between the red square,
    // which it must cut, and the green one at x 6 to 8, which it must leave alone.
    const auto xml = writer.xml({layer(everyWeight(rectangle(0, 0, 10, 10)), colourPaint({1, 0, 0, 1})),
                                    eraser(rectangle(5, 0, 10, 10)),
                                    layer(everyWeight(rectangle(6, 6, 8, 8)), colourPaint({0, 1, 0, 1}))},
        multicolourContext(), {}, false);
    ASSERT_TRUE(xml);
    EXPECT_EQ(count(*xml, "<path"), 2u);
    EXPECT_NE(xml->find("android:pathData=\"M6 6L8 6L8 8L6 8Z\""), std::string::npos)
        << "painted after: whole";
    // The red square keeps only its left half.
    const std::size_t red = xml->find("#FFFF0000");
    ASSERT_NE(red, std::string::npos);
    // The path data precedes the fill colour within an element, so the search runs backwards from
    // the colour to reach the red path. The 18 skipped characters are the attribute name, the
    // equals sign and the opening quotation mark.
    const std::size_t data = xml->rfind("android:pathData=\"", red);
    std::string d = xml->substr(data + 18, xml->find('"', data + 18) - data - 18);
    // Blanking the command letters leaves plain x and y pairs for the stream to read. This relies
    // on commands that take whole points; a horizontal or vertical line command with a single
    // number would shift the pairs.
    for (char& c : d) {
        if (std::isalpha(static_cast<unsigned char>(c)))
            c = ' ';
    }
    std::istringstream numbers(d);
    double x = 0, y = 0;
    // Control points of curves are read as pairs too, so they are also held to x 5 or less.
    while (numbers >> x >> y)
        EXPECT_LE(x, 5) << d;
}

TEST(AndroidVectorDrawableWriter, StrokesStayStrokesUnlessErased)
{
    const AndroidVectorDrawableWriter writer;
    // At a quarter of the size, the line from x 4 to 20 at y 12 runs from 1 to 5 at y 3, and the
    // width of 8 becomes 2. The miter limit stays 4 because it is a ratio, not a length.
    const AffineTransform quarter = AffineTransform::scale(0.25, 0.25);
    const auto stroked = writer.xml({strokedLine(12, 8)}, multicolourContext(), quarter, false);
    ASSERT_TRUE(stroked);
    EXPECT_NE(stroked->find("        android:pathData=\"M1 3C1 3 5 3 5 3\"\n"
                            "        android:strokeColor=\"#FF0000FF\"\n"
                            "        android:strokeWidth=\"2\"\n"
                            "        android:strokeLineCap=\"butt\"\n"
                            "        android:strokeLineJoin=\"miter\"\n"
                            "        android:strokeMiterLimit=\"4\"/>"),
        std::string::npos)
        << *stroked;
    // A miter limit has no meaning for a round join, so the attribute must be absent.
    const auto round
        = writer.xml({strokedLine(12, 8, StrokeJoin::round)}, multicolourContext(), quarter, false);
    ASSERT_TRUE(round);
    EXPECT_EQ(round->find("strokeMiterLimit"), std::string::npos);

    // The eraser crosses the middle of the line from x 10 to 14. A stroke attribute cannot express
    // that cut, so the layer must turn into a filled outline in the same colour.
    const auto erased
        = writer.xml({strokedLine(12, 8), eraser(rectangle(10, 0, 14, 24))}, multicolourContext(), {}, false);
    ASSERT_TRUE(erased);
    EXPECT_EQ(erased->find("strokeWidth"), std::string::npos) << "written as the cut band";
    EXPECT_NE(erased->find("android:fillColor=\"#FF0000FF\""), std::string::npos);

    CompiledLayer noCentreline = strokedLine(12, 8);
    // The map is copied, changed and put back, leaving the layer with a stroke source but no
    // centreline at the black weight, the one written below. The writer must then fall back to the
    // compiled band, 4 units to each side of y 12.
    auto withoutBlack = *noCentreline.strokeSource->centrelineByWeight;
    withoutBlack.erase(Weight::black);
    noCentreline.strokeSource->centrelineByWeight = std::move(withoutBlack);
    const auto banded = writer.xml({noCentreline}, multicolourContext(Weight::black), {}, false);
    ASSERT_TRUE(banded);
    EXPECT_NE(banded->find("android:pathData=\"M4 8L20 8L20 16L4 16Z\""), std::string::npos);
}

TEST(AndroidVectorDrawableExporter, ResourceNamesStayInsideTheFolder)
{
    // The cases cover lower-casing, runs of other characters collapsing to one underscore, trimmed
    // ends, a prefix that is not doubled, and a fallback for names with nothing usable. The
    // accented name is split into two literals because the C after the hexadecimal escape would
    // otherwise be read as one more digit of it.
    const std::pair<std::string, std::string> cases[]
        = {{"Star Fill", "ic_star_fill"}, {"circle.fill", "ic_circle_fill"}, {"--Arrow--", "ic_arrow"},
            {"", "ic_symbol"}, {"ic_home", "ic_home"}, {"123", "ic_123"},
            {"\xC3\x89"
             "CLAIR",
                "ic_clair"},
            {"../../etc/passwd", "ic_etc_passwd"}, {"a/b\\c", "ic_a_b_c"}, {"..", "ic_symbol"}};
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(AndroidVectorDrawableExporter::resourceName(name), expected) << name;
}

TEST(AndroidVectorDrawableExporter, FitTransform)
{
    std::vector<std::string> warnings;
    // The baseline at 100 and the capline at 30 give a cap height of 70, which is scaled to 18
    // units. The artwork's centre, (50, 65), must land on (12, 12), the middle of the viewport.
    const auto fit = AndroidVectorDrawableExporter::fitTransform(
        platform::Rect::make(10, 30, 80, 70), 100, 30, warnings);
    ASSERT_TRUE(fit);
    EXPECT_NEAR(fit->a, 18.0 / 70, 1e-12);
    EXPECT_NEAR(fit->apply(platform::Point {50, 65}).x, 12, 1e-12);
    EXPECT_NEAR(fit->apply(platform::Point {50, 65}).y, 12, 1e-12);
    EXPECT_TRUE(warnings.empty());

    // Baseline on capline: 18/70; artwork reaching exactly 23.5 is not refitted, 23.6 is.
    const double s = 18.0 / 70;
    // Dividing by the scale turns viewport units back into artwork units: a half width of 11.5
    // around the centre at 12 ends at 23.5, the largest reach that is still accepted.
    const double exact = 11.5 / s;
    EXPECT_TRUE(AndroidVectorDrawableExporter::fitTransform(
        platform::Rect::make(-exact, -1, 2 * exact, 2), 0, 0, warnings));
    EXPECT_TRUE(warnings.empty());
    const double wide = 11.6 / s;
    // A half width of 11.6 ends at 23.6, so the artwork is scaled down to a width of 23 and one
    // warning is added. The height of 0.5 is far too small to limit the scale.
    const auto refit = AndroidVectorDrawableExporter::fitTransform(
        platform::Rect::make(-wide, 0, 2 * wide, 0.5), 0, 0, warnings);
    ASSERT_TRUE(refit);
    EXPECT_EQ(warnings.size(), 1u);
    EXPECT_NEAR(refit->a, 23 / (2 * wide), 1e-12) << "only the width limits a flat artwork";
    EXPECT_NEAR(refit->apply(platform::Point {0, 0.25}).y, 12, 1e-12);

    // Null bounds and bounds without any size give no transform, so callers must check the result
    // before using it.
    EXPECT_FALSE(AndroidVectorDrawableExporter::fitTransform(platform::Rect::null(), 100, 30, warnings));
    EXPECT_FALSE(
        AndroidVectorDrawableExporter::fitTransform(platform::Rect::make(3, 3, 0, 0), 100, 30, warnings));
}

TEST(AndroidVectorDrawableExporter, FilesAndWarnings)
{
    const AndroidVectorDrawableExporter exporter(SFSymbolCompiler {}, AndroidVectorDrawableWriter {});
    CompiledLayer tinted = layer(everyWeight(rectangle(10, 30, 90, 100)));
    // The variable step and the system colour below are there to provoke warnings; the assertions
    // on the warning list depend on both.
    tinted.variableStepID = KQFile::ModelID::random(KQFile::ModelType("ShapeModel"));
    CompiledLayer system = layer(everyWeight(rectangle(20, 40, 80, 90)),
        Paint {MonoAssignment::solid, TierAssignment::primary, MultiAssignment::system(SystemColor {})});
    const std::vector<CompiledSFLayer> layers {tinted, system};

    std::vector<std::string> warnings;
    const auto files = exporter.files(layers, 100, 30, "Star Fill", RenderMode::multicolour, {}, warnings);
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files[0].fileName, "ic_star_fill_ultralight.xml");
    EXPECT_EQ(files[2].fileName, "ic_star_fill_black.xml");
    EXPECT_EQ(files[1].xml.find("android:tint"), std::string::npos);
    EXPECT_EQ(warnings.size(), 3u);

    // The exporter appends to the list it is given, so it must be emptied before each run whose
    // warnings are compared exactly.
    warnings.clear();
    const auto palette = exporter.files(layers, 100, 30, "star", RenderMode::palette, {}, warnings);
    EXPECT_EQ(palette.size(), 3u);
    // Outside multicolour only the variable step is worth a warning, so the same layers that gave
    // three now give one.
    EXPECT_EQ(warnings,
        (std::vector<std::string> {
            "Variable Rendering has no Android equivalent; every step exported fully drawn."}));
    warnings.clear();
    const auto mono = exporter.files(layers, 100, 30, "star", RenderMode::monochrome, {}, warnings);
    ASSERT_EQ(mono.size(), 3u);
    EXPECT_NE(mono[0].xml.find("android:tint"), std::string::npos);

    // The entry put in beforehand must survive in first place, which shows that earlier warnings
    // are kept even when no files are written.
    warnings = {"compile"};
    const auto none = exporter.files({layer(everyWeight(rectangle(0, 0, 5, 5)), Paint::noneEverywhere())},
        100, 30, "star", RenderMode::monochrome, {}, warnings);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(warnings,
        (std::vector<std::string> {"compile",
            "star has no artwork drawn in Monochrome; no Android drawables were written for it."}));
}

class AndroidDrawableFiles : public testing::Test {
protected:
    // The external tools work on files, so each test gets its own directory for them.
    OrvaneTestSupport::TemporaryDirectory directory;
};

TEST_F(AndroidDrawableFiles, DrawablesAreWellFormedAndDrawTheCompiledOutlines)
{
    const bool haveXmllint = TemplateTest::toolAvailable("xmllint");
    const bool haveRsvg = TemplateTest::toolAvailable("rsvg-convert");
    if (!haveXmllint && !haveRsvg)
        GTEST_SKIP() << "neither xmllint nor rsvg-convert is installed";

    // A square with a hole erased after it, a centred stroke, and a shape painted over the hole.
    const GraphicsPath square = rectangle(20, 30, 80, 100);
    const GraphicsPath hole = rectangle(40, 50, 60, 70);
    CompiledLayer line = strokedLine(110, 10);
    platform::GraphicsPathBuilder centre;
    centre.moveTo({20, 110}).lineTo({80, 110});
    std::map<Weight, KQCanvasCore::Path> centrelines;
    for (const Weight weight : allWeights)
        centrelines.emplace(weight, KQCanvasCore::Path(centre.build(), KQCanvasCore::FillRule::nonZero));
    // The centreline and the band are replaced together because they must describe the same
    // stroke: y 110 with width 10 covers 105 to 115. That lies below the square and clear of the
    // hole, so nothing cuts the stroke.
    line.strokeSource->centrelineByWeight = std::move(centrelines);
    line.pathsByWeight = everyWeight(rectangle(20, 105, 80, 115));
    const std::vector<CompiledSFLayer> layers {layer(everyWeight(square)), eraser(hole), line,
        layer(everyWeight(rectangle(45, 55, 55, 65)), colourPaint({1, 0, 0, 1}))};

    std::vector<std::string> warnings;
    const AndroidVectorDrawableExporter exporter(SFSymbolCompiler {}, AndroidVectorDrawableWriter {});
    // The name holds characters that are reserved in XML, so the well-formedness check would
    // report a raw "<" or "&" that reached the markup.
    const auto files = exporter.files(layers, 100, 30, "sym\"bol<&>", RenderMode::multicolour, {}, warnings);
    ASSERT_EQ(files.size(), 3u);
    const std::string& xml = files[1].xml;
    if (haveXmllint) {
        for (const auto& file : files)
            EXPECT_EQ(TemplateTest::xmlProblems(directory, file.fileName, file.xml), "") << file.xml;
    }
    // The remaining checks compare pictures and need the renderer; with only xmllint present the
    // test ends here.
    if (!haveRsvg)
        return;
    EXPECT_NE(xml.find("strokeWidth"), std::string::npos) << "the stroke nothing erases stays a stroke";

    // The compiled outlines drawn directly through the same fit: the square, the hole cleared,
    // the band and the red square on top.
    const auto fit = AndroidVectorDrawableExporter::fitTransform(
        AndroidVectorDrawableExporter::drawnBounds(layers, RenderMode::multicolour), 100, 30, warnings);
    ASSERT_TRUE(fit);
    const auto d = [&](const GraphicsPath& path) { return *svgPathData(path.transformed(*fit)); };
    // The hole is painted white here, which matches a real hole only over a white background. The
    // order of the paths repeats the order of the layers.
    const std::string reference = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 24 24\">"
                                  "<path d=\""
        + d(square) + "\" fill=\"#000000\"/><path d=\"" + d(hole) + "\" fill=\"#FFFFFF\"/><path d=\""
        + d(rectangle(20, 105, 80, 115)) + "\" fill=\"#0000FF\"/><path d=\"" + d(rectangle(45, 55, 55, 65))
        + "\" fill=\"#FF0000\"/></svg>";

    constexpr int pixels = 96;
    // The renderer reads SVG, not Android drawables, so the XML is translated first with its
    // colours kept as written.
    const auto drawn = TemplateTest::rendered(directory, "drawable",
        OrvaneTestSupport::androidDrawableAsSVG(xml, OrvaneTestSupport::DrawableColours::asWritten), pixels,
        pixels);
    const auto expected = TemplateTest::rendered(directory, "reference", reference, pixels, pixels);
    ASSERT_TRUE(drawn);
    ASSERT_TRUE(expected);
    int far = 0;
    long total = 0;
    for (int y = 0; y < pixels; ++y) {
        for (int x = 0; x < pixels; ++x) {
            const auto a = drawn->pixel(x, y);
            const auto b = expected->pixel(x, y);
            const int difference
                = std::abs(a.red - b.red) + std::abs(a.green - b.green) + std::abs(a.blue - b.blue);
            total += difference;
            // The three channel differences add up to at most 765, so a pixel counts as far off
            // above 288, an average of 96 per channel. Softened edges stay below that more easily
            // than a misplaced shape.
            if (difference > 3 * 96)
                ++far;
        }
    }
    // Two limits work together: the mean difference per channel catches a slight error spread over
    // the picture, and the count, below 92 of the 9216 pixels, catches a small area that is
    // plainly wrong.
    EXPECT_LT(static_cast<double>(total) / (pixels * pixels * 3), 2.0);
    EXPECT_LT(far, pixels * pixels / 100)
        << OrvaneTestSupport::androidDrawableAsSVG(xml, OrvaneTestSupport::DrawableColours::asWritten) << "\n"
        << reference;
    // Two blank pictures would agree perfectly, so one point in the square, above the hole, must
    // really carry ink.
    EXPECT_GT(TemplateTest::ink(*drawn, pixels / 2, pixels / 4), 200) << "the square is drawn";
}

} // namespace
