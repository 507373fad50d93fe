#include "TemplateTestSupport.h"

#include "OrvaneCore/Template/SFSymbolExporter.h"
#include "platform/graphics/GraphicsPathBuilder.h"

#include <gtest/gtest.h>

namespace {

using namespace OrvaneCore;
using platform::GraphicsPath;
using platform::GraphicsPathBuilder;
using TemplateTest::everyWeight;
using TemplateTest::layer;
using TemplateTest::rectangle;

GraphicsPath twoCurves()
{
    GraphicsPathBuilder builder;
    builder.moveTo({0, 0}).curveTo({1, 0}, {2, 1}, {2, 2}).curveTo({1, 3}, {0, 2}, {0, 0}).close();
    return builder.build();
}

GraphicsPath oneCurve()
{
    GraphicsPathBuilder builder;
    builder.moveTo({0, 0}).curveTo({1, 0}, {2, 1}, {2, 2}).close();
    return builder.build();
}

CompiledLayer diverging()
{
    return layer(
        {{Weight::ultralight, oneCurve()}, {Weight::regular, twoCurves()}, {Weight::black, twoCurves()}});
}

std::shared_ptr<SnapshotAlternate> alternate(
    double left, double right, double baseline = 100, double capline = 30)
{
    auto result = std::make_shared<SnapshotAlternate>();
    result->leftMargin = Weighted<double>(left);
    result->rightMargin = Weighted<double>(right);
    result->baseline = baseline;
    result->capline = capline;
    result->nameSuffix = ".fill";
    return result;
}

std::string gateWarning(const std::string& count, bool plural)
{
    return count + " exported layer" + (plural ? "s" : "")
        + " had per-weight outlines that SF Symbols can't interpolate between (different point structures); "
          "each "
          "falls back to one weight's outline for every weight. This is a Orvane bug in whatever produced "
          "those "
          "outlines — please report it.";
}

TEST(SFSymbolExporter, GateGivesDivergingLayersOneOutline)
{
    std::vector<CompiledSFLayer> layers {diverging()};
    EXPECT_TRUE(SFSymbolExporter::pointStructureDiverges(layers));
    std::vector<std::string> warnings {"earlier"};
    SFSymbolExporter::gatePointCompatibility(layers, warnings);
    EXPECT_EQ(warnings, (std::vector<std::string> {"earlier", gateWarning("1", false)}));
    const auto& fixed = std::get<CompiledLayer>(layers[0]).pathsByWeight;
    for (const Weight weight : allWeights)
        EXPECT_EQ(fixed.at(weight), twoCurves());
    EXPECT_FALSE(SFSymbolExporter::pointStructureDiverges(layers));

    // Ultralight and black only: the ultralight outline wins. Same kinds, other coordinates:
    // untouched. A single outline: untouched.
    CompiledLayer noRegular = layer({{Weight::ultralight, oneCurve()}, {Weight::black, twoCurves()}});
    CompiledLayer moved
        = layer({{Weight::ultralight, rectangle(0, 0, 1, 1)}, {Weight::regular, rectangle(0, 0, 2, 2)}});
    CompiledLayer single = layer({{Weight::black, twoCurves()}});
    CompositeLayer composite;
    composite.steps = {{diverging().pathsByWeight, CompositeStep::FillAction::draw},
        {diverging().pathsByWeight, CompositeStep::FillAction::erase}, {everyWeight(oneCurve()), {}}};
    std::vector<CompiledSFLayer> mixed {noRegular, moved, single, composite};
    warnings.clear();
    SFSymbolExporter::gatePointCompatibility(mixed, warnings);
    EXPECT_EQ(warnings, (std::vector<std::string> {gateWarning("2", true)}));
    EXPECT_EQ(std::get<CompiledLayer>(mixed[0]).pathsByWeight.at(Weight::black), oneCurve());
    EXPECT_EQ(std::get<CompiledLayer>(mixed[1]).pathsByWeight, moved.pathsByWeight);
    EXPECT_EQ(std::get<CompiledLayer>(mixed[2]).pathsByWeight, single.pathsByWeight);
    const auto& steps = std::get<CompositeLayer>(mixed[3]).steps;
    EXPECT_EQ(steps[0].pathsByWeight.at(Weight::ultralight), twoCurves());
    EXPECT_EQ(steps[1].action, CompositeStep::FillAction::erase);

    warnings.clear();
    SFSymbolExporter::gatePointCompatibility(mixed, warnings);
    EXPECT_TRUE(warnings.empty());
}

TEST(SFSymbolExporter, VariableRenderingResolution)
{
    using Mode = SFSymbolDefaults::VariableMode;
    SFSymbolDefaults draw;
    draw.variableMode = Mode::draw;
    CompiledLayer stepped = layer(everyWeight(rectangle(0, 0, 1, 1)));
    stepped.variableStepID = KQFile::ModelID::random(KQFile::ModelType("ShapeModel"));
    stepped.variableThreshold = 0.7;
    std::vector<CompiledSFLayer> layers {stepped};
    std::vector<std::string> warnings;
    EXPECT_EQ(SFSymbolExporter::exportableDefaults(draw, layers, warnings).variableMode, Mode::off);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_TRUE(warnings[0].starts_with("Variable Draw isn't exportable yet"));
    EXPECT_EQ(std::get<CompiledLayer>(layers[0]).variableThreshold, 0.7) << "kept as compiled";

    SFSymbolDefaults colour;
    colour.variableMode = Mode::colour;
    EXPECT_EQ(SFSymbolExporter::exportableDefaults(colour, layers, warnings).variableMode, Mode::colour);
    EXPECT_EQ(std::get<CompiledLayer>(layers[0]).variableThreshold, 0.0);
    std::vector<CompiledSFLayer> plain {layer(everyWeight(rectangle(0, 0, 1, 1)))};
    EXPECT_EQ(SFSymbolExporter::exportableDefaults(colour, plain, warnings).variableMode, Mode::off);
    EXPECT_EQ(warnings.size(), 1u);
}

TEST(SFSymbolExporter, BaseNames)
{
    const auto alt = alternate(10, 90);
    EXPECT_EQ(SFSymbolExporter::baseSymbolName("star.fill", *alt), "star");
    alt->nameSuffix = ".slash";
    EXPECT_EQ(SFSymbolExporter::baseSymbolName("star.fill", *alt), "star.fill");
    alt->nameSuffix = "";
    EXPECT_EQ(SFSymbolExporter::baseSymbolName("star.fill", *alt), "star.fill");
    EXPECT_EQ(SFSymbolExporter::baseSymbolName("star.fill", *alt, "moon"), "moon");
}

TEST(SFSymbolExporter, MastersFollowTheCells)
{
    const auto alt = alternate(10, 90);
    std::vector<std::string> warnings;
    const std::vector<CompiledSFLayer> layers {diverging(), layer(everyWeight(rectangle(10, 30, 90, 100)))};
    const SFSymbolExporter small(SFTemplateVersion::sfSymbols7, SFMasterSet::threeSmallWeights);
    const auto three = small.masters(layers, alt, SFSymbolExporter::neutralDefaults(), warnings);
    ASSERT_TRUE(three);
    ASSERT_EQ(three->size(), 3u);
    EXPECT_EQ((*three)[1].weight, SFGlyphWeight::regular);
    EXPECT_EQ((*three)[2].scale, Scale::small);
    EXPECT_EQ(warnings, (std::vector<std::string> {gateWarning("1", false)}));

    const SFSymbolExporter all(SFTemplateVersion::sfSymbols7, SFMasterSet::allWeights);
    const auto input = all.masterInput(layers, alt, {}, warnings);
    ASSERT_TRUE(input);
    const auto masters = all.masters(*input);
    ASSERT_EQ(masters.size(), 27u);
    EXPECT_EQ(masters[2].scale, Scale::large);
    EXPECT_EQ(masters[3].weight, SFGlyphWeight::thin);
    EXPECT_NEAR(masters[1].master.canvas.width, 90 * 1.276, 1e-9) << "framed by the ink of both layers";
    EXPECT_EQ(all.masters(*input)[5].master.svg, masters[5].master.svg) << "the same each time";

    EXPECT_FALSE(all.masters({}, alt, {}, warnings));
    EXPECT_FALSE(all.masterInput({}, alt, {}, warnings));
    // An empty compile still has a template.
    EXPECT_NE(all.svg({}, *alt, "star", {}, warnings).find("<g id=\"Black-L\""), std::string::npos);
}

TEST(SFSymbolExporter, ReplacePairSharesFrameBaselineAndMargins)
{
    const auto current = alternate(10, 90, 100, 30);
    const auto chosen = alternate(20, 100, 120, 40);
    SFSymbolDefaults draw;
    draw.variableMode = SFSymbolDefaults::VariableMode::draw;
    std::vector<std::string> warnings;
    const SFSymbolExporter exporter(SFTemplateVersion::sfSymbols7, SFMasterSet::allWeights);
    const auto pair = exporter.replacePairMasters({layer(everyWeight(rectangle(10, 30, 90, 100)))},
        {layer(everyWeight(rectangle(20, 50, 100, 120)))}, *current, *chosen, draw, warnings);
    ASSERT_TRUE(pair);
    ASSERT_EQ(pair->current.size(), 27u);
    ASSERT_EQ(pair->chosen.size(), 27u);
    EXPECT_EQ(warnings.size(), 2u) << "draw mode warns once per side";
    for (std::size_t i = 0; i < 27; ++i) {
        const auto& a = pair->current[i].master;
        const auto& b = pair->chosen[i].master;
        EXPECT_EQ(a.canvas, b.canvas);
        EXPECT_EQ(a.baseline, b.baseline);
        EXPECT_EQ(a.insetLeft, b.insetLeft);
        EXPECT_EQ(a.insetRight, b.insetRight);
    }
    // Small regular: frame (10, 30)–(100, 120); margins 10 and 100; the current baseline 100.
    const auto& first = pair->current[9].master;
    EXPECT_EQ(pair->current[9].weight, SFGlyphWeight::regular);
    EXPECT_EQ(first.canvas, (platform::Size {90, 90}));
    EXPECT_NEAR(first.baseline, 90 - (100 - 30), 1e-9);
    EXPECT_NEAR(first.insetLeft, 0, 1e-9);
    EXPECT_NEAR(first.insetRight, 0, 1e-9);
    EXPECT_EQ(first.capline, 70);

    warnings.clear();
    EXPECT_FALSE(exporter.replacePairMasters(
        {}, {layer(everyWeight(rectangle(0, 0, 1, 1)))}, *current, *chosen, draw, warnings));
    EXPECT_TRUE(warnings.empty());
}

} // namespace
