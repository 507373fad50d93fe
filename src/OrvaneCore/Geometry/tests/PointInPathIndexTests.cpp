#include "OrvaneCore/Geometry/PointInPathIndex.h"
#include "platform/graphics/GraphicsPathBuilder.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace OrvaneCore {
namespace {

using KQCanvasCore::CubicSegment;
using KQCanvasCore::Subpath;
using platform::FillRule;
using platform::Point;

Subpath polygon(std::vector<Point> points, bool closed = true)
{
    Subpath subpath {{}, closed};
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        subpath.segments.push_back(CubicSegment::line(points[i], points[i + 1]));
    if (closed)
        subpath.segments.push_back(CubicSegment::line(points.back(), points.front()));
    return subpath;
}

Subpath square(double low, double high)
{
    return polygon({{low, low}, {high, low}, {high, high}, {low, high}});
}

// Four cubic quarters around the origin.
Subpath circleOfRadiusTen()
{
    const double k = 0.5522847498307936;
    return {
        {{{10, 0}, {10, k * 10}, {k * 10, 10}, {0, 10}}, {{0, 10}, {-k * 10, 10}, {-10, k * 10}, {-10, 0}},
            {{-10, 0}, {-10, -k * 10}, {-k * 10, -10}, {0, -10}},
            {{0, -10}, {k * 10, -10}, {10, -k * 10}, {10, 0}}},
        true};
}

TEST(PointInPathIndex, EmptyAndOpenInputsEncloseNothing)
{
    const PointInPathIndex empty({Subpath {{}, true}});
    EXPECT_EQ(empty.rowCount(), 0u);
    EXPECT_FALSE(empty.contains({0, 0}, FillRule::nonZero));
    EXPECT_EQ(empty.windingNumber({0, 0}), 0);

    const PointInPathIndex line({polygon({{0, 0}, {10, 10}}, false)});
    for (Point p : {Point {5, 5}, Point {2, 5}, Point {5, 2}}) {
        EXPECT_FALSE(line.contains(p, FillRule::nonZero));
        EXPECT_EQ(line.windingNumber(p), 0);
    }
}

TEST(PointInPathIndex, UnitSquareRows)
{
    const PointInPathIndex index({square(0, 1)});
    EXPECT_DOUBLE_EQ(index.minY(), -0.1);
    EXPECT_EQ(index.rowCount(), 4u);
    EXPECT_NEAR(index.rowHeight(), 0.3, 1e-15);
    EXPECT_TRUE(index.contains({0.5, 0.5}, FillRule::nonZero));
    EXPECT_TRUE(index.contains({0.5, 0.5}, FillRule::evenOdd));
    EXPECT_FALSE(index.contains({1.5, 0.5}, FillRule::nonZero));
    EXPECT_FALSE(index.contains({0.5, 1.05}, FillRule::nonZero));
    EXPECT_FALSE(index.contains({0.5, 1.3}, FillRule::nonZero));
    EXPECT_EQ(index.windingNumber({0.5, 0.5}), 1);
}

TEST(PointInPathIndex, NestedSquaresWindTwice)
{
    const PointInPathIndex index({square(0, 10), square(2, 8)});
    EXPECT_EQ(index.windingNumber({5, 5}), 1 + 1);
    EXPECT_TRUE(index.contains({5, 5}, FillRule::nonZero));
    EXPECT_FALSE(index.contains({5, 5}, FillRule::evenOdd));
    EXPECT_EQ(index.windingNumber({1, 5}), 1);
}

TEST(PointInPathIndex, RaysThroughVerticesCountOnce)
{
    // Rising through (0, 1): counted once.
    const CubicSegment lower = CubicSegment::line({0, 0}, {0, 1});
    const CubicSegment upper = CubicSegment::line({0, 1}, {0, 2});
    EXPECT_EQ(PointInPathIndex::windingContribution(lower, {-1, 1})
            + PointInPathIndex::windingContribution(upper, {-1, 1}),
        1);
    // The bottom of a V: both pieces, opposite signs; the top of a Λ: neither.
    const CubicSegment down = CubicSegment::line({0, 2}, {1, 0});
    const CubicSegment up = CubicSegment::line({1, 0}, {2, 2});
    EXPECT_EQ(PointInPathIndex::windingContribution(down, {-1, 0}), -1);
    EXPECT_EQ(PointInPathIndex::windingContribution(up, {-1, 0}), 1);
    const CubicSegment rise = CubicSegment::line({0, 0}, {1, 2});
    const CubicSegment fall = CubicSegment::line({1, 2}, {2, 0});
    EXPECT_EQ(PointInPathIndex::windingContribution(rise, {-1, 2})
            + PointInPathIndex::windingContribution(fall, {-1, 2}),
        0);
    EXPECT_EQ(PointInPathIndex::windingContribution(rise, {-1, 2}), 0);
    // A horizontal segment never counts.
    EXPECT_EQ(PointInPathIndex::windingContribution(CubicSegment::line({0, 1}, {5, 1}), {-1, 1}), 0);
    // A curve turning back in y is split at its turning point.
    const CubicSegment bulge {{0, 0}, {3, 4}, {6, 4}, {9, 0}};
    EXPECT_EQ(PointInPathIndex::windingContribution(bulge, {-1, 1}), 0);
    EXPECT_EQ(PointInPathIndex::windingContribution(bulge, {4.5, 1}), -1);
}

TEST(PointInPathIndex, ContributionsBesideTheControlBoxMatchThoseFoundOnTheCurve)
{
    // Points just outside the control box to either side, and just inside it where the crossing is
    // looked for on the curve: a curve rising monotonically, one that turns back in y, and one
    // that crosses the same height three times.
    const CubicSegment rising {{0, 0}, {-2, 1}, {2, 2}, {0, 3}};
    const CubicSegment dipping {{0, 2}, {3, -2}, {6, -2}, {9, 2}};
    const CubicSegment weaving {{0, 0}, {3, 10}, {6, -7}, {9, 3}};
    // The rising curve's control box runs from x = -2 to 2; the curve itself meets y = 1.5 at x = 0.
    const double minX = -2;
    struct Case {
        const CubicSegment& segment;
        Point point;
        int contribution;
    };
    const Case cases[] {
        {rising, {minX - 1e-6, 1.5}, 1},
        {rising, {minX + 1e-6, 1.5}, 1},
        {rising, {-0.01, 1.5}, 1},
        {rising, {0.01, 1.5}, 0},
        {rising, {2 - 1e-6, 1.5}, 0},
        {rising, {2 + 1e-6, 1.5}, 0},
        // The ends count half-open: the start's height belongs to the segment, the end's does not.
        {rising, {-5, 0}, 1},
        {rising, {-1e-6, 0}, 1},
        {rising, {-5, 3}, 0},
        {rising, {-1e-6, 3}, 0},
        {dipping, {-1e-6, 1}, 0},
        {dipping, {1e-6, 1}, 0},
        {dipping, {4.5, 1}, 1},
        {dipping, {-1e-6, 2}, 0},
        {weaving, {-1e-6, 1.5}, 1},
        {weaving, {9 + 1e-6, 1.5}, 0},
        {weaving, {9 - 1e-6, 1.5}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PointInPathIndex::windingContribution(c.segment, c.point), c.contribution)
            << c.point.x << ", " << c.point.y;
}

platform::GraphicsPath graphicsPathOf(const std::vector<Subpath>& subpaths)
{
    platform::GraphicsPathBuilder builder;
    for (const Subpath& subpath : subpaths) {
        builder.moveTo(subpath.segments.front().start);
        for (const CubicSegment& s : subpath.segments)
            builder.curveTo(s.control1, s.control2, s.end);
        builder.close();
    }
    return builder.build();
}

// On closed outlines the index answers exactly as the whole path does, on curves, tangents, at
// vertex heights and on the boundary itself, where rounding decides.
TEST(PointInPathIndex, AgreesWithTheWholePathEverywhere)
{
    const Subpath circle = circleOfRadiusTen();
    const Subpath wave {{{{-12, -3}, {-4, 9}, {4, -15}, {12, 3}}, CubicSegment::line({12, 3}, {12, 8}),
                            {{12, 8}, {0, 14}, {-3, -2}, {-12, 8}}, CubicSegment::line({-12, 8}, {-12, -3})},
        true};
    const Subpath loop {
        {{{-8, -8}, {20, 12}, {-20, 12}, {8, -8}}, CubicSegment::line({8, -8}, {-8, -8})}, true};
    // A last side that does not start where the one before it ends: the path draws it from where
    // the pen stands, and so must the index.
    const Subpath gapped {{CubicSegment::line({0, 0}, {10, 0}), CubicSegment::line({10, 0}, {10, 10}),
                              CubicSegment::line({0, 10}, {0, 0})},
        true};
    const std::vector<std::vector<Subpath>> cases {{circle}, {wave}, {loop}, {circle, square(-4, 4)},
        {wave, loop, square(-2, 6)}, {gapped}, {gapped, square(2, 4)}};
    for (const auto& subpaths : cases) {
        const PointInPathIndex index(subpaths);
        const platform::GraphicsPath path = graphicsPathOf(subpaths);
        std::vector<double> heights;
        for (int i = -30; i <= 30; ++i)
            heights.push_back(i * 0.5 + 0.0625 * (i % 3));
        for (const Subpath& subpath : subpaths) {
            for (const CubicSegment& s : subpath.segments)
                heights.insert(heights.end(), {s.start.y, s.control1.y, s.point(0.5).y});
        }
        int inside = 0;
        for (double y : heights) {
            for (int i = -35; i <= 35; ++i) {
                const Point p {i * 0.4 + 0.01 * (i % 5), y};
                for (FillRule rule : {FillRule::nonZero, FillRule::evenOdd}) {
                    ASSERT_EQ(index.contains(p, rule), path.contains(p, rule))
                        << p.x << ", " << p.y << " rule " << static_cast<int>(rule);
                    inside += path.contains(p, rule) ? 1 : 0;
                }
            }
        }
        for (const Subpath& subpath : subpaths) {
            for (const CubicSegment& s : subpath.segments) {
                for (double t : {0.0, 0.3, 0.5}) {
                    const Point onBoundary = s.point(t);
                    EXPECT_EQ(index.contains(onBoundary, FillRule::nonZero),
                        path.contains(onBoundary, FillRule::nonZero));
                }
            }
        }
        EXPECT_GT(inside, 0);
    }
}

// The coverage check of a rewinding tests a point against the loops it leaves alone and the ones
// it reverses in indices of their own; their windings must add up to the whole outline's exactly,
// boundary points included, whichever loops share an index and however many rows each has.
TEST(PointInPathIndex, WindingsOfIndicesOverPartsAddUpToTheWhole)
{
    const Subpath circle = circleOfRadiusTen();
    const Subpath loop {
        {{{-8, -8}, {20, 12}, {-20, 12}, {8, -8}}, CubicSegment::line({8, -8}, {-8, -8})}, true};
    // Open, so that the index closes it with a segment of its own.
    const Subpath hole = polygon({{-3, -3}, {-3, 3}, {3, 3}, {3, -3}}, false);
    const std::vector<Subpath> all {circle, loop, hole, square(-2, 6), square(20, 21)};
    const PointInPathIndex whole(all);
    std::vector<Point> points;
    for (int i = -28; i <= 28; ++i) {
        for (int j = -28; j <= 28; ++j)
            points.push_back({i * 0.45 + 0.01 * (j % 7), j * 0.45 + 0.0625 * (i % 3)});
    }
    for (const Subpath& subpath : all) {
        for (const CubicSegment& s : subpath.segments)
            points.insert(points.end(), {s.start, s.point(0.3), s.point(0.5)});
    }
    for (std::size_t alone = 0; alone < all.size(); ++alone) {
        std::vector<Subpath> rest = all;
        rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(alone));
        const PointInPathIndex part({all[alone]});
        const PointInPathIndex others(rest);
        for (const Point p : points) {
            ASSERT_EQ(part.rayWinding(p) + others.rayWinding(p), whole.rayWinding(p))
                << "loop " << alone << " at " << p.x << ", " << p.y;
            ASSERT_EQ(whole.rayWinding(p) != 0, whole.contains(p, FillRule::nonZero)) << p.x << ", " << p.y;
        }
    }
    EXPECT_EQ(whole.rayWinding({0, 0}), 2);
    EXPECT_EQ(whole.rayWinding({20.5, 20.5}), 1);
    EXPECT_EQ(whole.rayWinding({std::numeric_limits<double>::quiet_NaN(), 0}), 0);
}

// Cutting the segments into their pieces up front changes no winding: on a grid, at the heights
// of ends and turning points, and on and just beside the curves.
TEST(PointInPathIndex, PreparedWindingsAnswerAsUnpreparedOnes)
{
    const Subpath wave {{{{-12, -3}, {-4, 9}, {4, -15}, {12, 3}}, CubicSegment::line({12, 3}, {12, 8}),
                            {{12, 8}, {0, 14}, {-3, -2}, {-12, 8}}, CubicSegment::line({-12, 8}, {-12, -3})},
        true};
    const Subpath loop {
        {{{-8, -8}, {20, 12}, {-20, 12}, {8, -8}}, CubicSegment::line({8, -8}, {-8, -8})}, true};
    const std::vector<Subpath> shape {circleOfRadiusTen(), wave, loop};
    const PointInPathIndex plain(shape);
    PointInPathIndex prepared(shape);
    prepared.prepareWindings();
    std::vector<Point> points;
    for (int i = -30; i <= 30; ++i) {
        for (int j = -30; j <= 30; ++j)
            points.push_back({i * 0.45 + 0.01 * (j % 7), j * 0.45 + 0.0625 * (i % 3)});
    }
    for (const Subpath& subpath : shape) {
        for (const CubicSegment& s : subpath.segments) {
            for (double t : {0.0, 0.25, 0.5, 0.9}) {
                const Point p = s.point(t);
                points.insert(points.end(), {p, {p.x - 1e-7, p.y}, {p.x + 1e-7, p.y}, {-20, p.y}});
            }
        }
    }
    int wound = 0;
    for (const Point p : points) {
        ASSERT_EQ(prepared.windingNumber(p), plain.windingNumber(p)) << p.x << ", " << p.y;
        wound += plain.windingNumber(p) != 0 ? 1 : 0;
    }
    EXPECT_GT(wound, 0);
}

// A ray that passes a curve close by, where the curve sweeps far in x while rising little, is
// counted on the side the point really lies, by the index and by the lone segment alike.
TEST(PointInPathIndex, PointsJustBesideASweepingCurveFallOnTheirSide)
{
    struct Case {
        CubicSegment curve;
        double offset;
    };
    const Case cases[] {
        {{{0, 0}, {300, 1}, {-300, 2}, {0, 3}}, 0},
        {{{0, 0}, {2, 1}, {-2, 2}, {0, 3}}, 0},
        {{{0, 0}, {300, 1}, {-300, 2}, {0, 3}}, 5e4},
    };
    for (const Case& c : cases) {
        const CubicSegment curve {c.curve.start + Point {c.offset, 0}, c.curve.control1 + Point {c.offset, 0},
            c.curve.control2 + Point {c.offset, 0}, c.curve.end + Point {c.offset, 0}};
        const std::vector<Subpath> shape {{{curve, CubicSegment::line(curve.end, curve.start)}, true}};
        const PointInPathIndex index(shape);
        const platform::GraphicsPath path = graphicsPathOf(shape);
        for (int i = 1; i < 40; ++i) {
            const Point onCurve = curve.point(i / 40.0);
            for (double d : {1e-1, 1e-3, 1e-5, 1e-7}) {
                for (double side : {-1.0, 1.0}) {
                    const Point p {onCurve.x + side * d, onCurve.y};
                    EXPECT_EQ(PointInPathIndex::windingContribution(curve, p), side < 0 ? 1 : 0)
                        << p.x << ", " << p.y;
                    for (FillRule rule : {FillRule::nonZero, FillRule::evenOdd})
                        EXPECT_EQ(index.contains(p, rule), path.contains(p, rule)) << p.x << ", " << p.y;
                }
            }
        }
    }
}

TEST(PointInPathIndex, RowCountIsCapped)
{
    std::vector<Point> many;
    for (int i = 0; i < 20000; ++i)
        many.push_back({static_cast<double>(i % 2), i * 0.01});
    EXPECT_EQ(PointInPathIndex({polygon(many)}).rowCount(), PointInPathIndex::maximumRows);
    std::vector<Point> ten;
    for (int i = 0; i < 10; ++i)
        ten.push_back({std::cos(i * 0.6283185307179586), std::sin(i * 0.6283185307179586)});
    EXPECT_EQ(PointInPathIndex({polygon(ten)}).rowCount(), 10u);
}

// Segments that each reach from the bottom to the top would each be listed in every row: the
// index keeps to a few entries a segment instead, and answers as the path does.
TEST(PointInPathIndex, TallSegmentsKeepTheIndexSmall)
{
    std::vector<Point> teeth {{0, 0}};
    for (int tooth = 1; tooth <= 600; ++tooth)
        teeth.push_back({tooth * 0.1, tooth % 2 ? 100.0 : 0.0});
    const Subpath loop = polygon(teeth);
    const PointInPathIndex index({loop});
    EXPECT_LE(index.listedEntries(), 16 * teeth.size());
    const platform::GraphicsPath path = graphicsPathOf({loop});
    int disagreements = 0;
    for (double y = -1; y <= 101; y += 2.7) {
        for (double x = -1; x <= 61; x += 0.0731)
            disagreements
                += index.contains({x, y}, FillRule::nonZero) != path.contains({x, y}, FillRule::nonZero);
    }
    EXPECT_EQ(disagreements, 0);
}

TEST(PointInPathIndex, NonFiniteGeometryHasNoRows)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const PointInPathIndex index({polygon({{0, 0}, {nan, 0}, {1, 1}})});
    // The segments through the non-number are left out; the rest still answers.
    EXPECT_FALSE(index.contains({nan, 0.5}, FillRule::nonZero));
    EXPECT_EQ(index.windingNumber({0.5, std::numeric_limits<double>::infinity()}), 0);
    const PointInPathIndex square01({square(0, 1)});
    EXPECT_FALSE(square01.contains({0.5, nan}, FillRule::nonZero));
}

} // namespace
} // namespace OrvaneCore
