#include "TemplateTestSupport.h"

#include "OrvaneCore/Template/SFSymbolSVGWriter.h"
#include "OrvaneCore/Template/SFTemplate.h"
#include "platform/graphics/GraphicsPathBuilder.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using namespace OrvaneCore;
using platform::GraphicsPath;
using platform::Rect;
using TemplateTest::everyWeight;
using TemplateTest::layer;
using TemplateTest::rectangle;

// The worked setting: margins 10 and 90, baseline 100, capline 30.
const Weighted<double> leftMargins(10.0);
const Weighted<double> rightMargins(90.0);
constexpr double editorBaseline = 100;
constexpr double editorCapline = 30;

std::size_t count(const std::string& text, const std::string& piece)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + piece.size()))
        ++n;
    return n;
}

// Every quoted value that follows `prefix` and is followed by `follow`, in order.
std::vector<std::string> values(
    const std::string& text, const std::string& prefix, const std::string& follow = "\"")
{
    std::vector<std::string> found;
    for (std::size_t at = text.find(prefix); at != std::string::npos; at = text.find(prefix, at + 1)) {
        const std::size_t start = at + prefix.size();
        const std::size_t end = text.find('"', start);
        if (end != std::string::npos && text.compare(end, follow.size(), follow) == 0)
            found.push_back(text.substr(start, end - start));
    }
    return found;
}

std::vector<std::string> cellIDs(const std::string& text)
{
    return values(text, "<g id=\"", "\" transform");
}

std::vector<std::string> anchorWeights(const std::string& text)
{
    std::vector<std::string> names;
    for (const std::string& id : values(text, " id=\"")) {
        if (id.ends_with("-S-rotate-anchor"))
            names.push_back(id.substr(0, id.size() - 16));
    }
    return names;
}

CompiledLayer customLayer(const GraphicsPath& path)
{
    return layer(everyWeight(path),
        Paint {MonoAssignment::solid, TierAssignment::primary, MultiAssignment::colour({1, 0.5, 0, 0.5})});
}

// Per-master outlines that differ only in their coordinates, so the other weights are mixed.
CompiledLayer growingLayer()
{
    return layer({{Weight::ultralight, rectangle(20, 40, 80, 95)},
        {Weight::regular, rectangle(15, 35, 85, 100)}, {Weight::black, rectangle(5, 30, 95, 100)}});
}

CompiledLayer slashLayer()
{
    CompiledLayer slash = layer(everyWeight(rectangle(40, 30, 60, 100)));
    slash.tags = {"slash"};
    slash.clipStrokeKeyframesByWeight = std::map<Weight, std::string> {{Weight::ultralight, "0 0.1 0.25 0.5"},
        {Weight::regular, "0 0.2 0.3 0.6"}, {Weight::black, "0 0.4 0.45 0.9"}};
    return slash;
}

std::string workedTemplate(SFTemplateVersion version, SFMasterSet set,
    const std::vector<CompiledSFLayer>& layers, const std::string& name = "star",
    const SFSymbolDefaults& defaults = {},
    std::optional<Weighted<platform::Point>> anchor = Weighted<platform::Point>(platform::Point {50, 65}))
{
    return SFSymbolSVGWriter(version).svg(
        layers, name, leftMargins, rightMargins, editorBaseline, editorCapline, defaults, anchor, set);
}

