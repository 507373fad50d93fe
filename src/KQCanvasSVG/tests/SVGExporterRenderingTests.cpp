// Canvas items exported as SVG and checked by other programs: xmllint reads every file as
// well-formed, rsvg-convert draws it like our own rasterizer draws the exported scene, and the
// file holds no number SVG cannot read and no reference to a definition it does not have.
#include "CanvasItems.h"
#include "SceneDrawing.h"
#include "support/TemporaryDirectory.h"

#include "KQCanvasSVG/Canvas/SVGExporter.h"
#include "vector-scene/VectorSceneRasterizer.h"

#include <cctype>
#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>
#include <set>
#include <sstream>

using namespace KQCanvasSVG;
using namespace KQCanvasSVGTest;
using namespace KQVectorScene;
using platform::AffineTransform;
using platform::Color;

namespace {

constexpr int pixels = 128;

std::string fileText(const std::filesystem::path& path)
{
    std::ifstream stream(path, std::ios::binary);
    std::stringstream buffer;
    buffer << stream.rdbuf();
    return buffer.str();
}

// The values of every occurrence of prefix up to the first of the end characters.
std::set<std::string> valuesAfter(const std::string& text, const std::string& prefix, const std::string& ends)
{
    std::set<std::string> values;
    for (std::size_t at = text.find(prefix); at != std::string::npos; at = text.find(prefix, at + 1)) {
        const std::size_t start = at + prefix.size();
        values.insert(text.substr(start, text.find_first_of(ends, start) - start));
    }
    return values;
}

// The ids that url(#...) references name but no element of the text carries.
std::set<std::string> danglingReferences(const std::string& svg)
{
    const std::set<std::string> defined = valuesAfter(svg, " id=\"", "\"");
    std::set<std::string> dangling;
    for (const std::string& id : valuesAfter(svg, "url(#", ")")) {
        if (!defined.contains(id))
            dangling.insert(id);
    }
    // Quoted and spaced forms must not appear at all.
    for (const char* form : {"url('", "url(\"", "url( "}) {
        if (svg.find(form) != std::string::npos)
            dangling.insert(form);
    }
    return dangling;
}

// Whether a number SVG cannot read (nan, inf) stands anywhere in the text.
bool hasNonFiniteNumber(const std::string& svg)
{
    std::string lower;
    for (char c : svg)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* word : {"nan", "inf"}) {
        for (std::size_t at = lower.find(word); at != std::string::npos; at = lower.find(word, at + 1)) {
            if (at == 0 || !std::isalpha(static_cast<unsigned char>(lower[at - 1])))
                return true;
        }
    }
    return false;
}

class SVGExporterRendering : public testing::Test {
protected:
    OrvaneTestSupport::TemporaryDirectory directory;

    // Writes the export, checks it with xmllint and for unreadable numbers and dangling
    // references, and returns the file.
    std::filesystem::path checkedFile(const std::string& name, const std::string& svg)
    {
        const std::filesystem::path file = directory / (name + ".svg");
        std::ofstream(file, std::ios::binary) << svg;
        const std::filesystem::path log = directory / (name + ".xmllint.log");
        EXPECT_TRUE(runCommand("xmllint --noout " + quoted(file), log)) << fileText(log) << "\n" << svg;
        EXPECT_FALSE(hasNonFiniteNumber(svg)) << svg;
        EXPECT_EQ(danglingReferences(svg), std::set<std::string> {}) << svg;
        return file;
    }

    std::optional<platform::Image> rsvgImage(const std::string& name, const std::filesystem::path& file)
    {
        const std::filesystem::path png = directory / (name + ".png");
        const std::filesystem::path log = directory / (name + ".rsvg.log");
        const std::string size = std::to_string(pixels);
        if (!runCommand(
                "rsvg-convert -w " + size + " -h " + size + " -o " + quoted(png) + " " + quoted(file), log)) {
            ADD_FAILURE() << "rsvg-convert failed: " << fileText(log);
            return std::nullopt;
        }
        return platform::Image::load(png);
    }

    // The difference between rsvg-convert's drawing of the exported file and our rasterizer's
    // drawing of drawn (the exported scene unless given).
    ImageDifference differenceFromOurs(const std::string& name, const VectorScene& exported,
        const std::optional<VectorScene>& drawn = std::nullopt)
    {
        const std::optional<platform::Image> theirs
            = rsvgImage(name, checkedFile(name, SVGExporter().string(exported)));
        const auto ours = VectorSceneRasterizer().makeImage(drawn ? *drawn : exported, {pixels, pixels});
        if (!theirs || !ours) {
            ADD_FAILURE() << "no image";
            return {255, 1};
        }
        return compareImages(*theirs, ours->image);
    }
};

// The tolerance: anti-aliasing along edges differs between the two renderers; a lost clip,
// transform, fill rule or colour moves whole areas well past it.
void expectMatch(const ImageDifference& difference)
{
    EXPECT_LT(difference.meanChannelDifference, 1.5);
    EXPECT_LT(difference.farPixelShare, 0.01);
}

} // namespace

