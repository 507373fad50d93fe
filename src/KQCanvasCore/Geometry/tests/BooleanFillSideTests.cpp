// The containment of a path built from its segments must be that of its graphics path: the
// booleans ask it in place of the graphics path's, whose building it spares.
#include "KQCanvasCore/Geometry/BooleanFillSide.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace KQCanvasCore;
using platform::Point;

TEST(BooleanFillSide, ContainmentIndexOfAPathAnswersAsItsGraphicsPath)
{
    const auto line = [](Point from, Point to) { return CubicSegment::line(from, to); };
    Path path;
    // Closed, ending at its start.
    path.subpaths.push_back({{line({0, 0}, {20, 0}), {{20, 0}, {26, 8}, {24, 16}, {20, 20}},
                                 line({20, 20}, {0, 20}), line({0, 20}, {0, 0})},
        true});
    // Open and ending elsewhere: filling closes it with a line.
    path.subpaths.push_back({{{{4, 4}, {18, 2}, {2, 18}, {14, 16}}, line({14, 16}, {6, 12})}, false});
    // No segments at all, then one whose segments do not join: each is drawn from where the one
    // before ended.
    path.subpaths.push_back({{}, true});
    path.subpaths.push_back(
        {{line({-4, -4}, {-1, -4}), line({-1, -3}, {-1, 2}), line({-3, 2}, {-4, -4})}, true});
    for (const FillRule rule : {FillRule::nonZero, FillRule::evenOdd}) {
        path.fillRule = rule;
        const platform::PathContainmentIndex index = PathBoolean::containmentIndexOf(path);
        const platform::GraphicsPath graphicsPath = path.graphicsPath();
        const platform::PathContainmentIndex expected(graphicsPath);
        EXPECT_EQ(index.listedEntries(), expected.listedEntries());
        int disagreements = 0;
        for (double y = -6; y <= 24; y += 0.23) {
            for (double x = -6; x <= 28; x += 0.31) {
                disagreements += PathBoolean::pathContains(index, rule, {x, y})
                        != PathBoolean::pathContains(graphicsPath, rule, {x, y})
                    || index.segmentsMet(y) != expected.segmentsMet(y);
            }
        }
        EXPECT_EQ(disagreements, 0);
    }
}
