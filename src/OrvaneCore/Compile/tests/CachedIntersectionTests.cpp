// Remembered intersections must be those of their own inputs: a mask or shape that changes, even
// slightly, gets its own result, and the answer is the one the boolean operation gives.
#include "KQCanvasCore/Geometry/Path.h"
#include "OrvaneCore/Compile/CachedIntersection.h"

#include <gtest/gtest.h>

namespace OrvaneCore {
namespace {

using platform::GraphicsPath;
using platform::Rect;

GraphicsPath direct(const GraphicsPath& shape, const GraphicsPath& mask)
{
    using KQCanvasCore::FillRule;
    using KQCanvasCore::Path;
    return Path(shape, FillRule::nonZero).intersection(Path(mask, FillRule::nonZero)).graphicsPath();
}

TEST(CachedIntersection, AnswersForItsOwnInputs)
{
    clearCachedIntersections();
    const GraphicsPath circle = GraphicsPath::ellipse(Rect::make(0, 0, 10, 10));
    const GraphicsPath square = GraphicsPath::rect(Rect::make(5, 5, 10, 10));
    const GraphicsPath movedSquare = GraphicsPath::rect(Rect::make(5.001, 5, 10, 10));
    const GraphicsPath farSquare = GraphicsPath::rect(Rect::make(50, 50, 10, 10));
    // Boxes that touch along an edge, overlap without the outlines meeting, or are apart.
    const GraphicsPath touchingSquare = GraphicsPath::rect(Rect::make(15, 5, 10, 10));
    const GraphicsPath cornerSquare = GraphicsPath::rect(Rect::make(9, 9, 10, 10));
    const GraphicsPath empty;
    struct Case {
        const GraphicsPath& shape;
        const GraphicsPath& mask;
    };
    const Case cases[] {{circle, square}, {circle, movedSquare}, {square, circle}, {circle, farSquare},
        {circle, square}, {square, touchingSquare}, {circle, cornerSquare}, {empty, square}, {square, empty},
        {farSquare, circle}};
    for (int round = 0; round < 2; ++round) {
        for (const Case& c : cases)
            EXPECT_EQ(cachedIntersection(c.shape, c.mask), direct(c.shape, c.mask));
    }
    EXPECT_FALSE(cachedIntersection(circle, square) == cachedIntersection(circle, movedSquare));
    EXPECT_TRUE(cachedIntersection(circle, farSquare).isEmpty());
}

TEST(CachedIntersection, OutlinesBuiltAgainGetTheirOwnAnswer)
{
    clearCachedIntersections();
    const GraphicsPath square = GraphicsPath::rect(Rect::make(5, 5, 10, 10));
    const GraphicsPath circle = GraphicsPath::ellipse(Rect::make(0, 0, 10, 10));
    const GraphicsPath first = cachedIntersection(circle, square);
    // A copy shares the circle's storage; an equal circle built again has storage of its own.
    const GraphicsPath copy = circle;
    EXPECT_EQ(cachedIntersection(copy, square), first);
    EXPECT_EQ(cachedIntersection(GraphicsPath::ellipse(Rect::make(0, 0, 10, 10)), square), first);
    // Outlines dropped after their intersection leave their storage to the next ones built, which
    // are not taken for them.
    for (int size = 6; size < 14; ++size) {
        const GraphicsPath outline = GraphicsPath::ellipse(Rect::make(0, 0, size, 10));
        EXPECT_EQ(cachedIntersection(outline, square), direct(outline, square)) << size;
    }
}

} // namespace
} // namespace OrvaneCore
