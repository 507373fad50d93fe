#include "KQCanvasSVG/SVGParser.h"
#include "KQCanvasSVG/SVGStyleResolver.h"
#include "KQCanvasSVG/SVGStylesheet.h"

#include <gtest/gtest.h>

using namespace KQCanvasSVG;
using KQVectorScene::VectorColor;
using KQVectorScene::VectorElement;
using KQVectorScene::VectorPaint;
using KQVectorScene::VectorStyle;

namespace {

std::vector<int> orders(const SVGStylesheet& sheet)
{
    std::vector<int> result;
    for (const auto& rule : sheet.rules)
        result.push_back(rule.order);
    return result;
}

std::optional<VectorPaint> fillOf(std::string_view css, std::string_view element)
{
    auto document = SVGParser::parse(std::string(element));
    return SVGStyleResolver::resolve(document.root, nullptr, SVGStylesheet::parse(css)).fill;
}

const VectorPaint red = VectorPaint::color({1, 0, 0, 1});
const VectorPaint green = VectorPaint::color(*VectorColor::parse("green"));
const VectorPaint blue = VectorPaint::color({0, 0, 1, 1});

} // namespace

TEST(SVGStylesheet, NumbersRulesBySelectorPiece)
{
    auto sheet = SVGStylesheet::parse("rect, circle { fill: red } .a { stroke: blue }");
    EXPECT_EQ(orders(sheet), (std::vector {0, 1, 2}));
    EXPECT_EQ(sheet.rules[0].declarations, sheet.rules[1].declarations);
    EXPECT_EQ(sheet.rules[1].selector.type, "circle");

    EXPECT_EQ(orders(SVGStylesheet::parse("g rect { fill: red } .b { fill: blue }")), (std::vector {0, 1}));
    auto unsupported = SVGStylesheet::parse("rect:hover, a::before, svg|rect, a:nth-child(2), rect {x:y}");
    EXPECT_EQ(orders(unsupported), std::vector {4});
    EXPECT_EQ(unsupported.unsupportedSelectors, 4);
    EXPECT_TRUE(SVGStylesheet::parse("@media print { rect { fill: red } } .c { fill: green }").rules.empty());
    EXPECT_EQ(orders(SVGStylesheet::parse("a, ,b {x:y} c,,d {x:y}")), (std::vector {0, 2, 3, 4}));
    EXPECT_TRUE(SVGStylesheet::parse("/*/ rect { fill: red }").rules.empty());
    EXPECT_EQ(SVGStylesheet::parse("rect /* c */ { /* d */ fill: red }").rules.size(), 1u);
    EXPECT_TRUE(SVGStylesheet::parse("rect { fill: red").rules.empty());
}

TEST(SVGStylesheet, ReadsDeclarationsWithImportance)
{
    auto declarations
        = SVGStylesheet::parseDeclarations("fill: red !IMPORTANT ; stroke:blue;;opacity: ;nocolon; :x");
    std::vector<SVGDeclaration> expected
        = {{"fill", "red", true}, {"stroke", "blue", false}, {"opacity", "", false}};
    EXPECT_EQ(declarations, expected);
    EXPECT_EQ(SVGStylesheet::parseDeclarations("fill: red ! important").front().value, "red ! important");
}

TEST(SVGStylesheet, ReadsCompoundSelectors)
{
    auto selector = SVGStylesheet::parse("rect.a.b#x {}").rules.at(0).selector;
    EXPECT_EQ(selector.type, "rect");
    EXPECT_EQ(selector.classes, (std::vector<std::string> {"a", "b"}));
    EXPECT_EQ(selector.id, "x");
    EXPECT_EQ(selector.specificity(), std::tuple(1, 2, 1));
    auto universal = SVGStylesheet::parse("*.a {}").rules.at(0).selector;
    EXPECT_TRUE(universal.universal);
    EXPECT_FALSE(universal.type);
    EXPECT_EQ(universal.specificity(), std::tuple(0, 1, 0));
    EXPECT_TRUE(SVGStylesheet::parse("a. {} .a# {} a> {} +b {} a[ {} a[x=] {} a[x=\"y] {}").rules.empty());

    // Combinators, with or without spaces, nearest compound first; attribute selectors and
    // ":first-child" count as classes.
    auto complex
        = SVGStylesheet::parse("g#a > .b+rect ~ path[d][x|='en']:first-child {}").rules.at(0).selector;
    EXPECT_EQ(complex.type, "path");
    EXPECT_TRUE(complex.firstChild);
    EXPECT_EQ(complex.attributes,
        (std::vector<SVGAttributeCondition> {
            {"d", SVGAttributeMatch::exists, ""}, {"x", SVGAttributeMatch::dashPrefix, "en"}}));
    ASSERT_EQ(complex.context.size(), 3u);
    EXPECT_EQ(complex.context[0].first, SVGCombinator::laterSibling);
    EXPECT_EQ(complex.context[0].second.type, "rect");
    EXPECT_EQ(complex.context[1].first, SVGCombinator::nextSibling);
    EXPECT_EQ(complex.context[1].second.classes, std::vector<std::string> {"b"});
    EXPECT_EQ(complex.context[2].first, SVGCombinator::child);
    EXPECT_EQ(complex.context[2].second.id, "a");
    EXPECT_EQ(complex.specificity(), std::tuple(1, 4, 3));
    EXPECT_EQ(SVGStylesheet::parse("g  rect {}").rules.at(0).selector.context.at(0).first,
        SVGCombinator::descendant);
    std::string deep;
    for (int i = 0; i < 100; ++i)
        deep += "g ";
    EXPECT_EQ(SVGStylesheet::parse(deep + "rect {}").unsupportedSelectors, 1);
}

