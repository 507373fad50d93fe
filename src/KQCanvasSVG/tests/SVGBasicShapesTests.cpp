/*
 * Checks how SVG elements with text attributes become vector primitives, and how primitives are
 * written back as elements. The reading tests build an element from a name and attributes, convert
 * it, and compare the optional result with a primitive made by hand. Number and point-list parsing
 * are also tested directly, through tables whose failures print the input text. The tests share no
 * state, so their order does not matter.
 */
#include "KQCanvasSVG/SVGBasicShapes.h"
#include "KQCanvasSVG/SVGPathData.h"

#include <gtest/gtest.h>

using namespace KQCanvasSVG;
using namespace KQVectorScene;
using platform::Point;

namespace {

// An empty result means the element yields no primitive. Exceptions pass through uncaught, which
// the path test relies on.
std::optional<VectorPrimitive> read(const char* name, VectorAttributes attributes)
{
    return SVGBasicShapes::primitive(VectorElement {name, std::move(attributes), {}});
}

// Without radii the expected rectangle has no corner size at all, which is also what a zero or
// negative rx must produce.
VectorPrimitive rect(
    double x, double y, double w, double h, std::optional<platform::Size> radii = std::nullopt)
{
    return VectorPrimitive {VectorPrimitive::Rect {{x, y}, {w, h}, radii}};
}

} // namespace

