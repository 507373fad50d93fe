// The containment index must answer exactly as the path does: on a fine grid over and around
// paths with curves of both degrees, open subpaths, overlapping contours, horizontal edges and a
// segment that is not finite, under both rules, with points on the rows' edges and beyond them.
#include "platform/graphics/GraphicsPathBuilder.h"
#include "platform/graphics/PathContainmentIndex.h"

#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

using namespace platform;

TEST(PathContainmentIndex, AnswersAsThePathDoes)
{
    GraphicsPathBuilder curves;
    curves.moveTo({0, 0}).curveTo({20, -10}, {30, 40}, {10, 30}).quadTo({-5, 20}, {0, 0}).close();
    curves.addEllipse(Rect::make(5, 5, 20, 12));
    // Open: filling closes it with a line.
    curves.moveTo({12, -4}).lineTo({28, 8}).curveTo({30, 20}, {14, 26}, {16, 10});
    GraphicsPathBuilder flat;
    flat.addRect(Rect::make(0, 0, 30, 0)).addRect(Rect::make(2, 3, 10, 10)).addRect(Rect::make(4, 5, 10, 10));
    GraphicsPathBuilder broken;
    broken.moveTo({0, 0}).lineTo({20, 0}).lineTo({NAN, 10}).lineTo({0, 20}).close();
    broken.addRect(Rect::make(5, 5, 5, 5));
    const std::vector<GraphicsPath> paths {curves.build(), flat.build(), broken.build(), GraphicsPath(),
        GraphicsPath::roundedRect(Rect::make(1, 2, 20, 30), 6, 4)};
    for (std::size_t p = 0; p < paths.size(); ++p) {
        const PathContainmentIndex index(paths[p]);
        for (FillRule rule : {FillRule::nonZero, FillRule::evenOdd}) {
            int disagreements = 0;
            // The counted answer is the same, with the count segmentsMet gives.
            int countedDisagreements = 0;
            for (double y = -8; y <= 45; y += 0.25) {
                for (double x = -8; x <= 35; x += 0.37) {
                    disagreements += index.contains({x, y}, rule) != paths[p].contains({x, y}, rule);
                    const auto counted = index.containsCounted({x, y}, rule);
                    countedDisagreements += counted.inside != index.contains({x, y}, rule)
                        || counted.met != index.segmentsMet(y);
                }
            }
            EXPECT_EQ(disagreements, 0) << "path " << p;
            EXPECT_EQ(countedDisagreements, 0) << "path " << p;
            for (Point odd : {Point {NAN, 1}, Point {1, NAN}, Point {INFINITY, 3}, Point {3, -INFINITY}}) {
                EXPECT_FALSE(index.containsCounted(odd, rule).inside);
                EXPECT_EQ(index.containsCounted(odd, rule).met, index.segmentsMet(odd.y));
            }
            EXPECT_FALSE(index.contains({NAN, 1}, rule));
        }
    }
}

// Segments that each reach from the bottom of the path to its top (a hatching, the band of a
// stroked scribble) are each listed in every row: the index must keep its size to a few entries a
// segment all the same, rather than one per segment and row, and still answer as the path does.
TEST(PathContainmentIndex, TallSegmentsKeepTheIndexSmall)
{
    struct Case {
        const char* name;
        int teeth;
        double height;
    };
    const Case cases[] {{"hatching", 600, 100}, {"tall and short", 300, 2}};
    for (const Case& each : cases) {
        GraphicsPathBuilder builder;
        builder.moveTo({0, 0});
        for (int tooth = 1; tooth <= each.teeth; ++tooth)
            builder.lineTo({tooth * 0.1, tooth % 2 ? each.height : 0});
        builder.close();
        // A small square beside it, whose short sides alone would want rows of their own.
        builder.addRect(Rect::make(-3, 0, 1, 1));
        const GraphicsPath path = builder.build();
        const PathContainmentIndex index(path);
        const std::size_t segments = static_cast<std::size_t>(each.teeth) + 5;
        EXPECT_LE(index.listedEntries(), 16 * segments) << each.name;
        int disagreements = 0;
        for (double y = -1; y <= each.height + 1; y += each.height / 37) {
            for (double x = -4; x <= each.teeth * 0.1 + 1; x += 0.0731) {
                disagreements += index.contains({x, y}) != path.contains({x, y});
            }
        }
        EXPECT_EQ(disagreements, 0) << each.name;
    }
}

