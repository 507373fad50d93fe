#include "KQCanvasSVG/SVGGradientDefinitions.h"
#include "KQCanvasSVG/SVGParser.h"
#include "KQCanvasSVG/SVGStyleResolver.h"
#include "KQCanvasSVG/SVGTextRuns.h"

#include <gtest/gtest.h>

using namespace KQCanvasSVG;
using KQVectorScene::VectorGradientKind;
using KQVectorScene::VectorGradientUnits;
using KQVectorScene::VectorSpreadMethod;
using KQVectorScene::VectorText;

namespace {

VectorText text(std::string_view svg)
{
    auto document = SVGParser::parse(svg);
    auto style = SVGStyleResolver::resolve(document.root, nullptr, SVGStylesheet());
    return SVGTextRuns::textGraphic(document.root, style, {}, SVGStylesheet());
}

std::map<std::string, KQVectorScene::VectorGradient> gradients(std::string_view svg)
{
    auto document = SVGParser::parse(svg);
    SVGGradientDefinitions::ElementsByID elementsByID;
    for (const auto& child : document.root.childElements())
        if (auto id = child.attributes["id"])
            elementsByID.try_emplace(*id, child);
    return SVGGradientDefinitions::collect(elementsByID, {200, 100});
}

} // namespace

TEST(SVGTextRuns, StartsRunsAtPositionedSpans)
{
    auto result = text("<text x='1 2 3' y='4'>Hello <tspan font-weight='bold'>big</tspan> world"
                       "<tspan x='10'>next</tspan><tspan dy='3'>more</tspan></text>");
    ASSERT_EQ(result.runs.size(), 2u);
    EXPECT_EQ(result.runs[0].origin, (platform::Point {1, 4}));
    ASSERT_EQ(result.runs[0].spans.size(), 3u);
    EXPECT_EQ(result.runs[0].spans[0].text, "Hello ");
    EXPECT_TRUE(result.runs[0].spans[1].isBold);
    EXPECT_FALSE(result.runs[0].spans[2].isBold);
    EXPECT_EQ(result.runs[1].origin, (platform::Point {10, 4}));
    ASSERT_EQ(result.runs[1].spans.size(), 2u);
    EXPECT_EQ(result.runs[1].spans[1].dy, 3);
    EXPECT_EQ(result.runs[1].spans[1].fontSize, 16);
}

TEST(SVGTextRuns, NormalisesWhiteSpaceAndDropsOtherElements)
{
    EXPECT_TRUE(text("<text> \n <!-- c --> </text>").runs.empty());
    auto result = text("<text> a\nb\t\t c <a>link</a><tspan dx='2'><!--x-->d</tspan></text>");
    ASSERT_EQ(result.runs.size(), 1u);
    ASSERT_EQ(result.runs[0].spans.size(), 2u);
    EXPECT_EQ(result.runs[0].spans[0].text, " ab c ");
    EXPECT_EQ(result.runs[0].spans[1].dx, 0);
    EXPECT_FALSE(text("<text x='1em'>a</text>").runs.empty());
    EXPECT_EQ(text("<text x='1em' y='2pt'>a</text>").runs[0].origin, (platform::Point {0, 0}));
}

TEST(SVGTextRuns, ReadsFontTraits)
{
    struct Case {
        std::string_view declarations;
        SVGTextRuns::FontTraits expected;
    };
    const Case cases[] = {
        {"font-weight: 600", {std::nullopt, 16, true, false}},
        {"font-weight: 550", {std::nullopt, 16, false, false}},
        {"font-weight: bolder; font-style: oblique", {std::nullopt, 16, true, true}},
        {"font-weight: 700.0", {std::nullopt, 16, false, false}},
        {"font-family: ,'Open Sans', serif; font-size: 12", {"Open Sans", 12, false, false}},
        {"font-family: ' '", {std::nullopt, 16, false, false}},
    };
    for (const auto& c : cases) {
        KQVectorScene::VectorStyle style;
        for (const auto& declaration : SVGStylesheet::parseDeclarations(c.declarations))
            style.apply(declaration.property, declaration.value);
        EXPECT_EQ(SVGTextRuns::fontTraits(style), c.expected) << c.declarations;
    }
}

TEST(SVGGradientDefinitions, ReadsGradientsAndFollowsStopReferences)
{
    auto result
        = gradients("<svg xmlns:xlink='http://www.w3.org/1999/xlink'>"
                    "<linearGradient id='a' x1='50%' x2='10px' y1='1em' spreadMethod='mirror' "
                    "gradientUnits='userSpaceOnUse' gradientTransform='rotate(('>"
                    "<stop offset='50%' stop-color='red' style='stop-color: blue'/>"
                    "<stop offset='abc' style='stop-color: blue; stop-opacity: 0.3'/>"
                    "<stop offset='1.5' stop-opacity='30%'/><stop/></linearGradient>"
                    "<radialGradient id='b' xlink:href='#a' spreadMethod='reflect' r='2'/>"
                    "<radialGradient id='c' href='b'/><linearGradient><stop offset='0'/></linearGradient>"
                    "</svg>");
    ASSERT_EQ(result.size(), 3u);
    const auto& a = result.at("a");
    // Percentages in user space are of the viewport (200 by 100 here).
    EXPECT_EQ(a.x1, 100);
    EXPECT_EQ(a.x2, 10);
    EXPECT_FALSE(a.y1);
    EXPECT_EQ(a.spread, VectorSpreadMethod::pad);
    EXPECT_EQ(a.units, VectorGradientUnits::userSpaceOnUse);
    EXPECT_FALSE(a.transform);
    // Offsets that do not read are 0, a missing one is 0 too, and each is clamped into
    // [previous offset, 1].
    ASSERT_EQ(a.stops.size(), 4u);
    EXPECT_EQ(a.stops[0].offset, 0.5);
    EXPECT_EQ(a.stops[0].color, (KQVectorScene::VectorColor {1, 0, 0, 1}));
    EXPECT_EQ(a.stops[1].offset, 0.5);
    EXPECT_EQ(a.stops[1].color, (KQVectorScene::VectorColor {0, 0, 1, 1}));
    EXPECT_EQ(a.stops[1].opacity, 0.3);
    EXPECT_EQ(a.stops[2].offset, 1);
    EXPECT_EQ(a.stops[2].color, (KQVectorScene::VectorColor {0, 0, 0, 1}));
    EXPECT_FALSE(a.stops[2].opacity);
    EXPECT_EQ(a.stops[3].offset, 1);
    const auto& b = result.at("b");
    EXPECT_EQ(b.kind, VectorGradientKind::radial);
    EXPECT_EQ(b.stops, a.stops);
    EXPECT_EQ(b.spread, VectorSpreadMethod::reflect);
    EXPECT_EQ(b.r, 2);
    // What b does not say it takes from a, but not the geometry of a's other kind.
    EXPECT_EQ(b.units, VectorGradientUnits::userSpaceOnUse);
    EXPECT_FALSE(b.x1);
    // Two levels of references without stops still reach a's.
    EXPECT_EQ(result.at("c").stops, a.stops);
}
