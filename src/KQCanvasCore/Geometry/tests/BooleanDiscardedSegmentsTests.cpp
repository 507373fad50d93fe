#include "KQCanvasCore/Geometry/BooleanDiscardedSegments.h"
#include "KQCanvasCore/Geometry/BooleanOperandPreparation.h"
#include "KQCanvasCore/Geometry/BooleanPreparedOperands.h"
#include "KQCanvasCore/Geometry/BooleanWorkBudget.h"
#include "KQCanvasCore/Geometry/Path.h"
#include "KQCanvasCore/Geometry/PathText.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <semaphore>
#include <string>
#include <thread>

namespace KQCanvasCore {
namespace {

using namespace PathBoolean;

Path text(const char* description)
{
    auto path = pathFromText(description);
    EXPECT_TRUE(path.has_value()) << description;
    return path.value_or(Path {});
}

TEST(BooleanDiscardedSegments, MarksOnlySegmentsClearOfTheOtherBoundaryOnTheDroppedSide)
{
    // The other operand: a right triangle whose long side runs from (100, 0) to (0, 100).
    const Path triangle = text("M 0,0 L 100,0 L 0,100 Z");
    const platform::PathContainmentIndex containment(triangle.graphicsPath());
    struct Case {
        const char* name;
        CubicSegment segment;
        char whenKeptInside;
        char whenKeptOutside;
    };
    const Case cases[] {
        {"far outside", CubicSegment::line({200, 10}, {210, 20}), 1, 0},
        {"well inside", CubicSegment::line({10, 10}, {20, 20}), 0, 1},
        {"across the boundary", CubicSegment::line({10, 10}, {90, 90}), 0, 0},
        {"a hair outside", CubicSegment::line({10, -0.001}, {90, -0.001}), 0, 0},
        {"a hair inside", CubicSegment::line({10, 0.001}, {90, 0.001}), 0, 0},
        // Its box holds the whole triangle, the line itself keeps 21 away from the long side.
        {"long diagonal beside the boundary", CubicSegment::line({0, 130}, {130, 0}), 1, 0},
        {"curve bulging into the triangle", CubicSegment {{-10, 50}, {40, 50}, {40, 60}, {-10, 60}}, 0, 0},
    };
    std::vector<CubicSegment> segments;
    for (const Case& c : cases)
        segments.push_back(c.segment);
    const auto keptInside = discardedSegments(segments, triangle, containment, true);
    const auto keptOutside = discardedSegments(segments, triangle, containment, false);
    ASSERT_EQ(keptInside.size(), segments.size());
    ASSERT_EQ(keptOutside.size(), segments.size());
    for (std::size_t i = 0; i < segments.size(); ++i) {
        EXPECT_EQ(keptInside[i], cases[i].whenKeptInside) << cases[i].name;
        EXPECT_EQ(keptOutside[i], cases[i].whenKeptOutside) << cases[i].name;
    }
    EXPECT_EQ(discardedSegments(segments, Path {}, containment, true), std::vector<char>(segments.size(), 0));
}

// The operation on paths met for the first time, which skips the crossings among discarded
// segments, and on paths prepared in full beforehand.
std::pair<Path, Path> firstAndFullyPrepared(const Path& a, Path::BooleanOp op, const Path& b)
{
    Path::BooleanNotes notes;
    clearPreparedOperands();
    Path first = a.boolean(op, b, notes);
    clearPreparedOperands();
    sharedPreparedOperand(a);
    sharedPreparedOperand(b);
    Path full = a.boolean(op, b, notes);
    clearPreparedOperands();
    return {std::move(first), std::move(full)};
}

// Rows of squares far from the others, so that an outline holding them has nearly all its
// segments outside a small mask over its first part, the share the discarding route asks for, and
// more than the hundred segments it asks for.
std::string farSquares()
{
    std::string description;
    for (int row = 0; row < 4; ++row) {
        const std::string top = std::to_string(20 * row);
        const std::string bottom = std::to_string(20 * row + 10);
        for (int i = 0; i < 9; ++i) {
            const std::string left = std::to_string(200 + 20 * i);
            const std::string right = std::to_string(210 + 20 * i);
            description += " M " + left + "," + top + " L " + right + "," + top + " L " + right + "," + bottom
                + " L " + left + "," + bottom + " Z";
        }
    }
    return description;
}

TEST(BooleanDiscardedSegments, OperationsGiveTheResultOfTheFullPreparation)
{
    // Overlapping loops near the other operand, a figure eight and a looping curve far from it, and
    // overlapping curved loops deep inside it; far squares, so that nearly all its segments lie on
    // the side an intersection with the small square drops.
    const Path outline = text((std::string("M 0,0 L 10,0 L 10,10 L 0,10 Z M 5,5 L 15,5 L 15,15 L 5,15 Z "
                                           "M 100,0 L 110,10 L 110,0 L 100,10 Z "
                                           "M 120,0 C 150,30 100,30 130,0 Z "
                                           "M 40,40 C 50,30 60,50 70,40 L 70,60 L 40,60 Z M 45,45 L 65,45 "
                                           "L 65,55 L 45,55 Z")
        + farSquares())
                                  .c_str());
    const Path near = text("M -2,-2 L 12,-2 L 12,12 L -2,12 Z");
    const Path around = text("M 30,30 L 80,30 L 80,70 L 30,70 Z");
    // A plain square beside a far figure eight: the only crossing lies among the discarded
    // segments, so the whole boundary must still be searched.
    const Path lone
        = text(("M 0,0 L 10,0 L 10,10 L 0,10 Z M 100,0 L 110,10 L 110,0 L 100,10 Z" + farSquares()).c_str());
    struct Case {
        const char* name;
        const Path& a;
        const Path& b;
    };
    const Case cases[] {{"outline and near", outline, near}, {"near and outline", near, outline},
        {"outline and around", outline, around}, {"lone and near", lone, near}};
    for (const Case& c : cases) {
        const std::size_t routes = discardingRoutesTaken();
        for (Path::BooleanOp op : {Path::BooleanOp::union_, Path::BooleanOp::intersection,
                 Path::BooleanOp::difference, Path::BooleanOp::exclusion}) {
            const auto [first, full] = firstAndFullyPrepared(c.a, op, c.b);
            EXPECT_EQ(first, full) << c.name << " op " << static_cast<int>(op);
            EXPECT_FALSE(full.subpaths.empty()) << c.name << " op " << static_cast<int>(op);
        }
        // Some of the operations did take the route.
        EXPECT_GT(discardingRoutesTaken(), routes) << c.name;
    }
    // The cases do leave segments out.
    const platform::PathContainmentIndex nearContainment(near.graphicsPath());
    const auto discarded = discardedSegments(closedSegments(outline), near, nearContainment, true);
    EXPECT_GE(std::count(discarded.begin(), discarded.end(), 1), 8);
}

TEST(BooleanDiscardedSegments, APathMetAgainIsPreparedInFullAndKept)
{
    clearPreparedOperands();
    const Path outline
        = text(("M 0,0 L 10,0 L 10,10 L 0,10 Z M 100,0 L 110,10 L 110,0 L 100,10 Z" + farSquares()).c_str());
    const Path mask = text("M -2,-2 L 12,-2 L 12,12 L -2,12 Z");
    const auto first = preparedOperands(outline, KeptEdges::inside, mask, KeptEdges::inside);
    const auto second = preparedOperands(outline, KeptEdges::inside, mask, KeptEdges::inside);
    const auto third = preparedOperands(outline, KeptEdges::inside, mask, KeptEdges::inside);
    EXPECT_NE(first.a, second.a);
    EXPECT_EQ(second.a, third.a);
    EXPECT_EQ(second.a, sharedPreparedOperand(outline));
    EXPECT_EQ(second.a->segments, preparedOperand(outline, outline.fillRule));
    // The mask, much smaller than the outline, is prepared in full at once.
    EXPECT_EQ(first.b, third.b);
    EXPECT_EQ(first.b, sharedPreparedOperand(mask));
    clearPreparedOperands();
}

// An outline that crosses nowhere, itself included, is prepared in full without working out what
// to discard: the same segments as the route that discards them (which a work budget keeps), and
// kept for the next operation. An outline crossing itself still takes that route.
TEST(BooleanDiscardedSegments, AnOutlineCrossingNowhereIsPreparedInFullAsTheDiscardingRouteDoes)
{
    // Each against a small mask over part of it where the inside is kept, and against a mask over
    // all of it where the outside is, so that nearly all its segments are discarded.
    const Path smallMask = text("M -2,-2 L 12,-2 L 12,12 L -2,12 Z");
    const Path wholeMask = text("M -5,-5 L 400,-5 L 400,80 L -5,80 Z");
    struct Case {
        const char* name;
        const char* outline;
        bool crosses;
    };
    const Case cases[] {
        {"squares apart",
            "M 0,0 L 10,0 L 10,10 L 0,10 Z M 20,0 L 30,0 L 30,10 L 20,10 Z "
            "M 40,0 L 50,0 L 50,10 L 40,10 Z",
            false},
        {"a ring of curves around a hole",
            "M 100,20 C 100,-7 140,-7 140,20 C 140,47 100,47 100,20 Z M 110,20 C 110,33 130,33 "
            "130,20 C 130,7 110,7 110,20 Z M 50,0 L 60,0 L 60,10 Z M 0,0 L 5,0 L 5,5 Z",
            false},
        {"squares touching at a corner",
            "M 0,0 L 10,0 L 10,10 L 0,10 Z M 10,10 L 20,10 L 20,20 L 10,20 Z "
            "M 40,0 L 50,0 L 50,10 Z",
            true},
        {"a far figure eight",
            "M 0,0 L 10,0 L 10,10 L 0,10 Z M 100,0 L 110,10 L 110,0 L 100,10 Z "
            "M 40,0 L 50,0 L 50,10 Z",
            true},
    };
    for (const Case& c : cases) {
        const Path outline = text((std::string(c.outline) + farSquares()).c_str());
        for (KeptEdges kept : {KeptEdges::inside, KeptEdges::outside}) {
            const Path& mask = kept == KeptEdges::inside ? smallMask : wholeMask;
            clearPreparedOperands();
            std::vector<CubicSegment> discardingRoute;
            {
                BooleanWorkBudget budget(1'000'000);
                BooleanWorkBudget::Scope scope(budget);
                discardingRoute = preparedOperands(outline, kept, mask, kept).a->segments;
            }
            clearPreparedOperands();
            const auto first = preparedOperands(outline, kept, mask, kept);
            // Met again, a path prepared in part is prepared anew.
            EXPECT_EQ(preparedOperands(outline, kept, mask, kept).a == first.a, !c.crosses) << c.name;
            if (!c.crosses) {
                EXPECT_EQ(first.a->segments, discardingRoute) << c.name;
                EXPECT_EQ(first.a->segments, preparedOperand(outline, outline.fillRule)) << c.name;
            }
            const platform::PathContainmentIndex maskContainment(mask.graphicsPath());
            const auto discarded = discardedSegments(
                closedSegments(outline), mask, maskContainment, kept == KeptEdges::inside);
            EXPECT_GE(std::count(discarded.begin(), discarded.end(), 1), 3) << c.name;
        }
    }
    clearPreparedOperands();
}

// A polygon of `sides` straight segments around a circle.
Path polygon(int sides, double radius, double centreX, double centreY)
{
    std::string description;
    for (int i = 0; i < sides; ++i) {
        const double angle = 2 * std::numbers::pi * i / sides;
        description += (i == 0 ? "M " : " L ") + std::to_string(centreX + radius * std::cos(angle)) + ","
            + std::to_string(centreY + radius * std::sin(angle));
    }
    return text((description + " Z").c_str());
}

// The estimate never falls below the count of segments actually marked, whichever side is kept.
TEST(BooleanDiscardedSegments, TheMostDiscardedNeverFallsBelowTheMarkedCount)
{
    const Path triangle = text("M 0,0 L 100,0 L 0,100 Z");
    const Path square = text("M -9.9,-9.9 L 9.9,-9.9 L 9.9,9.9 L -9.9,9.9 Z");
    const Path figureEight = text("M 0,0 L 10,0 L 10,10 L 0,10 Z M 100,0 L 110,10 L 110,0 L 100,10 Z "
                                  "M 120,0 C 150,30 100,30 130,0 Z");
    struct Case {
        const char* name;
        Path outline;
        const Path& other;
    };
    const Case cases[] {
        {"polygon in the square", polygon(64, 10, 0, 0), square},
        {"polygon across the triangle", polygon(48, 30, 20, 20), triangle},
        {"polygon far off", polygon(16, 5, 300, 300), triangle},
        {"loops around the square", figureEight, square},
        {"loops around the triangle", figureEight, triangle},
    };
    for (const Case& c : cases) {
        const platform::PathContainmentIndex containment(c.other.graphicsPath());
        const std::vector<CubicSegment> segments = closedSegments(c.outline);
        for (bool keptInside : {true, false}) {
            const auto marked = discardedSegments(segments, c.other, containment, keptInside);
            const auto count = static_cast<std::size_t>(std::count(marked.begin(), marked.end(), 1));
            const std::size_t most = mostDiscardedSegments(segments, c.other, containment, keptInside);
            EXPECT_GE(most, count) << c.name << " kept inside " << keptInside;
            EXPECT_LE(most, segments.size()) << c.name;
        }
    }
}

// An operand with only a small share of its segments on the side the operation drops is prepared
// whole at once, without the trial search and the search for what to discard, which would spare
// next to nothing; so is one under a hundred segments, or not three times the other's size; a large
// one with a large share still takes that route. The results stay those of the full preparation
// either way.
TEST(BooleanDiscardedSegments, TheDiscardingRouteIsTakenOnlyWhereMuchCanBeDropped)
{
    // The square cuts a sliver off the polygon at each side: about a fifth of its segments lie
    // outside it, the rest inside. The small mask covers a corner of the far larger ring, which it
    // leaves mostly outside, and of a ring of half as many segments; the round mask, of over a
    // third of the ring's segments, covers the same corner.
    const Path inner = polygon(128, 10, 0, 0);
    const Path square = text("M -9.9,-9.9 L 9.9,-9.9 L 9.9,9.9 L -9.9,9.9 Z");
    const Path ring = polygon(128, 40, 0, 0);
    const Path smallRing = polygon(64, 40, 0, 0);
    const Path mask = text("M 35,-5 L 45,-5 L 45,5 L 35,5 Z");
    const Path roundMask = polygon(48, 5, 40, 0);
    struct Case {
        const char* name;
        const Path& a;
        Path::BooleanOp op;
        const Path& b;
        bool routeTaken;
    };
    const Case cases[] {
        {"the square's intersection", inner, Path::BooleanOp::intersection, square, false},
        {"the square taken away", inner, Path::BooleanOp::difference, square, true},
        {"the mask's intersection", ring, Path::BooleanOp::intersection, mask, true},
        {"the mask's intersection with an outline under a hundred segments", smallRing,
            Path::BooleanOp::intersection, mask, false},
        {"the intersection with a mask of over a third of the outline's size", ring,
            Path::BooleanOp::intersection, roundMask, false},
        {"the mask taken away", ring, Path::BooleanOp::difference, mask, false},
        {"the union with the mask", ring, Path::BooleanOp::union_, mask, false},
    };
    for (const Case& c : cases) {
        clearPreparedOperands();
        Path::BooleanNotes notes;
        const std::size_t before = discardingRoutesTaken();
        const Path first = c.a.boolean(c.op, c.b, notes);
        EXPECT_EQ(discardingRoutesTaken() - before, c.routeTaken ? 1U : 0U) << c.name;
        EXPECT_FALSE(first.subpaths.empty()) << c.name;
        const auto [fresh, full] = firstAndFullyPrepared(c.a, c.op, c.b);
        EXPECT_EQ(fresh, full) << c.name;
        EXPECT_EQ(first, full) << c.name;
    }
    clearPreparedOperands();
}

// Each thread keeps its own prepared operands; clearing from one thread makes every other thread
// prepare afresh, so that a benchmark can time a cold compile on the pool.
TEST(BooleanPreparedOperands, ClearingFromOneThreadReachesEveryThread)
{
    const Path outline = text("M 0,0 L 10,0 L 10,10 L 0,10 Z");
    std::binary_semaphore cleared(0);
    std::binary_semaphore prepared(0);
    bool keptBeforeClearing = false;
    bool keptAfterClearing = true;
    std::thread worker([&] {
        const auto first = sharedPreparedOperand(outline);
        keptBeforeClearing = sharedPreparedOperand(outline) == first;
        prepared.release();
        cleared.acquire();
        keptAfterClearing = sharedPreparedOperand(outline) == first;
    });
    prepared.acquire();
    clearPreparedOperands();
    cleared.release();
    worker.join();
    EXPECT_TRUE(keptBeforeClearing);
    EXPECT_FALSE(keptAfterClearing);
}

} // namespace
} // namespace KQCanvasCore
