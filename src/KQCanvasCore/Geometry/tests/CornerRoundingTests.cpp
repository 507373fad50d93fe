#include "AlignmentTestSupport.h"

#include "KQCanvasCore/Geometry/CornerRounding.h"
#include "KQCanvasCore/Geometry/Path.h"
#include "platform/foundation/DecodingError.h"
#include "platform/foundation/JSONDecoder.h"
#include "platform/foundation/JSONEncoder.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace KQCanvasCore::CornerRounding {
namespace {

using platform::Point;
using TestSupport::polygon;

const Subpath square = polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}});

RadiusForJoin constantRadius(double radius, std::vector<std::size_t>* asked = nullptr)
{
    return [=](std::size_t join) {
        if (asked)
            asked->push_back(join);
        return radius;
    };
}

void expectSegment(const CubicSegment& actual, const CubicSegment& expected, double tolerance = 1e-6)
{
    for (auto [a, e] : {std::pair {actual.start, expected.start}, {actual.control1, expected.control1},
             {actual.control2, expected.control2}, {actual.end, expected.end}}) {
        EXPECT_NEAR(a.x, e.x, tolerance);
        EXPECT_NEAR(a.y, e.y, tolerance);
    }
}

// An open polyline that comes in along +x to (10, 0) and turns by the given angle there.
Subpath turningBy(double degrees)
{
    double angle = degrees * std::numbers::pi / 180;
    return polygon({{0, 0}, {10, 0}, {10 + 10 * std::cos(angle), 10 * std::sin(angle)}}, false);
}

std::vector<platform::PathElement::Type> elementTypes(const Subpath& subpath)
{
    std::vector<platform::PathElement::Type> types;
    platform::GraphicsPath graphicsPath = Path({subpath}, FillRule::nonZero).graphicsPath();
    for (const auto& element : graphicsPath.elements())
        types.push_back(element.type);
    return types;
}

TEST(CornerRounding, CircularSquare)
{
    std::vector<std::size_t> asked;
    Subpath result = rounded(square, constantRadius(2, &asked), Style::circular);
    EXPECT_EQ(asked, (std::vector<std::size_t> {0, 1, 2, 3}));
    EXPECT_TRUE(result.isClosed);
    ASSERT_EQ(result.segments.size(), 8u);
    expectSegment(result.segments[0], {{0, 2}, {0, 0.895431}, {0.895431, 0}, {2, 0}});
    expectSegment(result.segments[1], CubicSegment::line({2, 0}, {8, 0}), 1e-12);
    EXPECT_TRUE(TestSupport::isContinuous(result, 1e-9));
}

TEST(CornerRounding, ContinuousSquare)
{
    Subpath result = rounded(square, constantRadius(2), Style::continuous);
    ASSERT_EQ(result.segments.size(), 16u);
    // Cut 3.2 along each side, transitions of 1.2; the corner at (10, 0) follows the bottom side.
    expectSegment(result.segments[3], CubicSegment::line({3.2, 0}, {6.8, 0}), 1e-12);
    expectSegment(result.segments[4], {{6.8, 0}, {7.920105, 0}, {8.480158, 0}, {8.907981, 0.217987}});
    expectSegment(result.segments[5],
        {{8.907981, 0.217987}, {9.284305, 0.409734}, {9.590266, 0.715695}, {9.782013, 1.092019}});
    expectSegment(result.segments[6], {{9.782013, 1.092019}, {10, 1.519842}, {10, 2.079895}, {10, 3.2}});
    EXPECT_TRUE(TestSupport::isContinuous(result, 1e-9));
}

TEST(CornerRounding, OpenPathClampsToHalfTheShorterEdge)
{
    Subpath open = polygon({{0, 0}, {3, 0}, {3, 10}}, false);
    std::vector<std::size_t> asked;
    Subpath circular = rounded(open, constantRadius(5, &asked), Style::circular);
    EXPECT_EQ(asked, std::vector<std::size_t> {1});
    ASSERT_EQ(circular.segments.size(), 3u);
    EXPECT_EQ(circular.segments[0], CubicSegment::line({0, 0}, {1.5, 0}));
    expectSegment(circular.segments[1], {{1.5, 0}, {2.328427, 0}, {3, 0.671573}, {3, 1.5}});
    EXPECT_FALSE(circular.isClosed);

    // Continuous: effective radius 0.9375 and transitions of 0.5625, so the same cut of 1.5.
    Subpath continuous = rounded(open, constantRadius(5), Style::continuous);
    ASSERT_EQ(continuous.segments.size(), 5u);
    EXPECT_NEAR(continuous.segments[0].end.x, 1.5, 1e-12);
    EXPECT_NEAR(continuous.segments[3].end.y, 1.5, 1e-12);
    Point centre {3 - 0.9375, 0.9375};
    EXPECT_NEAR(platform::distance(continuous.segments[2].start, centre), 0.9375, 1e-12);
    EXPECT_NEAR(platform::distance(continuous.segments[2].end, centre), 0.9375, 1e-12);
    EXPECT_NEAR(
        continuous.segments[1].control2.x, 1.5 + 0.5625 + 0.9375 * std::tan(0.075 * std::numbers::pi), 1e-12);
}

