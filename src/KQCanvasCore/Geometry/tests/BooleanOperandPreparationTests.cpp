#include "BooleanFixtureFile.h"
#include "BooleanOracle.h"
#include "support/SvgPathData.h"

#include "KQCanvasCore/Geometry/BooleanBoundaryCuts.h"
#include "KQCanvasCore/Geometry/BooleanBoundarySegments.h"
#include "KQCanvasCore/Geometry/BooleanDiscardedSegments.h"
#include "KQCanvasCore/Geometry/BooleanOperandPreparation.h"
#include "KQCanvasCore/Geometry/BooleanPreparedOperands.h"
#include "KQCanvasCore/Geometry/BooleanResultCheck.h"
#include "KQCanvasCore/Geometry/BooleanWorkBudget.h"
#include "KQCanvasCore/Geometry/GeometryTolerance.h"
#include "KQCanvasCore/Geometry/Path.h"
#include "KQCanvasCore/Geometry/PathText.h"
#include "platform/foundation/ConcurrentLoop.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <random>
#include <string>

namespace KQCanvasCore {
namespace {

using namespace PathBoolean;
using platform::Point;

Path text(const char* description)
{
    auto path = pathFromText(description);
    EXPECT_TRUE(path.has_value()) << description;
    return path.value_or(Path {});
}

Path withRule(Path path, FillRule rule)
{
    path.fillRule = rule;
    return path;
}

// The contours of a prepared list, split where a segment does not start at the previous end.
std::vector<std::vector<CubicSegment>> contoursOf(const std::vector<CubicSegment>& segments)
{
    std::vector<std::vector<CubicSegment>> contours;
    for (const CubicSegment& segment : segments) {
        if (contours.empty() || platform::distance(contours.back().back().end, segment.start) > 1e-9
            || platform::distance(contours.back().front().start, contours.back().back().end) <= 1e-9)
            contours.push_back({});
        contours.back().push_back(segment);
    }
    return contours;
}

// Twice the signed area enclosed by straight closed loops, whatever order their segments come in.
double doubledLoopArea(const std::vector<CubicSegment>& segments)
{
    double sum = 0;
    for (const CubicSegment& s : segments)
        sum += s.start.x * s.end.y - s.start.y * s.end.x;
    return sum;
}

const char* counterClockwiseSquare = "M 0,0 L 10,0 L 10,10 L 0,10 L 0,0 Z";
const char* clockwiseSquare = "M 0,0 L 0,10 L 10,10 L 10,0 L 0,0 Z";

// Runs the work under an unlimited work budget, which makes every test a budget counts, or under
// none, where tests the result does not need may be left out.
template<class Work> auto underBudget(bool budgeted, Work&& work)
{
    BooleanWorkBudget unbounded(std::numeric_limits<std::int64_t>::max());
    std::optional<BooleanWorkBudget::Scope> scope;
    if (budgeted)
        scope.emplace(unbounded);
    return work();
}

TEST(BooleanOperandPreparation, OrientsContoursByTheFill)
{
    auto forward = preparedOperand(text(counterClockwiseSquare), FillRule::nonZero);
    auto backward = preparedOperand(text(clockwiseSquare), FillRule::nonZero);
    EXPECT_EQ(forward.size(), 4U);
    EXPECT_GT(signedArea(forward), 0);
    EXPECT_GT(signedArea(backward), 0);
    EXPECT_TRUE(sameSegments(forward, backward, 1e-6));
}

TEST(BooleanOperandPreparation, ClosesOpenAndShortClosedSubpaths)
{
    struct Case {
        const char* path;
        std::size_t segments;
    };
    const Case cases[] {
        {"M 0,0 L 10,0 L 10,10", 3},
        {"M 0,0 L 10,0 L 10,10 L 0,1e-10", 3},
        // The implied closing edge of a closed subpath bounds the fill as much as a stored one.
        {"M 0,0 L 10,0 L 10,10 Z", 3},
        {"M 0,0 L 10,0 L 10,10 L 0,0 Z", 3},
        {"M 0,0 L 10,0 L 10,10 L 0,0", 3},
    };
    for (const Case& c : cases) {
        auto segments = closedSegments(text(c.path));
        ASSERT_EQ(segments.size(), c.segments) << c.path;
        EXPECT_LE(platform::distance(segments.back().end, segments.front().start), 1e-9) << c.path;
    }
    EXPECT_TRUE(closedSegments(Path({Subpath {{}, true}}, FillRule::nonZero)).empty());
}

// Positions along the chord from (0, 0) to (10, 0) of a straight segment's two controls, and
// whether the segment runs back over part of its chord.
struct StraightControls {
    double u1;
    double u2;
    bool runsBack;
};

TEST(BooleanOperandPreparation, StraightSegmentsThatRunBackComeAsTheirChord)
{
    const StraightControls cases[] {
        {1.0 / 3, 2.0 / 3, false},
        // Controls out of order between the ends still leave the segment running one way.
        {0.9, 0.1, false},
        {1, 1, false},
        {-0.2, 2.0 / 3, true},
        {1.0 / 3, 1.3, true},
        // A control beyond the far end carries the segment past it and back.
        {1.5, 0.8, true},
        {1.05, 1, true},
    };
    for (const StraightControls& c : cases) {
        const CubicSegment straight {{0, 0}, {10 * c.u1, 0}, {10 * c.u2, 0}, {10, 0}};
        const Path triangle(
            {Subpath {
                {straight, CubicSegment::line({10, 0}, {5, 5}), CubicSegment::line({5, 5}, {0, 0})}, true}},
            FillRule::nonZero);
        const auto segments = closedSegments(triangle);
        ASSERT_EQ(segments.size(), 3U);
        EXPECT_EQ(segments.front(), c.runsBack ? CubicSegment::line({0, 0}, {10, 0}) : straight)
            << c.u1 << " " << c.u2;
    }
    // A curve is left as it is, however its controls lie.
    const CubicSegment curve {{0, 0}, {-2, 3}, {12, 3}, {10, 0}};
    EXPECT_EQ(closedSegments(Path({Subpath {{curve}, true}}, FillRule::nonZero)).front(), curve);
}

// A stroker's band two widths wide around a gear leaves, at a tight inner corner, a straight segment
// under a thousandth long whose controls overshoot both its ends, followed by the curve it doubles
// back along. Every boolean with it bounds the same fill as with its chord.
TEST(BooleanOperandPreparation, AStraightSegmentRunningBackBoundsTheFillAsItsChordDoes)
{
    const CubicSegment runsBack {{0x1.a77bce0818835p+5, 0x1.6dab0761d1f5cp+3},
        {0x1.a77c1b43ab17p+5, 0x1.6dab29dc1a324p+3}, {0x1.a77a99168a784p+5, 0x1.6daa7dedeb53p+3},
        {0x1.a77ae6536b12fp+5, 0x1.6daaa0394f516p+3}};
    const CubicSegment curve {runsBack.end, {0x1.a7b1c2e21540dp+5, 0x1.6dc2fc2c3f04fp+3},
        {0x1.a7e875e87f1acp+5, 0x1.6de221bf4250ep+3}, {0x1.a81ed7fe1746cp+5, 0x1.6e07f11587c98p+3}};
    ASSERT_TRUE(runsBack.isLinear());
    const auto contour = [&](const CubicSegment& first) {
        const Point corner {53, 12};
        return Path({Subpath {{first, curve, CubicSegment::line(curve.end, corner),
                                  CubicSegment::line(corner, first.start)},
                        true}},
            FillRule::nonZero);
    };
    const Path original = contour(runsBack);
    const Path chord = contour(CubicSegment::line(runsBack.start, runsBack.end));
    const Path box = text("M 52.9,11 L 53.1,11 L 53.1,11.7 L 52.9,11.7 Z");
    EXPECT_EQ(original.intersection(box), chord.intersection(box));
    EXPECT_EQ(original.subtracting(box), chord.subtracting(box));
    EXPECT_EQ(box.subtracting(original), box.subtracting(chord));
    EXPECT_EQ(original.unionWith(box), chord.unionWith(box));
}

// A contour on its own is kept turned by the sign of its area as signedArea measures it, whether that
// sum lies far from nothing or within a rounding of it: curves and lines, slivers and loops drawn
// out and back, far from the origin and at huge coordinates.
TEST(BooleanOperandPreparation, AContourAloneIsTurnedByTheSignOfItsArea)
{
    std::mt19937 random(5);
    std::uniform_real_distribution<double> place(-1, 1);
    struct Case {
        const char* name;
        int count;
        double scale;
        Point offset;
        // Every segment drawn as a line's own form, or the contour drawn out and back along itself.
        bool lines = false;
        bool outAndBack = false;
    };
    const Case cases[] {
        {"a few curves", 3, 10, {0, 0}},
        {"many curves", 60, 10, {0, 0}},
        {"lines", 12, 10, {0, 0}, true},
        {"far from the origin", 8, 1e-3, {5e4, -3e4}},
        {"tiny", 5, 1e-9, {0, 0}},
        {"huge", 6, 1e150, {0, 0}},
        {"beyond squaring", 4, 1e200, {0, 0}},
        {"out and back", 6, 10, {0, 0}, false, true},
        {"lines out and back", 6, 10, {0, 0}, true, true},
    };
    for (const Case& c : cases) {
        for (int round = 0; round < 20; ++round) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(round));
            const auto point = [&] {
                return Point {c.offset.x + c.scale * place(random), c.offset.y + c.scale * place(random)};
            };
            std::vector<Point> corners;
            for (int i = 0; i < c.count; ++i)
                corners.push_back(point());
            std::vector<CubicSegment> segments;
            for (std::size_t i = 0; i < corners.size(); ++i) {
                const Point from = corners[i];
                const Point to = corners[(i + 1) % corners.size()];
                segments.push_back(
                    c.lines ? CubicSegment::line(from, to) : CubicSegment {from, point(), point(), to});
            }
            if (c.outAndBack) {
                segments.pop_back();
                for (std::size_t i = segments.size(); i-- > 0;)
                    segments.push_back(segments[i].reversed());
            }
            const Path path({Subpath {segments, true}}, FillRule::nonZero);
            const std::vector<CubicSegment> closed = closedSegments(path);
            std::vector<CubicSegment> backward;
            for (auto it = closed.rbegin(); it != closed.rend(); ++it)
                backward.push_back(it->reversed());
            EXPECT_EQ(normalizedContours(path, closed, FillRule::nonZero),
                signedArea(closed) >= 0 ? closed : backward);
        }
    }
}

