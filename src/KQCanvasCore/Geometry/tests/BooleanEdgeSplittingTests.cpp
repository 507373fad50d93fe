#include "KQCanvasCore/Geometry/BooleanEdgePieces.h"
#include "KQCanvasCore/Geometry/BooleanEdgeSplitting.h"
#include "KQCanvasCore/Geometry/BooleanOperandPreparation.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <vector>

namespace KQCanvasCore {
namespace {

using namespace PathBoolean;
using platform::Point;

const CubicSegment arch {{0, 0}, {0, 10}, {10, 10}, {10, 0}};

SplitEdges split(
    const std::vector<CubicSegment>& a, const std::vector<CubicSegment>& b, Path::BooleanNotes& notes)
{
    return splitEdges(a, b, notes, Path::BoundsPretest::use);
}

TEST(BooleanEdgeSplitting, SegmentsMeetingAtTheirEndsAreNotCut)
{
    Path::BooleanNotes notes;
    auto edges = split({CubicSegment::line({0, 0}, {10, 0}), arch.reversed()},
        {CubicSegment::line({10, 0}, {20, 5})}, notes);
    EXPECT_EQ(edges.a.size(), 2U);
    EXPECT_EQ(edges.b.size(), 1U);
    EXPECT_TRUE(notes.empty());
}

TEST(BooleanEdgeSplitting, CrossingsAndStraightOverlapsCut)
{
    Path::BooleanNotes notes;
    auto crossing
        = split({CubicSegment::line({0, 0}, {10, 10})}, {CubicSegment::line({0, 10}, {10, 0})}, notes);
    ASSERT_EQ(crossing.a.size(), 2U);
    ASSERT_EQ(crossing.b.size(), 2U);
    EXPECT_EQ(crossing.a[0].segment.end, crossing.a[1].segment.start);
    EXPECT_LT(platform::distance(crossing.a[0].segment.end, {5, 5}), 1e-5);

    auto overlap = split({CubicSegment::line({0, 0}, {10, 0})}, {CubicSegment::line({15, 0}, {5, 0})}, notes);
    ASSERT_EQ(overlap.a.size(), 2U);
    EXPECT_EQ(overlap.a[0].segment.end, (Point {5, 0}));
    ASSERT_EQ(overlap.b.size(), 2U);
    EXPECT_EQ(overlap.b[0].segment.end, (Point {10, 0}));
    EXPECT_FALSE(overlap.a[0].shared);

    // An overlap of 1e-6 or less is a crossing, not a shared stretch.
    auto touching
        = split({CubicSegment::line({0, 0}, {10, 0})}, {CubicSegment::line({10 - 5e-7, 0}, {20, 0})}, notes);
    EXPECT_EQ(touching.a.size(), 1U);
}

TEST(BooleanEdgeSplitting, IdenticalCurvesShareOneRun)
{
    struct Case {
        CubicSegment other;
        bool sameDirection;
    };
    for (const Case& c : {Case {arch, true}, Case {arch.reversed(), false}}) {
        auto overlaps = curvedOverlaps(arch, c.other);
        ASSERT_EQ(overlaps.size(), 1U);
        EXPECT_EQ(overlaps[0].xRange, (ParameterRange {0, 1}));
        EXPECT_EQ(overlaps[0].yRange, (ParameterRange {0, 1}));
        EXPECT_EQ(overlaps[0].sameDirection, c.sameDirection);

        Path::BooleanNotes notes;
        auto edges = split({arch, CubicSegment::line({10, 0}, {0, 0})}, {c.other}, notes);
        ASSERT_EQ(edges.a.size(), 2U);
        ASSERT_TRUE(edges.a[0].shared);
        EXPECT_EQ(edges.a[0].shared->sameDirection, c.sameDirection);
        EXPECT_EQ(edges.a[0].segment, arch);
        ASSERT_EQ(edges.b.size(), 1U);
        EXPECT_TRUE(edges.b[0].shared);
        EXPECT_FALSE(edges.a[1].shared);
    }
}

TEST(BooleanEdgeSplitting, PartialCurvedRunIsCutAndWelded)
{
    // The first half of the arch, followed by a different curve: they share the arch's [0, 0.5].
    auto [left, right] = arch.split(0.5);
    CubicSegment longer {left.start, left.control1, left.control2, left.end};
    Path::BooleanNotes notes;
    auto edges = split({arch}, {longer}, notes);
    ASSERT_EQ(edges.a.size(), 2U);
    EXPECT_TRUE(edges.a[0].shared);
    EXPECT_FALSE(edges.a[1].shared);
    // The cut ends of both operands end on the same welded point, A's.
    EXPECT_EQ(edges.a[0].segment.end, edges.b.back().segment.end);
    (void)right;
}

// Two copies of one rounded arc, the second moved by a rounding along the arc's start: at the start
// the copies lie about 0.01 apart (within the pair tolerance of 0.03, beyond a quarter of it), closer
// further on. The run they share goes on to their ends; cut a sample after the close stretch, it left
// a short piece of each copy a hair apart that neither matched the other nor told its side right.
TEST(BooleanEdgeSplitting, CurvedRunGoesOnWhileTheCopiesStayWithinTolerance)
{
    const CubicSegment copy {{60.99583, 55.83333}, {64.07917, 50.39167}, {70.65, 47.5}, {76.76667, 48.89167}};
    const CubicSegment moved {{60.97917, 55.84167}, {64.075, 50.4}, {70.64583, 47.50833}, {76.75, 48.9}};
    auto overlaps = curvedOverlaps(copy, moved);
    ASSERT_EQ(overlaps.size(), 1U);
    EXPECT_LT(overlaps[0].xRange.lower, 0.01);
    EXPECT_GT(overlaps[0].xRange.upper, 0.99);
    EXPECT_EQ(overlaps[0].yRange, (ParameterRange {0, 1}));
    EXPECT_TRUE(overlaps[0].sameDirection);
}

// A copy of a curve cut short by a crossing of its own operand lies along the last third of the
// other operand's copy: the run is found although only one sixth of the longer curve lies near the
// shorter one, and both copies' pieces along it are shared, whichever operand holds the longer one.
// So is a tenth of the curve moved by a rounding (a hundredth, more than a tolerance taken from the
// piece's own size), but not a small bump that leaves the curve and comes back to it.
TEST(BooleanEdgeSplitting, ShortCurveAlongPartOfALongOneSharesTheRun)
{
    const CubicSegment longer {
        {17.40833, 56.175}, {11.35833, 47.69583}, {8.44583, 34.3625}, {10.41667, 24.16667}};
    const CubicSegment shorter {
        {9.93616, 34.31119}, {9.66024, 30.78579}, {9.80033, 27.32229}, {10.40833, 24.15833}};
    CubicSegment moved = longer.split(std::vector<double> {0.8, 0.9})[1];
    for (Point* p : {&moved.start, &moved.control1, &moved.control2, &moved.end})
        *p = {p->x + 0.0083, p->y - 0.0083};
    // Across the curve and back within the pair's tolerance, 0.06 at its highest.
    const Point at = longer.point(0.85);
    const Point ahead = longer.point(0.855);
    const Point along {ahead.x - at.x, ahead.y - at.y};
    const Point across {-along.y * 0.4, along.x * 0.4};
    const CubicSegment bump {
        at, {at.x + across.x, at.y + across.y}, {ahead.x + across.x, ahead.y + across.y}, ahead};
    struct Case {
        const CubicSegment& a;
        const CubicSegment& b;
        int shared;
    };
    for (const Case& c : {Case {longer, shorter, 1}, Case {shorter, longer, 1}, Case {longer, moved, 1},
             Case {moved, longer, 1}, Case {longer, bump, 0}, Case {bump, longer, 0}}) {
        Path::BooleanNotes notes;
        auto edges = split({c.a}, {c.b}, notes);
        auto sharedOf = [](const std::vector<Path::Edge>& list) {
            int shared = 0;
            for (const Path::Edge& edge : list)
                shared += edge.shared && edge.shared->sameDirection ? 1 : 0;
            return shared;
        };
        EXPECT_EQ(sharedOf(edges.a), c.shared) << c.a.start.x << " " << c.b.start.x;
        EXPECT_EQ(sharedOf(edges.b), c.shared) << c.a.start.x << " " << c.b.start.x;
        EXPECT_TRUE(notes.empty());
    }
}

// The run search samples the curve 48 times and counts a run from four samples near the other one:
// a piece of the curve spanning four samples is shared wherever along the curve it starts, one
// spanning three is not, and a reversed piece shares the run the other way.
TEST(BooleanEdgeSplitting, PieceSpanningFourSamplesSharesTheRunWhereverItStarts)
{
    const CubicSegment curve {{0, 0}, {30, 40}, {70, -40}, {100, 0}};
    constexpr double steps = 48;
    for (int first = 0; first + 3 <= 48; ++first) {
        for (int spanned : {3, 4}) {
            const double from = std::max(0.0, (first - 0.3) / steps);
            const double to = std::min(1.0, (first + spanned - 1 + 0.3) / steps);
            const CubicSegment piece = curve.split(std::vector<double> {from, to})[from > 0 ? 1 : 0];
            for (const bool reversed : {false, true}) {
                auto overlaps = curvedOverlaps(curve, reversed ? piece.reversed() : piece);
                if (spanned == 3) {
                    EXPECT_TRUE(overlaps.empty()) << first << " " << reversed;
                    continue;
                }
                ASSERT_EQ(overlaps.size(), 1U) << first << " " << reversed;
                EXPECT_NEAR(overlaps[0].xRange.lower, from, 1e-3) << first;
                EXPECT_NEAR(overlaps[0].xRange.upper, to, 1e-3) << first;
                EXPECT_EQ(overlaps[0].yRange, (ParameterRange {0, 1})) << first;
                EXPECT_EQ(overlaps[0].sameDirection, !reversed) << first;
            }
        }
    }
}

TEST(BooleanEdgeSplitting, CurvesThatOnlyBrushNoteTheSkip)
{
    // Close along two sixths only: a gentle bump against a line.
    CubicSegment bump {{0, 0}, {4, 0.3}, {6, 0.3}, {10, 0}};
    CubicSegment shifted {{0, 0.005}, {4, 0.24}, {6, 0.32}, {10, 0.2}};
    Path::BooleanNotes notes;
    const std::array<double, 5> sixths {1.0 / 6, 2.0 / 6, 3.0 / 6, 4.0 / 6, 5.0 / 6};
    bool along = runsAlong(bump, shifted, sixths, pairTolerance(bump, shifted));
    auto overlaps = curvedOverlaps(bump, shifted);
    split({bump}, {shifted}, notes);
    if (along && overlaps.empty()) {
        ASSERT_EQ(notes.size(), 1U);
        EXPECT_EQ(notes[0], Path::BooleanNote::partialCurvedOverlapSkipped);
    } else {
        EXPECT_TRUE(notes.empty());
    }
    // A note already in the list is not added again.
    Path::BooleanNotes carried {Path::BooleanNote::partialCurvedOverlapSkipped};
    split({bump}, {shifted}, carried);
    EXPECT_EQ(carried.size(), 1U);
}

TEST(BooleanEdgeSplitting, SupportingOperations)
{
    EXPECT_EQ(sortedDistinct({0.5, 0.1, 0.50005, 0.3, 0.1}, 1e-4), (std::vector<double> {0.1, 0.3, 0.5}));

    auto outside = piecesOutside(arch, {{0.6, 0.8}, {0.2, 0.4}, {0.3, 0.5}});
    ASSERT_EQ(outside.size(), 3U);
    EXPECT_EQ(outside[0].from, 0);
    EXPECT_EQ(outside[0].to, 0.2);
    EXPECT_EQ(outside[1].from, 0.5);
    EXPECT_EQ(outside[1].to, 0.6);
    EXPECT_EQ(outside[2].to, 1);
    EXPECT_LT(platform::distance(outside[1].piece.start, arch.point(0.5)), 1e-12);
    EXPECT_LT(platform::distance(outside[1].piece.end, arch.point(0.6)), 1e-12);
    EXPECT_TRUE(piecesOutside(arch, {{0, 1}}).empty());

    auto snapped = snapToEndpoint(arch, CubicSegment::line({10, 0}, {20, 0}), 0.99999, 0.01);
    ASSERT_TRUE(snapped);
    EXPECT_EQ(snapped->second, 0);
    EXPECT_FALSE(snapToEndpoint(arch, CubicSegment::line({10, 0}, {20, 0}), 0.5, 0.01));

    std::vector<WeldPoint> welds {{{5, 5}, 0.01}, {{5, 5.005}, 0.01}};
    EXPECT_EQ(weldedPoint({5.005, 5}, welds), (Point {5, 5}));
    EXPECT_EQ(weldedPoint({6, 6}, welds), (Point {6, 6}));
    auto welded = weldEdges({{CubicSegment {{5.001, 5}, {1, 1}, {2, 2}, {9, 9}}, std::nullopt}}, welds);
    EXPECT_EQ(welded[0].segment, (CubicSegment {{5, 5}, {1, 1}, {2, 2}, {9, 9}}));
}

// Each segment's edges and welds come from its own record alone, whatever segments were cut before
// it on the thread: lines and curves, cut inside, only at their ends or beside them, with shared
// runs and cuts made as one, cut in one order and then in the other.
TEST(BooleanEdgeSplitting, EachSegmentIsCutByItsOwnRecordAlone)
{
    struct Case {
        const char* name;
        CubicSegment segment;
        Accumulator record;
    };
    const CubicSegment line = CubicSegment::line({0, 0}, {10, 0});
    const CubicSegment longLine = CubicSegment::line({0, 0}, {100, 0});
    const Case cases[] {
        {"a line cut thrice, once by parameter", line, {{{2, 0}, {7, 0}}, {}, {0.5}, {}, {}}},
        {"a line cut at its ends only", line, {{{0, 0}, {10, 0}}, {}, {1e-5}, {}, {}}},
        {"a line cut twice as one", longLine, {{{40, 0}, {40.005, 0}, {40.009, 0}}, {}, {}, {}, {}}},
        {"a line cut beside its end", line, {{{5, 0}}, {{0.01, 0}}, {}, {}, {}}},
        {"a line with a shared run", line, {{{3, 0}, {6, 0}}, {}, {}, {{{0.3, 0.6}, true}}, {0}}},
        {"a curve cut inside", arch, {{}, {}, {0.25, 0.75, 0.75}, {}, {}}},
        {"a curve cut at its ends only", arch, {{}, {}, {0.00001, 0.99999}, {{{0, 1}, false}}, {0}}},
        {"a curve cut as one", arch, {{}, {}, {0.4, 0.40009}, {}, {}}},
        {"a curve with a shared run", arch, {{}, {}, {0.5}, {{{0.5, 1}, true}}, {0}}},
    };
    struct Cut {
        std::vector<Path::Edge> edges;
        std::vector<WeldPoint> welds;
    };
    const auto cutAlone = [](const Case& c) {
        Cut cut;
        appendEdges(c.segment, c.record, cut.edges, cut.welds);
        return cut;
    };
    std::vector<Cut> forward;
    for (const Case& c : cases)
        forward.push_back(cutAlone(c));
    for (std::size_t k = std::size(cases); k-- > 0;) {
        SCOPED_TRACE(cases[k].name);
        const Cut again = cutAlone(cases[k]);
        EXPECT_EQ(again.edges, forward[k].edges);
        ASSERT_EQ(again.welds.size(), forward[k].welds.size());
        for (std::size_t w = 0; w < again.welds.size(); ++w) {
            EXPECT_EQ(again.welds[w].point, forward[k].welds[w].point);
            EXPECT_EQ(again.welds[w].radius, forward[k].welds[w].radius);
        }
        // The pieces follow one another from the segment's start to its end.
        ASSERT_FALSE(again.edges.empty());
        EXPECT_EQ(again.edges.front().segment.start, cases[k].segment.start);
        EXPECT_EQ(again.edges.back().segment.end, cases[k].segment.end);
    }
    // A few of them as the cuts ask: the line cut thrice gives four pieces, the one cut at its ends
    // stays whole, the cuts made as one weld the others onto the one made, the point beside the
    // end cuts again, and the curve cut at its ends stays whole in its run.
    EXPECT_EQ(forward[0].edges.size(), 4U);
    EXPECT_EQ(forward[1].edges.size(), 1U);
    EXPECT_EQ(forward[2].edges.size(), 2U);
    EXPECT_EQ(forward[2].welds.size(), 2U);
    EXPECT_EQ(forward[3].edges.size(), 3U);
    EXPECT_EQ(forward[7].welds.size(), 1U);
    ASSERT_EQ(forward[6].edges.size(), 1U);
    EXPECT_EQ(forward[6].edges[0].segment, arch);
    ASSERT_TRUE(forward[6].edges[0].shared.has_value());
    EXPECT_FALSE(forward[6].edges[0].shared->sameDirection);
    EXPECT_EQ(forward[5].edges.size(), 3U);
}

} // namespace
} // namespace KQCanvasCore
