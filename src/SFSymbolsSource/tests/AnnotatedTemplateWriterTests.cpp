/*
 * Feeds hand-built masters straight to the template writer, with no extractor involved. One helper
 * supplies three masters that share their layers; one test compares the entire document with it,
 * and another strips the masters down and looks for single fragments. The exact comparison means
 * that any change to the writer's spacing, element order or number format shows up here.
 */
#include "SFSymbolsSource/AnnotatedTemplateWriter.h"
#include "SFSymbolsSource/tests/FakeGlyphs.h"

#include <gtest/gtest.h>

namespace SFSymbolsSource {
namespace {

using namespace testing;
using AnnotatedTemplateWriter::annotatedTemplateText;
using AnnotatedTemplateWriter::coordinateText;
using AnnotatedTemplateWriter::decimalText;

// Coordinates are rounded to four decimals and lose their trailing zeros. The two smallest pairs
// fix the edge: 0.00005 rounds away from zero to 0.0001, while -0.00001 becomes a plain 0 without
// a minus sign.
TEST(AnnotatedTemplateWriter, NumberForms)
{
    std::vector<std::pair<double, const char*>> coordinates {{696, "696"}, {625.54166, "625.5417"},
        {12.30004, "12.3"}, {-3.25, "-3.25"}, {0.00001, "0"}, {-0.00001, "0"}, {-0.0, "0"},
        {0.00005, "0.0001"}, {-0.00005, "-0.0001"}, {1e6, "1000000"}, {624.8, "624.8"}};
    for (const auto& [value, text] : coordinates)
        EXPECT_EQ(coordinateText(value), text) << value;
    EXPECT_EQ(decimalText(0.5), "0.5");
    EXPECT_EQ(decimalText(0.25), "0.25");
    EXPECT_EQ(decimalText(2), "2");
}

// Each layer covers a different case: a plain triangle, an empty outline with most flags set, and
// a curved outline that rotates at zero opacity.
std::vector<WeightMaster> threeMasters()
{
    auto first = std::make_shared<FakeLayer>();
    first->outline = triangle();
    first->layerOpacity = 1;
    first->group = 2;
    auto second = std::make_shared<FakeLayer>();
    // With nothing to draw, this layer gets no path in the expected document, yet its hierarchical
    // style rule is still written.
    second->outline = platform::GraphicsPath();
    second->layerOpacity = 0.5;
    second->eraser = true;
    second->pulses = true;
    second->layerTags = std::vector<std::string> {"a", "b"};
    auto third = std::make_shared<FakeLayer>();
    third->outline = platform::GraphicsPathBuilder()
                         .moveTo({0, 0})
                         .quadTo({1, 2}, {3, 4})
                         .curveTo({5, 6}, {7, 8}, {9, 10})
                         .close()
                         .build();
    third->layerOpacity = 0;
    third->rotates = true;
    SymbolGlyphLayers layers {first, second, third};
    // Names belong to layers by position. The second monochrome name is empty and yields no rule;
    // the third layer has no name in any list, and its path is expected to carry the class
    // monochrome-2 instead.
    std::map<std::string, std::vector<std::string>> names {{"monochrome", {"monochrome-0", ""}},
        {"multicolor", {"multicolor-0:red"}},
        {"hierarchical", {"hierarchical-0:primary", "hierarchical-1:secondary"}}};
    std::map<std::string, SymbolDefaultValue> defaults {{"wiggleStyle", std::int64_t(2)},
        {"rotatesClockwise", std::int64_t(0)}, {"variable-value-mode", std::int64_t(2)},
        {"draw-reverses-motion-groups", std::int64_t(1)}};
    // The values follow the member order of WeightMaster: group, cap height, baseline, left
    // margin, margin width, names, layers, anchor, defaults. Inserting a member there shifts them.
    // Only Regular has defaults, and Black has no anchor.
    return {
        {"Ultralight", 70, 70.5, 1.25, 60, names, layers, platform::Point {30, 40}, {}},
        {"Regular", 71.2, 71, 0, 62.54166, names, layers, platform::Point {31, 41}, defaults},
        {"Black", 72, 72, -2, 64, names, layers, std::nullopt, {}},
    };
}

TEST(AnnotatedTemplateWriter, WritesTheWholeDocumentExactly)
{
    // The same text serves all three groups because the masters share their layers; only the group
    // transforms differ.
    const char* paths
        = R"svg(<path class="monochrome-0 multicolor-0:red hierarchical-0:primary SFSymbolsPreviewWireframe" d="M10 20L30 20L20 5Z"/>
<path class="monochrome-2 SFSymbolsPreviewWireframe" d="M0 0Q1 2 3 4C5 6 7 8 9 10Z"/>
)svg";
    // The numbers follow from the masters. The cap line is 696 - 71.2 = 624.8, from Regular. Each
    // group moves by its negated left margin and by 696 less its baseline, so Ultralight gets
    // -1.25 and 696 - 70.5 = 625.5. Anchors move with their group: (30, 40) becomes (28.75,
    // 665.5), and (31, 41) becomes (31, 666). Regular's anchor is written first, and Black, having
    // none, gets no circle.
    std::string expected = std::string(R"svg(<svg xmlns="http://www.w3.org/2000/svg">
<g id="Guides">
<line id="Baseline-S" style="fill:none;stroke:#27AAE1;stroke-width:0.5;" x1="0" x2="100" y1="696" y2="696"/>
<line id="Capline-S" style="fill:none;stroke:#27AAE1;stroke-width:0.5;" x1="0" x2="100" y1="624.8" y2="624.8"/>
<line id="left-margin-Ultralight-S" style="fill:none;stroke:#00AEEF;stroke-width:0.5;" x1="0" x2="0" y1="0" y2="100"/>
<line id="right-margin-Ultralight-S" style="fill:none;stroke:#00AEEF;stroke-width:0.5;" x1="60" x2="60" y1="0" y2="100"/>
<line id="left-margin-Regular-S" style="fill:none;stroke:#00AEEF;stroke-width:0.5;" x1="0" x2="0" y1="0" y2="100"/>
<line id="right-margin-Regular-S" style="fill:none;stroke:#00AEEF;stroke-width:0.5;" x1="62.5417" x2="62.5417" y1="0" y2="100"/>
<line id="left-margin-Black-S" style="fill:none;stroke:#00AEEF;stroke-width:0.5;" x1="0" x2="0" y1="0" y2="100"/>
<line id="right-margin-Black-S" style="fill:none;stroke:#00AEEF;stroke-width:0.5;" x1="64" x2="64" y1="0" y2="100"/>
</g>
<g id="Symbols">
<g id="Ultralight-S" transform="matrix(1 0 0 1 -1.25 625.5)">
)svg") + paths
        + R"svg(</g>
<g id="Regular-S" transform="matrix(1 0 0 1 0 625)">
)svg" + paths
        + R"svg(</g>
<g id="Black-S" transform="matrix(1 0 0 1 2 624)">
)svg" + paths
        + R"svg(</g>