TEST(BooleanOperandPreparation, NestedContoursUnderEachRule)
{
    const char* sameWay = "M 0,0 L 30,0 L 30,30 L 0,30 Z M 10,10 L 20,10 L 20,20 L 10,20 Z";
    const char* oppositeWays = "M 0,0 L 30,0 L 30,30 L 0,30 Z M 10,10 L 10,20 L 20,20 L 20,10 Z";
    struct Case {
        const char* path;
        FillRule rule;
        std::vector<int> orientations;
    };
    const Case cases[] {
        {sameWay, FillRule::nonZero, {1}},
        {oppositeWays, FillRule::nonZero, {1, -1}},
        {sameWay, FillRule::evenOdd, {1, -1}},
        {oppositeWays, FillRule::evenOdd, {1, -1}},
    };
    for (const Case& c : cases) {
        auto contours = contoursOf(preparedOperand(withRule(text(c.path), c.rule), c.rule));
        ASSERT_EQ(contours.size(), c.orientations.size()) << c.path;
        for (std::size_t i = 0; i < contours.size(); ++i)
            EXPECT_EQ(signedArea(contours[i]) >= 0 ? 1 : -1, c.orientations[i]) << c.path;
    }
}

TEST(BooleanOperandPreparation, ResolvesSelfCrossings)
{
    // A figure eight whose crossing lies inside two of its segments.
    const char* figureEight = "M 0,0 L 10,10 L 10,0 L 0,10 Z";
    for (FillRule rule : {FillRule::nonZero, FillRule::evenOdd}) {
        auto prepared = preparedOperand(withRule(text(figureEight), rule), rule);
        EXPECT_EQ(prepared.size(), 6U);
        // Both triangles of 25 run counter-clockwise.
        EXPECT_NEAR(doubledLoopArea(prepared), 100, 1e-4);
    }

    // Five straight sides that cross five times: the inner pentagon is filled twice under nonZero.
    std::string star = "M 50,100";
    for (int k = 1; k <= 5; ++k) {
        double angle = M_PI / 2 + k * 4 * M_PI / 5;
        star += " L " + std::to_string(50 + 50 * std::cos(angle)) + ","
            + std::to_string(50 + 50 * std::sin(angle));
    }
    star += " Z";
    EXPECT_EQ(preparedOperand(text(star.c_str()), FillRule::nonZero).size(), 10U);
    auto evenOdd = preparedOperand(withRule(text(star.c_str()), FillRule::evenOdd), FillRule::evenOdd);
    EXPECT_EQ(evenOdd.size(), 15U);
}

// A figure eight far off makes the whole boundary be resolved piece by piece; the contours that
// meet nothing must still be kept, turned or dropped as their fill says, whichever of their pieces
// is asked.
TEST(BooleanOperandPreparation, ContoursMeetingNothingKeepTheirFillWhenTheBoundaryIsResolved)
{
    const std::string figureEight = " M 100,0 L 110,10 L 110,0 L 100,10 Z";
    struct Case {
        const char* contours;
        FillRule rule;
        std::size_t pieces;
        double doubledArea;
    };
    const Case cases[] {
        // Nested the same way: under nonZero the inner square bounds nothing.
        {"M 0,0 L 30,0 L 30,30 L 0,30 Z M 10,10 L 20,10 L 20,20 L 10,20 Z", FillRule::nonZero, 10, 1800},
        {"M 0,0 L 30,0 L 30,30 L 0,30 Z M 10,10 L 20,10 L 20,20 L 10,20 Z", FillRule::evenOdd, 14, 1600},
        {"M 0,0 L 30,0 L 30,30 L 0,30 Z M 10,10 L 10,20 L 20,20 L 20,10 Z", FillRule::nonZero, 14, 1600},
        // Clockwise, every piece is turned to keep the fill on its left.
        {"M 0,0 L 0,30 L 30,30 L 30,0 Z", FillRule::nonZero, 10, 1800},
        // A curved hole of two pieces running the same way as its square, turned (area 0: checked
        // apart, as its chords enclose nothing).
        {"M 0,0 L 30,0 L 30,30 L 0,30 Z M 10,15 C 10,10 20,10 20,15 C 20,20 10,20 10,15 Z", FillRule::evenOdd,
            12, 0},
    };
    for (const Case& c : cases) {
        const Path path = withRule(text((c.contours + figureEight).c_str()), c.rule);
        const auto resolved = resolvedBoundary(path, closedSegments(path), c.rule);
        ASSERT_TRUE(resolved.has_value()) << c.contours;
        EXPECT_EQ(resolved->size(), c.pieces) << c.contours;
        if (c.doubledArea > 0) {
            // The figure eight's two triangles of 25, both counter-clockwise.
            EXPECT_NEAR(doubledLoopArea(*resolved), 100 + c.doubledArea, 1e-4) << c.contours;
        } else {
            // The square's four pieces, then the hole's two, which now run against it.
            EXPECT_GT(signedArea(std::vector(resolved->begin(), resolved->begin() + 4)), 0) << c.contours;
            EXPECT_LT(signedArea(std::vector(resolved->begin() + 4, resolved->begin() + 6)), 0) << c.contours;
        }
    }
}