TEST(SFSymbolSVGWriter, WorkedNumbersOfTheSmallTemplate)
{
    const std::string svg = workedTemplate(SFTemplateVersion::sfSymbols6, SFMasterSet::threeSmallWeights,
        {customLayer(rectangle(10, 30, 90, 100))}, "a&b<c>\"d'&amp;");
    EXPECT_EQ(svg, TemplateTest::golden("template-v6-three-small.svg", svg));

    EXPECT_NE(
        svg.find("<line id=\"Capline-S\" style=\"fill:none;stroke:#27AAE1;opacity:1;stroke-width:0.5;\" "
                 "x1=\"263\" x2=\"3036\" y1=\"626\" y2=\"626\"/>"),
        std::string::npos);
    EXPECT_NE(svg.find("y1=\"1056\" y2=\"1056\""), std::string::npos);
    EXPECT_NE(svg.find("<line id=\"left-margin-Regular-S\" style=\"fill:none;stroke:#00AEEF;stroke-width:0.5;"
                       "opacity:1.0;\" x1=\"1409.844\" x2=\"1409.844\" y1=\"601\" y2=\"721\"/>"),
        std::string::npos);
    EXPECT_NE(svg.find("id=\"right-margin-Regular-S\" style=\"fill:none;stroke:#00AEEF;stroke-width:0.5;"
                       "opacity:1.0;\" x1=\"1489.844\""),
        std::string::npos);
    EXPECT_EQ(svg.find("margin-Regular-M"), std::string::npos) << "small row only";
    EXPECT_NE(
        svg.find("<g id=\"Regular-S\" transform=\"matrix(1 0 0 1 1449.844 661)\">\n"), std::string::npos);
    // The editor point (50, 100) lands on (1449.844, 696): the rectangle's bottom edge at y 35 in the cell.
    EXPECT_NE(svg.find("d=\"M-40 -35L40 -35L40 35L-40 35Z\""), std::string::npos);
    EXPECT_NE(svg.find("Generated from a&amp;b&lt;c&gt;&quot;d'&amp;amp;</text>"), std::string::npos);
    EXPECT_NE(svg.find(">Template v.6.0</text>"), std::string::npos);
    EXPECT_EQ(cellIDs(svg), (std::vector<std::string> {"Ultralight-S", "Regular-S", "Black-S"}));
    EXPECT_EQ(anchorWeights(svg), (std::vector<std::string> {"Black", "Regular", "Ultralight"}));
    EXPECT_NE(svg.find("<circle cx=\"1449.844\" cy=\"661\" id=\"Regular-S-rotate-anchor\" r=\"1\" "
                       "style=\"fill:#FFCC00; opacity:1.0;\"/>"),
        std::string::npos);
    EXPECT_EQ(count(svg, "<line id=\"Baseline-"), 3u);
    EXPECT_EQ(count(svg, "margin-"), 6u);
}

TEST(SFSymbolSVGWriter, AllWeightsMixMarginsOutlinesAndKeyframes)
{
    const Weighted<double> left(true, 5, 10, 20);
    const Weighted<double> right(true, 85, 90, 100);
    SFSymbolDefaults defaults;
    defaults.wiggle = SFSymbolDefaults::Wiggle::linear(45);
    defaults.rotatesClockwise = true;
    const std::string svg
        = SFSymbolSVGWriter(SFTemplateVersion::sfSymbols7)
              .svg({growingLayer(), slashLayer()}, "star.fill", left, right, editorBaseline, editorCapline,
                  defaults, Weighted<platform::Point>(true, {40, 60}, {50, 65}, {60, 70}),
                  SFMasterSet::allWeights);
    EXPECT_EQ(svg, TemplateTest::golden("template-v7-all-weights.svg", svg));

    std::vector<std::string> expectedCells;
    for (const SFGlyphWeight weight : allGlyphWeights) {
        for (const char* letter : {"S", "M", "L"})
            expectedCells.push_back(std::string(templateName(weight)) + "-" + letter);
    }
    EXPECT_EQ(cellIDs(svg), expectedCells);
    EXPECT_EQ(count(svg, "margin-"), 54u);
    std::vector<std::string> margins;
    for (const std::string& id : values(svg, "<line id=\"")) {
        if (id.find("-margin-") != std::string::npos)
            margins.push_back(id);
    }
    ASSERT_EQ(margins.size(), 54u);
    EXPECT_EQ(margins[0], "left-margin-Ultralight-S");
    EXPECT_EQ(margins[17], "right-margin-Black-S");
    EXPECT_EQ(margins[18], "left-margin-Ultralight-M");
    EXPECT_EQ(count(svg, "-S-rotate-anchor"), 9u);
    EXPECT_EQ(anchorWeights(svg).front(), "Black");
    // Column centres of the sheet.
    EXPECT_NE(
        svg.find("<g id=\"Ultralight-S\" transform=\"matrix(1 0 0 1 559.711 661)\">"), std::string::npos);
    EXPECT_NE(svg.find("<g id=\"Black-L\" transform=\"matrix(1.647 0 0 1.647 2933.399 1521)\">"),
        std::string::npos);
    EXPECT_NE(svg.find("<g id=\"Regular-M\" transform=\"matrix(1.276 0 0 1.276 1449.844 1091)\">"),
        std::string::npos);
    // Regular keeps its own keyframe text; the in-between weights carry mixed ones.
    EXPECT_EQ(count(svg, "data-clipstroke-keyframes=\"0 0.2 0.3 0.6\""), 3u);
    EXPECT_EQ(count(svg, "data-clipstroke-keyframes="), 27u);
    EXPECT_NE(svg.find(".defaults {-sfsymbols-wiggle-style:linear;-sfsymbols-wiggle-angle:45;"
                       "-sfsymbols-rotates-clockwise:true;-sfsymbols-draw-reverses-motion-groups:true}"),
        std::string::npos);
    EXPECT_NE(svg.find(">Template v.7.0</text>"), std::string::npos);
}