TEST(SVGStylesheet, OrdersMatchesBySpecificityThenSource)
{
    auto sheet
        = SVGStylesheet::parse(".a {fill:1} rect {fill:2} rect.a {fill:3} #x {fill:4} circle {fill:5}");
    auto matched = sheet.matchingRules("rect", std::nullopt, {"a", "b"});
    ASSERT_EQ(matched.size(), 3u);
    EXPECT_EQ(matched[0].order, 1);
    EXPECT_EQ(matched[1].order, 0);
    EXPECT_EQ(matched[2].order, 2);
    EXPECT_TRUE(sheet.matchingRules("RECT", std::nullopt, {}).empty());
    EXPECT_EQ(sheet.matchingRules("g", "x", {}).size(), 1u);

    auto classes = SVGStylesheet::parse("rect.a {} #x.a {} .a.b {} .a {x:y}");
    EXPECT_EQ(classes.rule("a")->order, 3);
    EXPECT_FALSE(classes.rule("b"));
}

TEST(SVGStylesheet, CollectsEveryStyleElementInDocumentOrder)
{
    auto document = SVGParser::parse(
        "<svg><style>.a{fill:red}</style><g><svg:style>.b{fill:blue}</svg:style></g></svg>");
    auto sheet = SVGStylesheet::from(document);
    ASSERT_EQ(sheet.rules.size(), 2u);
    EXPECT_EQ(sheet.rules[1].selector.classes.front(), "b");
    EXPECT_EQ(sheet.rules[1].order, 1);
}

TEST(SVGStyleResolver, AppliesSourcesInCascadeOrder)
{
    EXPECT_EQ(fillOf("", "<rect fill='red' style='fill: blue'/>"), blue);
    EXPECT_EQ(fillOf(".a { fill: green }", "<rect class='a' fill='red'/>"), green);
    EXPECT_EQ(fillOf(".a { fill: green !important }", "<rect class='a' style='fill: blue'/>"), green);
    EXPECT_EQ(fillOf("#x { fill: green !important }", "<rect id='x' style='fill: blue !important'/>"), blue);
    EXPECT_EQ(fillOf(".a { fill: blue } rect { fill: red }", "<rect class='a'/>"), blue);
    EXPECT_EQ(fillOf(".a { fill: red } .b { fill: blue }", "<rect class='b a'/>"), blue);
    EXPECT_EQ(fillOf("#x { fill: red }", "<rect/>"), std::nullopt);
    EXPECT_EQ(fillOf("rect { fill: red }", "<RECT/>"), std::nullopt);
    EXPECT_EQ(fillOf("", "<rect xmlns:s='urn:s' s:fill='red'/>"), red);
}

TEST(SVGStyleResolver, SplitsClassesAndInherits)
{
    auto document = SVGParser::parse("<rect class='  a  \tb '/>");
    VectorStyle parent;
    parent.apply("fill", "red");
    parent.apply("opacity", "0.5");
    auto style = SVGStyleResolver::resolve(document.root, &parent, SVGStylesheet());
    EXPECT_EQ(style.classes, (std::vector<std::string> {"a", "b"}));
    EXPECT_EQ(style.fill, red);
    EXPECT_FALSE(style.opacity);
    EXPECT_EQ(SVGStyleResolver::resolve(document.root, nullptr, SVGStylesheet()).fill, std::nullopt);
}