// A ladder: thin rungs stacked one above the other, all crossed by one upright bar, every contour
// counter-clockwise; turned on its side when transposed (x and y swapped, each contour reversed so
// that it still runs counter-clockwise).
Path ladder(int rungs, bool transposed)
{
    auto contour = [&](std::vector<Point> corners) {
        if (transposed) {
            std::reverse(corners.begin(), corners.end());
            for (Point& p : corners)
                p = {p.y, p.x};
        }
        Subpath subpath;
        for (std::size_t i = 0; i < corners.size(); ++i)
            subpath.segments.push_back(CubicSegment::line(corners[i], corners[(i + 1) % corners.size()]));
        subpath.isClosed = true;
        return subpath;
    };
    Path path({}, FillRule::nonZero);
    for (int k = 0; k < rungs; ++k) {
        double y = 2.0 * k;
        path.subpaths.push_back(contour({{0, y}, {10, y}, {10, y + 1}, {0, y + 1}}));
    }
    double top = 2.0 * rungs + 1;
    path.subpaths.push_back(contour({{4, -1}, {6, -1}, {6, top}, {4, top}}));
    return path;
}

TEST(BooleanOperandPreparation, ResolvesAlikeWhicheverWayItsSegmentsOverlap)
{
    // Upright, every rung's long sides share one x extent, far too many pairs for the sweep along x
    // that finds the overlapping boxes, and the grid answers instead; on its side the sweep does.
    constexpr int rungs = 400;
    auto upright = preparedOperand(ladder(rungs, false), FillRule::nonZero);
    auto onItsSide = preparedOperand(ladder(rungs, true), FillRule::nonZero);
    EXPECT_EQ(upright.size(), onItsSide.size());
    // Rungs of 10 and a bar of 2 by 2 rungs + 2, less the 2 by 1 where each rung crosses the bar.
    const double doubledArea = 2 * (10.0 * rungs + 2 * (2.0 * rungs + 2) - 2.0 * rungs);
    EXPECT_NEAR(doubledLoopArea(upright), doubledArea, 1e-6);
    EXPECT_NEAR(doubledLoopArea(onItsSide), doubledArea, 1e-6);
}

TEST(BooleanOperandPreparation, FigureEightCrossingAtAJointKeepsBothLoopsFilled)
{
    // Under nonZero both loops are filled although they wind opposite ways; whole-contour
    // orientation would make one of them a hole.
    Path eight = text("M 5,5 L 10,0 L 10,10 L 5,5 L 0,0 L 0,10 L 5,5 Z");
    auto prepared = preparedOperand(eight, FillRule::nonZero);
    ASSERT_EQ(prepared.size(), 6U);
    EXPECT_NEAR(doubledLoopArea(prepared), 100, 1e-9);
}

// A logo's outline (from a public logo set, scaled onto 0…100) where a long curve leaves the end of
// a short one at about 40 degrees. The short curve stays within the long one's pair tolerance, set
// by the long one's size, for a good share of its length, which was once taken for a run along it:
// the long curve's cut end was welded across onto the short one, a fifth of a point off its course,
// and the strip between was lost to every operation. Every piece of the prepared boundary must lie
// on the outline, short of the welds within the tolerances at the logo's thin tip.
TEST(BooleanOperandPreparation, CurvesPartingAtAnAngleAtTheirJointKeepTheirCourse)
{
    const Path tip
        = text("M 15.8875,0 C 15.8875,0 6.1958,8.55 5.4292,26.5292 C 4.575,46.1792 15.1125,65.9875 "
               "49.8208,68.5125 C 49.9292,68.5333 50.05,68.5333 50.1542,68.5458 C 32.525,48.0583 "
               "20.6458,21.8375 15.8833,0 C 15.8833,0 15.8875,0 15.8875,0 Z");
    const std::vector<CubicSegment> boundary = closedSegments(tip);
    double farthest = 0;
    for (const CubicSegment& piece : preparedOperand(tip, FillRule::nonZero)) {
        for (double t = 0.05; t < 1; t += 0.05) {
            double nearest = std::numeric_limits<double>::infinity();
            for (const CubicSegment& segment : boundary)
                nearest = std::min(nearest, segment.closestPoint(piece.point(t), 48, 12).distance);
            farthest = std::max(farthest, nearest);
        }
    }
    EXPECT_LT(farthest, 0.01);
}

// A corner drawn a thousandth short of closing: the closing line there is four thousandths long,
// and the two long sides either side of it cross just beside their ends, within the margin where a
// cut counts as falling on an end, but a few thousandths from them. The small triangle between the
// crossing and the closing line winds the other way, filled under either rule.
TEST(BooleanOperandPreparation, SidesCrossingBesideACornerLeftShortOfClosingAreCut)
{
    const char* shortCorner = "M 0,0 L 24,20 L -25,16 L 0.004,0";
    for (FillRule rule : {FillRule::nonZero, FillRule::evenOdd}) {
        const Path path = withRule(text(shortCorner), rule);
        const auto prepared = preparedOperand(path, rule);
        // Every piece that ends at a point is followed by one that starts there: the pieces close.
        for (const CubicSegment& piece : prepared) {
            const auto near = [&](Point p) { return platform::distance(p, piece.end) <= 1e-9; };
            const auto starting
                = std::ranges::count_if(prepared, [&](const auto& s) { return near(s.start); });
            const auto ending = std::ranges::count_if(prepared, [&](const auto& s) { return near(s.end); });
            EXPECT_EQ(starting, ending) << "(" << piece.end.x << ", " << piece.end.y << ")";
        }
        // Both long sides cut at the crossing (0.0017374, 0.0014478); the triangle of 442 up to it
        // and the small one beyond both run counter-clockwise.
        EXPECT_EQ(prepared.size(), 6U);
        EXPECT_NEAR(doubledLoopArea(prepared), 883.936, 1e-4);
    }
}

