// Written SVG checked by other programs: every file is well-formed for xmllint, and rsvg-convert
// draws it like our own Cairo drawing of the same scene.
#include "SceneBuilding.h"
#include "SceneDrawing.h"
#include "support/TemporaryDirectory.h"

#include "KQCanvasSVG/Canvas/SVGExporter.h"
#include "KQCanvasSVG/SVGPathData.h"
#include "KQCanvasSVG/SVGSerializer.h"

#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using namespace KQCanvasSVG;
using namespace KQCanvasSVGTest;
using platform::AffineTransform;

namespace {

// Width and height of both drawings, handed to rsvg-convert and to drawScene alike so that pixel
// lies over pixel.
constexpr int pixels = 128;

// The stream closes when the function returns, so the text is on disk before another program is
// started on it.
void writeFile(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream stream(path, std::ios::binary);
    stream << text;
}

// A file that cannot be opened gives an empty string, which lets failure messages quote a log that
// was never written.
std::string fileText(const std::filesystem::path& path)
{
    std::ifstream stream(path, std::ios::binary);
    std::stringstream buffer;
    buffer << stream.rdbuf();
    return buffer.str();
}

// Every test gets its own fixture object and so its own directory member. Inside one test the file
// names come from the name passed in, so two calls with the same name would overwrite each other's
// files.
class SVGRendering : public testing::Test {
protected:
    OrvaneTestSupport::TemporaryDirectory directory;

    // Writes the text as name.svg and checks it with xmllint.
    std::filesystem::path wellFormedFile(const std::string& name, const std::string& text)
    {
        const std::filesystem::path file = directory / (name + ".svg");
        writeFile(file, text);
        const std::filesystem::path log = directory / (name + ".xmllint.log");
        // This expects rather than asserts, because an ASSERT macro needs a function returning
        // void. The path is returned even when the check fails, so the caller still goes on to
        // draw the file.
        EXPECT_TRUE(runCommand("xmllint --noout " + quoted(file), log))
            << name << ": " << fileText(log) << "\n"
            << text;
        return file;
    }

    // The file drawn by rsvg-convert at the test size.
    std::optional<platform::Image> rendered(const std::string& name, const std::filesystem::path& file)
    {
        const std::filesystem::path png = directory / (name + ".png");
        const std::filesystem::path log = directory / (name + ".rsvg.log");
        const std::string size = std::to_string(pixels);
        if (!runCommand(
                "rsvg-convert -w " + size + " -h " + size + " -o " + quoted(png) + " " + quoted(file), log)) {
            ADD_FAILURE() << name << ": rsvg-convert failed: " << fileText(log);
            return std::nullopt;
        }
        return platform::Image::load(png);
    }

    // ours: the scene our drawing is compared with, when it is not the written one.
    void expectRendersLikeOurDrawing(const std::string& name, const VectorScene& scene,
        bool expectMatch = true, const VectorScene* ours = nullptr)
    {
        SCOPED_TRACE(name);
        const std::string text = SVGExporter().string(scene);
        // The inner call writes and checks the file before rsvg-convert is started on it.
        const std::optional<platform::Image> theirs = rendered(name, wellFormedFile(name, text));
        const std::optional<platform::Image> drawn = drawScene(ours ? *ours : scene, pixels, pixels);
        // A fatal failure leaves only this helper, not the test that called it, so a loop over
        // many files goes on with the next one.
        ASSERT_TRUE(theirs);
        ASSERT_TRUE(drawn);
        const ImageDifference difference = compareImages(*theirs, *drawn);
        // Anti-aliasing differs along edges; anything wrong in geometry, order, clip or colour
        // moves whole areas.
        if (expectMatch) {
            // The two limits catch different errors: the mean sees a slight change spread over the
            // whole picture, the share sees a small area that is far off.
            EXPECT_LT(difference.meanChannelDifference, 1.5) << text;
            EXPECT_LT(difference.farPixelShare, 0.01) << text;
        } else {
            // The same 0.01 that a match must stay under must be exceeded here, which shows that
            // the comparison is able to fail.
            EXPECT_GT(difference.farPixelShare, 0.01) << text;
        }
    }
};

std::optional<platform::Rect> viewBoxOf(const std::string& svg)
{
    // The text searched for is nine characters long, hence the 9 added to reach the first number.
    // Extraction skips white space but not commas, so this reads the form "0 0 256 256"; the
    // classic locale keeps the point as decimal separator.
    const std::size_t start = svg.find("viewBox=\"");
    if (start == std::string::npos)
        return std::nullopt;
    std::istringstream numbers(svg.substr(start + 9, svg.find('"', start + 9) - start - 9));
    numbers.imbue(std::locale::classic());
    double x, y, w, h;
    numbers >> x >> y >> w >> h;
    return platform::Rect::make(x, y, w, h);
}

VectorShape strokedShape(VectorPrimitive primitive, VectorColor color, double width)
{
    VectorStyle style;
    style.fill = VectorPaint::none();
    style.stroke = VectorPaint::color(color);
    style.strokeWidth = width;
    return shapeOf(std::move(primitive), style);
}

} // namespace