// Points far beyond the path, whose row number no integer holds, are outside like any other.
TEST(PathContainmentIndex, PointsFarBeyondThePathAreOutside)
{
    const PathContainmentIndex index(GraphicsPath::roundedRect(Rect::make(1, 2, 20, 30), 6, 4));
    for (double y : {1e90, -1e90, 1e300, double(INFINITY), -double(INFINITY)})
        EXPECT_FALSE(index.contains({10, y})) << y;
    EXPECT_TRUE(index.contains({10, 10}));
}

// Where a question is turned down early is where it could go wrong: exactly at segments' ends and
// extremes, and one step either side of them, on slanted lines whose crossing rounds near its end.
TEST(PathContainmentIndex, AnswersAsThePathDoesAtSegmentEnds)
{
    GraphicsPathBuilder builder;
    builder.moveTo({0.1, 0.3})
        .lineTo({7.7, 0.9})
        .lineTo({3.3, 9.1})
        .curveTo({9.9, 4.4}, {-2.2, 3.7}, {0.1, 0.3})
        .close();
    builder.moveTo({2.5, 1.5}).quadTo({6.1, 0.2}, {5.3, 6.7}).lineTo({1.9, 5.9});
    const GraphicsPath path = builder.build();
    const PathContainmentIndex index(path);
    const std::vector<double> xs {0.1, 7.7, 3.3, 9.9, -2.2, 2.5, 6.1, 5.3, 1.9};
    const std::vector<double> ys {0.3, 0.9, 9.1, 4.4, 3.7, 1.5, 0.2, 6.7, 5.9};
    for (FillRule rule : {FillRule::nonZero, FillRule::evenOdd}) {
        int disagreements = 0;
        for (double baseX : xs) {
            for (double baseY : ys) {
                for (double x : {std::nextafter(baseX, -INFINITY), baseX, std::nextafter(baseX, INFINITY)}) {
                    for (double y :
                        {std::nextafter(baseY, -INFINITY), baseY, std::nextafter(baseY, INFINITY)})
                        disagreements += index.contains({x, y}, rule) != path.contains({x, y}, rule);
                }
            }
        }
        EXPECT_EQ(disagreements, 0);
    }
}

// Points a hair off a curve are where a question narrows the curve the longest and where a
// shortcut that settles the side too early would go wrong: at distances from a billionth to a
// thousandth, along the normal at many places of cubics and quadratics bent every way (steep,
// flat, at their extremes in y), each point lies on the side of the curve it was put on.
TEST(PathContainmentIndex, PointsJustOffACurveLieOnTheirSide)
{
    GraphicsPathBuilder builder;
    builder.moveTo({0, 0})
        .curveTo({12, -9}, {31, 4}, {24, 14})
        .quadTo({20, 30}, {9, 22})
        .curveTo({-6, 40}, {-3, 5}, {-9, 12})
        .quadTo({-14, 4}, {0, 0})
        .close();
    const GraphicsPath path = builder.build();
    const PathContainmentIndex index(path);
    struct Curve {
        std::vector<Point> points;
    };
    const std::vector<Curve> curves {{{{0, 0}, {12, -9}, {31, 4}, {24, 14}}}, {{{24, 14}, {20, 30}, {9, 22}}},
        {{{9, 22}, {-6, 40}, {-3, 5}, {-9, 12}}}, {{{-9, 12}, {-14, 4}, {0, 0}}}};
    // De Casteljau's point and tangent at t.
    const auto at = [](std::vector<Point> p, double t) {
        while (p.size() > 2) {
            for (std::size_t k = 0; k + 1 < p.size(); ++k)
                p[k] = p[k] + (p[k + 1] - p[k]) * t;
            p.pop_back();
        }
        return std::pair {p[0] + (p[1] - p[0]) * t, p[1] - p[0]};
    };
    int wrong = 0;
    int asked = 0;
    for (const Curve& curve : curves) {
        for (int step = 1; step < 400; ++step) {
            const auto [point, tangent] = at(curve.points, step / 400.0);
            const double length = std::hypot(tangent.x, tangent.y);
            // The contour runs counter-clockwise with y up, so the fill lies to the left of it.
            const Point left {-tangent.y / length, tangent.x / length};
            for (double distance : {1e-9, 1e-7, 1e-5, 1e-3}) {
                for (int side : {1, -1}) {
                    const Point probe = point + left * (side * distance);
                    const bool inside = side == 1;
                    for (FillRule rule : {FillRule::nonZero, FillRule::evenOdd}) {
                        wrong += index.contains(probe, rule) != inside;
                        wrong += path.contains(probe, rule) != inside;
                        asked += 2;
                    }
                }
            }
        }
    }
    EXPECT_EQ(wrong, 0) << "of " << asked;
}