TEST(SFSymbolSVGWriter, CompositeFormMergesEveryOutline)
{
    platform::GraphicsPathBuilder two;
    two.addPath(rectangle(10, 30, 40, 60)).addPath(rectangle(50, 30, 90, 60));
    CompositeLayer composite;
    composite.steps = {{everyWeight(two.build()), CompositeStep::FillAction::draw},
        {everyWeight(rectangle(20, 40, 30, 50)), CompositeStep::FillAction::erase}};
    const std::vector<CompiledSFLayer> layers {composite, layer(everyWeight(rectangle(10, 70, 90, 100)))};
    const std::string svg = workedTemplate(
        SFTemplateVersion::sfSymbols7, SFMasterSet::threeSmallWeights, layers, "star", {}, std::nullopt);
    EXPECT_EQ(svg, TemplateTest::golden("template-v7-composite.svg", svg));

    const auto paths = values(svg, "<path class=\"", "\" d=");
    EXPECT_EQ(paths, std::vector<std::string>(3, "SFSymbolsPreviewWireframe"));
    const std::size_t start = svg.find("<g id=\"Regular-S\"");
    const std::string cell = svg.substr(start, svg.find("</g>", start) - start);
    EXPECT_EQ(count(cell, "M"), 4u);
    EXPECT_NE(svg.find("</g>\n<g id=\"LayerTree\">\n"), std::string::npos);
    EXPECT_TRUE(svg.ends_with("hierarchical-1:primary\"/>\n</g>\n</svg>\n"))
        << "no Anchors group without an anchor";
}

TEST(SFSymbolSVGWriter, EmptyAndMissingOutlines)
{
    const std::string empty = workedTemplate(
        SFTemplateVersion::sfSymbols6, SFMasterSet::threeSmallWeights, {}, "star", {}, std::nullopt);
    EXPECT_NE(empty.find("<g id=\"Regular-S\" transform=\"matrix(1 0 0 1 1449.844 661)\">\n</g>\n"),
        std::string::npos);
    EXPECT_TRUE(empty.ends_with("</g>\n</g>\n</svg>\n"));

    // No black outline: still written everywhere; no outline at all: written nowhere, and the
    // next layer keeps its index.
    const std::vector<CompiledSFLayer> layers {layer({{Weight::ultralight, rectangle(20, 40, 80, 95)},
                                                   {Weight::regular, rectangle(15, 35, 85, 100)}}),
        layer({}), layer(everyWeight(rectangle(10, 30, 90, 100)))};
    const std::string svg = workedTemplate(
        SFTemplateVersion::sfSymbols6, SFMasterSet::threeSmallWeights, layers, "x", {}, std::nullopt);
    EXPECT_EQ(count(svg, "class=\"monochrome-0 "), 3u);
    EXPECT_EQ(count(svg, "class=\"monochrome-1 "), 0u);
    EXPECT_EQ(count(svg, "class=\"monochrome-2 "), 3u);
}

