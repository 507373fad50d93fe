// Style rules matched against where elements stand in the document: combinators, attribute
// selectors, ":first-child" and specificity, also for definitions drawn through "use", and the
// transform property of rules and "style" attributes.
#include "KQCanvasSVG/SVGParser.h"
#include "KQCanvasSVG/SVGSceneBuilder.h"
#include "vector-scene/VectorGroup.h"
#include "vector-scene/VectorShape.h"

#include <gtest/gtest.h>

using namespace KQCanvasSVG;
using KQVectorScene::VectorColor;
using KQVectorScene::VectorGraphic;
using KQVectorScene::VectorPaint;
using KQVectorScene::VectorShape;

namespace {

const VectorShape* shapeWithID(const std::vector<VectorGraphic>& graphics, std::string_view id)
{
    for (const auto& graphic : graphics) {
        if (const auto* shape = graphic.shape(); shape && shape->id == id)
            return shape;
        if (const auto* group = graphic.group())
            if (const auto* found = shapeWithID(group->children, id))
                return found;
    }
    return nullptr;
}

struct Built {
    KQVectorScene::VectorScene scene;
    KQVectorScene::VectorImportReport report;
    const VectorShape* target() const { return shapeWithID(scene.root.children, "t"); }
};

Built buildStyled(std::string_view css, std::string_view body)
{
    std::string svg
        = "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink'><style>";
    svg += css;
    svg += "</style>";
    svg += body;
    svg += "</svg>";
    auto [scene, report] = SVGSceneBuilder::build(SVGParser::parse(svg), {});
    return {std::move(scene), std::move(report)};
}

const VectorPaint ruleGreen = VectorPaint::color(*VectorColor::parse("green"));

} // namespace

TEST(SVGStyleRuleMatching, SelectorsLookAtTheElementsSurroundings)
{
    struct Case {
        const char* css;
        const char* body;
        bool matches;
    };
    const Case cases[] = {
        {"g rect { fill: green }", "<g><g><rect id='t' width='1' height='1'/></g></g>", true},
        {"svg > rect { fill: green }", "<g><rect id='t' width='1' height='1'/></g>", false},
        {"svg > g > rect { fill: green }", "<g><rect id='t' width='1' height='1'/></g>", true},
        {".k rect { fill: green }", "<g class='j k'><a><rect id='t' width='1' height='1'/></a></g>", true},
        {".k rect { fill: green }", "<g class='j'><rect id='t' width='1' height='1'/></g>", false},
        // Text and comments between siblings do not count.
        {"circle + rect { fill: green }", "<circle/> text <!-- c --><rect id='t' width='1' height='1'/>",
            true},
        {"circle + rect { fill: green }", "<circle/><path/><rect id='t' width='1' height='1'/>", false},
        {"circle ~ rect { fill: green }", "<circle/><path/><rect id='t' width='1' height='1'/>", true},
        {"rect ~ circle { fill: green }", "<circle/><rect id='t' width='1' height='1'/>", false},
        {"g rect:first-child { fill: green }", "<g><rect id='t' width='1' height='1'/><rect/></g>", true},
        {"rect:first-child { fill: green }", "<g><circle/><rect id='t' width='1' height='1'/></g>", false},
        // A compound further left may match any ancestor, not only the nearest one of its kind.
        {"g.a > g rect { fill: green }", "<g class='a'><g><g><rect id='t' width='1' height='1'/></g></g></g>",
            true},
        {"[data-x] { fill: green }", "<rect id='t' data-x='' width='1' height='1'/>", true},
        {"rect[width='10'] { fill: green }", "<rect id='t' width='10' height='1'/>", true},
        {"rect[width='10'] { fill: green }", "<rect id='t' width='100' height='1'/>", false},
        {"[lang|=en] { fill: green }", "<rect id='t' lang='en-GB' width='1' height='1'/>", true},
        {"[lang|=en] { fill: green }", "<rect id='t' lang='eng' width='1' height='1'/>", false},
        {"[class~=b] { fill: green }", "<rect id='t' class='a b' width='1' height='1'/>", true},
        {"[id^=t] { fill: green }", "<rect id='t' width='1' height='1'/>", true},
        {"[id$=x] { fill: green }", "<rect id='t' width='1' height='1'/>", false},
        {"[id*=''] { fill: green }", "<rect id='t' width='1' height='1'/>", false},
        // A definition drawn elsewhere matches where it stands in the file.
        {"g.k > rect { fill: green }",
            "<defs><g class='k'><rect id='t' width='1' height='1'/></g></defs><use xlink:href='#t'/>", true},
        {"svg > use > rect { fill: green }",
            "<defs><rect id='t' width='1' height='1'/></defs><use xlink:href='#t'/>", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.css) + " on " + c.body);
        const auto built = buildStyled(c.css, c.body);
        const auto* target = built.target();
        ASSERT_TRUE(target);
        EXPECT_EQ(target->style.fill == ruleGreen, c.matches);
        EXPECT_TRUE(built.report.diagnostics.empty());
    }
}

