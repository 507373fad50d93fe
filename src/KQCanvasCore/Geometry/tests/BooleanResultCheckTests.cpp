#include "BooleanFixtureFile.h"
#include "BooleanOracle.h"
#include "support/SvgPathData.h"

#include "KQCanvasCore/Geometry/BooleanPreparedOperands.h"
#include "KQCanvasCore/Geometry/BooleanResultCheck.h"
#include "KQCanvasCore/Geometry/PathText.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace KQCanvasCore {
namespace {

using Op = Path::BooleanOp;
using PathBoolean::checkBooleanResult;

Path checkedPath(const char* description)
{
    auto path = pathFromText(description);
    EXPECT_TRUE(path.has_value()) << description;
    return path.value_or(Path {});
}

PathBoolean::BooleanResultVerdict verdictOf(Op op, const Path& a, const Path& b, const Path& result)
{
    const platform::PathContainmentIndex containmentA(a.graphicsPath());
    const platform::PathContainmentIndex containmentB(b.graphicsPath());
    return checkBooleanResult(
        op, result, containmentA, a.fillRule, containmentB, b.fillRule, a.bounds().unionWith(b.bounds()));
}

TEST(BooleanResultCheck, TellsRightResultsFromWrongOnes)
{
    const char* square = "M 0,0 L 10,0 L 10,10 L 0,10 Z";
    const char* besideIt = "M 10,0 L 20,0 L 20,10 L 10,10 Z";
    const char* hole = "M 3,3 L 7,3 L 7,7 L 3,7 Z";
    // Three squares in a row, the middle one with a hole cut out of it: the result's containment
    // is asked beside the hole's sides with whole contours left, right, above and below them.
    const char* row = "M 0,0 L 10,0 L 10,10 L 0,10 Z M 20,0 L 30,0 L 30,10 L 20,10 Z "
                      "M 40,0 L 50,0 L 50,10 L 40,10 Z";
    const char* middleHole = "M 23,3 L 27,3 L 27,7 L 23,7 Z";
    const char* column = "M 20,-20 L 30,-20 L 30,-10 L 20,-10 Z M 20,0 L 30,0 L 30,10 L 20,10 Z "
                         "M 20,20 L 30,20 L 30,30 L 20,30 Z";
    // Two bars a thousandth apart across the square, which leave a sliver of it between them.
    const char* barsAHairApart = "M -1,-1 L 5,-1 L 5,11 L -1,11 Z M 5.001,-1 L 11,-1 L 11,11 L 5.001,11 Z";
    struct Case {
        const char* what;
        Op op;
        const char* a;
        const char* b;
        const char* result;
        bool right;
    };
    const Case cases[] {
        {"the outline of the union", Op::union_, square, besideIt, "M 0,0 L 20,0 L 20,10 L 0,10 Z", true},
        // The region is what the user sees: drawn the other way round, it fills the same.
        {"the same drawn the other way round", Op::union_, square, besideIt, "M 0,0 L 0,10 L 20,10 L 20,0 Z",
            true},
        {"both squares, their shared side a seam drawn both ways", Op::union_, square, besideIt,
            "M 0,0 L 10,0 L 10,10 L 0,10 Z M 10,0 L 20,0 L 20,10 L 10,10 Z", true},
        {"a spike out and back that encloses nothing", Op::union_, square, square,
            "M 0,0 L 10,0 L 10,5 L 14,5 L 10,5 L 10,10 L 0,10 Z", true},
        {"a contour whose last side is the closing line", Op::union_, square, square,
            "M 0,0 L 10,0 L 10,10 L 0,10", true},
        {"a contour closed by a chord across the fill", Op::union_, square, besideIt,
            "M 0,0 L 20,0 L 20,10 Z", false},
        {"a part of the boundary kept on the wrong side", Op::intersection, square, besideIt,
            "M 0,0 L 10,0 L 10,10 L 0,10 Z", false},
        {"the square with its hole", Op::difference, square, hole,
            "M 0,0 L 10,0 L 10,10 L 0,10 Z M 3,3 L 3,7 L 7,7 L 7,3 Z", true},
        {"the hole without the outline around it", Op::difference, square, hole, "M 3,3 L 3,7 L 7,7 L 7,3 Z",
            false},
        // Drawn a tolerance off: narrowed to a point at both ends, with a spike out and back at
        // the top, whose points beside its middle fall in the operation's sliver but not in the
        // result's. Nothing beside a sliver that thin tells how it winds.
        {"the sliver between two outlines a hair apart, drawn a tolerance off", Op::difference, square,
            barsAHairApart, "M 5,0.1 L 5.001,0 L 5.001,9.9 L 5,10 C 5.002,10 5,10 5,10 Z", true},
        {"a row of squares, the middle one with its hole", Op::difference, row, middleHole,
            "M 0,0 L 10,0 L 10,10 L 0,10 Z M 20,0 L 30,0 L 30,10 L 20,10 Z M 40,0 L 50,0 L 50,10 L 40,10 Z "
            "M 23,3 L 23,7 L 27,7 L 27,3 Z",
            true},
        {"the row with the hole but not the outline around it", Op::difference, row, middleHole,
            "M 0,0 L 10,0 L 10,10 L 0,10 Z M 40,0 L 50,0 L 50,10 L 40,10 Z M 23,3 L 23,7 L 27,7 L 27,3 Z",
            false},
        {"a column of squares, the middle one with its hole", Op::difference, column, middleHole,
            "M 20,-20 L 30,-20 L 30,-10 L 20,-10 Z M 20,0 L 30,0 L 30,10 L 20,10 Z "
            "M 20,20 L 30,20 L 30,30 L 20,30 Z M 23,3 L 23,7 L 27,7 L 27,3 Z",
            true},
        {"the column with the hole but not the outline around it", Op::difference, column, middleHole,
            "M 20,-20 L 30,-20 L 30,-10 L 20,-10 Z M 20,20 L 30,20 L 30,30 L 20,30 Z M 23,3 L 23,7 L 27,7 L "
            "27,3 Z",
            false},
    };
    for (const Case& c : cases) {
        const auto verdict = verdictOf(c.op, checkedPath(c.a), checkedPath(c.b), checkedPath(c.result));
        EXPECT_EQ(verdict.isRight(), c.right) << c.what << ": " << verdict.wrongEdges << " wrong edges";
    }
}

// A band thinner than the check's distance cut out of a square, and two operands touching along
// an edge: right results the check must not send back.
TEST(BooleanResultCheck, AcceptsTheOperationsResultsOnThinAndTouchingParts)
{
    const Path square = checkedPath("M 0,0 L 10,0 L 10,10 L 0,10 Z");
    for (const char* other : {"M 0,5 L 10,5 L 10,5.0000001 L 0,5.0000001 Z", "M 10,2 L 20,2 L 20,8 L 10,8 Z",
             "M 2,4 L 8,4 L 8,4.01 L 2,4.01 Z"}) {
        const Path b = checkedPath(other);
        for (Op op : {Op::union_, Op::intersection, Op::difference, Op::exclusion}) {
            Path::BooleanNotes notes;
            PathBoolean::ResultChecksOff off;
            const Path result = square.boolean(op, b, notes);
            EXPECT_TRUE(verdictOf(op, square, b, result).isRight())
                << other << " " << TestSupport::opName(op);
        }
    }
}

// A square with a slot cut out of it, thinner than the distance at which the check compares the
// result with the operation: a result whose slot stops short, closed by a line back across the
// slot beside its long side, fills what the operation leaves out beside that line. Its points at
// the distance lie beyond the slot on either side and agree; nearer the line they do not.
TEST(BooleanResultCheck, FindsALongLineClosingAContourBesideABoundary)
{
    const Path slotted
        = checkedPath("M 0,0 L 100,0 L 100,100 L 0,100 Z M 20,50 L 20,50.2 L 80,50.2 L 80,50 Z");
    const Path square = checkedPath("M -1,-1 L 101,-1 L 101,101 L -1,101 Z");
    EXPECT_TRUE(verdictOf(Op::intersection, slotted, square, slotted).isRight());
    const char* closedAcross[] {
        // The slot's outline stops halfway along its far side, closed back to its first corner.
        "M 0,0 L 100,0 L 100,100 L 0,100 Z M 20,50 L 20,50.2 L 50,50.2",
        // The same slot drawn from its far end, closed back beside its near side.
        "M 0,0 L 100,0 L 100,100 L 0,100 Z M 80,50.2 L 80,50 L 40,50",
    };
    for (const char* result : closedAcross)
        EXPECT_FALSE(verdictOf(Op::intersection, slotted, square, checkedPath(result)).isRight()) << result;
}

// The lettering of a logo drawn as bands out and back, where the exclusion once closed a contour
// across the lettering: such a result, its longest contour cut short so that its closing line runs
// across the lettering, is found wrong, and the operation's own result is right.
TEST(BooleanResultCheck, SendsBackTheExclusionClosedAcrossALogosLettering)
{
    const auto [a, b] = TestSupport::loadBooleanSvgOperands("simple-icons/wykop-xero");
    PathBoolean::clearPreparedOperands();
    const Path checked = a.symmetricDifference(b);
    EXPECT_TRUE(verdictOf(Op::exclusion, a, b, checked).isRight());
    EXPECT_TRUE(TestSupport::oracleMismatches(Op::exclusion, a, b, checked).empty());
    Path closedAcross = checked;
    ASSERT_FALSE(closedAcross.subpaths.empty());
    auto longest = std::ranges::max_element(
        closedAcross.subpaths, {}, [](const Subpath& subpath) { return subpath.segments.size(); });
    ASSERT_GE(longest->segments.size(), 6U);
    longest->segments.resize(longest->segments.size() * 2 / 3);
    EXPECT_FALSE(verdictOf(Op::exclusion, a, b, closedAcross).isRight());
    EXPECT_FALSE(TestSupport::oracleMismatches(Op::exclusion, a, b, closedAcross).empty());
}

// Logos whose outlines run along each other a rounding apart, with spikes drawn out and back along
// shared edges (wykop's lettering), whose first results the check once sent back to be computed
// again on snapped grids, at several times the cost: each operation is right at its first try.
TEST(BooleanResultCheck, LogoPairsAreRightAtTheFirstTry)
{
    struct LogoPair {
        const char* name;
        Path a;
        Path b;
    };
    std::vector<LogoPair> pairs;
    for (const char* name : {"simple-icons/wykop-xero", "simple-icons/avianca-axisbank"}) {
        auto [a, b] = TestSupport::loadBooleanSvgOperands(name);
        pairs.push_back({name, std::move(a), std::move(b)});
    }
    for (const auto& [first, second] : {std::pair {"safari", "samsclub"}, std::pair {"wykop", "xero"}}) {
        const auto a = TestSupport::loadIcon(std::string("simple-icons-pairs/") + first + ".svg");
        const auto b = TestSupport::loadIcon(std::string("simple-icons-pairs/") + second + ".svg");
        ASSERT_TRUE(a && b) << first << " " << second;
        pairs.push_back({first, a->path, b->path.applying(platform::AffineTransform::translation(3, 2))});
    }
    for (const LogoPair& pair : pairs) {
        for (Op op : {Op::union_, Op::intersection, Op::difference, Op::exclusion}) {
            PathBoolean::clearPreparedOperands();
            const std::size_t before = PathBoolean::booleanRecomputations();
            Path::BooleanNotes notes;
            const Path result = pair.a.boolean(op, pair.b, notes);
            EXPECT_EQ(PathBoolean::booleanRecomputations() - before, 0U)
                << pair.name << " " << TestSupport::opName(op);
            EXPECT_TRUE(verdictOf(op, pair.a, pair.b, result).isRight())
                << pair.name << " " << TestSupport::opName(op);
        }
    }
}

// The check asks each point beside an edge first of the operand whose boundary the edges before it
// ran along, and of the other only where the operation is still open: along the arcs of a circle
// that make most of these results, three points an edge rather than the four that asking the square
// first takes, where the circle's answer on both sides is needed. Every result is still judged right.
TEST(BooleanResultCheck, AsksTheOperandTheEdgesRunAlongFirst)
{
    const Path square = checkedPath("M 0,0 L 10,0 L 10,10 L 0,10 Z");
    Subpath sides;
    constexpr int corners = 48;
    for (int k = 0; k < corners; ++k) {
        const auto corner = [](int i) {
            const double angle = 2 * 3.14159265358979 * i / corners;
            return platform::Point {10 + 3 * std::cos(angle), 5 + 3 * std::sin(angle)};
        };
        sides.segments.push_back(CubicSegment::line(corner(k), corner(k + 1)));
    }
    sides.isClosed = true;
    const Path circle({sides}, FillRule::nonZero);
    for (Op op : {Op::union_, Op::intersection, Op::difference}) {
        PathBoolean::clearPreparedOperands();
        Path::BooleanNotes notes;
        PathBoolean::ResultChecksOff off;
        const Path result = square.boolean(op, circle, notes);
        const auto verdict = verdictOf(op, square, circle, result);
        EXPECT_TRUE(verdict.isRight()) << TestSupport::opName(op);
        EXPECT_GE(verdict.edges, std::size_t {20}) << TestSupport::opName(op);
        // A run of edges along the other operand costs one point more where it starts.
        EXPECT_LE(verdict.operandPointsAsked, 3 * verdict.edges + 4) << TestSupport::opName(op);
    }
}

} // namespace
} // namespace KQCanvasCore