TEST(CornerRounding, JoinsThatStaySharp)
{
    // A straight continuation and a reversal within 1e-4 are never rounded or asked about.
    Subpath straightOn = polygon({{0, 0}, {5, 0}, {10, 0}, {10, 5}}, false);
    std::vector<std::size_t> asked;
    EXPECT_EQ(rounded(straightOn, constantRadius(1, &asked), Style::circular).segments.size(), 4u);
    EXPECT_EQ(asked, std::vector<std::size_t> {2});
    Subpath spike = polygon({{0, 0}, {10, 0}, {0, 0.0005}}, false);
    asked.clear();
    EXPECT_EQ(rounded(spike, constantRadius(1, &asked), Style::continuous), spike);
    EXPECT_TRUE(asked.empty());

    // A radius of 0 keeps the join sharp, although it was asked for.
    asked.clear();
    EXPECT_EQ(rounded(square, constantRadius(0, &asked), Style::circular), square);
    EXPECT_EQ(asked.size(), 4u);
    EXPECT_EQ(rounded(Subpath {}, constantRadius(1), Style::circular), Subpath {});
}

TEST(CornerRounding, SegmentCountsFollowTheTurn)
{
    struct Case {
        double degrees;
        Style style;
        std::size_t count;
    };
    const Case cases[] {
        {90, Style::circular, 1},
        {91, Style::circular, 2},
        {150, Style::circular, 2},
        {90, Style::continuous, 3},
        {150, Style::continuous, 3},
        {170, Style::continuous, 3},
    };
    for (const Case& c : cases) {
        Subpath path = turningBy(c.degrees);
        Structure found = structure(path, constantRadius(1), c.style);
        EXPECT_EQ(found.arcSegments, (std::map<std::size_t, std::size_t> {{1, c.count}})) << c.degrees;
        // Rounding without a structure uses the same count.
        EXPECT_EQ(rounded(path, constantRadius(1), c.style).segments.size(), 2 + c.count) << c.degrees;
    }
    EXPECT_TRUE(structure(square, constantRadius(0), Style::circular).arcSegments.empty());
    EXPECT_TRUE(structure(Subpath {}, constantRadius(1), Style::circular).arcSegments.empty());
}

TEST(CornerRounding, MaximumRadius)
{
    EXPECT_DOUBLE_EQ(maximumRadius({0, 0}, {10, 0}, {10, 4}, Style::circular), 2);
    EXPECT_DOUBLE_EQ(maximumRadius({0, 0}, {10, 0}, {10, 4}, Style::continuous), 1.25);
    EXPECT_EQ(maximumRadius({0, 0}, {10, 0}, {20, 0}, Style::circular), 0);
    EXPECT_EQ(maximumRadius({10, 0}, {10, 0}, {20, 5}, Style::circular), 0);
    // The radius it gives is just what fits: the cut reaches half the shorter edge.
    double radius = maximumRadius({0, 0}, {10, 0}, {10, 4}, Style::continuous);
    Subpath rounded3
        = rounded(polygon({{0, 0}, {10, 0}, {10, 4}}, false), constantRadius(radius), Style::continuous);
    EXPECT_NEAR(rounded3.segments.back().start.y, 2, 1e-12);
}

TEST(CornerRounding, StructureUnion)
{
    Structure merged
        = Structure::unionOf({Structure {{{0, 1}, {1, 3}}}, Structure {{{1, 2}, {2, 0}, {5, 4}}}});
    EXPECT_EQ(merged, (Structure {{{0, 1}, {1, 3}, {2, 1}, {5, 4}}}));
    EXPECT_EQ(Structure::unionOf({}), Structure {});
}

