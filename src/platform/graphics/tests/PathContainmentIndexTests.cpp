// The containment index must answer exactly as the path does: on a fine grid over and around
// paths with curves of both degrees, open subpaths, overlapping contours, horizontal edges and a
// segment that is not finite, under both rules, with points on the rows' edges and beyond them.
#include "platform/graphics/GraphicsPathBuilder.h"
#include "platform/graphics/PathContainmentIndex.h"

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
            for (double y = -8; y <= 45; y += 0.25) {
                for (double x = -8; x <= 35; x += 0.37) {
                    disagreements += index.contains({x, y}, rule) != paths[p].contains({x, y}, rule);
                }
            }
            EXPECT_EQ(disagreements, 0) << "path " << p;
            EXPECT_FALSE(index.contains({NAN, 1}, rule));
        }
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