TEST(SFSymbolSVGWriter, MasterMetricsAndFrames)
{
    const SFSymbolSVGWriter writer(SFTemplateVersion::sfSymbols7);
    const std::vector<CompiledSFLayer> layers {customLayer(rectangle(10, 30, 90, 100))};
    const auto master = writer.masterSVG(layers, SFGlyphWeight::regular, 1, editorBaseline, editorCapline, 10,
        90, {}, platform::Point {50, 65}, std::nullopt);
    EXPECT_EQ(master.svg, TemplateTest::golden("master-regular-small.svg", master.svg));
    EXPECT_NE(master.svg.find("viewBox=\"0 0 80 70\""), std::string::npos);
    EXPECT_NE(master.svg.find(
                  "<circle id=\"ra\" cx=\"40\" cy=\"35\" r=\"1\" style=\"fill:#FFCC00;opacity:1.0;\"/>"),
        std::string::npos);
    EXPECT_NEAR(master.baseline, 0, 1e-9);
    EXPECT_EQ(master.capline, 70);
    EXPECT_EQ(master.canvas, (platform::Size {80, 70}));
    EXPECT_NEAR(master.referencePointSize, 99.3556, 1e-4);
    EXPECT_NEAR(master.insetTop, 6.804, 1e-9);
    EXPECT_NEAR(master.insetBottom, 6.804, 1e-9);
    EXPECT_NEAR(master.insetLeft, 0, 1e-9);
    EXPECT_NEAR(master.insetRight, 0, 1e-9);

    const auto medium = writer.masterSVG(layers, SFGlyphWeight::regular, 1.276, editorBaseline, editorCapline,
        10, 90, {}, std::nullopt, std::nullopt);
    EXPECT_NEAR(medium.baseline, 9.66, 1e-9);
    EXPECT_EQ(medium.capline, 70);
    EXPECT_NEAR(medium.insetTop, 8.682, 1e-3);
    EXPECT_NEAR(medium.insetLeft, 0, 1e-9);
    EXPECT_NEAR(medium.insetRight, 0, 1e-9);
    EXPECT_NEAR(medium.canvas.width, 102.08, 1e-9);
    const Rect box = SFSymbolSVGWriter::inkBox(layers, SFGlyphWeight::regular, 1.276);
    EXPECT_NEAR(box.minX(), 12.76, 1e-9);
    EXPECT_NEAR(box.minY(), 38.28, 1e-9);
    EXPECT_NEAR(box.width(), 102.08, 1e-9);
    EXPECT_NEAR(box.height(), 89.32, 1e-9);

    EXPECT_EQ(SFSymbolSVGWriter::inkBox({}, SFGlyphWeight::bold, 1), Rect::make(0, 0, 1, 1));
    const auto none = writer.masterSVG({layer(everyWeight(GraphicsPath()))}, SFGlyphWeight::regular, 1, 100,
        30, 10, 90, {}, std::nullopt, std::nullopt);
    EXPECT_NE(none.svg.find("viewBox=\"0 0 1 1\""), std::string::npos);
    EXPECT_NE(none.svg.find("</defs><g><path class"), std::string::npos)
        << "an empty outline is still listed";
    const auto nothing
        = writer.masterSVG({}, SFGlyphWeight::regular, 1, 100, 30, 10, 90, {}, std::nullopt, std::nullopt);
    EXPECT_NE(nothing.svg.find("</defs><g></g></svg>\n"), std::string::npos);

    const auto framed = writer.masterSVG(
        layers, SFGlyphWeight::regular, 1, 100, 30, 10, 90, {}, std::nullopt, Rect::make(20, 40, 50, 30));
    EXPECT_NE(framed.svg.find("viewBox=\"0 0 50 30\""), std::string::npos);
    EXPECT_NE(framed.svg.find("d=\"M-10 -10L70 -10L70 60L-10 60Z\""), std::string::npos);
}