// Takes the path data out of each icon with a plain text search, builds a scene from it and
// compares the exported file with our drawing. The SVG reader has no part in this, so a failure
// points to path parsing, the exporter or the drawing.
TEST_F(SVGRendering, IconCorpusRendersLikeOurDrawing)
{
    const std::filesystem::path root = std::filesystem::path(ORVANE_FIXTURES_DIR) / "icons";
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.path().extension() == ".svg")
            files.push_back(entry.path());
    }
    // Directory order is unspecified. Sorting fixes the index of each file, and with it the fill
    // rule and output name it gets.
    std::sort(files.begin(), files.end());
    // Without a minimum count, an empty folder would let the loop below run zero times and pass.
    ASSERT_GT(files.size(), 50u);
    int index = 0;
    for (const auto& file : files) {
        const std::string svg = fileText(file);
        std::vector<VectorGraphic> shapes;
        std::size_t from = 0;
        // The leading space keeps attributes such as id=" from matching. The searched text is four
        // characters long, so the data starts at from + 4, and from then moves to the closing
        // quote, where the next search begins.
        while ((from = svg.find(" d=\"", from)) != std::string::npos) {
            const std::size_t start = from + 4;
            from = svg.find('"', start);
            // Alternate the rule so that both are written and read back.
            const auto rule = index % 2 ? KQCanvasCore::FillRule::evenOdd : KQCanvasCore::FillRule::nonZero;
            KQCanvasCore::Path path = SVGPathData::parse(svg.substr(start, from - start), rule);
            VectorStyle style = filled({0.1, 0.2, 0.6, 1});
            if (rule == KQCanvasCore::FillRule::evenOdd)
                style.fillRule = rule;
            shapes.push_back(shapeOf(VectorPrimitive {VectorPrimitive::PathData {std::move(path)}}, style));
        }
        const std::optional<platform::Rect> viewBox = viewBoxOf(svg);
        ASSERT_TRUE(viewBox) << file;
        // The index rises once per file, after all its paths were read, so the paths of one icon
        // share a rule. It also keeps icons with the same stem in different folders from sharing a
        // file name.
        expectRendersLikeOurDrawing(
            file.stem().string() + "-" + std::to_string(index++), sceneOf(std::move(shapes), *viewBox));
    }
}