// A square and a copy moved a hundredth along its bottom and a hundred thousandth up: the two
// bottoms and the two tops run a hundred thousandth apart, and only the outer of each pair bounds
// the fill. The side tests beside the inner one must stay between the two, however long they are.
TEST(BooleanOperandPreparation, SideTestsStayBetweenNearlyCollinearCopies)
{
    const Path copies = text("M 0,0 L 20,0 L 20,20 L 0,20 Z M 0.01,0.00001 L 20.01,0.00001 L 20.01,20.00001 "
                             "L 0.01,20.00001 Z");
    const auto prepared = preparedOperand(copies, FillRule::nonZero);
    const auto outer = [](double y) { return std::abs(y) <= 1e-9 || std::abs(y - 20.00001) <= 1e-9; };
    for (const CubicSegment& piece : prepared) {
        if (std::abs(piece.end.x - piece.start.x) > 1) {
            EXPECT_TRUE(outer(piece.start.y) && outer(piece.end.y))
                << "(" << piece.start.x << ", " << piece.start.y << ") (" << piece.end.x << ", "
                << piece.end.y << ")";
        }
    }
    // The outline of both, 20.01 by 20.00001 less two corners of a hundredth by a hundred
    // thousandth.
    EXPECT_NEAR(doubledLoopArea(prepared), 2 * (20.01 * 20.00001 - 2 * 0.01 * 0.00001), 1e-6);
}

// A short, nearly flat curve of one contour lying along a straight side of another, within a few
// millionths of it: the crossing search finds a crossing every few ten thousandths along it and
// cuts both there. Lying along the side, it shares a run with it instead, cut only where the run
// begins and ends, with the corners beside it left where they are; the pieces keep what bounds
// the fill.
TEST(BooleanOperandPreparation, AShortCurveAlongAStraightSideSharesARunWithIt)
{
    const std::string square = "M 0,0 L 10,0 L 10,10 L 0,10 Z ";
    struct Case {
        const char* name;
        std::string path;
        // The pieces of the resolved boundary, where they show the run's cuts.
        std::optional<std::size_t> pieces;
    };
    const Case cases[] {
        // Two pieces of a compiled icon's outline: a side a little over two long and, lying along it
        // within three millionths, a flat curve two thousandths long, a hair more than its own length
        // from the side's end. The side is cut in three, the curve is kept whole: the outline of the
        // triangle, its corners where they were.
        {"compiled",
            "M 1.741058578220176,1.62823829677982 L 0.215277328220175,0.102457046779818 "
            "L 1.741058578220176,0.102457046779818 Z "
            "M 0.217120353368095,0.104296874999193 C 0.216666281811868,0.10384437735258 "
            "0.216212395769674,0.103391693470321 0.215758695457041,0.102938823594215 L 0.3,0.12 Z",
            5},
        // Beside the square, running against its side.
        {"touching", square + "M 10,4.003 C 10.000001,4.002 9.999999,4.001 10,4 L 14,2 L 14,6 Z", {}},
        // Inside the square, running with its side.
        {"inside", square + "M 10,4 C 9.999999,4.001 10.000001,4.002 10,4.003 L 6,6 L 6,2 Z", {}},
        // Past the square's corner: only the part beside the side is shared.
        {"past the corner",
            square + "M 10,10.0015 C 10.000001,10.0005 9.999999,9.9995 10,9.9985 L 14,8 L 14,12 Z", {}},
    };
    // Far from both, so that the union prepares the contours and keeps them as they resolve.
    const Path apart = text("M 40,40 L 41,40 L 41,41 L 40,41 Z");
    for (const Case& c : cases) {
        const Path path = text(c.path.c_str());
        const auto resolved = resolvedBoundary(path, closedSegments(path), FillRule::nonZero);
        ASSERT_TRUE(resolved.has_value()) << c.name;
        if (c.pieces) {
            EXPECT_EQ(resolved->size(), *c.pieces) << c.name;
            // The triangle's corners are ends of pieces still.
            for (const Point corner : {Point {0.215277328220175, 0.102457046779818},
                     Point {1.741058578220176, 0.102457046779818}}) {
                EXPECT_TRUE(std::ranges::any_of(*resolved, [&](const CubicSegment& piece) {
                    return platform::distance(piece.start, corner) <= 1e-9;
                })) << c.name;
            }
        }
        Path::BooleanNotes notes;
        const Path united = path.boolean(Path::BooleanOp::union_, apart, notes);
        const auto mismatches = TestSupport::oracleMismatches(Path::BooleanOp::union_, path, apart, united);
        EXPECT_TRUE(mismatches.empty())
            << c.name << ": "
            << TestSupport::describeFailure(Path::BooleanOp::union_, path, apart, united, mismatches);
    }
}

// Two contours sharing part of a side: a bar and, left of it, a bowl whose right side runs up the
// bar's left side for two units and then leaves it along a curve that starts tangent to it. The
// bar's side is cut where the shared part ends, whether the bowl's side lies on it or a rounding
// to either side (as a path written with relative coordinates puts it), so that no piece keeps the
// seam between the two, which bounds nothing. Every piece has the fill on one side only, and the
// operations without their result check agree with the oracle.
TEST(BooleanOperandPreparation, ASideSharedInPartIsCutWhereTheShorterOneEnds)
{
    struct Case {
        const char* name;
        const char* path;
    };
    const Case cases[] {
        {"on the side", "M 14,20 L 14,0 L 10,0 L 10,20 Z M 2,8 L 10,8 L 10,6 C 10,2 7,0 4,1 C 2,2 2,5 2,8 Z"},
        {"a rounding outside",
            "M 14,20 L 14,0 L 10,0 L 10,20 Z M 2,8 L 9.999999999999998,8 L 9.999999999999998,6 "
            "C 9.999999999999998,2 7,0 4,1 C 2,2 2,5 2,8 Z"},
        {"a rounding inside",
            "M 14,20 L 14,0 L 10,0 L 10,20 Z M 2,8 L 10.000000000000002,8 L 10.000000000000002,6 "
            "C 10.000000000000002,2 7,0 4,1 C 2,2 2,5 2,8 Z"},
        {"leaving at an angle", "M 14,20 L 14,0 L 10,0 L 10,20 Z M 2,8 L 10,8 L 10,6 L 4,1 C 2,2 2,5 2,8 Z"},
    };
    const Path cover = text("M -5,-5 L 25,-5 L 25,25 L -5,25 Z");
    for (const Case& c : cases) {
        const Path path = text(c.path);
        for (const CubicSegment& piece : preparedOperand(path, FillRule::nonZero)) {
            const Point middle = piece.point(0.5);
            const Point along = piece.point(0.5 + 1e-4) - piece.point(0.5 - 1e-4);
            const Point normal = Point {-along.y, along.x} * (0.01 / std::hypot(along.x, along.y));
            EXPECT_NE(path.contains(middle + normal), path.contains(middle - normal))
                << c.name << ": (" << piece.start.x << ", " << piece.start.y << ") (" << piece.end.x << ", "
                << piece.end.y << ")";
        }
        for (const Path::BooleanOp op : {Path::BooleanOp::union_, Path::BooleanOp::intersection,
                 Path::BooleanOp::difference, Path::BooleanOp::exclusion}) {
            const ResultChecksOff off;
            clearPreparedOperands();
            Path::BooleanNotes notes;
            const Path result = path.boolean(op, cover, notes);
            const auto mismatches = TestSupport::oracleMismatches(op, path, cover, result);
            EXPECT_TRUE(mismatches.empty())
                << c.name << ": " << TestSupport::describeFailure(op, path, cover, result, mismatches);
        }
    }
}