// A straight segment drawn as a cubic, its controls anywhere along its chord, settles at once
// where a bent curve is narrowed down: a shortcut that trusted its chord too far would put points
// a hair off it on the wrong side. The sides of a convex contour of such edges, for each placing of
// the controls (on the ends, at the thirds, out of order, bunched at the start).
TEST(PathContainmentIndex, PointsJustOffAStraightCurveLieOnTheirSide)
{
    const std::vector<Point> corners {{0, 0}, {20, 3}, {17, 19}, {-4, 12}};
    const double placings[][2] {{0, 1}, {1.0 / 3, 2.0 / 3}, {0.8, 0.2}, {0.05, 0.1}};
    for (const auto& placing : placings) {
        GraphicsPathBuilder builder;
        builder.moveTo(corners[0]);
        for (std::size_t k = 0; k < corners.size(); ++k) {
            const Point a = corners[k];
            const Point b = corners[(k + 1) % corners.size()];
            builder.curveTo(a + (b - a) * placing[0], a + (b - a) * placing[1], b);
        }
        builder.close();
        const GraphicsPath path = builder.build();
        const PathContainmentIndex index(path);
        int wrong = 0;
        int asked = 0;
        for (std::size_t k = 0; k < corners.size(); ++k) {
            const Point a = corners[k];
            const Point d = corners[(k + 1) % corners.size()] - a;
            const double length = std::hypot(d.x, d.y);
            // Counter-clockwise with y up: the fill lies to the left of each edge.
            const Point left {-d.y / length, d.x / length};
            for (int step = 1; step < 400; ++step) {
                const Point point = a + d * (step / 400.0);
                for (double distance : {1e-9, 1e-7, 1e-5, 1e-3}) {
                    for (int side : {1, -1}) {
                        const Point probe = point + left * (side * distance);
                        for (FillRule rule : {FillRule::nonZero, FillRule::evenOdd}) {
                            wrong += index.contains(probe, rule) != (side == 1);
                            wrong += path.contains(probe, rule) != (side == 1);
                            asked += 2;
                        }
                    }
                }
            }
        }
        EXPECT_EQ(wrong, 0) << "of " << asked << " with controls at " << placing[0] << ", " << placing[1];
    }
}