TEST_F(SVGRendering, ComposedSceneRendersLikeOurDrawing)
{
    // Nested transforms, a clipped group, a shape with its own clip, strokes, opacity and every
    // primitive kind.
    VectorGroup rotated = groupOf({rectShape(-10, -10, 20, 20, filled({0.9, 0.3, 0.1, 1})),
        shapeOf(VectorPrimitive {VectorPrimitive::Ellipse {{0, 0}, {6, 3}}}, filled({1, 1, 0, 1}))});
    rotated.transform = AffineTransform::rotation(0.4).concatenating(AffineTransform::translation(30, 30));

    VectorGroup clipped = groupOf({rectShape(60, 10, 40, 40, filled({0.1, 0.6, 0.2, 1}))});
    // The circle of radius 15 sits in the middle of the 40 by 40 rectangle and leaves about 707 of
    // its 1600 square units, so a lost clip shows clearly.
    clipped.clipPath
        = std::vector<VectorGraphic> {shapeOf(VectorPrimitive {VectorPrimitive::Circle {{80, 30}, 15}})};

    VectorShape selfClipped = rectShape(10, 60, 40, 40, filled({0.2, 0.2, 0.9, 1}));
    VectorShape clipShape = shapeOf(VectorPrimitive {VectorPrimitive::Polygon {{{0, 0}, {40, 0}, {0, 40}}}});
    // The triangle is given around the origin and moved onto the rectangle's corner. If the
    // transform of a clip shape were dropped, the triangle would end at y 40, above the rectangle
    // that begins at y 60, and nothing would be drawn.
    clipShape.transform = AffineTransform::translation(10, 60);
    selfClipped.clipPath = std::vector<VectorGraphic> {clipShape};

    VectorShape dashed = strokedShape(
        VectorPrimitive {VectorPrimitive::Polyline {{{60, 60}, {100, 70}, {70, 100}}}}, {0, 0, 0, 1}, 3);
    dashed.style.lineJoin = platform::LineJoin::round;
    dashed.style.lineCap = platform::LineCap::round;
    // Round caps add half the stroke width, 1.5, to both ends of a dash, so the gaps of 3 just
    // close and the dashes touch. Butt caps would leave them open.
    dashed.style.dashPattern = std::vector<double> {6, 3};

    VectorGroup faded = groupOf({rectShape(100, 100, 20, 20, filled({1, 0, 0, 1})),
        rectShape(105, 105, 20, 20, filled({0, 0, 1, 1}))});
    // The squares overlap from 105 to 120 on both axes. Opacity applied to the group as a whole
    // shows only faded blue there; applied to each square, red would shine through.
    faded.style.opacity = 0.5;

    VectorShape rounded
        = shapeOf(VectorPrimitive {VectorPrimitive::Rect {{100, 10}, {25, 40}, platform::Size {6, 4}}},
            filled({0.5, 0, 0.5, 1}));
    rounded.style.fillOpacity = 0.6;
    const VectorShape line
        = strokedShape(VectorPrimitive {VectorPrimitive::Line {{5, 120}, {90, 125}}}, {0, 0.5, 0.5, 1}, 2);

    // The view box is as large as the drawing, so one unit is one pixel.
    const VectorScene scene = sceneOf(
        {rotated, clipped, selfClipped, dashed, faded, rounded, line}, platform::Rect::make(0, 0, 128, 128));
    expectRendersLikeOurDrawing("composed", scene);

    // The comparison sees a lost clip: a file without the shape's clip does not match.
    VectorShape unclipped = selfClipped;
    // Without the triangle, about 800 more pixels are blue. Even against all 16384 pixels that is
    // nearly 5 percent, well over the limit of 0.01.
    unclipped.clipPath.reset();
    const VectorScene withoutClip = sceneOf(
        {rotated, clipped, unclipped, dashed, faded, rounded, line}, platform::Rect::make(0, 0, 128, 128));
    expectRendersLikeOurDrawing("composed-unclipped", withoutClip, false, &scene);
}

TEST_F(SVGRendering, FilesWithKeptMarkupStayReadable)
{
    // Kept definitions, references to nothing and foreign namespaces: the file must still be read
    // and drawn by other programs.
    VectorDefs defs;
    defs.elementsByID.emplace("blur", VectorElement {"filter", {{"id", "blur"}}, {}});
    VectorGroup group = groupOf({rectShape(0, 0, 10, 10, filled({0, 0, 0, 1}))},
        {"g",
            {{"filter", "url(#blur)"}, {"mask", "url(#missing)"}, {"inkscape:label", "Layer 1"},
                {"sodipodi:insensitive", "true"}},
            {}});
    VectorShape painted = rectShape(10, 10, 10, 10);
    painted.style.fill = VectorPaint::reference("nowhere", VectorColor {0, 1, 0, 1});
    // The root declares the inkscape prefix but no sodipodi one, though the group above uses both,
    // so the export is also tried with a prefix that the scene does not bind.
    const VectorElement root {"svg", {{"xmlns:inkscape", "http://www.inkscape.org/namespaces/inkscape"}}, {}};
    const VectorScene scene = sceneOf({group, painted}, platform::Rect::make(0, 0, 20, 20), defs, root);
    const std::filesystem::path file = wellFormedFile("kept", SVGExporter().string(scene));
    // Only that a picture comes out is checked, since the filter and the missing mask leave no
    // drawing of ours to compare it with.
    EXPECT_TRUE(rendered("kept", file));
}

TEST_F(SVGRendering, SerializedTreesAreAlwaysWellFormed)
{
    using namespace KQVectorScene;
    // Each part breaks a rule of XML: a space in a name, a name starting with a digit, an empty
    // name, control characters, a byte that is not UTF-8, U+FFFF, "]]>" in text, and a comment
    // that contains "--" and ends in a hyphen.
    const VectorElement hostile {"bad name", {{"v", std::string("a\x01<&\"'>\x7f\xff")}, {"1x", "y"}},
        {VectorNode::text(std::string("]]> \x0b\xef\xbf\xbf & <")), VectorNode::comment("-- a -"),
            VectorNode::element({"", {}, {}})}};
    // The content "?>" would end the processing instruction early if it were written as it stands.
    const VectorDocument document {
        {VectorMisc::xmlDeclaration(R"(<?xml version="1.0" encoding="UTF-8"?>)"), VectorMisc::comment("--"),
            VectorMisc::processingInstruction("pi", "?>")},
        hostile};
    wellFormedFile("hostile", SVGSerializer::serialize(document));
}