TEST(SVGStyleRuleMatching, TheMostSpecificRuleWinsOverEveryCompound)
{
    struct Case {
        const char* css;
        const char* body;
    };
    const Case cases[] = {
        {"#t { fill: green } g rect.a { fill: red }", "<g><rect id='t' class='a' width='1' height='1'/></g>"},
        {"svg g rect { fill: green } g rect { fill: red }", "<g><rect id='t' width='1' height='1'/></g>"},
        {"[width] rect, g [x] { fill: green } g rect { fill: red }",
            "<g><rect id='t' x='1' width='1' height='1'/></g>"},
        {"rect:first-child { fill: green } rect { fill: red }", "<g><rect id='t' width='1' height='1'/></g>"},
        {"g > rect { fill: red } g rect { fill: green }", "<g><rect id='t' width='1' height='1'/></g>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.css);
        const auto built = buildStyled(c.css, c.body);
        ASSERT_TRUE(built.target());
        EXPECT_EQ(built.target()->style.fill, ruleGreen);
    }
}

TEST(SVGStyleRuleMatching, TheTransformPropertyOverridesTheAttribute)
{
    using platform::AffineTransform;
    struct Case {
        const char* css;
        const char* body;
        AffineTransform expected;
    };
    const Case cases[] = {
        {"", "<rect id='t' transform='translate(3)' style='transform: scale(2)' width='1' height='1'/>",
            AffineTransform::scale(2, 2)},
        {"rect { transform: translate(10px, 5px) }",
            "<rect id='t' transform='scale(3)' width='1' height='1'/>", AffineTransform::translation(10, 5)},
        {"rect { transform: translateX(4px) scaleY(2) }", "<rect id='t' width='1' height='1'/>",
            AffineTransform {1, 0, 0, 2, 4, 0}},
        {"rect { transform: rotate(0.25turn) }", "<rect id='t' width='1' height='1'/>",
            AffineTransform {0, 1, -1, 0, 0, 0}},
        {"rect { transform: none }", "<rect id='t' transform='scale(3)' width='1' height='1'/>",
            AffineTransform::identity()},
        {"rect { transform: translate(10%) }", "<rect id='t' transform='scale(3)' width='1' height='1'/>",
            AffineTransform::scale(3, 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.css) + " on " + c.body);
        const auto built = buildStyled(c.css, c.body);
        ASSERT_TRUE(built.target());
        const auto& actual = built.target()->transform;
        const auto& expected = c.expected;
        for (auto [a, b] : {std::pair {actual.a, expected.a}, {actual.b, expected.b}, {actual.c, expected.c},
                 {actual.d, expected.d}, {actual.tx, expected.tx}, {actual.ty, expected.ty}})
            EXPECT_NEAR(a, b, 1e-9);
        EXPECT_FALSE(built.target()->style.custom.contains("transform"));
    }
    const auto invalid
        = buildStyled("rect { transform: translate(10%) }", "<rect id='t' width='1' height='1'/>");
    ASSERT_EQ(invalid.report.diagnostics.size(), 1u);
    EXPECT_EQ(invalid.report.diagnostics.front().message, "invalid transform, ignored");
}