TEST(BooleanOperandPreparation, OutAndBackLinePreparesToNothing)
{
    EXPECT_TRUE(preparedOperand(text("M 0,0 L 10,0 L 0,0 Z"), FillRule::nonZero).empty());
    EXPECT_FALSE(resolvedBoundary(
        text(counterClockwiseSquare), closedSegments(text(counterClockwiseSquare)), FillRule::nonZero));
}

TEST(BooleanOperandPreparation, LoopingCubicIsSplitAtItsSelfCrossing)
{
    CubicSegment loop {{0, 0}, {30, 30}, {-20, 30}, {10, 0}};
    auto crossing = selfCrossing(loop);
    ASSERT_TRUE(crossing.has_value());
    EXPECT_LT(crossing->t1, crossing->t2);
    EXPECT_LT(platform::distance(loop.point(crossing->t1), loop.point(crossing->t2)), 1e-4);
    EXPECT_FALSE(selfCrossing(CubicSegment {{0, 0}, {0, 10}, {10, 10}, {10, 0}}));
    EXPECT_FALSE(selfCrossing(CubicSegment::line({0, 0}, {10, 0})));
    // Through an extreme of both coordinates, bulging but never coming back on itself.
    EXPECT_FALSE(selfCrossing(CubicSegment {{0, 0}, {-2, 5}, {3, 10}, {10, 10}}));
    // The loop tilted, so that neither coordinate nor its chord runs one way.
    CubicSegment tilted {{0, 0}, {0, 42.43}, {-35.36, 7.07}, {7.07, 7.07}};
    ASSERT_TRUE(selfCrossing(tilted).has_value());

    Path drop({Subpath {{loop}, true}}, FillRule::nonZero);
    auto prepared = preparedOperand(drop, FillRule::nonZero);
    ASSERT_FALSE(prepared.empty());
    // The middle piece is the loop, closed on itself.
    bool hasLoop = std::any_of(prepared.begin(), prepared.end(), [](const CubicSegment& s) {
        return platform::distance(s.start, s.end) < 1e-4 && s.approximateLength(16) > 1;
    });
    EXPECT_TRUE(hasLoop);
}