TEST_F(SVGExporterRendering, CanvasArtworkRendersLikeOurRasterization)
{
    if (std::system("command -v rsvg-convert > /dev/null 2>&1 && command -v xmllint > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "rsvg-convert or xmllint is not installed";
    Canvas canvas;
    auto background
        = canvas.shape(Rect::make(0, 0, 128, 128), canvas.layer(), fillStyle(Color::sRGB(1, 1, 1)));

    // A moved, scaled and turned group holding a wide-gamut fill and a dashed stroke, nested one
    // level deeper.
    auto group = withZ(canvas.group(canvas.layer()), 1);
    const auto p3 = Color::create(platform::ColorSpace::displayP3(), {0.8, 0.3, 0.1, 1});
    auto filledInGroup = canvas.shape(Rect::make(0, 0, 20, 12), group->id(), fillStyle(*p3));
    auto inner = canvas.group(group->id());
    auto dashed = canvas.shape(Rect::make(0, 16, 24, 14), inner->id(),
        strokeStyle(Color::sRGB(0, 0.3, 0.6), 2), ShapeItem::Outline::ellipse);
    inner->setLayout({2, 2}, {1, 1});
    canvas.updateBounds({inner, group});
    group->setLayout({10, 10}, {1.5, 1.5});
    group->setRotation(0.3);

    // A clip: a ring with a hole by the even-odd rule and a plain square, seen through a circle
    // and a moved square of the mask.
    auto clip = canvas.clip(canvas.layer());
    withZ(clip.container, 2);
    auto ring = canvas.shape(Rect::make(60, 60, 50, 50), clip.content->id(),
        fillStyle(Color::sRGB(0.1, 0.6, 0.2), KQCanvasCore::FillRule::evenOdd), ShapeItem::Outline::ring);
    auto square = withZ(
        canvas.shape(Rect::make(60, 100, 60, 20), clip.content->id(), fillStyle(Color::sRGB(0.5, 0, 0.5))),
        1);
    auto circle = canvas.shape(
        Rect::make(62, 62, 40, 40), clip.mask->id(), fillStyle(Color::black()), ShapeItem::Outline::ellipse);
    auto maskGroup = canvas.group(clip.mask->id());
    auto maskSquare = canvas.shape(Rect::make(0, 0, 20, 20), maskGroup->id(), fillStyle(Color::black()));
    maskGroup->setLayout({95, 95}, {1, 1});
    canvas.updateBounds({maskGroup, clip.mask, clip.content, clip.container});

    // A single turned item at the top level.
    auto turned = withZ(
        canvas.shape(Rect::make(20, 80, 30, 12), canvas.layer(), fillStyle(Color::sRGB(0.9, 0.7, 0))), 3);
    turned->setRotation(-0.5);

    // Everything selected, slots and nested items included, as a select-all would give them.
    const LayoutItems items {background, group, filledInGroup, inner, dashed, clip.container, clip.mask,
        clip.content, ring, square, circle, maskGroup, maskSquare, turned};
    const VectorScene scene = SVGExporter().makeScene(items, canvas.engine);
    ASSERT_EQ(scene.viewBox, Rect::make(0, 0, 128, 128));
    ASSERT_EQ(scene.root.children.size(), 4u);
    {
        SCOPED_TRACE("export");
        expectMatch(differenceFromOurs("artwork", scene));
    }

    // The comparison notices a lost clip.
    VectorScene unclipped = scene;
    ASSERT_TRUE(scene.root.children[2].group());
    VectorGroup withoutClip = *scene.root.children[2].group();
    withoutClip.clipPath.reset();
    unclipped.root.children[2] = withoutClip;
    const ImageDifference lost = differenceFromOurs("artwork-unclipped", scene, unclipped);
    EXPECT_GT(lost.farPixelShare, 0.01);
}

TEST_F(SVGExporterRendering, DescribedAndMappedGraphicsStayWellFormed)
{
    if (std::system("command -v xmllint > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "xmllint is not installed";
    // Items and a mapper may hand the exporter anything: paints that refer to definitions the scene
    // lacks, clips on shapes, markup of the foreign kind and numbers SVG cannot hold.
    Canvas canvas;
    VectorShape shape;
    shape.path = VectorPrimitive {VectorPrimitive::Rect {{0, 0}, {4, 4}, std::nullopt}}.path();
    shape.primitive = VectorPrimitive {VectorPrimitive::PathData {shape.path}};
    shape.source = {"path", {{"marker-end", "url(#arrow)"}, {"data-x", "a<&\"b"}}, {}};
    shape.style.fill = VectorPaint::reference("missing-gradient", VectorColor {0, 1, 0, 1});
    shape.style.stroke = VectorPaint::reference("missing-pattern");
    shape.clipPath = std::vector<VectorGraphic> {shape};
    VectorShape broken = shape;
    broken.transform = AffineTransform {std::numeric_limits<double>::infinity(), 0, 0, 1, 0, 0};
    VectorShape nanPath = shape;
    nanPath.path = nanPath.path.applying(AffineTransform::translation(std::nan(""), 0));
    nanPath.primitive = VectorPrimitive {VectorPrimitive::PathData {nanPath.path}};
    auto described = std::make_shared<DescribedItem>(canvas.layer(), shape);
    auto infinite = std::make_shared<DescribedItem>(canvas.layer(), broken);
    auto undrawable = std::make_shared<DescribedItem>(canvas.layer(), nanPath);
    auto farAway = std::make_shared<ShapeItem>(
        Rect::make(1e308, 1e308, 1e308, 1e308), canvas.layer(), fillStyle(Color::sRGB(0, 0, 1)));
    canvas.add({described, infinite, undrawable, farAway});

    const std::string svg
        = SVGExporter().exportString({described, infinite, undrawable, farAway}, canvas.engine);
    checkedFile("described", svg);
    EXPECT_NE(svg.find("fill:#00ff00"), std::string::npos) << svg;
}
