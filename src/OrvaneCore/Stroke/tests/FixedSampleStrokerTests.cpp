#include "OrvaneCore/Stroke/FixedSampleStroker.h"
#include "OrvaneCore/Stroke/tests/StrokeTestSupport.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace OrvaneCore {
namespace {

using namespace StrokeTestSupport;
using KQCanvasCore::FillRule;
using Type = platform::PathElement::Type;
using Side = FixedSampleStroker::OffsetSide;

Path openPath(std::vector<CubicSegment> segments)
{
    return Path {{Subpath {std::move(segments), false}}, FillRule::nonZero};
}

TEST(StrokerRecords, IsStraight)
{
    struct Case {
        CubicSegment segment;
        bool expected;
    };
    for (const Case& c : std::vector<Case> {{{{0, 0}, {1, 0}, {2, 0}, {3, 0}}, true},
             {{{0, 0}, {0, 0}, {0, 0}, {0, 0}}, false}, {{{0, 0}, {0.5, 2e-9}, {1, 0}, {1, 0}}, false},
             {{{0, 0}, {0, 0}, {1 + 1e-8, 0}, {1, 0}}, false},
             {{{0, 0}, {0.3, 0.3}, {0.6, 0}, {1, 0}}, false}}) {
        EXPECT_EQ(StrokerRecords::isStraight(c.segment), c.expected);
    }
}

TEST(OffsetPieceFit, StraightSegmentFitsExactly)
{
    const CubicSegment line {{0, 0}, {1, 0}, {2, 0}, {3, 0}};
    const auto fit = FixedSampleStroker::fittedStations(line, 3, 0.5, {Side::left, Side::right});
    ASSERT_TRUE(fit);
    ASSERT_EQ(fit->stations.size(), 4u);
    ASSERT_EQ(fit->left.size(), 3u);
    ASSERT_EQ(fit->right.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(fit->left[i].error, 0, 1e-9);
        EXPECT_NEAR(fit->left[i].handles.c1.x, i + 1.0 / 3, 1e-9);
        EXPECT_NEAR(fit->left[i].handles.c2.x, i + 2.0 / 3, 1e-9);
        EXPECT_NEAR(fit->left[i].handles.c1.y, 0.5, 1e-9);
        EXPECT_NEAR(fit->right[i].handles.c1.y, -0.5, 1e-9);
    }
}

TEST(OffsetPieceFit, IrregularOffsetsAndDegenerateCountsGiveNoFit)
{
    // A quarter arc of radius 1 turning left: an offset of 1.5 to the left passes its centre.
    const CubicSegment arc = circle({0, 0}, 1).subpaths[0].segments[0];
    EXPECT_FALSE(FixedSampleStroker::fittedStations(arc, 2, 1.5, {Side::left}));
    // Only the right side kept: the failing left side still leaves stations and right fits.
    const auto rightOnly = FixedSampleStroker::fittedStations(arc, 2, 1.5, {Side::right});
    ASSERT_TRUE(rightOnly);
    EXPECT_TRUE(rightOnly->left.empty());
    EXPECT_EQ(rightOnly->right.size(), 2u);
    // A piece count of zero is never fitted (the caller samples densely), nor is a point.
    EXPECT_FALSE(FixedSampleStroker::fittedStations(arc, 0, 0.1, {Side::left, Side::right}));
    EXPECT_FALSE(FixedSampleStroker::fittedStations({{1, 1}, {1, 1}, {1, 1}, {1, 1}}, 2, 0.1, {Side::left}));
}

TEST(OffsetPieceFit, FitWithinToleranceAgreesWithTheFullFit)
{
    // The early-stopping check against the full fit, read the way the curve-fit plan reads it:
    // every listed side fitted in full and within the tolerance. Cases where one side cannot be
    // fitted, where the tolerance is met only with more pieces, and a degenerate segment. The
    // samples of a segment kept from width to width must answer as fresh ones do.
    const CubicSegment arc = circle({0, 0}, 1).subpaths[0].segments[0];
    const CubicSegment wave {{0, 0}, {1, 2}, {2, -2}, {3, 0}};
    const CubicSegment line {{0, 0}, {1, 0}, {2, 0}, {3, 0}};
    const CubicSegment point {{1, 1}, {1, 1}, {1, 1}, {1, 1}};
    const std::set<Side> sideSets[] {{Side::left}, {Side::right}, {Side::left, Side::right}, {}};
    for (const CubicSegment& segment : {arc, wave, line, point}) {
        for (int pieces : {0, 1, 2, 3, 6}) {
            FixedSampleStroker::SegmentSamples kept(segment, pieces);
            for (double half : {1.5, 0.05, 0.3}) {
                for (const std::set<Side>& sides : sideSets) {
                    for (double tolerance : {1e-4, 1e-2}) {
                        const auto fit = FixedSampleStroker::fittedStations(segment, pieces, half, sides);
                        bool expected = fit.has_value();
                        for (Side side : fit ? sides : std::set<Side> {}) {
                            const auto& fits = side == Side::left ? fit->left : fit->right;
                            expected = expected && fits.size() == static_cast<std::size_t>(pieces)
                                && std::ranges::all_of(
                                    fits, [&](const auto& f) { return f.error <= tolerance; });
                        }
                        EXPECT_EQ(
                            FixedSampleStroker::piecesFitWithin(segment, pieces, half, sides, tolerance),
                            expected)
                            << segment.control1.x << " pieces " << pieces << " half " << half << " sides "
                            << sides.size() << " tolerance " << tolerance;
                        EXPECT_EQ(FixedSampleStroker::piecesFitWithin(kept, half, sides, tolerance), expected)
                            << segment.control1.x << " pieces " << pieces << " half " << half << " kept";
                    }
                }
            }
        }
    }
}

TEST(OffsetPieceFit, OffsetsThatTurnBackAreToldBeforeAnyFit)
{
    // The plan rules a count out when an offset turns back anywhere on it, before fitting a piece:
    // that must never rule out a count the fits would accept, must catch the offsets that pass a
    // centre of curvature, and must not depend on the piece it looks at first.
    const CubicSegment arc = circle({0, 0}, 1).subpaths[0].segments[0];
    const CubicSegment wave {{0, 0}, {1, 2}, {2, -2}, {3, 0}};
    const CubicSegment cusp {{0, 0}, {3, 2}, {0, 2}, {3, 0}};
    const CubicSegment line {{0, 0}, {1, 0}, {2, 0}, {3, 0}};
    const CubicSegment point {{1, 1}, {1, 1}, {1, 1}, {1, 1}};
    const std::set<Side> sideSets[] {{Side::left}, {Side::right}, {Side::left, Side::right}};
    int turnedBack = 0;
    for (const CubicSegment& segment : {arc, wave, cusp, line, point}) {
        for (int pieces : {1, 2, 3, 6, 12}) {
            for (double half : {1.5, 0.3, 0.05}) {
                for (const std::set<Side>& sides : sideSets) {
                    FixedSampleStroker::SegmentSamples samples(segment, pieces);
                    const bool regular = FixedSampleStroker::offsetsRegular(samples, half, sides);
                    if (!regular) {
                        ++turnedBack;
                        EXPECT_FALSE(FixedSampleStroker::piecesFitWithin(samples, half, sides, 1e9))
                            << segment.control1.x << " pieces " << pieces << " half " << half;
                    }
                    for (double near : {0.0, 0.5, 0.99, 1.0}) {
                        FixedSampleStroker::SegmentSamples fresh(segment, pieces);
                        double turning = near;
                        EXPECT_EQ(FixedSampleStroker::offsetsRegular(fresh, half, sides, &turning), regular);
                        if (!regular && fresh.stations()) {
                            EXPECT_GE(turning, 0);
                            EXPECT_LE(turning, 1);
                        }
                    }
                }
            }
        }
    }
    EXPECT_GT(turnedBack, 0);
    // The arc's left offset at 1.5 passes its centre; at 0.3 both sides fit.
    FixedSampleStroker::SegmentSamples arcSamples(arc, 2);
    EXPECT_FALSE(FixedSampleStroker::offsetsRegular(arcSamples, 1.5, {Side::left}));
    EXPECT_TRUE(FixedSampleStroker::offsetsRegular(arcSamples, 1.5, {Side::right}));
    EXPECT_TRUE(FixedSampleStroker::offsetsRegular(arcSamples, 0.3, {Side::left, Side::right}));
}

TEST(OffsetPieceFit, FitsLeftUnmeasuredAreTheMeasuredFits)
{
    // The outline reads only handles, so it skips measuring errors; the same fits must come out,
    // and none where a measured fit fails, including a side that fails only at its handles' check.
    const CubicSegment arc = circle({0, 0}, 1).subpaths[0].segments[0];
    const CubicSegment wave {{0, 0}, {1, 2}, {2, -2}, {3, 0}};
    const CubicSegment cusp {{0, 0}, {3, 2}, {0, 2}, {3, 0}};
    const std::set<Side> sideSets[] {{Side::left}, {Side::right}, {Side::left, Side::right}};
    for (const CubicSegment& segment : {arc, wave, cusp}) {
        for (int pieces : {1, 2, 3, 6}) {
            for (double half : {1.5, 0.3, 0.05}) {
                for (const std::set<Side>& sides : sideSets) {
                    const auto measured = FixedSampleStroker::fittedStations(segment, pieces, half, sides);
                    const auto unmeasured
                        = FixedSampleStroker::fittedStations(segment, pieces, half, sides, nullptr, false);
                    ASSERT_EQ(measured.has_value(), unmeasured.has_value())
                        << segment.control1.x << " pieces " << pieces << " half " << half;
                    if (!measured)
                        continue;
                    EXPECT_EQ(measured->stations, unmeasured->stations);
                    const auto handles = [](const std::vector<FixedSampleStroker::PieceFit>& fits) {
                        std::vector<FixedSampleStroker::EdgeHandles> result;
                        for (const auto& fit : fits)
                            result.push_back(fit.handles);
                        return result;
                    };
                    EXPECT_EQ(handles(measured->left), handles(unmeasured->left));
                    EXPECT_EQ(handles(measured->right), handles(unmeasured->right));
                }
            }
        }
    }
}

TEST(OffsetPieceFit, PlannedFitsOfAnotherCountAreIgnored)
{
    const CubicSegment arc = circle({0, 0}, 1).subpaths[0].segments[0];
    const auto one = FixedSampleStroker::fittedStations(arc, 1, 0.2, {Side::left, Side::right});
    ASSERT_TRUE(one);
    const CurveFitPlan::MemberFits planned {arc, 0.2, one->stations, one->left, one->right, nullptr};
    // Read at its own count the plan's fits are the fit; at another they would misplace pieces.
    EXPECT_EQ(FixedSampleStroker::fittedStations(arc, 1, 0.2, {Side::left, Side::right}, &planned)->left,
        one->left);
    const auto two = FixedSampleStroker::fittedStations(arc, 2, 0.2, {Side::left, Side::right});
    const auto read = FixedSampleStroker::fittedStations(arc, 2, 0.2, {Side::left, Side::right}, &planned);
    ASSERT_TRUE(two && read);
    EXPECT_EQ(read->stations, two->stations);
    EXPECT_EQ(read->left, two->left);
    EXPECT_EQ(read->right, two->right);
}

TEST(FixedSampleStroker, InitialiserRaisesCounts)
{
    const FixedSampleStroker stroker(0, 0, 0);
    EXPECT_EQ(stroker.samplesPerSegment(), 2);
    EXPECT_EQ(stroker.roundCapArcs(), 2);
    EXPECT_EQ(stroker.roundJoinArcs(), 1);
}

TEST(FixedSampleStroker, NonPositiveWidthGivesEmptyPath)
{
    const FixedSampleStroker stroker;
    const Path line = openPath({CubicSegment::line({0, 0}, {10, 0})});
    for (double width : {0.0, -1.0, std::nan("")})
        EXPECT_TRUE(stroker.outline(line, width, StrokeCap::butt, StrokeJoin::miter, 4).isEmpty());
}

TEST(FixedSampleStroker, StraightLineCaps)
{
    const FixedSampleStroker stroker(12, 3, 3);
    const Path line = openPath({CubicSegment::line({0, 0}, {10, 0})});
    auto outline = [&](StrokeCap cap, bool elide) {
        return stroker.outline(line, 2, cap, StrokeJoin::miter, 4, {}, 0, std::nullopt, elide);
    };
    const auto butt = outline(StrokeCap::butt, true);
    EXPECT_EQ(contourVertexCounts(butt), std::vector<int> {4});
    EXPECT_EQ(elementTypes(butt), (std::vector<int> {0, 1, 1, 1, 1, 4}));
    const auto square = outline(StrokeCap::square, true);
    // Each square cap adds two straight-in vertices, one beyond each side.
    EXPECT_EQ(elementTypes(square), (std::vector<int> {0, 1, 1, 1, 1, 1, 1, 1, 1, 4}));
    EXPECT_EQ(square.pathBoundingBox(), platform::Rect::make(-1, -1, 12, 2));

    const auto round = outline(StrokeCap::round, true);
    EXPECT_EQ(contourVertexCounts(round), std::vector<int> {8});
    // The cap edges are cubics with the arc handle of a sixth of a half turn.
    const double handle = 4.0 / 3.0 * std::tan(std::numbers::pi / 12);
    const auto& elements = round.elements();
    ASSERT_EQ(elements[2].type, Type::curveTo);
    EXPECT_NEAR(elements[2].points[0].x, 10 + handle, 1e-12);

    // Without elision the line is sampled: 13 vertices per side, joined by cubics on the line.
    const auto sampled = outline(StrokeCap::butt, false);
    EXPECT_EQ(contourVertexCounts(sampled), std::vector<int> {26});
}

TEST(FixedSampleStroker, CircleGivesTwoLoopsOfFortyEight)
{
    const FixedSampleStroker stroker(12, 3, 3);
    const auto outline = stroker.outline(circle({0, 0}, 10), 2, StrokeCap::butt, StrokeJoin::miter, 4);
    EXPECT_EQ(contourVertexCounts(outline), (std::vector<int> {48, 48}));
    // Outer loop first, in the centreline's direction (counter-clockwise).
    const Path path(outline, FillRule::nonZero);
    ASSERT_EQ(path.subpaths.size(), 2u);
    EXPECT_NEAR(path.subpaths[0].segments.front().start.x, 11, 1e-9);
    EXPECT_GT(stroker.sampledSignedArea(path.subpaths[0].segments), 0);
    EXPECT_LT(stroker.sampledSignedArea(path.subpaths[1].segments), 0);
}

// An inner offset loop that crosses over to the far side of a contour too small for the stroke
// bounds no paper and is flattened onto one level line, where the joins cover what it winds; one
// that still bounds a hole keeps its shape, and so does the inner loop of a circle narrower than its
// stroke, which crosses over whole and winds a hole against the outer loop that renderers keep.
// The loops' points are held by different segments in turn, some only between the segments' even
// samples.
TEST(FixedSampleStroker, InnerLoopFlattensOnlyWhereItBoundsNoPaper)
{
    const auto rectangle = [](double w, double h) {
        return Path {{Subpath {{CubicSegment::line({0, 0}, {w, 0}), CubicSegment::line({w, 0}, {w, h}),
                                   CubicSegment::line({w, h}, {0, h}), CubicSegment::line({0, h}, {0, 0})},
                         true}},
            FillRule::nonZero};
    };
    struct Case {
        const char* name;
        Path centreline;
        double width;
        StrokeJoin join;
        bool flattened;
    };
    const std::vector<Case> cases {
        {"circle narrower than the stroke", circle({0, 0}, 1), 4, StrokeJoin::miter, false},
        {"circle a little narrower than the stroke", circle({0, 0}, 1.8), 4, StrokeJoin::round, false},
        {"circle wider than the stroke", circle({0, 0}, 10), 2, StrokeJoin::miter, false},
        {"strip thinner than the stroke", rectangle(20, 1), 1.5, StrokeJoin::miter, true},
        // The far side comes within reach of the loop only between its even samples.
        {"strip a hair thinner than the stroke", rectangle(20, 1.45), 1.5, StrokeJoin::miter, true},
        {"strip thicker than the stroke", rectangle(20, 2), 1.5, StrokeJoin::miter, false},
        {"round-joined square inside its stroke", rectangle(1, 1), 3, StrokeJoin::round, true},
    };
    const FixedSampleStroker stroker(12, 3, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Path outline(
            stroker.outline(c.centreline, c.width, StrokeCap::butt, c.join, 4), FillRule::nonZero);
        ASSERT_EQ(outline.subpaths.size(), 2u);
        for (std::size_t loop = 0; loop < 2; ++loop) {
            const std::vector<CubicSegment>& segments = outline.subpaths[loop].segments;
            ASSERT_FALSE(segments.empty());
            const bool level = std::ranges::all_of(segments, [&](const CubicSegment& segment) {
                return segment.start.y == segments.front().start.y
                    && segment.end.y == segments.front().start.y;
            });
            EXPECT_EQ(level, c.flattened && loop == 1) << "loop " << loop;
        }
    }
}

TEST(FixedSampleStroker, OneCubicWithButtCaps)
{
    const FixedSampleStroker stroker(12, 3, 3);
    const auto outline = stroker.outline(
        openPath({{{0, 0}, {3, 5}, {7, 5}, {10, 0}}}), 1, StrokeCap::butt, StrokeJoin::miter, 4);
    EXPECT_EQ(contourVertexCounts(outline), std::vector<int> {26});
    const auto types = elementTypes(outline);
    // The cap edges (after the 13th vertex and the closing edge) are lines.
    EXPECT_EQ(types[13], static_cast<int>(Type::lineTo));
    EXPECT_EQ(types[26], static_cast<int>(Type::lineTo));
}

TEST(FixedSampleStroker, CollinearStraightRunsBecomeOneEdge)
{
    const FixedSampleStroker stroker;
    const auto outline
        = stroker.outline(openPath({CubicSegment::line({0, 0}, {5, 0}), CubicSegment::line({5, 0}, {10, 0})}),
            2, StrokeCap::butt, StrokeJoin::miter, 4, {}, 0, std::nullopt, true);
    EXPECT_EQ(contourVertexCounts(outline), std::vector<int> {4});
}

TEST(FixedSampleStroker, CollapsedSegmentRotatesNormals)
{
    const FixedSampleStroker stroker(4, 3, 3);
    // Left-turning corner with a zero-length segment in between: the collapsed stations rotate
    // from the first segment's end normal to the second's start normal.
    const Path path = openPath({CubicSegment::line({0, 0}, {10, 0}),
        CubicSegment {{10, 0}, {10, 0}, {10, 0}, {10, 0}}, CubicSegment::line({10, 0}, {10, 10})});
    const auto outline = stroker.outline(path, 2, StrokeCap::butt, StrokeJoin::round, 4);
    const auto counts = contourVertexCounts(outline);
    ASSERT_EQ(counts.size(), 1u);
    // The outer (right) side passes around the corner at distance 1.
    const Path outlinePath(outline, FillRule::nonZero);
    bool reachedDiagonal = false;
    for (const auto& segment : outlinePath.subpaths[0].segments) {
        const platform::Point p = segment.end;
        if (p.x > 10.5 && p.y < -0.5)
            reachedDiagonal = reachedDiagonal || std::abs(std::hypot(p.x - 10, p.y) - 1) < 1e-9;
    }
    EXPECT_TRUE(reachedDiagonal);
}

TEST(FixedSampleStroker, KeptSidesFollowOrientation)
{
    const FixedSampleStroker stroker;
    const auto ccw = circle({0, 0}, 5).subpaths[0].segments;
    std::vector<CubicSegment> cw;
    for (auto it = ccw.rbegin(); it != ccw.rend(); ++it)
        cw.push_back(it->reversed());
    using Loops = FixedSampleStroker::BandLoops;
    EXPECT_EQ(stroker.keptSides(ccw, true, Loops::outer), std::set<Side> {Side::right});
    EXPECT_EQ(stroker.keptSides(ccw, true, Loops::inner), std::set<Side> {Side::left});
    EXPECT_EQ(stroker.keptSides(cw, true, Loops::outer), std::set<Side> {Side::left});
    EXPECT_EQ(stroker.keptSides(cw, true, Loops::inner), std::set<Side> {Side::right});
    EXPECT_EQ(stroker.keptSides(ccw, false, Loops::outer), (std::set<Side> {Side::left, Side::right}));
}

TEST(FixedSampleStroker, DashedOutlineIgnoresPlanAndOutlinesEachDash)
{
    const FixedSampleStroker stroker;
    const std::vector<double> dash {3, 1};
    const auto outline = stroker.outline(
        openPath({CubicSegment::line({0, 0}, {10, 0})}), 1, StrokeCap::butt, StrokeJoin::miter, 4, dash);
    EXPECT_EQ(contourVertexCounts(outline).size(), 3u);
    // No positive length: the whole line is stroked.
    const std::vector<double> none {0, 0};
    EXPECT_EQ(contourVertexCounts(stroker.outline(openPath({CubicSegment::line({0, 0}, {10, 0})}), 1,
                                      StrokeCap::butt, StrokeJoin::miter, 4, none))
                  .size(),
        1u);
}

TEST(OffsetRefit, CornerTrimOnTheInnerSide)
{
    // Controls at the thirds, so that the parameters are fractions of the length.
    const FixedSampleStroker::OffsetSource incoming {
        {{0, 0}, {10.0 / 3, 0}, {20.0 / 3, 0}, {10, 0}}, true, 1};
    const FixedSampleStroker::OffsetSource outgoing {
        {{10, 0}, {10, 10.0 / 3}, {10, 20.0 / 3}, {10, 10}}, true, 1};
    ASSERT_EQ(FixedSampleStroker::innerSide(incoming, outgoing), Side::left);
    const auto trim = FixedSampleStroker::cornerTrim(incoming, outgoing, Side::left, 1);
    ASSERT_TRUE(trim);
    EXPECT_NEAR(trim->point.x, 9, 1e-9);
    EXPECT_NEAR(trim->point.y, 1, 1e-9);
    EXPECT_NEAR(trim->incomingT, 0.9, 1e-9);
    EXPECT_NEAR(trim->outgoingT, 0.1, 1e-9);
    // Offsets that only cross beyond the middle of the segments give no trim.
    EXPECT_FALSE(FixedSampleStroker::cornerTrim(incoming, outgoing, Side::left, 6));
    // A smooth joint has no inner side.
    const FixedSampleStroker::OffsetSource straightOn {CubicSegment::line({10, 0}, {20, 0}), true, 1};
    EXPECT_FALSE(FixedSampleStroker::innerSide(incoming, straightOn));
}

TEST(OffsetRefit, CornerTrimsOfSeveralWidthsAreEachWidthsOwn)
{
    // Straight and curved sources, where the search reads the ends of the segments differently:
    // trimming several widths in one go gives each width's own trim, bit for bit, and stops at the
    // first width without one.
    const FixedSampleStroker::OffsetSource line {{{0, 0}, {10.0 / 3, 0}, {20.0 / 3, 0}, {10, 0}}, true, 1};
    const FixedSampleStroker::OffsetSource up {{{10, 0}, {10, 10.0 / 3}, {10, 20.0 / 3}, {10, 10}}, true, 1};
    const FixedSampleStroker::OffsetSource arc {{{0, 0}, {4, 1}, {8, 1}, {10, 0}}, false, 2};
    const FixedSampleStroker::OffsetSource hook {{{10, 0}, {11, 3}, {11, 7}, {9, 10}}, false, 2};
    const std::vector<double> widths {0.5, 1, 1.5, 6, 1};
    for (const auto& [incoming, outgoing] :
        {std::pair {line, up}, std::pair {arc, hook}, std::pair {line, hook}, std::pair {arc, up}}) {
        const auto side = FixedSampleStroker::innerSide(incoming, outgoing);
        ASSERT_TRUE(side);
        const auto trims = FixedSampleStroker::cornerTrims(incoming, outgoing, *side, widths);
        std::vector<std::optional<StrokerRecords::CornerTrim>> expected;
        for (double width : widths) {
            expected.push_back(FixedSampleStroker::cornerTrim(incoming, outgoing, *side, width));
            if (!expected.back())
                break;
        }
        ASSERT_GT(expected.size(), 1u);
        ASSERT_LT(expected.size(), widths.size());
        EXPECT_EQ(trims, expected);
    }
}

TEST(OffsetRefit, RefitSidesMeetAtTheTrimPoint)
{
    // Two curved segments meeting at a sharp left turn, both fitted with two pieces.
    const std::vector<CubicSegment> segments {
        {{0, 0}, {4, 1}, {8, 1}, {10, 0}}, {{10, 0}, {11, 3}, {11, 7}, {9, 10}}};
    const std::vector<CurveFitPlan::Segment> plan {
        CurveFitPlan::Segment::fitted(2), CurveFitPlan::Segment::fitted(2)};
    const auto refits = FixedSampleStroker::concaveTrimRefits(
        {1}, {0, 1}, segments, &plan, false, false, 0.5, std::nullopt, {0, 0});
    ASSERT_EQ(refits.trims.size(), 1u);
    const auto& trim = refits.trims.at(1);
    EXPECT_EQ(trim.side, Side::left);
    EXPECT_EQ(refits.refits.at(0).at(Side::left).back().point, trim.point);
    EXPECT_EQ(refits.refits.at(1).at(Side::left).front().point, trim.point);
    // A joint listed for trimming that is smooth makes the whole subpath fall back.
    const std::vector<CubicSegment> smooth {
        CubicSegment::line({0, 0}, {10, 0}), CubicSegment::line({10, 0}, {20, 0})};
    const auto none = FixedSampleStroker::concaveTrimRefits(
        {1}, {0, 1}, smooth, &plan, false, true, 0.5, std::nullopt, {1, 1});
    EXPECT_TRUE(none.trims.empty() && none.refits.empty());
}

} // namespace
} // namespace OrvaneCore