TEST(BooleanOperandPreparation, Predicates)
{
    CubicSegment line = CubicSegment::line({0, 0}, {10, 0});
    EXPECT_EQ(pairTolerance(line, CubicSegment::line({0, 0}, {1, 1})), 0.02);
    EXPECT_EQ(
        pairTolerance(CubicSegment::line({0, 0}, {0.1, 0}), CubicSegment::line({0, 0}, {0.2, 0})), 0.001);

    struct OverlapCase {
        CubicSegment other;
        bool overlaps;
        bool sameDirection;
    };
    const OverlapCase overlaps[] {
        {CubicSegment::line({5, 0}, {15, 0}), true, true},
        {CubicSegment::line({15, 0}, {5, 0}), true, false},
        {CubicSegment::line({10, 0}, {20, 0}), false, false},
        {CubicSegment::line({10 - 1e-7, 0}, {20, 0}), false, false},
        {CubicSegment::line({5, 1}, {15, 1}), false, false},
    };
    for (const OverlapCase& c : overlaps) {
        auto overlap = collinearOverlap(line, c.other, 1e-6);
        ASSERT_EQ(overlap.has_value(), c.overlaps);
        if (overlap) {
            EXPECT_EQ(overlap->low, (Point {5, 0}));
            EXPECT_EQ(overlap->high, (Point {10, 0}));
            EXPECT_EQ(overlap->sameDirection, c.sameDirection);
        }
    }

    CubicSegment arch {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
    EXPECT_EQ(matchDirection(arch, arch, 1e-6), true);
    EXPECT_EQ(matchDirection(arch, arch.reversed(), 1e-6), false);
    CubicSegment flatter {{0, 0}, {0, 8}, {10, 8}, {10, 0}};
    EXPECT_FALSE(matchDirection(arch, flatter, 1e-6));
    EXPECT_EQ(matchDirection(line, CubicSegment::line({1e-7, 0}, {10, 0}), 1e-6), true);
    // A short curve and a long detour between the same two points, the short one's middle lying on
    // the long one's final stretch: the two are not one curve, whichever is asked about the other.
    CubicSegment shortCurve {{0, 0}, {0, 0.3}, {0, 0.7}, {0, 1}};
    CubicSegment detour {{0, 1}, {10, 10}, {0, 29}, {0, 0}};
    EXPECT_FALSE(matchDirection(shortCurve, detour, 1e-6));
    EXPECT_FALSE(matchDirection(detour, shortCurve, 1e-6));
    EXPECT_FALSE(matchDirection(shortCurve.reversed(), detour.reversed(), 1e-6));

    auto pieces = splitLine(line, {{5, 3}, {5.0001, 0}, {0.0001, 0}, {2, 0}}, 1e-4);
    ASSERT_EQ(pieces.size(), 3U);
    EXPECT_EQ(pieces[0].end, (Point {2, 0}));
    EXPECT_EQ(pieces[1].end, (Point {5, 0}));
    EXPECT_EQ(splitLine(CubicSegment::line({1, 1}, {1, 1}), {{1, 1}}, 1e-4).size(), 1U);

    Path square = text(counterClockwiseSquare);
    platform::GraphicsPath cg = square.graphicsPath();
    EXPECT_EQ(sideOfFill(CubicSegment::line({0, 0}, {10, 0}), cg, FillRule::nonZero, 1e-4), false);
    EXPECT_EQ(sideOfFill(CubicSegment::line({10, 0}, {0, 0}), cg, FillRule::nonZero, 1e-4), true);
    EXPECT_FALSE(sideOfFill(CubicSegment::line({0, 5}, {10, 5}), cg, FillRule::nonZero, 1e-4));
    EXPECT_FALSE(sideOfFill(CubicSegment {{1, 1}, {1, 1}, {1, 1}, {1, 1}}, cg, FillRule::nonZero, 1e-4));
}

// Contours where a short curve and a long loop join the same two points, the short one's middle on
// the long one's last stretch. Taken for copies of one curve, the long one was cut where the short
// one's cuts fell, and its pieces' ends were welded across the loop, so that the boundary bulged
// past the outline by a third of its width.
TEST(BooleanOperandPreparation, AShortCurveIsNoCopyOfALongLoopBetweenTheSameEnds)
{
    // The first curve crosses the loop, and its cut was carried onto the short curve's supposed twin.
    const char* shapes[] {
        "M 0.16015625,1 C 10,1.0390625 0,0.00390625 0,10 L 0,0 "
        "C 0.00390625,0 0.0078125,0.921875 -0.0390625,0.9609375 C 10,10 0,29 0,0 Z",
        "M 0.16015625,1 C 10,1.0390625 0,0.00390625 0,10 L 0,0 "
        "C 0.00390625,0 0.0078125,0.921875 -0.0390625,0.9609375 C 10,10 0,29 0,0 Z M 6,12 L 8,12 L 8,13 Z",
    };
    for (const char* shape : shapes) {
        const Path path = text(shape);
        const platform::Rect outline = path.bounds();
        const std::vector<CubicSegment> prepared = preparedOperand(path, path.fillRule);
        for (const CubicSegment& piece : prepared) {
            const platform::Rect r = piece.bounds();
            EXPECT_LE(r.maxX(), outline.maxX() + 1e-6) << shape << ": " << segmentText(piece);
            EXPECT_GE(r.minX(), outline.minX() - 1e-6) << shape << ": " << segmentText(piece);
            EXPECT_LE(r.maxY(), outline.maxY() + 1e-6) << shape << ": " << segmentText(piece);
            EXPECT_GE(r.minY(), outline.minY() - 1e-6) << shape << ": " << segmentText(piece);
        }
        // Its union with a square beside it and its difference with a square inside it hold what
        // the operands do.
        for (const char* other : {"M 20,0 L 30,0 L 30,10 L 20,10 Z", "M 1,9 L 2,9 L 2,10 L 1,10 Z"}) {
            const Path b = text(other);
            for (Path::BooleanOp op : {Path::BooleanOp::union_, Path::BooleanOp::difference}) {
                clearPreparedOperands();
                Path::BooleanNotes notes;
                const Path result = path.boolean(op, b, notes);
                const auto mismatches = TestSupport::oracleMismatches(op, path, b, result);
                EXPECT_TRUE(mismatches.empty())
                    << shape << " " << other << ": "
                    << TestSupport::describeFailure(op, path, b, result, mismatches);
            }
        }
    }
}

// Two cells of a logo's lettering, each drawn with a spike out along one side and back beside it,
// their shared side a rounding apart: the pieces along the spiked side, their cut ends welded,
// are lines three of a kind a few thousandths apart, all bounding slivers of the fill. Welding
// once bent the straight ones into curves, and one was dropped as a copy of another under a
// curve's tolerance, which left the outline open at the spike's tip.
TEST(BooleanOperandPreparation, SpikesAlongASideShiftedByARoundingKeepTheOutlineClosed)
{
    const Path cells
        = text("M 17.725,44.0375 L 23.5833,41.2042 L 17.725,44.0375 L 20.6,49.8042 L 26.4625,46.9708 "
               "L 23.5875,41.2042 L 17.725,44.0375 Z M 23.5833,41.2083 L 29.4375,38.375 "
               "L 23.5792,41.2083 L 26.4542,46.9792 L 32.3167,44.1458 L 29.4417,38.3792 "
               "L 23.5833,41.2083 Z");
    const std::vector<CubicSegment> prepared = preparedOperand(cells, cells.fillRule);
    // Every end of a piece is the start of another, within the chaining weld.
    for (const CubicSegment& piece : prepared) {
        EXPECT_TRUE(std::ranges::any_of(prepared, [&](const CubicSegment& next) {
            return platform::distance(next.start, piece.end) <= GeometryTolerance::weld;
        })) << segmentText(piece);
        EXPECT_TRUE(piece.isLinear()) << segmentText(piece);
    }
    const Path square = text("M 10,30 L 40,30 L 40,60 L 10,60 Z");
    for (Path::BooleanOp op : {Path::BooleanOp::intersection, Path::BooleanOp::difference}) {
        clearPreparedOperands();
        const std::size_t before = booleanRecomputations();
        Path::BooleanNotes notes;
        const Path result = (op == Path::BooleanOp::intersection ? cells : square)
                                .boolean(op, op == Path::BooleanOp::intersection ? square : cells, notes);
        EXPECT_EQ(booleanRecomputations() - before, 0U) << TestSupport::opName(op);
        EXPECT_TRUE(notes.empty()) << TestSupport::opName(op);
    }
}

// A hook drawn as a hairline out and back: the way out leaves a cusp as an S, the way back returns
// nearly straight, the two tangent at the tip and crossing once, a few thousandths apart along a
// stretch before it. The side test of the way out's first piece, thrown off by the way back beside
// it, once turned it the wrong way, which left the outline open at the cusp and the crossing, and
// the operations closed their contours across the fill.
TEST(BooleanOperandPreparation, AHairlineHookTwistedOverItselfKeepsItsOutlineClosed)
{
    const Path hooked = text("M 0,0 L 10.4,0 L 10.4,2 C 10.8,3 10.8,4.6 10,5 C 10.4,5 10.6,4.8 11,4.8 "
                             "C 10.6,4.8 10.2,5 9.8,5.2 L 0,10 Z");
    const std::vector<CubicSegment> prepared = preparedOperand(hooked, hooked.fillRule);
    // As many pieces leave each end as reach it.
    for (const CubicSegment& piece : prepared) {
        const auto count = [&](platform::Point at, auto end) {
            return std::ranges::count_if(prepared, [&](const CubicSegment& other) {
                return platform::distance(end(other), at) <= GeometryTolerance::weld;
            });
        };
        const auto starts = [](const CubicSegment& s) { return s.start; };
        const auto ends = [](const CubicSegment& s) { return s.end; };
        EXPECT_EQ(count(piece.end, starts), count(piece.end, ends)) << segmentText(piece);
    }
    const Path band = text("M 8,-2 L 16,-2 L 16,12 L 8,12 Z");
    for (Path::BooleanOp op : {Path::BooleanOp::union_, Path::BooleanOp::intersection,
             Path::BooleanOp::difference, Path::BooleanOp::exclusion}) {
        clearPreparedOperands();
        const std::size_t before = booleanRecomputations();
        Path::BooleanNotes notes;
        const Path result = hooked.boolean(op, band, notes);
        EXPECT_EQ(booleanRecomputations() - before, 0U) << TestSupport::opName(op);
        EXPECT_TRUE(notes.empty()) << TestSupport::opName(op);
        const auto mismatches = TestSupport::oracleMismatches(op, hooked, band, result);
        EXPECT_TRUE(mismatches.empty()) << TestSupport::describeFailure(op, hooked, band, result, mismatches);
    }
}

// A dot drawn from a point on its bottom with a spike a thousandth long out along its last arc
// and back, as an icon set writes it: the spike and the arcs either side run along each other
// for less than the search tells apart, so the contour meets nothing and one side test answers
// for all its pieces. The spike's own test, its probes a millionth off it beside arcs bending
// by as much, once answered and turned the whole dot, which left it running against the fill
// and the operations with a contour closed across it. A figure eight far off makes the boundary
// be resolved piece by piece; a band crosses the dot. The dot keeps its fill on its left, and
// every operation is right at its first try.
TEST(BooleanOperandPreparation, AContourStartingWithASpikeAlongItselfKeepsItsFill)
{
    const char* dot = "M22.687 21.301h.001c-.778 0-1.416-.63-1.416-1.411 0-.775.632-1.411 1.415-1.411"
                      "s1.422.63 1.422 1.41a1.42 1.42 0 01-1.422 1.412z";
    const auto onTheGrid = [](const std::string& data) {
        const auto path = TestSupport::pathFromSvgData(data);
        EXPECT_TRUE(path.has_value()) << data;
        return path.value_or(Path {}).applying(platform::AffineTransform::scale(3.125, 3.125));
    };
    const Path dotted = onTheGrid(std::string(dot) + "M30 0l2 2V0l-2 2z");
    const Path band = onTheGrid("M21.8 15.4h10v5.2h-10z");
    for (const bool budgeted : {false, true}) {
        const std::vector<CubicSegment> prepared
            = underBudget(budgeted, [&] { return preparedOperand(dotted, dotted.fillRule); });
        const auto contours = contoursOf(prepared);
        const auto dotContour = std::ranges::find_if(
            contours, [](const std::vector<CubicSegment>& contour) { return contour.front().start.x < 90; });
        ASSERT_NE(dotContour, contours.end()) << budgeted;
        EXPECT_GT(signedArea(*dotContour), 0) << budgeted;
    }
    for (Path::BooleanOp op : {Path::BooleanOp::union_, Path::BooleanOp::intersection,
             Path::BooleanOp::difference, Path::BooleanOp::exclusion}) {
        clearPreparedOperands();
        const std::size_t before = booleanRecomputations();
        Path::BooleanNotes notes;
        const Path result = dotted.boolean(op, band, notes);
        EXPECT_EQ(booleanRecomputations() - before, 0U) << TestSupport::opName(op);
        EXPECT_TRUE(notes.empty()) << TestSupport::opName(op);
        const auto mismatches = TestSupport::oracleMismatches(op, dotted, band, result);
        EXPECT_TRUE(mismatches.empty()) << TestSupport::describeFailure(op, dotted, band, result, mismatches);
    }
}

TEST(BooleanOperandPreparation, CrossingsNextToAnEndAreMovedOntoIt)
{
    CubicSegment longLine = CubicSegment::line({0, 0}, {40, 0});
    struct Case {
        CubicSegment segment;
        double t;
        Point at;
        bool onEnd;
    };
    const Case cases[] {
        // Straight segments are judged by the position along the chord, as splitLine cuts them.
        {longLine, 0.01, {0.003, 0}, true},
        {longLine, 0.01, {0.005, 0}, false},
        {longLine, 0.5, {39.999, 0}, true},
        {CubicSegment {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, 0.99995, {10, 0}, true},
        {CubicSegment {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, 0.9998, {10, 0}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cutFallsOnEnd(c.segment, c.t, c.at), c.onEnd) << c.t << " " << c.at.x;

    // A steep line crossing the long one 2e-3 from its start: the long line is not cut there, so the
    // steep one is cut at the long line's end point instead, and welded onto it.
    CubicSegment steep = CubicSegment::line({0.002, -5}, {0.002, 5});
    CrossingCut cut = crossingCut(longLine, 0.0083, steep, 0.5, {0.002, 0});
    EXPECT_EQ(cut.point, (Point {0, 0}));
    EXPECT_EQ(cut.t1, 0.0083);
    EXPECT_NEAR(steep.point(cut.t2).y, 0, 1e-6);
    ASSERT_TRUE(cut.weld.has_value());
    EXPECT_EQ(cut.weld->point, (Point {0, 0}));
    EXPECT_NEAR(cut.weld->radius, 0.002, 1e-6);

    // Beside an end of both, a crossing is no cut when those ends meet, as at a joint; when they
    // lie apart, each segment whose end lies farther than the weld from it is cut there.
    const CubicSegment incoming = CubicSegment::line({-25, 16}, {0.004, 0});
    const CubicSegment outgoing = CubicSegment::line({0, 0}, {24, 20});
    const Point beside {0.0017374, 0.0014478};
    EXPECT_FALSE(
        crossingCut(incoming, 0.9, CubicSegment::line({0.004, 0}, {24, 20}), 0.1, {0.004, 0}).besideEnds);
    const CrossingCut apart = crossingCut(incoming, 0.9, outgoing, 0.1, beside);
    EXPECT_TRUE(apart.besideEnds);
    EXPECT_EQ(apart.point, beside);
    EXPECT_FALSE(apart.weld.has_value());
    // With one end within the weld, the crossing moves onto it and only the other is cut.
    const CrossingCut oneNear
        = crossingCut(incoming, 0.9, CubicSegment::line({0.0012, 0.001}, {24, 20}), 0.1, beside);
    EXPECT_TRUE(oneNear.besideEnds);
    EXPECT_EQ(oneNear.point, (Point {0.0012, 0.001}));
    ASSERT_TRUE(oneNear.weld.has_value());

    // A crossing well inside both stays where it is.
    CrossingCut inside = crossingCut(longLine, 0.5, CubicSegment::line({20, -5}, {20, 5}), 0.5, {20, 0});
    EXPECT_FALSE(inside.weld.has_value());
    EXPECT_EQ(inside.t2, 0.5);
}

TEST(BooleanOperandPreparation, SameSegmentsMatchesEachSegmentOnce)
{
    std::vector<CubicSegment> a {CubicSegment::line({0, 0}, {1, 0}), CubicSegment::line({1, 0}, {0, 0})};
    std::vector<CubicSegment> b {CubicSegment::line({1, 0}, {0, 0}), CubicSegment::line({0, 0}, {1, 1e-7})};
    EXPECT_TRUE(sameSegments(a, b, 1e-6));
    EXPECT_FALSE(sameSegments(a, {a[0], a[0]}, 1e-6));
    EXPECT_FALSE(sameSegments({}, {}, 1e-6));
    EXPECT_FALSE(sameSegments(a, {a[0]}, 1e-6));
}

// A band stroked along a gear's hole crosses itself hundreds of times, enough for its crossing
// searches and side tests to run side by side under a concurrent loop scope. Whatever the budget,
// the boundary and the work counted must be those of the same preparation made in order: where the
// budget runs out during the searches, during the side tests, or not at all.
TEST(ResolvedBoundary, SideBySideMatchesInOrderUnderEveryBudget)
{
    const Path path = TestSupport::loadBooleanFixture("gear-hole-centred-band-0.75").a;
    const std::vector<CubicSegment> segments = closedSegments(path);
    ASSERT_GE(segments.size(), 600u);

    struct Run {
        std::optional<std::vector<CubicSegment>> boundary;
        std::int64_t spent = 0;
    };
    const auto resolve = [&](std::int64_t limit, bool concurrent) {
        platform::ConcurrentLoop::Scope loops(
            concurrent ? std::optional(platform::TaskPriority::Utility) : std::nullopt);
        BooleanWorkBudget budget(limit);
        BooleanWorkBudget::Scope scope(budget);
        Run run;
        run.boundary = resolvedBoundary(path, segments, FillRule::nonZero);
        run.spent = budget.spent();
        return run;
    };
    const Run whole = resolve(std::numeric_limits<std::int64_t>::max(), false);
    ASSERT_TRUE(whole.boundary.has_value());
    for (std::int64_t limit : {std::int64_t {1}, whole.spent / 10, whole.spent / 2, whole.spent * 9 / 10,
             whole.spent - 1, whole.spent, std::numeric_limits<std::int64_t>::max()}) {
        const Run inOrder = resolve(limit, false);
        const Run sideBySide = resolve(limit, true);
        EXPECT_EQ(sideBySide.boundary, inOrder.boundary) << limit;
        EXPECT_EQ(sideBySide.spent, inOrder.spent) << limit;
    }
}

// The band's far side lies clear of the hole's edge, so its segments are discarded: the clip drops
// their pieces whatever their side, and without a budget their side tests are left out. The clip
// must come out exactly as when every test is made (as it is under a budget), on either side.
TEST(ResolvedBoundary, LeftOutSideTestsChangeNoClip)
{
    for (const char* name : {"gear-hole-centred-band-0.75", "gear-hole-centred-band-1"}) {
        const auto [band, filled] = TestSupport::loadBooleanFixture(name);
        const std::vector<CubicSegment> segments = closedSegments(band);
        const platform::PathContainmentIndex bandContainment(band.graphicsPath());
        const platform::PathContainmentIndex filledContainment(filled.graphicsPath());
        for (bool keptInside : {true, false}) {
            SCOPED_TRACE(std::string(name) + (keptInside ? " intersection" : " difference"));
            const std::vector<char> discarded
                = discardedSegments(segments, filled, filledContainment, keptInside);
            ASSERT_NE(std::ranges::count(discarded, 1), 0);
            const auto resolve = [&](bool budgeted) {
                return underBudget(budgeted, [&] {
                    return resolvedBoundary(band, segments, FillRule::nonZero, discarded, &bandContainment);
                });
            };
            const auto tested = resolve(true);
            const auto leftOut = resolve(false);
            ASSERT_TRUE(tested && leftOut);
            // Pieces are only left out, never changed or reordered.
            EXPECT_LT(leftOut->size(), tested->size());
            std::size_t matched = 0;
            for (const CubicSegment& piece : *tested) {
                if (matched < leftOut->size() && piece == (*leftOut)[matched])
                    ++matched;
            }
            EXPECT_EQ(matched, leftOut->size());

            const auto clip = [&](bool budgeted) {
                clearPreparedOperands();
                return underBudget(budgeted, [&] {
                    Path::BooleanNotes notes;
                    Path result
                        = keptInside ? band.intersection(filled, notes) : band.subtracting(filled, notes);
                    return std::pair {result, notes};
                });
            };
            EXPECT_EQ(clip(false), clip(true));
        }
    }
}

// A band that crosses itself heavily meets itself at many places and runs clear of everything
// between them. Without a budget the pieces of such a clear run take the side its first piece is
// told; under one every piece is tested. The boundary must come out the same either way, and the
// operations on it with it.
TEST(ResolvedBoundary, SidesSharedAlongClearRunsChangeNoBoundary)
{
    for (const char* name : {"gear-hole-centred-band-0.75", "gear-hole-centred-band-1"}) {
        SCOPED_TRACE(name);
        const auto [band, filled] = TestSupport::loadBooleanFixture(name);
        const std::vector<CubicSegment> segments = closedSegments(band);
        for (FillRule rule : {FillRule::nonZero, FillRule::evenOdd}) {
            const auto resolve = [&](bool budgeted) {
                return underBudget(budgeted, [&] { return resolvedBoundary(band, segments, rule); });
            };
            const auto tested = resolve(true);
            ASSERT_TRUE(tested.has_value());
            EXPECT_EQ(resolve(false), tested) << (rule == FillRule::nonZero ? "nonZero" : "evenOdd");
        }
        const auto operations = [&](bool budgeted) {
            clearPreparedOperands();
            return underBudget(budgeted, [&] {
                Path::BooleanNotes notes;
                return std::vector {band.intersection(filled, notes), band.subtracting(filled, notes),
                    band.unionWith(filled, notes)};
            });
        };
        EXPECT_EQ(operations(false), operations(true));
    }
}

// A dial of hundreds of short pieces, two of them crossing, nearly all of those that cross
// discarded by a difference with a small logo: the scan that passes over the discarded pairs finds
// nothing, something is found among them, and the boundary is resolved in full. That resolution
// gives the boundary one full scan gives, and searches again only the pairs passed over, every
// other one known to find nothing: its work is less than the first scan's and a full one's
// together, which searching every pair again spent exactly.
TEST(ResolvedBoundary, AFullResolutionAfterAPassedOverFindSearchesOnlyWhatWasPassedOver)
{
    const auto dial = TestSupport::loadIcon("simple-icons-pairs/safari.svg");
    const auto logo = TestSupport::loadIcon("simple-icons-pairs/samsclub.svg");
    ASSERT_TRUE(dial && logo);
    const Path& path = dial->path;
    const Path other = logo->path.applying(platform::AffineTransform::translation(3, 2));
    const std::vector<CubicSegment> segments = closedSegments(path);
    const platform::PathContainmentIndex otherContainment(other.graphicsPath());
    const std::vector<char> discarded = discardedSegments(segments, other, otherContainment, false);
    ASSERT_GT(std::count(discarded.begin(), discarded.end(), 1), 100);

    const auto spentOn = [](auto&& work) {
        BooleanWorkBudget budget(std::numeric_limits<std::int64_t>::max());
        BooleanWorkBudget::Scope scope(budget);
        work();
        return budget.spent();
    };
    std::optional<std::vector<CubicSegment>> whole;
    const std::int64_t wholeSpent = spentOn([&] {
        whole = resolvedBoundary(path, segments, path.fillRule, std::vector<char>(segments.size(), 0));
    });
    std::optional<std::vector<CubicSegment>> afterPassingOver;
    const std::int64_t resolvedSpent
        = spentOn([&] { afterPassingOver = resolvedBoundary(path, segments, path.fillRule, discarded); });
    bool foundAmongPassedOver = false;
    const std::int64_t passingOverSpent = spentOn([&] {
        const BoundarySegments boundary(path, segments, discarded);
        BoundaryCuts cuts = boundaryCuts(boundary);
        shareCutsOfCoincidentCurves(boundary, cuts);
        EXPECT_FALSE(cuts.found);
        foundAmongPassedOver = passedOverFindSomething(boundary, cuts);
    });
    ASSERT_TRUE(foundAmongPassedOver);
    ASSERT_TRUE(whole.has_value());
    EXPECT_EQ(afterPassingOver, whole);
    EXPECT_LT(resolvedSpent, passingOverSpent + wholeSpent);
}

// The search that asks only whether a boundary crosses itself stops at the first crossing; what it
// searched before that found nothing, and the preparation that follows (with discarded segments,
// or in full) passes over it: the same boundary for less work.
TEST(ResolvedBoundary, APreparationPassesOverWhatAnEarlierSearchFoundNothingIn)
{
    const auto dial = TestSupport::loadIcon("simple-icons-pairs/safari.svg");
    const auto logo = TestSupport::loadIcon("simple-icons-pairs/samsclub.svg");
    ASSERT_TRUE(dial && logo);
    const Path& path = dial->path;
    const Path other = logo->path.applying(platform::AffineTransform::translation(3, 2));
    const std::vector<CubicSegment> segments = closedSegments(path);
    const std::vector<char> noneDiscarded(segments.size(), 0);
    const platform::PathContainmentIndex otherContainment(other.graphicsPath());
    const std::vector<char> discarded = discardedSegments(segments, other, otherContainment, false);

    std::size_t clearSteps = 0;
    EXPECT_FALSE(uncutPreparedOperand(path, path.fillRule, &clearSteps).has_value());
    ASSERT_GT(clearSteps, segments.size());
    const auto resolve = [&](const std::vector<char>& leftOut, std::size_t clear, std::int64_t& spent) {
        BooleanWorkBudget budget(std::numeric_limits<std::int64_t>::max());
        BooleanWorkBudget::Scope scope(budget);
        auto boundary = resolvedBoundary(path, segments, path.fillRule, leftOut, nullptr, clear);
        spent = budget.spent();
        return boundary;
    };
    for (const std::vector<char>* leftOut : {&noneDiscarded, &discarded}) {
        std::int64_t searchedAgain = 0;
        std::int64_t passedOver = 0;
        const auto again = resolve(*leftOut, 0, searchedAgain);
        const auto resumed = resolve(*leftOut, clearSteps, passedOver);
        ASSERT_TRUE(again.has_value());
        EXPECT_EQ(resumed, again);
        EXPECT_LT(passedOver, searchedAgain);
    }
}

} // namespace
} // namespace KQCanvasCore