class SFSymbolSVGWriterFiles : public testing::Test {
protected:
    OrvaneTestSupport::TemporaryDirectory directory;
};

TEST_F(SFSymbolSVGWriterFiles, WrittenFilesAreWellFormed)
{
    if (!TemplateTest::toolAvailable("xmllint"))
        GTEST_SKIP() << "xmllint is not installed";
    CompiledLayer tagged = slashLayer();
    tagged.tags = {"a<b", "c&d"};
    tagged.clipStrokeKeyframesByWeight = std::map<Weight, std::string> {{Weight::regular, "0 \"1\" <2>"}};
    CompositeLayer composite;
    composite.steps = {{everyWeight(rectangle(10, 30, 90, 100)), CompositeStep::FillAction::draw}};
    const std::string hostile = "sym\"bol<&>\x01\x1F'name";
    const std::vector<std::pair<std::string, std::vector<CompiledSFLayer>>> cases {
        {"simple", {growingLayer(), tagged}}, {"composite", {composite, tagged}}, {"empty", {}}};
    const SFSymbolSVGWriter writer(SFTemplateVersion::sfSymbols7);
    for (const auto& [name, layers] : cases) {
        for (const SFMasterSet set : allMasterSets) {
            const std::string svg = workedTemplate(SFTemplateVersion::sfSymbols7, set, layers, hostile);
            EXPECT_EQ(TemplateTest::xmlProblems(directory, name + "-template", svg), "") << svg;
        }
        const auto master = writer.masterSVG(layers, SFGlyphWeight::semibold, 1.647, 100, 30, 10, 90, {},
            platform::Point {50, 65}, std::nullopt);
        EXPECT_EQ(TemplateTest::xmlProblems(directory, name + "-master", master.svg), "") << master.svg;
    }
}

TEST_F(SFSymbolSVGWriterFiles, CellsRenderInTheirColumns)
{
    if (!TemplateTest::toolAvailable("rsvg-convert"))
        GTEST_SKIP() << "rsvg-convert is not installed";
    // A glyph well inside its margins, so its edges are apart from the margin guides.
    const std::string svg = workedTemplate(SFTemplateVersion::sfSymbols7, SFMasterSet::allWeights,
        {layer(everyWeight(rectangle(30, 40, 70, 90)))}, "star", {}, std::nullopt);
    const auto image = TemplateTest::rendered(directory, "template", svg, 3300, 2200);
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width(), 3300);
    const auto inkNear = [&](double x, double y) {
        int most = 0;
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy)
                most = std::max(
                    most, TemplateTest::ink(*image, static_cast<int>(x) + dx, static_cast<int>(y) + dy));
        }
        return most;
    };
    for (const SFGlyphWeight weight : allGlyphWeights) {
        for (const Scale scale : {Scale::small, Scale::medium, Scale::large}) {
            SCOPED_TRACE(SFSymbolSVGWriter::cellID(weight, scale));
            const double k = glyphScaleFactor(scale);
            const double centre = SFTemplate::columnCentre(weight);
            // The middle of the cap band, where the glyph's side edges cross.
            const double y = SFTemplate::rowBaseline(scale) - 35;
            EXPECT_GT(inkNear(centre - 20 * k, y), 60);
            EXPECT_GT(inkNear(centre + 20 * k, y), 60);
            EXPECT_LT(inkNear(centre, y), 10) << "wireframes are not filled";
            EXPECT_LT(inkNear(centre - 30 * k, y), 10);
        }
    }
}

} // namespace