// Two questions asked at once answer as each asked alone, with the same costs: in one row (the
// two sides of an edge), in different rows, one beyond the rows, and with a coordinate that is
// not finite, on a path with a segment that is not finite too.
TEST(PathContainmentIndex, TwoQuestionsAtOnceAnswerAsEachAlone)
{
    GraphicsPathBuilder curves;
    curves.moveTo({0, 0}).curveTo({20, -10}, {30, 40}, {10, 30}).quadTo({-5, 20}, {0, 0}).close();
    curves.addEllipse(Rect::make(5, 5, 20, 12));
    curves.moveTo({12, -4}).lineTo({28, 8}).curveTo({30, 20}, {14, 26}, {16, 10});
    GraphicsPathBuilder broken;
    broken.moveTo({0, 0}).lineTo({20, 0}).lineTo({NAN, 10}).lineTo({0, 20}).close();
    broken.addRect(Rect::make(5, 5, 5, 5));
    const std::vector<GraphicsPath> paths {curves.build(), broken.build(), GraphicsPath()};
    const std::vector<Point> offsets {{0, 1e-4}, {1e-4, -1e-4}, {0.3, 0}, {0, 2.5}, {-7, 11}, {0, 60}};
    for (std::size_t p = 0; p < paths.size(); ++p) {
        const PathContainmentIndex index(paths[p]);
        for (FillRule rule : {FillRule::nonZero, FillRule::evenOdd}) {
            int disagreements = 0;
            for (double y = -8; y <= 45; y += 0.5) {
                for (double x = -8; x <= 35; x += 0.73) {
                    for (Point offset : offsets) {
                        const Point first {x, y};
                        const Point second = first + offset;
                        const PathContainmentIndex::TwoAnswers answers
                            = index.containsEach(first, second, rule);
                        disagreements += answers.first != index.contains(first, rule)
                            || answers.second != index.contains(second, rule)
                            || answers.firstMet != index.segmentsMet(first.y)
                            || answers.secondMet != index.segmentsMet(second.y);
                    }
                }
            }
            for (Point odd : {Point {NAN, 3}, Point {4, INFINITY}}) {
                const PathContainmentIndex::TwoAnswers answers = index.containsEach(odd, {10, 10}, rule);
                disagreements += answers.first || answers.second != index.contains({10, 10}, rule)
                    || answers.firstMet != index.segmentsMet(odd.y)
                    || answers.secondMet != index.segmentsMet(10);
            }
            EXPECT_EQ(disagreements, 0) << "path " << p;
        }
    }
}

