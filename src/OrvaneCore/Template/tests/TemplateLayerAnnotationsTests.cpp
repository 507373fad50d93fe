#include "TemplateTestSupport.h"

#include "OrvaneCore/Template/TemplateLayerAnnotations.h"
#include "OrvaneCore/Template/TemplateText.h"
#include "platform/graphics/GraphicsPathBuilder.h"

#include <gtest/gtest.h>

namespace {

using namespace OrvaneCore;
using namespace OrvaneCore::TemplateAnnotations;
using TemplateTest::everyWeight;
using TemplateTest::layer;
using TemplateTest::rectangle;

// n separate unit squares side by side.
platform::GraphicsPath squares(int n)
{
    platform::GraphicsPathBuilder builder;
    for (int i = 0; i < n; ++i)
        builder.addPath(rectangle(2 * i, 0, 2 * i + 1, 1));
    return builder.build();
}

CompositeLayer composite(std::vector<std::pair<int, CompositeStep::FillAction>> steps, Paint paint = {})
{
    CompositeLayer result;
    result.paint = paint;
    for (const auto& [count, action] : steps)
        result.steps.push_back({everyWeight(squares(count)), action});
    return result;
}

TEST(TemplateLayerAnnotations, LayerRulesFollowPaintAndFlags)
{
    CompiledLayer custom = layer(everyWeight(squares(1)),
        Paint {MonoAssignment::solid, TierAssignment::primary, MultiAssignment::colour({1, 0.5, 0, 0.5})});
    EXPECT_EQ(layerRule(custom, 0, RenderMode::monochrome), ".monochrome-0 {-sfsymbols-motion-group:0}");
    EXPECT_EQ(layerRule(custom, 0, RenderMode::hierarchical),
        ".hierarchical-0:primary {-sfsymbols-motion-group:0}");
    EXPECT_EQ(layerRule(custom, 0, RenderMode::multicolour),
        ".multicolor-0:custom {fill:#FF8000;opacity:0.5;-sfsymbols-motion-group:0}");

    CompiledLayer hidden = custom;
    hidden.hiddenForErase = true;
    for (const RenderMode mode : annotatedModes)
        EXPECT_NE(
            layerRule(hidden, 2, mode).find(" {opacity:0.0;-sfsymbols-motion-group:0}"), std::string::npos);

    CompiledLayer erasing = layer(everyWeight(squares(1)),
        Paint {MonoAssignment::erase, TierAssignment::secondary, MultiAssignment::none()});
    erasing.motionGroup = 3;
    EXPECT_EQ(layerRule(erasing, 1, RenderMode::monochrome),
        ".monochrome-1 {opacity:0.0;-sfsymbols-clear-behind:true;-sfsymbols-motion-group:3}");
    EXPECT_EQ(layerRule(erasing, 1, RenderMode::hierarchical),
        ".hierarchical-1:secondary {-sfsymbols-motion-group:3}");
    EXPECT_EQ(layerRule(erasing, 1, RenderMode::multicolour),
        ".multicolor-1:tintColor {opacity:0.0;-sfsymbols-motion-group:3}");

    CompiledLayer flagged = layer(everyWeight(squares(1)));
    flagged.clearBehind = true;
    flagged.canPulse = true;
    flagged.canRotate = true;
    flagged.tags = {"a_slash", "b"};
    flagged.variableThreshold = 0.25;
    EXPECT_EQ(layerRule(flagged, 4, RenderMode::multicolour, std::vector<std::size_t> {5, 6}),
        ".multicolor-4:tintColor {-sfsymbols-clear-behind:true;-sfsymbols-motion-group:0;"
        "-sfsymbols-always-pulses:true;-sfsymbols-always-rotates:true;-sfsymbols-variable-threshold:0.25;"
        "-sfsymbols-indices:5 6;-sfsymbols-layer-tags:a_slash b}");

    for (const auto& [threshold, text] : std::vector<std::pair<double, std::string>> {
             {0.5, "0.5"}, {0.25, "0.25"}, {1, "1.0"}, {0, "0.0"}, {0.333, "0.33"}}) {
        CompiledLayer stepped = layer(everyWeight(squares(1)));
        stepped.variableThreshold = threshold;
        EXPECT_NE(
            layerRule(stepped, 0, RenderMode::monochrome).find("threshold:" + text + "}"), std::string::npos)
            << threshold;
    }
}

TEST(TemplateLayerAnnotations, ClassNamesAndHexComponents)
{
    EXPECT_EQ(layerClassList(3, TierAssignment::secondary, MultiAssignment::tint()),
        "monochrome-3 multicolor-3:tintColor hierarchical-3:secondary");
    EXPECT_EQ(layerClassList(0, TierAssignment::erase, MultiAssignment::colour({}), true),
        "monochrome-0 multicolor-0:custom hierarchical-0:primary SFSymbolsPreviewWireframe");
    EXPECT_EQ(
        classSuffix(TierAssignment::none, MultiAssignment::system(SystemColor {}), RenderMode::multicolour),
        ":" + sfToken(SystemColor {}));
    for (const auto& [component, text] : std::vector<std::pair<double, std::string>> {
             {1, "FF"}, {0.5, "80"}, {0, "00"}, {-0.1, "00"}, {1.2, "FF"}, {0.1, "1A"}})
        EXPECT_EQ(hexComponent(component), text) << component;
}

TEST(TemplateLayerAnnotations, DefaultsRuleDependsOnTheTemplateVersion)
{
    SFSymbolDefaults neutral;
    neutral.drawReversesMotionGroups = true;
    EXPECT_EQ(defaultsRule(neutral, SFTemplateVersion::sfSymbols6), "");
    EXPECT_EQ(defaultsRule(neutral, SFTemplateVersion::sfSymbols7),
        ".defaults {-sfsymbols-draw-reverses-motion-groups:true}");

    SFSymbolDefaults wiggling;
    wiggling.wiggle = SFSymbolDefaults::Wiggle::linear(90);
    wiggling.rotatesClockwise = false;
    EXPECT_EQ(defaultsRule(wiggling, SFTemplateVersion::sfSymbols6),
        ".defaults "
        "{-sfsymbols-wiggle-style:linear;-sfsymbols-wiggle-angle:90;-sfsymbols-rotates-clockwise:false}");

    SFSymbolDefaults drawing;
    drawing.variableMode = SFSymbolDefaults::VariableMode::draw;
    drawing.vcContinuous = true;
    drawing.drawReversesMotionGroups = false;
    EXPECT_EQ(defaultsRule(drawing, SFTemplateVersion::sfSymbols7),
        ".defaults {-sfsymbols-variable-value-mode:draw;-sfsymbols-draw-reverses-motion-groups:false}");
    drawing.variableMode = SFSymbolDefaults::VariableMode::colour;
    drawing.wiggle = SFSymbolDefaults::Wiggle::counterclockwise();
    EXPECT_EQ(defaultsRule(drawing, SFTemplateVersion::sfSymbols6),
        ".defaults {-sfsymbols-wiggle-style:counterclockwise;-sfsymbols-vc-continuous:true}");
}

TEST(TemplateLayerAnnotations, TreeEntriesNumberTheMergedSubpaths)
{
    using enum CompositeStep::FillAction;
    const std::vector<CompiledSFLayer> layers {layer(everyWeight(squares(2))),
        composite({{1, draw}, {3, erase}},
            Paint {MonoAssignment::none, TierAssignment::primary, MultiAssignment::tint()}),
        layer(everyWeight(squares(1))), composite({{2, draw}})};
    const std::vector<TreeEntry> entries = treeEntries(layers);
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].indices, (std::vector<std::size_t> {0, 1}));
    EXPECT_EQ(entries[1].stepIndices, (std::vector<std::vector<std::size_t>> {{2}, {3, 4, 5}}));
    EXPECT_EQ(entries[1].shapeGroupBase, 0u);
    EXPECT_EQ(entries[2].indices, (std::vector<std::size_t> {6}));
    EXPECT_EQ(entries[3].stepIndices, (std::vector<std::vector<std::size_t>> {{7, 8}}));
    EXPECT_EQ(entries[3].shapeGroupBase, 2u);

    const std::string style = styleSection(entries, SFSymbolDefaults {}, SFTemplateVersion::sfSymbols6);
    EXPECT_NE(
        style.find(".monochrome-0 {-sfsymbols-motion-group:0;-sfsymbols-indices:0 1}\n"), std::string::npos);
    EXPECT_NE(style.find(".monochrome-1 {opacity:0.0;-sfsymbols-motion-group:0}\n"), std::string::npos);
    EXPECT_NE(style.find(".shapeGroupLayer-0 {-sfsymbols-fill-action:draw;-sfsymbols-indices:2}\n"
                         ".shapeGroupLayer-1 {-sfsymbols-fill-action:erase;-sfsymbols-indices:3 4 5}\n"
                         ".shapeGroupLayer-2 {-sfsymbols-fill-action:draw;-sfsymbols-indices:7 8}\n\n"
                         ".SFSymbolsPreviewWireframe"),
        std::string::npos);

    EXPECT_EQ(layerTree(entries),
        "<g id=\"LayerTree\">\n"
        "<g class=\"monochrome-0 multicolor-0:tintColor hierarchical-0:primary\"/>\n"
        "<g class=\"monochrome-1 multicolor-1:tintColor hierarchical-1:primary\" opacity=\"0.0\">\n"
        "<g class=\"shapeGroupLayer-0\"/>\n"
        "<g class=\"shapeGroupLayer-1\"/>\n"
        "</g>\n"
        "<g class=\"monochrome-2 multicolor-2:tintColor hierarchical-2:primary\"/>\n"
        "<g class=\"monochrome-3 multicolor-3:tintColor hierarchical-3:primary\">\n"
        "<g class=\"shapeGroupLayer-2\"/>\n"
        "</g>\n"
        "</g>\n");

    // A step without subpaths keeps its rule with an empty list.
    CompositeLayer empty;
    empty.steps.push_back({{}, draw});
    const auto emptyEntries = treeEntries({empty});
    EXPECT_NE(styleSection(emptyEntries, {}, SFTemplateVersion::sfSymbols6)
                  .find(".shapeGroupLayer-0 {-sfsymbols-fill-action:draw;-sfsymbols-indices:}"),
        std::string::npos);
}