TEST(CornerRounding, RoundingWithAStructure)
{
    std::vector<std::size_t> asked;
    Structure given {{{0, 2}, {2, 3}, {3, 1}}};
    Subpath result = rounded(square, constantRadius(2, &asked), Style::circular, given);
    EXPECT_EQ(asked, (std::vector<std::size_t> {0, 1, 2, 3}));
    ASSERT_EQ(result.segments.size(), 10u);
    // Join 0: two pieces of 45 degrees; then the bottom side runs sharp into join 1.
    auto centreAngle = [](const CubicSegment& segment, Point centre) {
        Point a = segment.start - centre;
        Point b = segment.end - centre;
        return std::abs(std::atan2(a.x * b.y - a.y * b.x, a.x * b.x + a.y * b.y));
    };
    EXPECT_NEAR(centreAngle(result.segments[0], {2, 2}), std::numbers::pi / 4, 1e-12);
    EXPECT_NEAR(centreAngle(result.segments[1], {2, 2}), std::numbers::pi / 4, 1e-12);
    expectSegment(result.segments[2], CubicSegment::line({2, 0}, {10, 0}), 1e-12);
    expectSegment(result.segments[3], CubicSegment::line({10, 0}, {10, 8}), 1e-12);
    for (std::size_t i = 4; i < 7; ++i)
        EXPECT_NEAR(centreAngle(result.segments[i], {8, 8}), std::numbers::pi / 6, 1e-12);
    EXPECT_TRUE(TestSupport::isContinuous(result, 1e-9));

    // A join of the structure that this weight leaves sharp becomes as many point segments.
    RadiusForJoin noRadiusAtThree = [](std::size_t join) { return join == 3 ? 0.0 : 2.0; };
    Subpath padded = rounded(square, noRadiusAtThree, Style::circular, Structure {{{3, 2}}});
    ASSERT_EQ(padded.segments.size(), 6u);
    EXPECT_EQ(padded.segments[3], (CubicSegment {{0, 10}, {0, 10}, {0, 10}, {0, 10}}));
    EXPECT_EQ(padded.segments[4], padded.segments[3]);
    expectSegment(padded.segments[5], CubicSegment::line({0, 10}, {0, 0}), 1e-12);
}

TEST(CornerRounding, CornerNextToACurve)
{
    // A line running into a curve that leaves the corner at another angle.
    Subpath path {
        {CubicSegment::line({0, 0}, {10, 0}), CubicSegment {{10, 0}, {10, 4}, {14, 8}, {20, 10}}}, false};
    Subpath circular = rounded(path, constantRadius(3), Style::circular);
    ASSERT_EQ(circular.segments.size(), 3u);
    EXPECT_GT(platform::distance(circular.segments[1].end, circular.segments[2].start), 1e-3);
    EXPECT_LT(platform::distance(circular.segments[1].end, circular.segments[2].start), 1);

    Subpath continuous = rounded(path, constantRadius(3), Style::continuous);
    ASSERT_EQ(continuous.segments.size(), 5u);
    EXPECT_EQ(continuous.segments[3].end, continuous.segments[4].start);
    EXPECT_EQ(continuous.segments[0].end, continuous.segments[1].start);
}

TEST(CornerRounding, SharedStructureKeepsWeightsCompatible)
{
    // Three weights of a star of 100 points (200 corners): the inner corners turn by more than a
    // quarter in the black weight only, and the light weight wants no rounding at some points.
    std::vector<Subpath> weights {TestSupport::star({0, 0}, 100, 92, 100),
        TestSupport::star({0, 0}, 100, 80, 100), TestSupport::star({0, 0}, 100, 60, 100)};
    std::vector<RadiusForJoin> radii {
        [](std::size_t join) { return join % 7 == 0 ? 0.0 : 1.0; }, constantRadius(1.5), constantRadius(2)};
    for (Style style : allStyles) {
        std::vector<Structure> structures;
        for (std::size_t k = 0; k < weights.size(); ++k)
            structures.push_back(structure(weights[k], radii[k], style));
        EXPECT_NE(structures[0], structures[2]);
        Structure shared = Structure::unionOf(structures);

        std::vector<std::vector<platform::PathElement::Type>> elements;
        for (std::size_t k = 0; k < weights.size(); ++k) {
            Subpath result = rounded(weights[k], radii[k], style, shared);
            EXPECT_TRUE(TestSupport::isContinuous(result, 1e-6)) << k;
            elements.push_back(elementTypes(result));
        }
        EXPECT_GT(elements[0].size(), 402u);
        EXPECT_EQ(elements[0], elements[1]);
        EXPECT_EQ(elements[0], elements[2]);
        // Each weight's own structure would not have been compatible.
        EXPECT_NE(rounded(weights[0], radii[0], style).segments.size(),
            rounded(weights[2], radii[2], style).segments.size());
    }
}

TEST(CornerRounding, StyleRawValues)
{
    EXPECT_EQ(rawValue(Style::circular), "circular");
    EXPECT_EQ(rawValue(Style::continuous), "continuous");
    EXPECT_EQ(styleFromRawValue("continuous"), Style::continuous);
    EXPECT_EQ(styleFromRawValue("Circular"), std::nullopt);
    EXPECT_EQ(platform::JSONEncoder {}.encode(std::vector {Style::continuous, Style::circular}),
        R"(["continuous","circular"])");
    EXPECT_EQ(platform::JSONDecoder {}.decode<std::vector<Style>>(R"(["circular"])"),
        std::vector {Style::circular});
    EXPECT_THROW(platform::JSONDecoder {}.decode<Style>(R"("squircle")"), platform::DecodingError);
}

} // namespace
} // namespace KQCanvasCore::CornerRounding