// Two questions on one level (the points either side of a steep edge) share each segment's
// crossing of that level, the lines' and the curves' narrowing alike: they must answer as each
// asked alone wherever one of them is settled late or on an end of a segment. On rows through every
// vertex and control point (and a hair off them), at points on the edges, on curves at many places
// with their partners from a billionth to far along the level on either side, and on a grid.
TEST(PathContainmentIndex, QuestionsOnOneLevelAnswerAsEachAlone)
{
    // Cubics and quadratics bent every way, turning in y, lines steep and flat, an open subpath, a
    // contour within another and one crossing it.
    const std::vector<std::vector<Point>> curves {{{0, 0}, {12, -9}, {31, 4}, {24, 14}},
        {{24, 14}, {20, 30}, {9, 22}}, {{9, 22}, {-6, 40}, {-3, 5}, {-9, 12}}, {{-9, 12}, {-14, 4}, {0, 0}},
        {{4, 4}, {18, 2}, {2, 18}, {14, 16}}, {{14, 16}, {6, 9}, {4, 4}},
        {{-4, 30}, {30, -6}, {30, 36}, {-2, 6}}};
    GraphicsPathBuilder builder;
    builder.moveTo(curves[0][0]).curveTo(curves[0][1], curves[0][2], curves[0][3]);
    builder.quadTo(curves[1][1], curves[1][2]).curveTo(curves[2][1], curves[2][2], curves[2][3]);
    builder.quadTo(curves[3][1], curves[3][2]).close();
    builder.moveTo(curves[4][0])
        .curveTo(curves[4][1], curves[4][2], curves[4][3])
        .quadTo(curves[5][1], curves[5][2]);
    builder.moveTo(curves[6][0]).curveTo(curves[6][1], curves[6][2], curves[6][3]).close();
    const std::vector<Point> corners {{-6, -3}, {26, -3}, {26, 8}, {3, 8}, {3, 5}, {-6, 20}};
    builder.moveTo(corners[0]);
    for (std::size_t k = 1; k < corners.size(); ++k)
        builder.lineTo(corners[k]);
    builder.moveTo({1, 1}).lineTo({7, 25}).lineTo({8, 1});
    const GraphicsPath path = builder.build();
    const PathContainmentIndex index(path);

    // Where the edges lie: points on the curves (de Casteljau) and on the lines.
    const auto at = [](std::vector<Point> p, double t) {
        while (p.size() > 1) {
            for (std::size_t k = 0; k + 1 < p.size(); ++k)
                p[k] = p[k] + (p[k + 1] - p[k]) * t;
            p.pop_back();
        }
        return p[0];
    };
    std::vector<Point> onEdges;
    for (const std::vector<Point>& curve : curves) {
        for (int step = 0; step <= 200; ++step)
            onEdges.push_back(at(curve, step / 200.0));
    }
    for (std::size_t k = 0; k < corners.size(); ++k) {
        for (int step = 0; step <= 40; ++step)
            onEdges.push_back(at({corners[k], corners[(k + 1) % corners.size()]}, step / 40.0));
    }
    std::vector<double> levels;
    for (const std::vector<Point>& curve : curves) {
        for (Point p : curve)
            levels.insert(levels.end(), {std::nextafter(p.y, -INFINITY), p.y, std::nextafter(p.y, INFINITY)});
    }
    for (Point p : corners)
        levels.insert(levels.end(), {std::nextafter(p.y, -INFINITY), p.y, std::nextafter(p.y, INFINITY)});
    for (double y = -10; y <= 42; y += 0.41)
        levels.push_back(y);

    for (FillRule rule : {FillRule::nonZero, FillRule::evenOdd}) {
        int disagreements = 0;
        int asked = 0;
        const auto ask = [&](Point first, Point second) {
            const PathContainmentIndex::TwoAnswers answers = index.containsEach(first, second, rule);
            disagreements += answers.first != index.contains(first, rule)
                || answers.second != index.contains(second, rule)
                || answers.firstMet != index.segmentsMet(first.y)
                || answers.secondMet != index.segmentsMet(second.y);
            ++asked;
        };
        for (Point p : onEdges) {
            for (double d : {0.0, 1e-9, 1e-6, 1e-3, 0.2, 7.0}) {
                ask({p.x - d, p.y}, {p.x + d, p.y});
                ask({p.x, p.y}, {p.x + d, p.y});
                ask({p.x - d, p.y}, {p.x, p.y});
            }
        }
        for (double y : levels) {
            for (double x = -12; x <= 34; x += 0.53) {
                for (double d : {1e-9, 0.05, 3.0})
                    ask({x, y}, {x + d, y});
            }
        }
        EXPECT_EQ(disagreements, 0) << "of " << asked;
    }
}