</g>
<g id="Anchors">
<circle cx="31" cy="666" id="Regular-S-rotate-anchor" r="1" style="fill:#FFCC00; opacity:1.0;"/>
<circle cx="28.75" cy="665.5" id="Ultralight-S-rotate-anchor" r="1" style="fill:#FFCC00; opacity:1.0;"/>
</g>
<style>
.defaults {-sfsymbols-wiggle-style:linear;-sfsymbols-rotates-clockwise:false;-sfsymbols-variable-value-mode:draw;-sfsymbols-draw-reverses-motion-groups:true}

.monochrome-0 {-sfsymbols-motion-group:2;-sfsymbols-layer-tags:}

.multicolor-0:red {-sfsymbols-motion-group:2;-sfsymbols-layer-tags:}

.hierarchical-0:primary {-sfsymbols-motion-group:2;-sfsymbols-layer-tags:}
.hierarchical-1:secondary {opacity:0.5;-sfsymbols-clear-behind:true;-sfsymbols-motion-group:0;-sfsymbols-always-pulses:true;-sfsymbols-layer-tags:a b}

.SFSymbolsPreviewWireframe {fill:none;opacity:1.0;stroke:black;stroke-width:0.5}
</style>
</svg>
)svg";
    EXPECT_EQ(annotatedTemplateText(threeMasters()), expected);
}

// With no anchor in any master the whole Anchors group disappears, and a cap height of 0 puts the
// cap line on the baseline at 696.
TEST(AnnotatedTemplateWriter, WithoutAnchorsCapHeightOrDefaults)
{
    std::vector<WeightMaster> masters = threeMasters();
    for (WeightMaster& master : masters) {
        master.rotationAnchor.reset();
        master.capHeight = 0;
        // A rotatesClockwise of 1 writes no declaration of its own, whereas 0 wrote false in the
        // full document. The two keys left out are expected as color and false.
        master.symbolDefaults = {{"rotatesClockwise", std::int64_t(1)}, {"wiggleStyle", 1.0}};
    }
    std::string text = annotatedTemplateText(masters);
    EXPECT_EQ(text.find("Anchors"), std::string::npos);
    EXPECT_NE(
        text.find(
            "<line id=\"Capline-S\" style=\"fill:none;stroke:#27AAE1;stroke-width:0.5;\" x1=\"0\" x2=\"100\" "
            "y1=\"696\" y2=\"696\"/>"),
        std::string::npos);
    // A wiggle style that is not an integer counts as absent.
    EXPECT_NE(text.find("</g>\n</g>\n<style>\n.defaults "
                        "{-sfsymbols-wiggle-style:clockwise;-sfsymbols-variable-value-mode:"
                        "color;-sfsymbols-draw-reverses-motion-groups:false}\n\n"),
        std::string::npos);
    EXPECT_TRUE(text.ends_with("</style>\n</svg>\n"));
}

// Full opacity is left out, even when it is off by 1e-10, and so are negative values and NaN. A
// layer without an opacity is written like one at zero, and 1.5 is passed through unclamped.
TEST(AnnotatedTemplateWriter, OpacityDeclarations)
{
    std::vector<std::pair<std::optional<double>, std::string>> cases {{1.0, ""}, {1.0000000001, ""},
        {0.25, "opacity:0.25;"}, {0.0, "opacity:0.0;"}, {std::nullopt, "opacity:0.0;"}, {-0.5, ""},
        {std::nan(""), ""}, {1.5, "opacity:1.5;"}};
    for (const auto& [opacity, declaration] : cases) {
        auto layer = std::make_shared<FakeLayer>();
        layer->layerOpacity = opacity;
        layer->outline = triangle();
        WeightMaster master {"Regular", 70, 70, 0, 70, {{"monochrome", {"m"}}}, {layer}, std::nullopt, {}};
        std::string text = annotatedTemplateText({master});
        // The match runs from the opening brace to the motion group, so an unwanted opacity
        // declaration also fails the cases that expect none.
        EXPECT_NE(text.find(".m {" + declaration + "-sfsymbols-motion-group:0;-sfsymbols-layer-tags:}\n"),
            std::string::npos)
            << declaration;
    }
}

} // namespace
} // namespace SFSymbolsSource
