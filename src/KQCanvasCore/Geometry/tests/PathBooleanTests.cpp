/*
 * Runs union, intersection, difference and exclusion on small shapes whose results can be worked
 * out by hand, then exercises the chaining, clean-up and vertex lookup steps directly. Operands
 * come from path text or from platform rectangles, ellipses and arcs; results are judged by exact
 * text, area, contour count or by points inside and outside. Notes are checked where a test passes
 * its own list to boolean(), while run() throws them away. The tests share no changing state, so
 * they can run in any order.
 */
#include "KQCanvasCore/Geometry/BooleanContourChaining.h"
#include "KQCanvasCore/Geometry/Path.h"
#include "KQCanvasCore/Geometry/PathText.h"
#include "platform/graphics/GraphicsPathBuilder.h"

#include <algorithm>
#include <cmath>
#include <future>
#include <gtest/gtest.h>
#include <random>

namespace KQCanvasCore {
namespace {

using Op = Path::BooleanOp;
using Note = Path::BooleanNote;
using platform::Point;

// A description that does not parse is recorded as a failure, yet the test goes on with an empty
// path, so later expectations in the same test may fail as a consequence.
Path text(const char* description)
{
    auto path = pathFromText(description);
    EXPECT_TRUE(path.has_value()) << description;
    return path.value_or(Path {});
}

Path square(double x, double y, double side)
{
    return Path(platform::GraphicsPath::rect(platform::Rect::make(x, y, side, side)), FillRule::nonZero);
}

Path circle(double cx, double cy, double r)
{
    return Path(platform::GraphicsPath::ellipse(platform::Rect::make(cx - r, cy - r, 2 * r, 2 * r)),
        FillRule::nonZero);
}

// Collects notes in a list that dies with the call, so a test that cares about them must call
// boolean() itself.
Path run(Op op, const Path& a, const Path& b)
{
    Path::BooleanNotes notes;
    return a.boolean(op, b, notes);
}

constexpr Op allOps[] {Op::union_, Op::intersection, Op::difference, Op::exclusion};

TEST(PathBoolean, EarlyExitsReturnOperandsUnchanged)
{
    // The stroke is open and even-odd, while cut results elsewhere in these tests are closed and
    // nonZero. Getting an equal path back therefore shows that it was handed over as it stands.
    Path openStroke = text("evenOdd: M 0,0 L 10,0 L 10,10");
    Path nothing;
    // Runs out to (10, 0) and back along the same line. It has segments but encloses nothing, and
    // must count as empty just like a path without subpaths.
    Path flat = text("M 0,0 L 10,0 L 0,0 Z");
    for (const Path& empty : {nothing, flat}) {
        EXPECT_EQ(empty.unionWith(openStroke), openStroke);
        EXPECT_EQ(empty.symmetricDifference(openStroke), openStroke);
        EXPECT_EQ(empty.intersection(openStroke), Path {});
        EXPECT_EQ(empty.subtracting(openStroke), Path {});
    }
    // Now the empty operand is the second one, so subtracting it must keep the square, whereas
    // above subtracting from it gave nothing.
    Path sq = square(0, 0, 10);
    EXPECT_EQ(sq.intersection(flat), Path {});
    EXPECT_EQ(sq.unionWith(flat), sq);
    EXPECT_EQ(sq.subtracting(nothing), sq);
    EXPECT_EQ(sq.symmetricDifference(nothing), sq);

    // Identical operands, also when drawn the other way round.
    Path backwards = text("M 0,0 L 0,10 L 10,10 L 10,0 L 0,0 Z");
    // The result must be equal to the first operand, with its start point and direction, even when
    // the second one runs the other way.
    for (const Path& same : {sq, backwards}) {
        EXPECT_EQ(sq.unionWith(same), sq);
        EXPECT_EQ(sq.intersection(same), sq);
        EXPECT_EQ(sq.subtracting(same), Path {});
        EXPECT_EQ(sq.symmetricDifference(same), Path {});
    }
}

TEST(PathBoolean, SquaresSharingASide)
{
    Path left = square(0, 0, 10);
    Path right = square(10, 0, 10);
    // The common side at x = 10 disappears and the collinear pieces left at (10, 0) and (10, 10)
    // merge, giving four sides instead of six. Comparing text also fixes the start point and
    // direction, so a change in chaining order shows up here even if the shape stays right.
    EXPECT_EQ(pathText(left.unionWith(right)), "M 0,0 L 20,0 L 20,10 L 0,10 L 0,0 Z");
    EXPECT_EQ(left.intersection(right), Path {});
    EXPECT_EQ(pathText(left.subtracting(right)), "M 10,0 L 10,10 L 0,10 L 0,0 L 10,0 Z");
    // The squares have no area in common, so exclusion must give the same outline as union.
    EXPECT_EQ(pathText(left.symmetricDifference(right)), "M 0,0 L 20,0 L 20,10 L 0,10 L 0,0 Z");
}

TEST(PathBoolean, SquaresTouchingAtACornerStaySeparate)
{
    // The corner (10, 10) lies on both outlines. Chaining must not run from one square into the
    // other there, which would give a single contour of eight segments.
    Path result = square(0, 0, 10).unionWith(square(10, 10, 10));
    ASSERT_EQ(result.subpaths.size(), 2U);
    for (const Subpath& subpath : result.subpaths)
        EXPECT_EQ(subpath.segments.size(), 4U);
    EXPECT_EQ(square(0, 0, 10).intersection(square(10, 10, 10)), Path {});
}

TEST(PathBoolean, OverlappingSquares)
{
    Path a = square(0, 0, 10);
    Path b = square(5, 5, 10);
    struct Case {
        Op op;
        double area;
        std::size_t contours;
    };
    // The overlap is 5 by 5, so union is 100 + 100 - 25 = 175, difference 100 - 25 = 75 and
    // exclusion 175 - 25 = 150. Exclusion leaves two L shapes that touch at (10, 5) and (5, 10)
    // and must stay separate contours.
    const Case cases[] {
        {Op::union_, 175, 1}, {Op::intersection, 25, 1}, {Op::difference, 75, 1}, {Op::exclusion, 150, 2}};
    for (const Case& c : cases) {
        Path result = run(c.op, a, b);
        EXPECT_NEAR(result.enclosedArea(), c.area, 1e-6);
        EXPECT_EQ(result.subpaths.size(), c.contours);
        EXPECT_EQ(result.fillRule, FillRule::nonZero);
        for (const Subpath& subpath : result.subpaths)
            EXPECT_TRUE(subpath.isClosed);
    }
}

TEST(PathBoolean, CurvesStayCurves)
{
    Path result = circle(0, 0, 10).unionWith(circle(12, 0, 10));
    ASSERT_EQ(result.subpaths.size(), 1U);
    std::size_t curved = 0;
    // Counts segments that are not straight; the count must equal the number of segments, so no
    // arc may have been flattened into lines.
    for (const CubicSegment& segment : result.subpaths[0].segments)
        curved += segment.isLinear() ? 0 : 1;
    EXPECT_EQ(curved, result.subpaths[0].segments.size());
    EXPECT_GT(curved, 4U);
    EXPECT_FALSE(result.contains({11, 0}) && !result.contains({-5, 0}));
    EXPECT_TRUE(result.contains({21, 0}));
    // The circles cross at (6, 8) and (6, -8). This point is about 11.2 from both centres, so it
    // lies in the notch above the upper crossing.
    EXPECT_FALSE(result.contains({6, 9.5}));
}

TEST(PathBoolean, DisjointShapesKeepBothOutlines)
{
    Path result = square(0, 0, 10).unionWith(circle(50, 50, 5));
    ASSERT_EQ(result.subpaths.size(), 2U);
    EXPECT_EQ(result.fillRule, FillRule::nonZero);
    EXPECT_EQ(square(0, 0, 10).intersection(circle(50, 50, 5)), Path {});
}

TEST(PathBoolean, ClosedSubpathWithImpliedClosingEdge)
{
    // A triangle whose closing edge is only implied by its closed flag.
    Path implied = text("M 0,0 L 10,0 L 10,10 Z");
    Path stored = text("M 0,0 L 10,0 L 10,10 L 0,0 Z");
    Path other = square(5, -5, 10);
    Path::BooleanNotes notes;
    for (Op op : allOps) {
        // Notes pile up in the list across calls, so it is emptied before each operation;
        // otherwise a note from one would be blamed on the next.
        notes.clear();
        Path viaImplied = implied.boolean(op, other, notes);
        EXPECT_TRUE(notes.empty()) << static_cast<int>(op);
        EXPECT_NEAR(viaImplied.enclosedArea(), run(op, stored, other).enclosedArea(), 1e-9);
        notes.clear();
        // The implied edge must be supplied for the second operand as well as the first.
        other.boolean(op, implied, notes);
        EXPECT_TRUE(notes.empty());
    }
    // The triangle covers y <= x and the square spans x from 5 to 15 and y from -5 to 5. They
    // share x from 5 to 10 and y from 0 to 5, which is 25.
    EXPECT_NEAR(implied.intersection(other).enclosedArea(), 25, 1e-6);

    // The same for an operand that crosses itself, which is cut rather than cleaned up whole.
    Path bowtie = text("M 0,0 L 10,10 L 10,0 L 0,10 Z");
    Path storedBowtie = text("M 0,0 L 10,10 L 10,0 L 0,10 L 0,0 Z");
    for (Op op : allOps) {
        notes.clear();
        Path viaImplied = bowtie.boolean(op, other, notes);
        EXPECT_TRUE(notes.empty()) << static_cast<int>(op);
        EXPECT_NEAR(viaImplied.enclosedArea(), run(op, storedBowtie, other).enclosedArea(), 1e-9);
    }
}

TEST(PathBoolean, NotesAreKeptOnceAcrossCalls)
{
    // Two open strokes chain into contours that do not close.
    Path::BooleanNotes notes;
    // The chain runs (0, 0), (10, 0), (10, 10) and ends about 14.1 from its start, far more than
    // the tolerance of 1e-3, so closing it has to be noted.
    std::vector<CubicSegment> dangling {
        CubicSegment::line({0, 0}, {10, 0}), CubicSegment::line({10, 0}, {10, 10})};
    PathBoolean::chainContours(dangling, notes, 1e-3);
    PathBoolean::chainContours(dangling, notes, 1e-3);
    EXPECT_EQ(notes, (Path::BooleanNotes {Note::openContourClosed}));
    addBooleanNote(notes, Note::partialCurvedOverlapSkipped);
    // Adding a note that is already there neither repeats it nor moves it behind the later one.
    addBooleanNote(notes, Note::openContourClosed);
    EXPECT_EQ(notes, (Path::BooleanNotes {Note::openContourClosed, Note::partialCurvedOverlapSkipped}));
}

TEST(PathBoolean, ChainingAndCleanup)
{
    Path::BooleanNotes notes;
    // One segment that starts and ends at the origin but bulges between, so it encloses area on
    // its own, unlike a lone line.
    CubicSegment loop {{0, 0}, {10, 10}, {-10, 10}, {0, 0}};
    auto chains = PathBoolean::chainContours({CubicSegment::line({0, 0}, {5, 0}), loop}, notes, 1e-3);
    // A lone straight chain is dropped, a curve closing on itself survives.
    ASSERT_EQ(chains.size(), 1U);
    EXPECT_EQ(chains[0].front(), loop);
    EXPECT_TRUE(PathBoolean::cleanedContour({loop}).has_value());
    EXPECT_FALSE(PathBoolean::cleanedContour({CubicSegment::line({0, 0}, {5, 0})}).has_value());

    // Collinear pieces merge, also across the contour's start.
    auto cleaned = PathBoolean::cleanedContour({CubicSegment::line({5, 0}, {10, 0}),
        CubicSegment::line({10, 0}, {10, 10}), CubicSegment::line({10, 10}, {0, 10}),
        CubicSegment::line({0, 10}, {0, 0}), CubicSegment::line({0, 0}, {5, 0})});
    ASSERT_TRUE(cleaned.has_value());
    EXPECT_EQ(pathText(Path({*cleaned}, FillRule::nonZero)), "M 0,0 L 10,0 L 10,10 L 0,10 L 0,0 Z");

    // The lookup also appends: a point with no vertex within the tolerance becomes a new one. Here
    // 0.0005 falls on vertex 0, while 0.002 is beyond 0.001 and becomes vertex 1.
    std::vector<Point> vertices;
    EXPECT_EQ(PathBoolean::vertexIndex({0, 0}, vertices, 1e-3), 0U);
    EXPECT_EQ(PathBoolean::vertexIndex({0.0005, 0}, vertices, 1e-3), 0U);
    EXPECT_EQ(PathBoolean::vertexIndex({0.002, 0}, vertices, 1e-3), 1U);
}

TEST(PathBoolean, VertexGridFindsTheVertexTheListScanFinds)
{
    // Clustered points (several within one tolerance of each other, many on cell edges), points
    // beyond the ones the grid was made for, far out and not finite: the grid must give the earliest
    // vertex within reach, as the plain scan does, and grow the same list; one grid serves every
    // case, reset for each.
    std::mt19937 random(7);
    PathBoolean::VertexGrid grid;
    std::uniform_real_distribution<double> spread(-3, 3);
    std::uniform_int_distribution<int> pick(0, 19);
    for (double tolerance : {1e-3, 0.5, 0.0}) {
        for (bool withOddPoints : {false, true}) {
            std::vector<Point> points;
            for (int i = 0; i < 3000; ++i) {
                // Coordinates are whole multiples of the tolerance, from -120 to 120 of them. With
                // a tolerance of 0 they all collapse onto the origin.
                Point p {
                    std::round(spread(random) * 40) * tolerance, std::round(spread(random) * 40) * tolerance};
                switch (withOddPoints ? pick(random) : 19) {
                case 0:
                    p = {NAN, p.y};
                    break;
                case 1:
                    p = {p.x, INFINITY};
                    break;
                case 2:
                    // At this size a shift of at most 60 is lost in rounding, so these points
                    // share one x.
                    p = {1e20 + p.x, p.y};
                    break;
                case 3:
                case 4:
                    // Moves the point about 1.12 tolerances from its lattice position but only
                    // about half a tolerance from two neighbouring ones. Several vertices can then
                    // be within reach, and which one came first decides the index.
                    p = {p.x + tolerance * 0.999, p.y - tolerance * 0.5};
                    break;
                default:
                    break;
                }
                points.push_back(p);
            }
            // Made for the first half only: the rest lie beyond it.
            grid.reset(std::vector<Point>(points.begin(), points.begin() + 1500), tolerance);
            std::vector<Point> scanned;
            // Both sides add vertices as they answer, so they must be asked the same points in the
            // same order. The first mismatch ends the test, since later indices would no longer
            // correspond.
            for (Point p : points)
                ASSERT_EQ(grid.indexOf(p), PathBoolean::vertexIndex(p, scanned, tolerance))
                    << p.x << ", " << p.y << " tolerance " << tolerance;
            EXPECT_EQ(grid.vertices().size(), scanned.size());
            for (Point p : {Point {100, 100}, Point {-1e30, 3}})
                ASSERT_EQ(grid.indexOf(p), PathBoolean::vertexIndex(p, scanned, tolerance));
        }
    }
}

TEST(PathBoolean, ChainingClosesNearMissesBeyondTheWeld)
{
    // The cut ends at (10, 0) miss each other by 2e-3, more than the weld of 1e-3.
    Path::BooleanNotes notes;
    auto chains = PathBoolean::chainContours(
        {CubicSegment::line({0, 0}, {10, 0}), CubicSegment::line({10.002, 0}, {10, 10}),
            CubicSegment::line({10, 10}, {0, 0})},
        notes, 1e-3);
    EXPECT_TRUE(notes.empty());
    ASSERT_EQ(chains.size(), 1U);
    ASSERT_EQ(chains[0].size(), 3U);
    // The two ends must become exactly equal, not merely close, and no note is raised for a gap
    // this small.
    EXPECT_EQ(chains[0][0].end, chains[0][1].start);
}

TEST(PathBoolean, ContainmentAndArea)
{
    // Both squares wind the same way, so the inner one has winding number 2: filled under nonZero,
    // a hole under even-odd.
    Path sameWay = text("M 0,0 L 10,0 L 10,10 L 0,10 Z M 3,3 L 7,3 L 7,7 L 3,7 Z");
    EXPECT_TRUE(sameWay.contains({5, 5}));
    Path evenOdd = sameWay;
    evenOdd.fillRule = FillRule::evenOdd;
    EXPECT_FALSE(evenOdd.contains({5, 5}));
    EXPECT_TRUE(evenOdd.contains({1, 1}));
    // The contours' areas add up, 100 + 16, so the inner square counts twice although the filled
    // region is only 100.
    EXPECT_DOUBLE_EQ(sameWay.enclosedArea(), 116);
    EXPECT_EQ(Path {}.enclosedArea(), 0);
    // An open contour is measured as if a straight edge led back to its start.
    EXPECT_NEAR(text("M 0,0 L 10,0 L 10,10").enclosedArea(), 50, 1e-9);
}

TEST(PathBoolean, DegenerateInputsFinish)
{
    Path sq = square(0, 0, 10);
    Path zeroLength = text("M 0,0 L 0,0 L 10,0 L 10,0 L 10,10 L 0,10 Z");
    Path withNaN = text("M 0,0 L 10,0 L 10,10 Z");
    // The join between the first two segments is stored twice, as one's end and the other's start,
    // so both copies are changed.
    withNaN.subpaths[0].segments[0].end.x = NAN;
    withNaN.subpaths[0].segments[1].start.x = NAN;
    Path sliver = text("M 0,5 L 10,5 L 10,5.0000001 L 0,5.0000001 Z");
    // Touches the square's right side at the single point (10, 5), so the two share no area and
    // their union is the plain sum checked at the end.
    Path tangentCircle = circle(15, 5, 5);
    for (const Path& other : {zeroLength, withNaN, sliver, tangentCircle}) {
        for (Op op : allOps) {
            auto result = std::async(std::launch::async, [&] { return run(op, sq, other); });
            ASSERT_EQ(result.wait_for(std::chrono::seconds(60)), std::future_status::ready);
            Path value = result.get();
            for (const Subpath& subpath : value.subpaths)
                EXPECT_TRUE(subpath.isClosed);
        }
    }
    EXPECT_NEAR(sq.unionWith(zeroLength).enclosedArea(), 100, 1e-9);
    EXPECT_NEAR(sq.unionWith(tangentCircle).enclosedArea(), 100 + tangentCircle.enclosedArea(), 1e-6);
}

TEST(PathBoolean, SharedCurvedRunsBetweenOperands)
{
    // A disc and its right half: the arcs of the half coincide with the disc's.
    Path disc = circle(0, 0, 10);
    Path half = text("M 0,-10 L 0,10 Z");
    platform::GraphicsPathBuilder builder;
    // The arc begins at angle pi/2, which is where the move went, and ends at (0, -10); close()
    // then supplies the straight side along x = 0.
    builder.moveTo({0, 10})
        .addArc({0, 0}, 10, M_PI / 2, -M_PI / 2, platform::ArcDirection::clockwise)
        .close();
    half = Path(builder.build(), FillRule::nonZero);
    Path left = disc.subtracting(half);
    // Both halves have the same area, so only points can tell which one was removed.
    EXPECT_TRUE(left.contains({-5, 0}));
    EXPECT_FALSE(left.contains({5, 0}));
    EXPECT_NEAR(disc.intersection(half).enclosedArea(), half.enclosedArea(), 0.05);
    EXPECT_NEAR(disc.unionWith(half).enclosedArea(), disc.enclosedArea(), 0.05);
}

} // namespace
} // namespace KQCanvasCore