// An outline handed over contour by contour must be indexed as the path drawing the same cubics:
// every question answered alike, at the same cost, on contours that end at their start and ones
// that filling closes with a line, straight cubics (controls on their ends), a contour with a
// point that is not finite, a lone start, and none at all.
TEST(PathContainmentIndex, AnOutlineAnswersAsItsPathDoes)
{
    struct Contour {
        Point start;
        std::vector<std::array<Point, 3>> cubics;
        bool closed = true;
    };
    struct Case {
        const char* name;
        std::vector<Contour> contours;
    };
    const std::vector<Case> cases {
        {"curves",
            {{{0, 0}, {{{{20, -10}, {30, 40}, {10, 30}}}, {{{-5, 20}, {-4, 2}, {0, 0}}}}},
                {{4, 4}, {{{{18, 2}, {2, 18}, {14, 16}}}}, false}}},
        {"straight and apart",
            {{{0, 0}, {{{{0, 0}, {20, 0}, {20, 0}}}, {{{20, 0}, {20, 12}, {20, 12}}}}},
                {{3, 3}, {{{{3, 3}, {9, 7}, {9, 7}}}, {{{9, 7}, {2, 9}, {2, 9}}}, {{{2, 9}, {3, 3}, {3, 3}}}},
                    false}}},
        {"not finite",
            {{{0, 0}, {{{{20, 0}, {NAN, 10}, {0, 20}}}}}, {{5, 5}, {{{{10, 5}, {10, 10}, {5, 10}}}}}}},
        {"lone start", {{{7, 7}, {}}, {{1, 1}, {{{{12, 1}, {12, 12}, {1, 12}}}}}}},
        {"none", {}},
    };
    for (const Case& each : cases) {
        GraphicsPathBuilder builder;
        PathContainmentIndex::Outline outline;
        for (const Contour& contour : each.contours) {
            builder.moveTo(contour.start);
            outline.beginContour(contour.start);
            for (const auto& [control1, control2, end] : contour.cubics) {
                builder.curveTo(control1, control2, end);
                outline.cubicTo(control1, control2, end);
            }
            if (contour.closed)
                builder.close();
        }
        const GraphicsPath path = builder.build();
        const PathContainmentIndex fromPath(path);
        const PathContainmentIndex fromOutline(std::move(outline));
        EXPECT_EQ(fromOutline.listedEntries(), fromPath.listedEntries()) << each.name;
        for (FillRule rule : {FillRule::nonZero, FillRule::evenOdd}) {
            int disagreements = 0;
            for (double y = -3; y <= 23; y += 0.25) {
                for (double x = -3; x <= 23; x += 0.37) {
                    const Point first {x, y};
                    const Point second {x + 0.5, y};
                    const auto expected = fromPath.containsEach(first, second, rule);
                    const auto answers = fromOutline.containsEach(first, second, rule);
                    disagreements += answers.first != expected.first || answers.second != expected.second
                        || answers.firstMet != expected.firstMet
                        || fromOutline.contains(first, rule) != path.contains(first, rule)
                        || fromOutline.segmentsMet(y) != fromPath.segmentsMet(y);
                }
            }
            EXPECT_EQ(disagreements, 0) << each.name;
        }
    }
}

// A cubic with one coordinate that is not finite, whichever it is, is asked about every point as
// the path asks it, and the finite segments beside it are still listed in their rows.
TEST(PathContainmentIndex, ACubicNotFiniteAnywhereAnswersAsItsPathDoes)
{
    for (std::size_t coordinate = 0; coordinate < 6; ++coordinate) {
        for (double odd : {NAN, INFINITY, -INFINITY}) {
            // The cubic's start is the contour's, where the path and the outline begin alike.
            std::array<Point, 3> cubic {Point {20, 0}, Point {25, 18}, Point {0, 20}};
            double& changed = coordinate % 2 == 0 ? cubic[coordinate / 2].x : cubic[coordinate / 2].y;
            changed = odd;
            GraphicsPathBuilder builder;
            PathContainmentIndex::Outline outline;
            builder.moveTo({0, 0}).curveTo(cubic[0], cubic[1], cubic[2]).close();
            outline.beginContour({0, 0});
            outline.cubicTo(cubic[0], cubic[1], cubic[2]);
            builder.moveTo({4, 4}).curveTo({12, 4}, {12, 12}, {4, 12}).close();
            outline.beginContour({4, 4});
            outline.cubicTo({12, 4}, {12, 12}, {4, 12});
            const GraphicsPath path = builder.build();
            const PathContainmentIndex index(std::move(outline));
            int disagreements = 0;
            for (double y = -3; y <= 23; y += 0.5) {
                for (double x = -3; x <= 26; x += 0.37) {
                    for (FillRule rule : {FillRule::nonZero, FillRule::evenOdd})
                        disagreements += index.contains({x, y}, rule) != path.contains({x, y}, rule);
                }
            }
            EXPECT_EQ(disagreements, 0) << "coordinate " << coordinate << " " << odd;
            // The cubic (and its closing line, where its end is not finite) counts at every height,
            // the other contour's cubic and closing line where they reach.
            EXPECT_EQ(index.segmentsMet(-50), coordinate >= 4 ? 2u : 1u)
                << "coordinate " << coordinate << " " << odd;
            EXPECT_GE(index.segmentsMet(8), 3u) << "coordinate " << coordinate << " " << odd;
        }
    }
}