TEST(SVGBasicShapes, LengthRule)
{
    struct Case {
        const char* text;
        std::optional<double> expected;
    };
    // Spaces, tabs and one px suffix are accepted, but a newline or another unit rejects the whole
    // text. 1e400 is too large for a double and gives no value instead of infinity. Negative
    // lengths pass here, so each shape has to check the sign itself.
    const Case cases[] = {
        {"10", 10},
        {" \t10px\t ", 10},
        {"10%", std::nullopt},
        {"10pt", std::nullopt},
        {"2em", std::nullopt},
        {"10\n", std::nullopt},
        {"", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"1e400", std::nullopt},
        {"-3", -3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SVGBasicShapes::svgLength(c.text), c.expected) << c.text;
}

TEST(SVGBasicShapes, ReadsRectangles)
{
    EXPECT_EQ(read("rect", {{"width", "10"}, {"height", "20"}}), rect(0, 0, 10, 20));
    // An unreadable position falls back to 0, while an unreadable width or height, as below, loses
    // the whole rectangle.
    EXPECT_EQ(
        read("rect", {{"x", "1"}, {"y", "bad"}, {"width", " 10px"}, {"height", "20"}}), rect(1, 0, 10, 20));
    EXPECT_FALSE(read("rect", {{"width", "0"}, {"height", "20"}}));
    EXPECT_FALSE(read("rect", {{"width", "10"}, {"height", "-1"}}));
    EXPECT_FALSE(read("rect", {{"width", "10%"}, {"height", "20"}}));
    EXPECT_FALSE(read("rect", {{"width", "10pt"}, {"height", "20"}}));
    EXPECT_FALSE(read("rect", {{"width", "nan"}, {"height", "20"}}));
    EXPECT_FALSE(read("rect", {{"height", "20"}}));
    // A namespace prefix does not stop the element from being recognised.
    EXPECT_EQ(read("svg:rect", {{"width", "10"}, {"height", "20"}}), rect(0, 0, 10, 20));
}

TEST(SVGBasicShapes, CornerRadii)
{
    // One radius given alone serves both axes.
    EXPECT_EQ(read("rect", {{"width", "20"}, {"height", "30"}, {"rx", "5"}}),
        rect(0, 0, 20, 30, platform::Size {5, 5}));
    EXPECT_EQ(read("rect", {{"width", "20"}, {"height", "30"}, {"ry", "4"}}),
        rect(0, 0, 20, 30, platform::Size {4, 4}));
    // The missing ry first takes 100 from rx, then each radius is limited to half its side: 20 / 2
    // = 10 and 30 / 2 = 15.
    EXPECT_EQ(read("rect", {{"width", "20"}, {"height", "30"}, {"rx", "100"}}),
        rect(0, 0, 20, 30, platform::Size {10, 15}));
    // A negative rx makes the corners square even beside a valid ry, unlike an ellipse, which
    // would borrow the other radius.
    EXPECT_EQ(
        read("rect", {{"width", "20"}, {"height", "30"}, {"rx", "-3"}, {"ry", "4"}}), rect(0, 0, 20, 30));
    EXPECT_EQ(read("rect", {{"width", "20"}, {"height", "30"}, {"rx", "0"}}), rect(0, 0, 20, 30));
}

TEST(SVGBasicShapes, ReadsCirclesEllipsesAndLines)
{
    EXPECT_EQ(
        read("circle", {{"r", "5"}, {"cx", "1"}}), (VectorPrimitive {VectorPrimitive::Circle {{1, 0}, 5}}));
    EXPECT_FALSE(read("circle", {{"r", "0"}}));
    EXPECT_EQ(read("ellipse", {{"rx", "5"}, {"ry", "2"}}),
        (VectorPrimitive {VectorPrimitive::Ellipse {{0, 0}, {5, 2}}}));
    // A radius that is missing, automatic or negative takes the other's value; without either
    // there is no ellipse.
    EXPECT_EQ(read("ellipse", {{"rx", "5"}}), (VectorPrimitive {VectorPrimitive::Ellipse {{0, 0}, {5, 5}}}));
    EXPECT_EQ(read("ellipse", {{"rx", "auto"}, {"ry", "3"}}),
        (VectorPrimitive {VectorPrimitive::Ellipse {{0, 0}, {3, 3}}}));
    EXPECT_EQ(read("ellipse", {{"rx", "4"}, {"ry", "-1"}}),
        (VectorPrimitive {VectorPrimitive::Ellipse {{0, 0}, {4, 4}}}));
    EXPECT_FALSE(read("ellipse", {{"rx", "auto"}}));
    // Zero counts as a given radius, so it is not replaced by the 4 and there is no ellipse.
    EXPECT_FALSE(read("ellipse", {{"rx", "0"}, {"ry", "4"}}));
    EXPECT_EQ(read("line", {}), (VectorPrimitive {VectorPrimitive::Line {{0, 0}, {0, 0}}}));
    // The sizes are valid in both cases, so only the name can cause the refusal; names are
    // case-sensitive.
    EXPECT_FALSE(read("g", {{"width", "10"}, {"height", "10"}}));
    EXPECT_FALSE(read("Rect", {{"width", "10"}, {"height", "10"}}));
}

TEST(SVGBasicShapes, ParsesPointLists)
{
    struct Case {
        const char* text;
        std::vector<Point> expected;
    };
    // Unreadable tokens are skipped before pairing: "1 nan 2 3" leaves 1, 2, 3, which gives (1, 2)
    // and drops the unpaired 3. A minus sign starts a new number, except after an exponent's e.
    const Case cases[] = {
        {"0,0 10,10 20", {{0, 0}, {10, 10}}},
        {"10-20", {{10, -20}}},
        {"1e-5,3", {{1e-5, 3}}},
        {"1.5.5 1 2 3", {{1, 2}}},
        {"\n1\t2\r3,4", {{1, 2}, {3, 4}}},
        {"+1 +2", {{1, 2}}},
        {"1 nan 2 3", {{1, 2}}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SVGBasicShapes::parsePoints(c.text), c.expected) << c.text;
    EXPECT_EQ(read("polygon", {{"points", "5,5"}}), (VectorPrimitive {VectorPrimitive::Polygon {{{5, 5}}}}));
    EXPECT_FALSE(read("polygon", {{"points", ""}}));
    EXPECT_FALSE(read("polyline", {}));
}

TEST(SVGBasicShapes, ReadsPathsAndRethrowsTheirErrors)
{
    const std::optional<VectorPrimitive> path = read("path", {{"d", "M0 0L10 0"}});
    // The accessors below need a value of the path kind, so these checks stop the test first.
    ASSERT_TRUE(path);
    ASSERT_EQ(path->kind(), VectorPrimitive::Kind::path);
    EXPECT_EQ(path->path().fillRule, KQCanvasCore::FillRule::nonZero);
    EXPECT_FALSE(read("path", {}));
    // Path data that does not begin with a move throws, whereas a missing d attribute just gives
    // no primitive.
    EXPECT_THROW(read("path", {{"d", "L0 0"}}), SVGPathDataError);
}

TEST(SVGBasicShapes, WritesPrimitives)
{
    using Entries = std::vector<VectorAttributes::Entry>;
    EXPECT_EQ(SVGBasicShapes::svgElement(rect(1, 2, 3, 4)),
        (SVGBasicShapes::Element {
            "rect", Entries {{"x", "1"}, {"y", "2"}, {"width", "3"}, {"height", "4"}}}));
    // Four frame attributes plus rx and ry.
    EXPECT_EQ(SVGBasicShapes::svgElement(rect(0, 0, 3, 4, platform::Size {1, 0.5})).attributes.size(), 6u);
    EXPECT_EQ(SVGBasicShapes::svgElement(VectorPrimitive {VectorPrimitive::Polygon {{{1.0, 2.5}, {3, 4}}}}),
        (SVGBasicShapes::Element {"polygon", Entries {{"points", "1,2.5 3,4"}}}));
    // An empty point list still writes its attribute, with an empty value.
    EXPECT_EQ(
        SVGBasicShapes::svgElement(VectorPrimitive {VectorPrimitive::Polyline {{}}}).attributes[0].value, "");
    EXPECT_EQ(SVGBasicShapes::svgElement(VectorPrimitive {VectorPrimitive::Ellipse {{1, 2}, {3, 4}}}),
        (SVGBasicShapes::Element {"ellipse", Entries {{"cx", "1"}, {"cy", "2"}, {"rx", "3"}, {"ry", "4"}}}));
    EXPECT_EQ(
        SVGBasicShapes::svgElement(VectorPrimitive {VectorPrimitive::Line {{1, 2}, {3, 4}}}).name, "line");
    EXPECT_EQ(
        SVGBasicShapes::svgElement(VectorPrimitive {VectorPrimitive::Circle {{1, 2}, 3}}).attributes.size(),
        3u);
    // H and V come back as full L commands, and the closing edge to 0 0 is written out before Z.
    const KQCanvasCore::Path square = SVGPathData::parse("M0 0H1V1Z", KQCanvasCore::FillRule::nonZero);
    EXPECT_EQ(SVGBasicShapes::svgElement(VectorPrimitive {VectorPrimitive::PathData {square}}),
        (SVGBasicShapes::Element {"path", Entries {{"d", "M0 0L1 0L1 1L0 0Z"}}}));

    // Everything written is a geometry attribute name.
    for (const auto& entry : SVGBasicShapes::svgElement(rect(0, 0, 3, 4, platform::Size {1, 1})).attributes)
        EXPECT_TRUE(SVGBasicShapes::geometryAttributeNames().contains(entry.name.raw()));
    // Pins the size of the name set, so adding or removing a name must be matched here.
    EXPECT_EQ(SVGBasicShapes::geometryAttributeNames().size(), 15u);
}
