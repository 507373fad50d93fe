#include "OrvaneCore/Compile/tests/WindingTestSupport.h"
#include "OrvaneCore/Geometry/NonZeroArea.h"

#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

namespace OrvaneCore {
namespace {

using namespace WindingTestSupport;

// The signed area a segment sweeps about the origin, ½∫(x y' - y x') dt; three Gauss points
// integrate the fifth-degree integrand exactly.
double exactSweep(const CubicSegment& segment)
{
    const double offset = std::sqrt(0.6) / 2;
    const std::array<std::pair<double, double>, 3> nodes {
        std::pair {0.5 - offset, 5.0 / 18}, std::pair {0.5, 8.0 / 18}, std::pair {0.5 + offset, 5.0 / 18}};
    double sum = 0;
    for (const auto& [t, weight] : nodes) {
        const double u = 1 - t;
        const Point p = segment.point(t);
        const Point d = (segment.control1 - segment.start) * (3 * u * u)
            + (segment.control2 - segment.control1) * (6 * u * t)
            + (segment.end - segment.control2) * (3 * t * t);
        sum += weight * (p.x * d.y - p.y * d.x);
    }
    return sum / 2;
}

double exactArea(const std::vector<CubicSegment>& loop)
{
    double sum = 0;
    for (const CubicSegment& segment : loop)
        sum += exactSweep(segment);
    return sum;
}

// The signed area a chain of chords sweeps about the origin.
double chordSweep(const std::vector<Point>& points)
{
    double sum = 0;
    for (std::size_t k = 0; k + 1 < points.size(); ++k)
        sum += points[k].x * points[k + 1].y - points[k].y * points[k + 1].x;
    return sum / 2;
}

// The area between a segment and its chords at `pieces` even steps of the parameter.
double areaOffChords(const CubicSegment& segment, int pieces)
{
    return std::abs(exactSweep(segment) - chordSweep(segment.flattened(pieces)));
}

std::vector<Point> square(Point corner, double side)
{
    return {corner, corner + Point {side, 0}, corner + Point {side, side}, corner + Point {0, side}};
}

std::vector<Point> reversedPoints(std::vector<Point> points)
{
    std::ranges::reverse(points);
    return points;
}

TEST(NonZeroPolygonArea, CountsEveryPointTheOutlineWindsAroundOnce)
{
    struct Case {
        std::string name;
        std::vector<std::vector<Point>> polygons;
        double area = 0;
    };
    const std::vector<Case> cases {
        {"square", {square({0, 0}, 2)}, 4},
        {"square drawn clockwise", {reversedPoints(square({0, 0}, 2))}, 4},
        {"square drawn twice", {square({0, 0}, 2), square({0, 0}, 2)}, 4},
        {"square drawn both ways", {square({0, 0}, 2), reversedPoints(square({0, 0}, 2))}, 0},
        {"ring with a hole drawn the other way", {square({0, 0}, 4), reversedPoints(square({1, 1}, 2))}, 12},
        {"inner square drawn the same way", {square({0, 0}, 4), square({1, 1}, 2)}, 16},
        {"overlapping squares", {square({0, 0}, 2), square({1, 1}, 2)}, 7},
        // Two triangles of area 1 winding oppositely: their signed areas cancel.
        {"bow tie", {{{0, 0}, {2, 2}, {2, 0}, {0, 2}}}, 2},
        // A strip along the bottom (4), a unit square at the right (1) and a loop above that winds
        // the other way (2); the middle left, wound around once each way, is not covered.
        {"loop with a swallowtail", {{{0, 0}, {4, 0}, {4, 2}, {1, 2}, {1, 3}, {3, 3}, {3, 1}, {0, 1}}}, 7},
        {"two points", {{{0, 0}, {1, 1}}}, 0},
        {"nothing", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(nonZeroPolygonArea(c.polygons), c.area, 1e-12);
    }
}

TEST(NonZeroPolygonArea, EdgesThatChangePlacesBetweenTwoCornersAreCutWhereTheyCross)
{
    // A triangle and its turn by half a circle about its centroid: between the heights of the two
    // horizontal sides, each slanted side crosses one of the other triangle's. Together they cover
    // the triangle (18) and the three tips of the other (2 each).
    const std::vector<Point> up {{0, 0}, {6, 0}, {3, 6}};
    const std::vector<Point> down {{6, 4}, {0, 4}, {3, -2}};
    const auto turned = [](std::vector<Point> points, double angle) {
        for (Point& p : points)
            p = {p.x * std::cos(angle) - p.y * std::sin(angle) + 100.25,
                p.x * std::sin(angle) + p.y * std::cos(angle)};
        return points;
    };
    for (const double angle : {0.0, 0.3, std::numbers::pi / 2, 2.0}) {
        SCOPED_TRACE(angle);
        EXPECT_NEAR(nonZeroPolygonArea({turned(up, angle), turned(down, angle)}), 24, 1e-9);
        // Drawn the other way, the other triangle unwinds the hexagon they share (12).
        EXPECT_NEAR(nonZeroPolygonArea({turned(up, angle), reversedPoints(turned(down, angle))}), 12, 1e-9);
    }
}

TEST(NonZeroPolygonArea, PointsThatAreNotFiniteGiveNoArea)
{
    const double infinity = std::numeric_limits<double>::infinity();
    EXPECT_TRUE(std::isnan(nonZeroPolygonArea({{{0, 0}, {infinity, 0}, {1, 1}}})));
    EXPECT_TRUE(std::isnan(nonZeroPolygonArea({square({0, 0}, 1), {{0, 0}, {1, std::nan("")}, {1, 1}}})));
}

TEST(NonZeroFlattenedArea, CurvedRegionsLieWithinTheFlatteningBoundOfTheirArea)
{
    const Subpath eight = figureEight({0, 0}, 10);
    const std::vector<CubicSegment> firstLobe(eight.segments.begin(), eight.segments.begin() + 4);
    const std::vector<CubicSegment> secondLobe(eight.segments.begin() + 4, eight.segments.end());
    const Subpath outer = circle({0, 0}, 10);
    const Subpath inner = circle({1, 0}, 4, Turn::clockwise);
    struct Case {
        std::string name;
        std::vector<Subpath> subpaths;
        double area = 0;
    };
    const std::vector<Case> cases {
        {"circle", {outer}, exactArea(outer.segments)},
        {"circle drawn twice", {outer, outer}, exactArea(outer.segments)},
        {"ring", {outer, inner}, exactArea(outer.segments) + exactArea(inner.segments)},
        // The lobes wind oppositely and meet at the centre only.
        {"figure eight", {eight}, std::abs(exactArea(firstLobe)) + std::abs(exactArea(secondLobe))},
        {"square of straight segments", {polygon({{0, 0}, {3, 0}, {3, 3}, {0, 3}})}, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FlattenedArea flattened
            = nonZeroFlattenedArea(Path {c.subpaths, KQCanvasCore::FillRule::nonZero}, 8);
        EXPECT_LE(std::abs(flattened.area - c.area), flattened.flatteningError + 1e-9);
        // A bound too loose to settle anything would be of no use.
        EXPECT_LE(flattened.flatteningError, 0.015 * c.area);
        // Handed the segments' bounds, it sums them just as it would have measured them.
        std::vector<FlatteningErrorBounds> bounds;
        for (const Subpath& subpath : c.subpaths) {
            for (const CubicSegment& segment : subpath.segments)
                bounds.push_back(flatteningErrorBounds(segment, 8));
        }
        EXPECT_EQ(
            nonZeroFlattenedArea(Path {c.subpaths, KQCanvasCore::FillRule::nonZero}, 8, bounds), flattened);
    }
    // Straight segments flatten into their chords exactly.
    EXPECT_EQ(nonZeroFlattenedArea(
                  Path {{polygon({{0, 0}, {3, 0}, {3, 3}, {0, 3}})}, KQCanvasCore::FillRule::nonZero}, 8),
        (FlattenedArea {9, 0}));
    const FlattenedArea unusable = nonZeroFlattenedArea(
        Path {{polygon({{0, 0}, {std::numeric_limits<double>::infinity(), 0}, {0, 3}})},
            KQCanvasCore::FillRule::nonZero},
        8);
    EXPECT_TRUE(std::isinf(unusable.flatteningError));
}

TEST(FlatteningErrorBounds, CoverTheChordsOfTheSegmentAndOfAnyPartsOfIt)
{
    struct Case {
        std::string name;
        CubicSegment segment;
    };
    const std::vector<Case> cases {
        {"quarter arc", circle({0, 0}, 10).segments.front()},
        {"s bend", {{0, 0}, {10, 12}, {0, -12}, {10, 0}}},
        {"near cusp", {{0, 0}, {10, 10}, {0, 10}, {10, 0.1}}},
        {"loop", {{0, 0}, {12, 8}, {-2, 8}, {10, 0}}},
        {"straight with uneven controls", {{0, 0}, {1, 0.5}, {9, 4.5}, {10, 5}}},
    };
    const std::vector<std::vector<double>> cutSets {{}, {0.5}, {0.05, 0.9}, {0.3, 0.31, 0.7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FlatteningErrorBounds bounds = flatteningErrorBounds(c.segment, 8);
        if (flattensAsChord(c.segment))
            EXPECT_LE(std::abs(exactSweep(c.segment) - chordSweep({c.segment.start, c.segment.end})),
                bounds.own + 1e-12);
        else
            EXPECT_LE(areaOffChords(c.segment, 8), bounds.own);
        for (const std::vector<double>& cuts : cutSets) {
            double parts = 0;
            for (const CubicSegment& part : c.segment.split(cuts))
                parts += areaOffChords(part, 8);
            EXPECT_LE(parts, bounds.parts + 1e-12) << cuts.size() << " cuts";
        }
    }
    // A line along its chord has nothing between it and its chord.
    EXPECT_TRUE(flattensAsChord(CubicSegment::line({0, 0}, {4, 3})));
    EXPECT_EQ(flatteningErrorBounds(CubicSegment::line({0, 0}, {4, 3}), 8), (FlatteningErrorBounds {0, 0}));
    EXPECT_FALSE(flattensAsChord(cases.front().segment));
}

} // namespace
} // namespace OrvaneCore
