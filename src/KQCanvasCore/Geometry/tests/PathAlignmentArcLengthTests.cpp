#include "AlignmentTestSupport.h"

#include "KQCanvasCore/Geometry/PathAlignment.h"
#include "KQCanvasCore/Geometry/PathAlignmentArcLength.h"

#include <cmath>
#include <gtest/gtest.h>
#include <iterator>
#include <utility>
#include <vector>

namespace KQCanvasCore::PathAlignment {
namespace {

using platform::Point;
using TestSupport::polygon;

const Subpath square = polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
const CubicSegment arch {{0, 0}, {0, 10}, {10, 10}, {10, 0}};

void expectNear(Point actual, Point expected, double tolerance = 1e-9)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

TEST(ArcTable, MeasuresAndLocatesFractions)
{
    ArcTable table(square.segments, true);
    EXPECT_EQ(table.subpath, square);
    EXPECT_EQ(table.cumulative, (std::vector<double> {0, 10, 20, 30, 40}));
    EXPECT_EQ(table.locate(0.3), (ArcTable::Location {1, 12}));
    // A fraction on a boundary belongs to the segment that starts there.
    EXPECT_EQ(table.locate(0.25).segment, 1u);
    EXPECT_EQ(table.locate(1).segment, 3u);
    EXPECT_EQ(table.locate(1.5).segment, 3u);
    EXPECT_EQ(table.locate(-1).segment, 0u);

    ArcTable curved({arch}, false);
    EXPECT_DOUBLE_EQ(curved.totalLength(), arch.approximateLength(48));

    ArcTable empty({}, true);
    EXPECT_EQ(empty.cumulative, std::vector<double> {0});
    EXPECT_EQ(empty.totalLength(), 0);
}

TEST(ArcTable, RememberedLengthsAreTheMeasuredOnes)
{
    const CubicSegment wave {{0, 0}, {4, 9}, {7, -6}, {12, 1}};
    const CubicSegment signedZero {{-0.0, 0}, {0, 10}, {10, 10}, {10, -0.0}};
    const CubicSegment notANumber {{0, 0}, {std::nan(""), 1}, {2, 2}, {3, 3}};
    const std::vector<CubicSegment> segments {arch, wave, signedZero, wave, arch};
    const ArcTable plain(segments, true);
    {
        SegmentLengthMemo outer;
        const ArcTable first(segments, true);
        {
            SegmentLengthMemo inner;
            const ArcTable rotated({wave, arch, signedZero}, false);
            EXPECT_EQ(rotated.cumulative[1], wave.approximateLength(arcTableSamples));
        }
        // The outer memory outlives the inner one and still answers as a fresh measurement.
        const ArcTable again(segments, true);
        EXPECT_EQ(first.cumulative, plain.cumulative);
        EXPECT_EQ(again.cumulative, plain.cumulative);
        EXPECT_TRUE(std::isnan(ArcTable({notANumber, arch}, false).totalLength()));
        EXPECT_TRUE(std::isnan(ArcTable({arch, notANumber}, false).totalLength()));
    }
    EXPECT_EQ(ArcTable({signedZero}, false).totalLength(), signedZero.approximateLength(arcTableSamples));
}

TEST(ArcTable, LengthsAreTheSegmentsOwnMeasurement)
{
    // Bit for bit the segments' 48-chord lengths, with or without remembered lengths, from tiny
    // to far-out coordinates.
    const std::vector<CubicSegment> segments {arch, CubicSegment::line({1, 2}, {4, 6}),
        {{1e-7, 0}, {3e-7, 2e-7}, {-1e-7, 5e-7}, {2e-7, 1e-7}},
        {{1e150, -1e150}, {3e150, 1e150}, {-2e150, 4e150}, {1e150, 1e150}},
        {{0.1, 0.2}, {0.3, 0.7}, {0.9, -0.4}, {1.3, 0.1}}};
    std::vector<double> expected {0};
    for (const CubicSegment& segment : segments)
        expected.push_back(expected.back() + segment.approximateLength(arcTableSamples));
    EXPECT_EQ(ArcTable(segments, false).cumulative, expected);
    SegmentLengthMemo lengths;
    EXPECT_EQ(ArcTable(segments, true).cumulative, expected);
    EXPECT_EQ(ArcTable(segments, false).cumulative, expected);
}

TEST(ArcTable, RememberedLengthsSurviveTheMemoryGrowing)
{
    // Enough distinct segments that the remembered lengths move to a larger table while the
    // earlier ones are still asked for, in two memo lifetimes one after the other.
    std::vector<CubicSegment> segments;
    for (int i = 0; i < 1000; ++i) {
        double x = i;
        segments.push_back({{x, 0}, {x + 0.5, 1}, {x + 1, -1}, {x + 1.5, 0.25 * x}});
    }
    const std::vector<CubicSegment> reversed(segments.rbegin(), segments.rend());
    const ArcTable plain(segments, false);
    const ArcTable plainReversed(reversed, false);
    for (int lifetime = 0; lifetime < 2; ++lifetime) {
        SegmentLengthMemo lengths;
        EXPECT_EQ(ArcTable(segments, false).cumulative, plain.cumulative);
        EXPECT_EQ(ArcTable(reversed, false).cumulative, plainReversed.cumulative);
    }
}

TEST(PathAlignmentPolyline, KeepsDistinctPointsOnly)
{
    auto curve = Subpath {{arch}, false};
    EXPECT_EQ(polyline(curve).size(), 17u);
    EXPECT_EQ(polyline(curve), arch.flattened(16));
    // A second curve adds its own flattening after the shared joint.
    const CubicSegment wave {{10, 0}, {0.3, 0.7}, {0.9, -0.4}, {1.3, 0.1}};
    std::vector<Point> expectedJoined = arch.flattened(16);
    std::vector<Point> wavePoints = wave.flattened(16);
    expectedJoined.insert(expectedJoined.end(), wavePoints.begin() + 1, wavePoints.end());
    EXPECT_EQ(polyline(Subpath {{arch, wave}, false}), expectedJoined);

    // The closing point repeats the first within 1e-9 and is dropped; so is a repeated vertex.
    Subpath closedWithRepeat = polygon({{0, 0}, {10, 0}, {10, 0}, {10, 10}, {1e-10, 0}}, false);
    EXPECT_EQ(polyline(closedWithRepeat), (std::vector<Point> {{0, 0}, {10, 0}, {10, 10}}));
    EXPECT_TRUE(polyline(Subpath {}).empty());
    EXPECT_TRUE(polyline(polygon({{3, 3}, {3, 3}}, false)).empty());

    // Written into a buffer, the points replace whatever the buffer held: a stale point left in
    // front would join the deduplication and the closing test.
    std::vector<Point> buffer {{0, 0}, {5, 5}, {7, 7}};
    for (const Subpath& subpath : {Subpath {{arch, wave}, false}, closedWithRepeat, Subpath {}}) {
        polyline(subpath, buffer);
        EXPECT_EQ(buffer, polyline(subpath));
    }
}

TEST(PathAlignmentArcLength, ParameterAtLengthFraction)
{
    EXPECT_EQ(parameterAtLengthFraction(arch, -0.5, 32), 0);
    EXPECT_EQ(parameterAtLengthFraction(arch, 1.5, 32), 1);
    for (double fraction : {0.1, 0.37, 0.5, 0.9}) {
        double t = parameterAtLengthFraction(arch, fraction, 32);
        double reached = arch.split(t).first.approximateLength(256) / arch.approximateLength(256);
        EXPECT_NEAR(reached, fraction, 2e-3) << fraction;
    }
    // A segment without length cannot be measured; the fraction passes through.
    CubicSegment point {{0, 0}, {0, 0}, {0, 0}, {0, 0}};
    EXPECT_EQ(parameterAtLengthFraction(point, 0.25, 32), 0.25);
}

TEST(PathAlignmentArcLength, ParameterAtLengthFractionMeasuresEachSegmentItself)
{
    // Neighbouring calls differ in one coordinate's last bit, in the sign of a zero or only in the
    // number of chords; each must answer as it does after an unrelated segment was measured.
    CubicSegment nudged = arch;
    nudged.end.y = std::nextafter(arch.end.y, 1.0);
    CubicSegment bent = {{0, 0}, {0, 4}, {1, 4}, {2, 0}};
    CubicSegment bentNegativeZero = bent;
    bentNegativeZero.start.x = -0.0;
    const CubicSegment unrelated = {{5, 5}, {9, 1}, {2, 7}, {3, 3}};
    struct Call {
        const CubicSegment* segment;
        int samples;
    };
    const Call calls[] {{&arch, 32}, {&nudged, 32}, {&nudged, 16}, {&arch, 16}, {&bent, 16},
        {&bentNegativeZero, 16}, {&arch, 32}};
    for (double fraction : {0.3, 0.61}) {
        std::vector<double> inTurn;
        for (const Call& call : calls)
            inTurn.push_back(parameterAtLengthFraction(*call.segment, fraction, call.samples));
        for (std::size_t i = 0; i < std::size(calls); ++i) {
            parameterAtLengthFraction(unrelated, 0.5, 7);
            EXPECT_EQ(inTurn[i], parameterAtLengthFraction(*calls[i].segment, fraction, calls[i].samples))
                << "call " << i << " at " << fraction;
        }
    }
}

TEST(PathAlignmentArcLength, Subsegment)
{
    auto [left, right] = arch.split(0.25);
    struct Case {
        double t0;
        double t1;
        CubicSegment expected;
    };
    const Case cases[] {
        {1, 0.5, arch},
        {-0.5, 0.25, left},
        {-0.5, 1, arch},
        {0.25, 1, right},
        {0, 1, arch},
        {0.5, 0.5, arch}, // an empty span gives the whole segment
        {0.5, -1, arch},
        {0, 0.25, left},
        {0.25, 0.5, right.split((0.5 - 0.25) / 0.75).first},
        {0.25, 0.9999999999, right},
    };
    for (const Case& c : cases)
        EXPECT_EQ(subsegment(arch, c.t0, c.t1), c.expected) << c.t0 << " " << c.t1;
}

TEST(PathAlignmentArcLength, LowestStart)
{
    Subpath turned = polygon({{10, 10}, {0, 10}, {0, 0}, {10, 0}});
    EXPECT_EQ(lowestStartIndex(turned.segments), 2u);
    EXPECT_EQ(rotatedToLowestStart(turned.segments, true), square.segments);
    // Equal y: the smaller x wins; equal points: the first.
    EXPECT_EQ(lowestStartIndex(polygon({{5, 0}, {1, 0}, {1, 5}}).segments), 1u);
    EXPECT_EQ(lowestStartIndex(polygon({{0, 0}, {0, 0}, {1, 5}}).segments), 0u);
    EXPECT_EQ(rotatedToLowestStart(turned.segments, false), turned.segments);
    std::vector<CubicSegment> single {CubicSegment::line({0, 5}, {0, 0})};
    EXPECT_EQ(rotatedToLowestStart(single, true), single);
}

TEST(PathAlignmentArcLength, BoundaryFractions)
{
    EXPECT_EQ(boundaryFractions(ArcTable(square.segments, true)),
        (std::vector<BoundaryFraction> {{0, true}, {0.25, true}, {0.5, true}, {0.75, true}}));
    // An open subpath's start always counts as a corner; a straight continuation never does.
    Subpath open = polygon({{0, 0}, {5, 0}, {10, 0}, {10, 10}}, false);
    EXPECT_EQ(boundaryFractions(ArcTable(open.segments, false)),
        (std::vector<BoundaryFraction> {{0, true}, {0.25, false}, {0.5, true}}));
    auto circle = TestSupport::circle({0, 0}, 5, 4);
    for (const auto& boundary : boundaryFractions(ArcTable(circle.segments, true)))
        EXPECT_FALSE(boundary.isCorner);
    EXPECT_TRUE(boundaryFractions(ArcTable({}, false)).empty());
}

TEST(PathAlignmentArcLength, NearbyBoundariesMergeOntoCorners)
{
    // A straight run split at 0.5, and a polyline that bends at 0.5005: one cut, at the bend.
    Subpath straight = polygon({{0, 0}, {50, 0}, {100, 0}}, false);
    Subpath bent = polygon({{0, 0}, {50.05, 0}, {50.05, 49.95}}, false);
    auto positions = mergedCutPositions({ArcTable(straight.segments, false), ArcTable(bent.segments, false)});
    ASSERT_EQ(positions.size(), 2u);
    EXPECT_EQ(positions[0], (BoundaryFraction {0, true}));
    EXPECT_NEAR(positions[1].fraction, 0.5005, 1e-12);
    EXPECT_TRUE(positions[1].isCorner);

    // Boundaries more than 0.001 apart stay separate cuts.
    Subpath farther = polygon({{0, 0}, {50.2, 0}, {50.2, 49.8}}, false);
    EXPECT_EQ(
        mergedCutPositions({ArcTable(straight.segments, false), ArcTable(farther.segments, false)}).size(),
        3u);
}

TEST(PathAlignmentArcLength, FirstCutPositionStaysAtTheStart)
{
    // A smooth closed curve, and a square whose first corner lies 0.0005 along it. Moving the
    // first position onto that corner would leave the stretch before it out of every subpath.
    Subpath circle = TestSupport::circle({5, 5}, 5, 4);
    Subpath lateCorner = polygon({{9.98, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
    auto positions
        = mergedCutPositions({ArcTable(circle.segments, true), ArcTable(lateCorner.segments, true)});
    ASSERT_FALSE(positions.empty());
    EXPECT_EQ(positions[0], (BoundaryFraction {0, true}));
    // Later positions still move onto a nearby corner.
    EXPECT_NEAR(positions[1].fraction, 10.02 / 40, 1e-12);

    auto aligned = alignByArcLength({ArcTable(circle.segments, true), ArcTable(lateCorner.segments, true)});
    ASSERT_EQ(aligned.size(), 2u);
    EXPECT_EQ(aligned[0].segments.size(), positions.size());
    EXPECT_EQ(aligned[1].segments.size(), positions.size());
    EXPECT_TRUE(TestSupport::isContinuous(aligned[0], 1e-9));
}

TEST(PathAlignmentArcLength, SplitsAtSnappedFractions)
{
    ArcTable table(square.segments, true);
    // 0.2503 snaps to the corner at 0.25 rather than cutting next to it.
    Subpath split = splitAtFractions(table, {0, 0.125, 0.2503, 0.5, 0.75});
    EXPECT_TRUE(split.isClosed);
    ASSERT_EQ(split.segments.size(), 5u);
    expectNear(split.segments[0].end, {5, 0}, 1e-6);
    EXPECT_EQ(split.segments[1].end, (Point {10, 0}));
    EXPECT_EQ(split.segments[2], square.segments[1]);
    EXPECT_TRUE(TestSupport::isContinuous(split, 1e-6));

    // Without fractions nothing is cut; a zero-length stretch still yields its (point) piece, so
    // every subpath of a group keeps one segment per cut position.
    EXPECT_EQ(splitAtFractions(table, {}), square);
    Subpath withEmpty = splitAtFractions(table, {0, 0.5, 1});
    ASSERT_EQ(withEmpty.segments.size(), 3u);
    EXPECT_EQ(withEmpty.segments[2].start, withEmpty.segments[2].end);
}

TEST(PathAlignmentArcLength, PiecesComeFromTheSegmentHoldingTheirMiddle)
{
    // Fractions out of order send the middles of the stretches back and forth along the outline;
    // each piece still comes from the segment that holds its own middle, wherever the one before
    // lay, and a stretch that runs backwards leaves a point there. A middle past the end stays on
    // the last segment.
    ArcTable table(square.segments, true);
    Subpath split = splitAtFractions(table, {0.9, 0.1, 0.2, 0.6, 0.3, 1.2});
    ASSERT_EQ(split.segments.size(), 6u);
    const std::vector<std::pair<Point, Point>> expected {
        {{0, 10}, {0, 10}},
        {{4, 0}, {8, 0}},
        {{10, 0}, {10, 10}},
        {{10, 10}, {10, 10}},
        {{0, 10}, {0, 0}},
        {{0, 0}, {0, 0}},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        // The cuts inside a segment fall where its 32-chord flattening puts them, near enough.
        expectNear(split.segments[i].start, expected[i].first, 0.01);
        expectNear(split.segments[i].end, expected[i].second, 0.01);
    }
}

TEST(PathAlignmentArcLength, PiecesOfOneCurveMatchTheirOwnMeasurement)
{
    // Several cuts inside one curve share its measurement; every piece is the one measured alone.
    const CubicSegment wave {{0, 0}, {4, 9}, {7, -6}, {12, 1}};
    ArcTable table({wave, arch}, false);
    const double total = table.totalLength();
    const double share = table.cumulative[1] / total;
    const std::vector<double> fractions {0, 0.1 * share, 0.45 * share, 0.8 * share, share + 0.01, 0.7};
    Subpath split = splitAtFractions(table, fractions);
    ASSERT_EQ(split.segments.size(), fractions.size());
    for (std::size_t i = 0; i + 1 < 4; ++i) {
        const double t0 = parameterAtLengthFraction(wave, fractions[i] / share, 32);
        const double t1 = parameterAtLengthFraction(wave, fractions[i + 1] / share, 32);
        EXPECT_EQ(split.segments[i], subsegment(wave, t0, t1)) << i;
    }
    EXPECT_EQ(split.segments[3], subsegment(wave, parameterAtLengthFraction(wave, 0.8, 32), 1));
}

TEST(PathAlignmentArcLength, ResamplesToTheSampleCap)
{
    Subpath turned = polygon({{10, 10}, {0, 10}, {0, 0}, {10, 0}});
    Subpath closed = resampled(turned, maxSamples);
    EXPECT_TRUE(closed.isClosed);
    ASSERT_EQ(closed.segments.size(), 8192u);
    EXPECT_EQ(closed.segments.front().start, (Point {0, 0}));
    expectNear(closed.segments[2048].start, {10, 0});
    EXPECT_TRUE(TestSupport::isContinuous(closed, 1e-9));
    for (const auto& segment : closed.segments)
        ASSERT_TRUE(segment.control1 == segment.start && segment.control2 == segment.end);

    Subpath open = resampled(polygon({{0, 0}, {10, 0}, {10, 10}}, false), maxSamples);
    EXPECT_FALSE(open.isClosed);
    ASSERT_EQ(open.segments.size(), 8191u);
    EXPECT_EQ(open.segments.back().end, (Point {10, 10}));

    // Too little to resample: unchanged.
    Subpath sliver = polygon({{0, 0}, {5, 0}});
    EXPECT_EQ(resampled(sliver, maxSamples), sliver);
}

TEST(PathAlignmentArcLength, SquareAgainstSmoothCurve)
{
    // The square has corners, the five-arc circle none, so the corner correspondence has no
    // answer and both are cut at the union of their segment starts from their lowest starts.
    Subpath turnedSquare = polygon({{10, 10}, {0, 10}, {0, 0}, {10, 0}});
    Subpath circle = TestSupport::circle({5, 5}, 5, 5);
    auto result = alignGroup({turnedSquare, circle});
    ASSERT_EQ(result.size(), 2u);
    EXPECT_EQ(TestSupport::structureText(result), "8c 8c");
    EXPECT_EQ(result[0].segments.front().start, (Point {0, 0}));
    expectNear(result[1].segments.front().start, circle.segments[4].start);
    for (const auto& subpath : result)
        EXPECT_TRUE(TestSupport::isContinuous(subpath, 1e-6));

    // A subpath without length leaves the whole group as it is.
    auto unchanged = alignByArcLength({ArcTable(square.segments, true), ArcTable({}, true)});
    EXPECT_EQ(unchanged, (std::vector<Subpath> {square, Subpath {{}, true}}));
}

} // namespace
} // namespace KQCanvasCore::PathAlignment
