/*
 * Checks how paths are read from platform elements, written back as curves, measured, transformed,
 * restarted, trimmed and turned into text. Most expectations go through pathText(), so a fault in
 * the text form can show up as a failure in tests about something else. Small literal shapes are
 * used throughout, and each test builds its own.
 */
#include "KQCanvasCore/Geometry/CanvasTransform.h"
#include "KQCanvasCore/Geometry/Path.h"
#include "KQCanvasCore/Geometry/PathText.h"
#include "platform/graphics/GraphicsPathBuilder.h"

#include <cmath>
#include <gtest/gtest.h>

namespace KQCanvasCore {
namespace {

using platform::GraphicsPathBuilder;
using platform::Point;
using Type = platform::PathElement::Type;

Path square(double side)
{
    platform::Rect rect = platform::Rect::make(0, 0, side, side);
    return Path(platform::GraphicsPath::rect(rect), FillRule::nonZero);
}

// Keeps just the kinds of the elements, in order, and drops their points.
std::vector<Type> elementTypes(const platform::GraphicsPath& path)
{
    std::vector<Type> types;
    for (const auto& element : path.elements())
        types.push_back(element.type);
    return types;
}

TEST(Path, ReadsPlatformElements)
{
    struct Case {
        const char* name;
        platform::GraphicsPath input;
        const char* expected;
    };
    // The quadratic's controls lie two thirds of the way from each end to (3, 3): (0, 0) gives (2,
    // 2) and (6, 0) gives (4, 2). For a close, the distance to the start decides: an end 1e-10
    // away is moved onto the start and no segment is added, while an end 1 away gets a closing
    // line of its own.
    const Case cases[] {
        {"rectangle", platform::GraphicsPath::rect(platform::Rect::make(0, 0, 4, 2)),
            "M 0,0 L 4,0 L 4,2 L 0,2 L 0,0 Z"},
        {"quadratic becomes its exact cubic",
            GraphicsPathBuilder().moveTo({0, 0}).quadTo({3, 3}, {6, 0}).build(), "M 0,0 C 2,2 4,2 6,0"},
        {"two moves in a row", GraphicsPathBuilder().moveTo({0, 0}).moveTo({5, 5}).lineTo({6, 5}).build(),
            "M 5,5 L 6,5"},
        {"a lone move draws nothing", GraphicsPathBuilder().moveTo({1, 1}).build(), ""},
        {"near-miss close snaps the last line",
            GraphicsPathBuilder()
                .moveTo({0, 0})
                .lineTo({1, 0})
                .lineTo({1, 1})
                .lineTo({1e-10, 0})
                .close()
                .build(),
            "M 0,0 L 1,0 L 1,1 L 0,0 Z"},
        {"near-miss close keeps curve controls",
            GraphicsPathBuilder().moveTo({0, 0}).curveTo({1, 1}, {2, 1}, {1e-10, 0}).close().build(),
            "M 0,0 C 1,1 2,1 0,0 Z"},
        {"close far from the start adds a line",
            GraphicsPathBuilder().moveTo({0, 0}).lineTo({1, 0}).lineTo({1, 1}).close().build(),
            "M 0,0 L 1,0 L 1,1 L 0,0 Z"},
        {"drawing after a close starts at the closed start",
            GraphicsPathBuilder().moveTo({0, 0}).lineTo({1, 0}).lineTo({1, 1}).close().lineTo({0, 2}).build(),
            "M 0,0 L 1,0 L 1,1 L 0,0 Z M 0,0 L 0,2"},
        {"zero-length line stays a segment", GraphicsPathBuilder().moveTo({2, 2}).lineTo({2, 2}).build(),
            "M 2,2 L 2,2"},
        {"close of a bare move adds nothing", GraphicsPathBuilder().moveTo({2, 2}).close().build(), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pathText(Path(c.input, FillRule::nonZero)), c.expected) << c.name;
}

TEST(Path, WritesEveryElementAsACurve)
{
    Path rectangle(platform::GraphicsPath::rect(platform::Rect::make(0, 0, 4, 2)), FillRule::nonZero);
    ASSERT_EQ(rectangle.subpaths.size(), 1U);
    EXPECT_TRUE(rectangle.subpaths[0].isClosed);
    EXPECT_EQ(rectangle.subpaths[0].segments.size(), 4U);
    // Straight sides are written as curveTo as well, and the fourth side is written out before the
    // close instead of being left to it.
    EXPECT_EQ(elementTypes(rectangle.graphicsPath()),
        (std::vector<Type> {
            Type::moveTo, Type::curveTo, Type::curveTo, Type::curveTo, Type::curveTo, Type::closeSubpath}));
    // Reading the written path gives the same subpaths back.
    EXPECT_EQ(Path(rectangle.graphicsPath(), FillRule::nonZero), rectangle);

    // The subpath is closed but its last segment stops 0.5 short of the start. Reading it back
    // turns that implied edge into a stored line, so such a path does not come back equal to
    // itself.
    Path withGap = *pathFromText("M 0,0 L 10,0 L 10,10 L 0.5,0 Z");
    Path roundTrip(withGap.graphicsPath(), FillRule::nonZero);
    EXPECT_EQ(pathText(roundTrip), "M 0,0 L 10,0 L 10,10 L 0.5,0 L 0,0 Z");

    // A subpath without segments leaves no trace in the written path, not even a move or a close.
    Path withEmpty({Subpath {{}, true}, rectangle.subpaths[0]}, FillRule::nonZero);
    EXPECT_EQ(withEmpty.graphicsPath(), rectangle.graphicsPath());
}

TEST(Path, EmptinessAndBounds)
{
    Path none;
    // Has subpaths but no segments in them; emptiness goes by segments, not by the number of
    // subpaths.
    Path hollow({Subpath {{}, true}, Subpath {{}, false}}, FillRule::evenOdd);
    for (const Path& path : {none, hollow}) {
        EXPECT_TRUE(path.isEmpty());
        EXPECT_EQ(path.bounds(), platform::Rect::zero());
        // An empty path reports the zero rectangle, whereas an empty subpath, checked below,
        // reports the null one. Callers must not treat the two alike.
        EXPECT_FALSE(path.bounds().isNull());
        EXPECT_TRUE(path.graphicsPath().isEmpty());
    }
    EXPECT_TRUE(Subpath {}.bounds().isNull());
    EXPECT_FALSE(Subpath {}.start().has_value());
    // The curve's controls reach y = 10 but the curve itself peaks at 0.75 * 10 = 7.5, so the
    // bounds must follow the curve and not its controls.
    Path arch = *pathFromText("M 0,0 C 0,10 10,10 10,0 M 20,0 L 30,5");
    EXPECT_EQ(arch.bounds(), platform::Rect::make(0, 0, 30, 7.5));
    EXPECT_EQ(arch.subpaths[1].start(), (Point {20, 0}));
}

TEST(Path, ApplyingMapsEveryPoint)
{
    Path path = *pathFromText("M 0,0 C 1,2 3,4 5,6 Z M 1,1 L 2,2");
    // The empty subpath does not appear in the text, so the count of 3 below is what shows that it
    // survives the mapping.
    path.subpaths.push_back({});
    EXPECT_EQ(path.applying(platform::AffineTransform::identity()), path);
    Path moved = path.applying(platform::AffineTransform::translation(10, 20));
    EXPECT_EQ(pathText(moved), "M 10,20 C 11,22 13,24 15,26 Z M 11,21 L 12,22");
    EXPECT_EQ(moved.subpaths.size(), 3U);
    EXPECT_EQ(moved.fillRule, path.fillRule);

    AffineCanvasTransform scale(platform::AffineTransform::scale(2, 2));
    EXPECT_EQ(scale.affine(), platform::AffineTransform::scale(2, 2));
    // Mapping the written platform path and writing the mapped path must agree exactly.
    EXPECT_EQ(scale.transform(path.graphicsPath()),
        path.applying(platform::AffineTransform::scale(2, 2)).graphicsPath());
}

TEST(Subpath, RotatedRestartsClosedContours)
{
    Subpath sq = square(10).subpaths[0];
    // With sides of 10, a distance of 15 falls halfway up the second side, at (10, 5). A line
    // keeps its controls on its ends, so halving it gives controls such as (10, 7.5) and (10, 10),
    // and the halves print as curves although they are straight.
    EXPECT_EQ(pathText(Path({sq.rotated(15, 8)}, FillRule::nonZero)),
        "M 10,5 C 10,7.5 10,10 10,10 L 0,10 L 0,0 L 10,0 C 10,0 10,2.5 10,5 Z");
    // A distance that lands on a corner splits nothing; the contour just starts with the second
    // side.
    EXPECT_EQ(pathText(Path({sq.rotated(10, 8)}, FillRule::nonZero)), "M 10,0 L 10,10 L 0,10 L 0,0 L 10,0 Z");
    // The perimeter is 40. Distances below zero or at the full length leave the contour as it is,
    // and so does an open contour at any valid distance such as 15.
    EXPECT_EQ(sq.rotated(-5, 8), sq);
    EXPECT_EQ(sq.rotated(40, 8), sq);
    Subpath open = sq;
    open.isClosed = false;
    EXPECT_EQ(open.rotated(15, 8), open);
}

TEST(Subpath, TrimmedDropsTheStart)
{
    Subpath sq = square(10).subpaths[0];
    EXPECT_EQ(sq.trimmed(0, 8), sq);
    // Cutting off the start opens a closed contour: the first side is gone and nothing joins (0,
    // 0) to (10, 0) any more. Trimming by 0 leaves it closed.
    Subpath afterSide = sq.trimmed(10, 8);
    EXPECT_FALSE(afterSide.isClosed);
    EXPECT_EQ(pathText(Path({afterSide}, FillRule::nonZero)), "M 10,0 L 10,10 L 0,10 L 0,0");
    // The rest of the split side prints as a curve, so just the new start and the kind of the
    // first segment are compared.
    EXPECT_EQ(pathText(Path({sq.trimmed(5, 8)}, FillRule::nonZero)).substr(0, 8), "M 5,0 C ");
    // Trimming the whole length leaves no segments, and the result still counts as open.
    EXPECT_TRUE(sq.trimmed(40, 8).segments.empty());
    EXPECT_FALSE(sq.trimmed(40, 8).isClosed);
    EXPECT_EQ(sq.approximateLength(8), 40);
}

TEST(PathText, RoundTripsExactlyInBothNumberStyles)
{
    // J moves the pen without starting a new subpath: the curve ends at (5, 6) and the next
    // segment starts at (7, 8). Values such as 0.1 and 1e-300 must come back exactly in both
    // styles.
    Path path = *pathFromText("evenOdd: M 0.1,-3 C 1e-300,2.5 3,4 5,6 J 7,8 L 9,10 Z M 1,1 L 2,2");
    EXPECT_EQ(path.fillRule, FillRule::evenOdd);
    EXPECT_EQ(path.subpaths[0].segments[1].start, (Point {7, 8}));
    for (auto numbers : {PathTextNumbers::shortest, PathTextNumbers::hexadecimal})
        EXPECT_EQ(pathFromText(pathText(path, numbers)), path);
    // Hexadecimal input is accepted as well: -0x1.8p+1 is -1.5 * 2 = -3.
    EXPECT_EQ(pathText(*pathFromText("M -0x1.8p+1,0x0p+0 L 1,2")), "M -3,0 L 1,2");
    // In turn: drawing before any move, a point with one coordinate, an unsupported command, a
    // close with nothing open, and a curve with two points instead of three.
    for (const char* bad : {"L 1,2", "M 1", "M 1,2 Q 3,4", "Z", "M 1,2 C 1,2 3,4"})
        EXPECT_FALSE(pathFromText(bad).has_value()) << bad;
}

TEST(FillRule, MapsToThePlatformRule)
{
    EXPECT_EQ(graphicsPathFillRule(FillRule::nonZero), platform::FillRule::nonZero);
    EXPECT_EQ(graphicsPathFillRule(FillRule::evenOdd), platform::FillRule::evenOdd);
}

} // namespace
} // namespace KQCanvasCore
