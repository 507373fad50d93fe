/*
 * Checks the solver that fills the sharp inner corners of a stroke with wedges of ink and, on
 * request, works out a moat beyond them. Problems are built as plain values and solved directly,
 * without a canvas or document.
 */
#include "OrvaneAppKit/CanvasItems/InnerFilletsProblem.h"

#include <gtest/gtest.h>

namespace OrvaneAppKit {
namespace {

using OrvaneCore::StrokeAlignment;
using OrvaneCore::StrokeStyle;
using OrvaneCore::Weighted;
using platform::Rect;

StrokeStyle strokeOf(double width, StrokeAlignment alignment, std::optional<double> minimum)
{
    return StrokeStyle(OrvaneCore::Paint::defaultPaint(), Weighted<double>(width),
        OrvaneCore::StrokeCap::butt, OrvaneCore::StrokeJoin::miter, 10, std::nullopt, alignment,
        minimum ? std::optional(Weighted<double>(*minimum)) : std::nullopt, true);
}

// The width of 10 is entered twice, in the stroke and in the line attributes, and the two have to
// agree. The frame's origin is passed on because the solution is given relative to it.
InnerFilletsProblem square(Rect frame, std::optional<double> minimum = 3)
{
    InnerFilletsProblem problem;
    problem.geometry = OrvaneCore::ShapeGeometry::rectangle(frame);
    problem.stroke = strokeOf(10, StrokeAlignment::center, minimum);
    problem.attributes.lineWidth = 10;
    problem.frameOrigin = frame.origin;
    return problem;
}

TEST(InnerFilletsProblemTest, TheReachIsHalfTheWidthExceptForAnInsideStroke)
{
    InnerFilletsProblem problem;
    // Even an outside stroke reports half its width, although solve() finds nothing to do for it.
    for (const auto& [alignment, reach] : {std::pair {StrokeAlignment::center, 5.0},
             {StrokeAlignment::inside, 10.0}, {StrokeAlignment::outside, 5.0}}) {
        problem.stroke = strokeOf(10, alignment, 3);
        EXPECT_EQ(problem.inwardReach(), reach);
    }
}

TEST(InnerFilletsProblemTest, TheInnerCornersOfAStrokedSquareGetWedgesRelativeToTheFrame)
{
    auto problem = square(Rect::make(100, 100, 40, 40));
    const auto solution = problem.solve();
    ASSERT_TRUE(solution.ink);
    EXPECT_FALSE(solution.moat) << "no moat was asked for";
    const Rect ink = solution.ink->boundingBox();
    // The inner corners sit 5 inside the outline, relative to the frame's origin.
    EXPECT_NEAR(ink.minX(), 5, 1e-6);
    EXPECT_NEAR(ink.maxX(), 35, 1e-6);

    // The moat starts from the same corners, 5 + 2 = 7 from the frame's edge, and must leave the
    // ink path unchanged.
    problem.moat = 2;
    const auto withMoat = problem.solve();
    ASSERT_TRUE(withMoat.ink && withMoat.moat);
    EXPECT_EQ(*withMoat.ink, *solution.ink);
    EXPECT_NEAR(withMoat.moat->boundingBox().minX(), 7, 1e-6) << "the moat searches 2 further inwards";
}

TEST(InnerFilletsProblemTest, NothingToSolveGivesNeitherPath)
{
    auto flattened = square(Rect::make(0, 0, 40, 40));
    // A zero scale flattens the shape and cannot be inverted.
    flattened.render = platform::AffineTransform::scale(0, 1);
    flattened.moat = 2;
    EXPECT_EQ(flattened.solve(), InnerFilletsSolution {});

    auto noMinimum = square(Rect::make(0, 0, 40, 40), std::nullopt);
    // The moat is requested on purpose: without a minimum radius it must not appear alone.
    noMinimum.moat = 2;
    EXPECT_EQ(noMinimum.solve(), InnerFilletsSolution {});

    // A minimum this small counts as none.
    auto tiny = square(Rect::make(0, 0, 40, 40), 1e-7);
    EXPECT_EQ(tiny.solve(), InnerFilletsSolution {});

    auto outside = square(Rect::make(0, 0, 40, 40));
    outside.stroke = strokeOf(10, StrokeAlignment::outside, 3);
    EXPECT_EQ(outside.solve(), InnerFilletsSolution {})
        << "an outside stroke has no ink at the inner corners";
}

} // namespace
} // namespace OrvaneAppKit