TEST(TemplateLayerAnnotations, StyleSectionShape)
{
    EXPECT_EQ(styleSection(std::vector<CompiledLayer> {}, SFSymbolDefaults {}, SFTemplateVersion::sfSymbols7),
        "<style>.defaults {-sfsymbols-draw-reverses-motion-groups:true}\n\n\n\n\n"
        ".SFSymbolsPreviewWireframe {fill:none;opacity:1.0;stroke:black;stroke-width:0.5}</style>\n");
    const std::string one = styleSection(std::vector<CompiledLayer> {layer(everyWeight(squares(1)))},
        SFSymbolDefaults {}, SFTemplateVersion::sfSymbols6);
    EXPECT_EQ(one,
        "<style>\n"
        ".monochrome-0 {-sfsymbols-motion-group:0}\n\n"
        ".hierarchical-0:primary {-sfsymbols-motion-group:0}\n\n"
        ".multicolor-0:tintColor {-sfsymbols-motion-group:0}\n\n"
        ".SFSymbolsPreviewWireframe {fill:none;opacity:1.0;stroke:black;stroke-width:0.5}</style>\n");
}

TEST(TemplateLayerAnnotations, ClipStrokeAttributeIsMixedAndEscaped)
{
    CompiledLayer slash = layer(everyWeight(squares(1)));
    EXPECT_EQ(clipStrokeAttribute(slash, SFGlyphWeight::regular), "");
    slash.clipStrokeKeyframesByWeight = std::map<Weight, std::string> {
        {Weight::ultralight, "0.1 0.2"}, {Weight::regular, "0.2 0.4"}, {Weight::black, "0.4 0.8"}};
    EXPECT_EQ(clipStrokeAttribute(slash, SFGlyphWeight::regular), " data-clipstroke-keyframes=\"0.2 0.4\"");
    EXPECT_EQ(clipStrokeAttribute(slash, SFGlyphWeight::black), " data-clipstroke-keyframes=\"0.4 0.8\"");
    EXPECT_NE(clipStrokeAttribute(slash, SFGlyphWeight::medium), "");

    // Text that would end the attribute or open markup is escaped, controls are replaced.
    slash.clipStrokeKeyframesByWeight
        = std::map<Weight, std::string> {{Weight::regular, "1\" onload=\"x<&\x01"}};
    EXPECT_EQ(clipStrokeAttribute(slash, SFGlyphWeight::regular),
        " data-clipstroke-keyframes=\"1&quot; onload=&quot;x&lt;&amp;\xEF\xBF\xBD\"");
}

TEST(TemplateText, EscapingAndNumbers)
{
    EXPECT_EQ(escapedMarkup("a&b<c>d\"e'f&amp;"), "a&amp;b&lt;c&gt;d&quot;e'f&amp;amp;");
    EXPECT_EQ(escapedMarkup("tab\tline\nbell\x07"), "tab\tline\nbell\xEF\xBF\xBD");
    EXPECT_EQ(exportNumber(1449.8444), "1449.844");
    EXPECT_EQ(exportNumber(696.0), "696");
    EXPECT_EQ(exportNumber(std::nan("")), "0");
}

} // namespace
