/*
 * Checks how moving features are matched against targets, first on small scenes with results
 * worked out by hand, then by comparing faster ways with the plain one. The plain call, which is
 * given every target, is the reference: resolving over the candidates of an index, passing the
 * index itself, and passing captured features with an offset must each equal it. Those comparisons
 * draw their scenes from fixed seeds, so a failure comes back on the next run. The helpers at the
 * top serve the later parts too, because the unnamed namespaces of one source file are the same
 * namespace.
 */
#include "KQCanvasCore/Snapping/SnapResolver.h"

#include <cstdint>
#include <gtest/gtest.h>

namespace KQCanvasCore {
namespace {

using platform::Point;
using platform::Rect;
using Kind = SnapFeatureKind::Case;

SnapFeature point(Point p, Kind kind = Kind::anchor)
{
    return {p, kind, std::nullopt, std::nullopt};
}

SnapFeature guideLine(Point through, Point direction)
{
    return {SnapLine {through, direction}, Kind::guide, std::nullopt, std::nullopt};
}

// Defaults to a reach of 8 without point axis alignment, so tests that pass neither see only
// direct matches and centre alignments.
SnapResult resolve(const std::vector<SnapFeature>& moving, const std::vector<SnapFeature>& targets,
    double threshold = 8, bool axes = false)
{
    return SnapResolver::resolve(moving, targets, threshold, axes);
}

TEST(SnapResolver, PointToPointMovesOntoTheTarget)
{
    const SnapResult result = resolve({point({0, 0})}, {point({4, 3})});
    EXPECT_EQ(result.translation, (Point {4, 3}));
    ASSERT_EQ(result.indicators.size(), 1u);
    EXPECT_EQ(result.indicators[0].point, (Point {4, 3}));
    EXPECT_EQ(result.indicators[0].kind, Kind::anchor);
    EXPECT_TRUE(result.indicators[0].constructionLines.empty());
    EXPECT_FALSE(result.indicators[0].isAlignment);
}

TEST(SnapResolver, SegmentExtensionProjectsAndDrawsFromTheNearEnd)
{
    const SnapFeature edge {SnapSegment {{10, 0}, {20, 0}}, Kind::edge, std::nullopt, std::nullopt};
    // The point (0, 5) lies to the left of the segment, 5 from its extension. It drops to (0, 0),
    // and since that is outside the segment a construction line is drawn from the nearer end, (10,
    // 0).
    const SnapResult result = resolve({point({0, 5})}, {edge});
    EXPECT_NEAR(result.translation.x, 0, 1e-12);
    EXPECT_NEAR(result.translation.y, -5, 1e-12);
    ASSERT_EQ(result.indicators.size(), 1u);
    EXPECT_EQ(result.indicators[0].constructionLines, (std::vector<ConstructionLine> {{{10, 0}, {0, 0}}}));
}

TEST(SnapResolver, ScoresDecideAndEqualScoresKeepGenerationOrder)
{
    // Anchor at distance 5 scores (1 − 5/8)·1.2 = 0.45; the edge at distance 5 only 0.3.
    const SnapFeature edge {SnapSegment {{-10, 5}, {10, 5}}, Kind::edge, std::nullopt, std::nullopt};
    // The edge comes first in the list, so the anchor can win only by its score.
    EXPECT_EQ(resolve({point({0, 0})}, {edge, point({4, 3})}).translation, (Point {4, 3}));
    // Two anchors at the same distance: the first target wins.
    const SnapResult tie = resolve({point({0, 0})}, {point({3, 4}), point({4, 3})});
    EXPECT_EQ(tie.translation, (Point {3, 4}));
    EXPECT_TRUE(resolve({point({0, 0})}, {point({9, 0})}).indicators.empty()) << "beyond the reach";
    // By the same formula the score here is (1 − 8/8)·1.2 = 0, so a score of zero must still count
    // as a match.
    EXPECT_EQ(resolve({point({0, 0})}, {point({8, 0})}).translation, (Point {8, 0}))
        << "the reach is inclusive";
    EXPECT_EQ(resolve({point({0, 0})}, {point({1, 0})}, 0), SnapResult::none());
}

TEST(SnapResolver, CrossingLinesMeetAtTheirIntersection)
{
    // The guides are y = 0, at distance 3, and x = 0, at distance 2. Both are in reach, so the
    // point moves to where they cross, (0, 0), and each guide gets an indicator. The direction (0,
    // 5) shows that directions need not have unit length.
    const SnapResult result
        = resolve({point({2, 3})}, {guideLine({0, 0}, {1, 0}), guideLine({0, 0}, {0, 5})});
    EXPECT_NEAR(result.translation.x, -2, 1e-12);
    EXPECT_NEAR(result.translation.y, -3, 1e-12);
    EXPECT_EQ(result.indicators.size(), 2u);
}

TEST(SnapResolver, NearlyParallelLinesAndLaterPointsDoNotCombine)
{
    const double angle = 4 * 3.14159265358979 / 180;
    // The first line is nearer, so it ranks first; the 4° line is skipped as parallel.
    const SnapResult parallel = resolve({point({0, 1})},
        {guideLine({-50, 0}, {1, 0}), guideLine({0, -2}, {std::cos(angle), std::sin(angle)})});
    EXPECT_EQ(parallel.indicators.size(), 1u);
    EXPECT_NEAR(parallel.translation.y, -1, 1e-12);
    EXPECT_NEAR(parallel.translation.x, 0, 1e-12);
    // A point candidate ranked after the first line never replaces it.
    const SnapResult withPoint = resolve({point({0, 1})}, {guideLine({-50, 0}, {1, 0}), point({2, 4})});
    EXPECT_EQ(withPoint.indicators.size(), 1u);
    EXPECT_EQ(withPoint.indicators[0].kind, Kind::guide);
}

TEST(SnapResolver, CentreAlignmentSpansBothExtents)
{
    // The centres are 100 apart in y but only 3 in x, so only x can align. The extents cover y
    // from -5 to 5 and from 95 to 105, so the line at x = 0 runs from -5 to 105. Centres align
    // even though point axis alignment is off here.
    const SnapFeature moving {Point {3, 0}, Kind::center, std::nullopt, Rect::make(-2, -5, 10, 10)};
    const SnapFeature target {Point {0, 100}, Kind::center, std::nullopt, Rect::make(-5, 95, 10, 10)};
    const SnapResult result = resolve({moving}, {target});
    EXPECT_NEAR(result.translation.x, -3, 1e-12);
    EXPECT_NEAR(result.translation.y, 0, 1e-12);
    ASSERT_EQ(result.indicators.size(), 1u);
    EXPECT_TRUE(result.indicators[0].isAlignment);
    EXPECT_EQ(result.indicators[0].constructionLines, (std::vector<ConstructionLine> {{{0, -5}, {0, 105}}}));
}

TEST(SnapResolver, PointAxisAlignmentOnlyWhenAsked)
{
    const std::vector<SnapFeature> targets {point({3, 50})};
    // The anchor is 3 away in x but 50 in y, too far for a direct match; only alignment on x can
    // reach it.
    EXPECT_EQ(resolve({point({0, 0})}, targets), SnapResult::none());
    const SnapResult aligned = resolve({point({0, 0})}, targets, 8, true);
    EXPECT_EQ(aligned.translation, (Point {3, 0}));
    ASSERT_EQ(aligned.indicators.size(), 1u);
    EXPECT_TRUE(aligned.indicators[0].isAlignment);
    // The line runs from the target to the place of the moving point after the snap.
    EXPECT_EQ(aligned.indicators[0].constructionLines, (std::vector<ConstructionLine> {{{3, 50}, {3, 0}}}));
}

} // namespace
} // namespace KQCanvasCore

#include "KQCanvasCore/Snapping/SnapTargetIndex.h"

namespace KQCanvasCore {
namespace {

// The index may only leave out targets that cannot match, so resolving over its candidates gives
// exactly the answer over every target.
TEST(SnapTargetIndexes, CandidatesResolveLikeEveryTarget)
{
    std::uint32_t state = 12345;
    // Unsigned arithmetic wraps, so the sequence is the same on each platform. The upper 24 bits
    // are scaled to the range from -100 up to, but not including, 100.
    auto next = [&] {
        state = state * 1664525u + 1013904223u;
        return static_cast<double>(state >> 8) / static_cast<double>(1u << 24) * 200 - 100;
    };
    std::vector<SnapFeature> targets;
    for (int index = 0; index < 300; ++index) {
        const Point a {next(), next()};
        // The cases give points, vertical segments, horizontal segments, slanted segments and
        // lines of random direction, so each of the three lists in the index gets entries.
        switch (index % 5) {
        case 0:
            targets.push_back(point(a, index % 2 ? Kind::center : Kind::anchor));
            break;
        case 1:
            targets.push_back({SnapSegment {a, {a.x, next()}}, Kind::edge, std::nullopt, std::nullopt});
            break;
        case 2:
            targets.push_back({SnapSegment {a, {next(), a.y}}, Kind::edge, std::nullopt, std::nullopt});
            break;
        case 3:
            targets.push_back({SnapSegment {a, {next(), next()}}, Kind::edge, std::nullopt, std::nullopt});
            break;
        default:
            targets.push_back(guideLine(a, {next(), next()}));
        }
    }
    const SnapTargetIndex index(targets);
    for (int trial = 0; trial < 200; ++trial) {
        const Point p {next(), next()};
        // The second feature is the centre of a 10 by 10 box whose corner is the first, so direct
        // matches and centre alignments are both tried.
        const std::vector<SnapFeature> moving {
            point(p), {p + Point {5, 5}, Kind::center, std::nullopt, Rect::make(p.x, p.y, 10, 10)}};
        std::vector<SnapFeature> nearby;
        // Candidates come in ascending order, so the reduced list keeps the order of the full one
        // and equal scores are settled alike. The reach must be the 4 used for resolving below; a
        // smaller one could drop a match.
        for (std::size_t candidate : index.candidates(moving, 4))
            nearby.push_back(targets[candidate]);
        // With alignment on, a target near in just one coordinate can match, so the index must not
        // ask for both.
        for (bool axes : {false, true})
            EXPECT_EQ(SnapResolver::resolve(moving, nearby, 4, axes),
                SnapResolver::resolve(moving, targets, 4, axes));
    }
}

} // namespace
} // namespace KQCanvasCore

namespace KQCanvasCore {
namespace {

// The index only leaves out targets a moving point cannot reach, so the answer must be the one
// matching every target gives, ties included: scenes on a coarse lattice make many equal scores.
TEST(SnapResolverWithIndex, GivesTheAnswerOfMatchingEveryTarget)
{
    std::uint32_t state = 12345;
    // Returns whole numbers from 0 to range - 1. Braced initialisers evaluate from left to right,
    // so x is drawn before y and the scenes do not depend on the compiler.
    const auto next = [&](int range) {
        state = state * 1664525u + 1013904223u;
        return static_cast<double>((state >> 8) % static_cast<std::uint32_t>(range));
    };
    for (int scene = 0; scene < 60; ++scene) {
        SCOPED_TRACE(scene);
        std::vector<SnapFeature> targets;
        for (int index = 0; index < 40; ++index) {
            const Point at {next(200), next(200)};
            switch (static_cast<int>(next(6))) {
            case 0:
                targets.push_back(point(at, index % 2 ? Kind::center : Kind::anchor));
                break;
            case 1:
                // The added 1 keeps the length between 1 and 50, so no segment shrinks to a point.
                targets.push_back(
                    {SnapSegment {at, {at.x, at.y + next(50) + 1}}, Kind::edge, std::nullopt, std::nullopt});
                break;
            case 2:
                targets.push_back(
                    {SnapSegment {at, {at.x + next(50) + 1, at.y}}, Kind::edge, std::nullopt, std::nullopt});
                break;
            case 3:
                targets.push_back(
                    {SnapSegment {at, {at.x + 7, at.y + 5}}, Kind::edge, std::nullopt, std::nullopt});
                break;
            case 4:
                // Vertical for two indices out of three and horizontal for the third, which fills
                // both sorted lists.
                targets.push_back(guideLine(at, index % 3 ? Point {0, 1} : Point {1, 0}));
                break;
            default:
                targets.push_back(guideLine(at, {3, 4}));
            }
        }
        std::vector<SnapFeature> moving;
        for (int index = 0; index < 30; ++index) {
            const Point at {next(200), next(200)};
            // Every fourth feature is a centre with an extent, 8 of the 30; the others are plain
            // anchors.
            if (index % 4 == 0)
                moving.push_back({at, Kind::center, std::nullopt, Rect::make(at.x - 5, at.y - 5, 10, 10)});
            else
                moving.push_back(point(at));
        }
        // A moving segment has no point to look up, so it checks that both ways treat such a
        // feature alike.
        moving.push_back({SnapSegment {{0, 0}, {10, 10}}, Kind::edge, std::nullopt, std::nullopt});
        const SnapTargetIndex index(targets);
        for (const bool axes : {false, true}) {
            // Same reach and axes on both sides; the index must be built from the very targets
            // passed with it, as it answers with positions in that list.
            EXPECT_EQ(SnapResolver::resolve(moving, targets, index, 6, axes),
                SnapResolver::resolve(moving, targets, 6, axes));
        }
    }
}

} // namespace
} // namespace KQCanvasCore

#include "KQCanvasCore/Snapping/MovingSnapFeatures.h"

namespace KQCanvasCore {
namespace {

// A move's features are captured once and offset per step; whether the targets look up the
// moving points (more moving points than targets) or the other way round, the answer must be the
// one the features moved first and matched against every target give, ties and matches at
// exactly the reach included: lattice scenes and whole offsets make many of both.
TEST(SnapResolverWithMovingFeatures, GivesTheAnswerOfMovingEveryFeatureFirst)
{
    std::uint32_t state = 987;
    const auto next = [&](int range) {
        state = state * 1664525u + 1013904223u;
        return static_cast<double>((state >> 8) % static_cast<std::uint32_t>(range));
    };
    for (int scene = 0; scene < 80; ++scene) {
        SCOPED_TRACE(scene);
        // Half the scenes have fewer targets than moving points, half more.
        const int targetCount = scene % 2 ? 6 : 60;
        std::vector<SnapFeature> targets;
        for (int index = 0; index < targetCount; ++index) {
            const Point at {next(120), next(120)};
            switch (static_cast<int>(next(6))) {
            case 0:
                targets.push_back(point(at, index % 2 ? Kind::center : Kind::anchor));
                break;
            case 1:
                targets.push_back(
                    {SnapSegment {at, {at.x, at.y + next(50) + 1}}, Kind::edge, std::nullopt, std::nullopt});
                break;
            case 2:
                targets.push_back(
                    {SnapSegment {at, {at.x + next(50) + 1, at.y}}, Kind::edge, std::nullopt, std::nullopt});
                break;
            case 3:
                targets.push_back(
                    {SnapSegment {at, {at.x + 7, at.y + 5}}, Kind::edge, std::nullopt, std::nullopt});
                break;
            case 4:
                targets.push_back(guideLine(at, index % 3 ? Point {0, 1} : Point {1, 0}));
                break;
            default:
                targets.push_back(guideLine(at, {3, 4}));
            }
        }
        // The index files no direction, so its candidates never name this one; the plain match
        // does see it, and the answers must still agree.
        targets.push_back({SnapDirection {0.5}, Kind::edge, std::nullopt, std::nullopt});
        std::vector<SnapFeature> captured;
        for (int index = 0; index < 30; ++index) {
            const Point at {next(120), next(120)};
            if (index % 4 == 0)
                captured.push_back({at, Kind::center, std::nullopt, Rect::make(at.x - 5, at.y - 5, 10, 10)});
            else
                captured.push_back(point(at, index % 5 ? Kind::anchor : Kind::midpoint));
        }
        captured.push_back({SnapSegment {{0, 0}, {10, 10}}, Kind::edge, std::nullopt, std::nullopt});
        const MovingSnapFeatures moving(captured);
        // The segment added last is captured but not counted, as only points are looked up.
        ASSERT_EQ(moving.pointCount(), 30U);
        const SnapTargetIndex index(targets);
        // No move, a whole step from -20 to 19 that keeps points on the lattice, a fractional step
        // that takes most of them off it, and a tiny x offset that shifts distances of exactly the
        // reach just to one side of it.
        for (const Point offset : {Point {0, 0}, Point {next(40) - 20, next(40) - 20},
                 Point {0.37 * next(100), -0.185 * next(100)}, Point {1e-12, -3}}) {
            // The reference translates each feature for real, extents included, instead of passing
            // the offset along.
            std::vector<SnapFeature> moved;
            for (const SnapFeature& feature : captured)
                moved.push_back(feature.translated(offset));
            for (const bool axes : {false, true}) {
                EXPECT_EQ(SnapResolver::resolve(moving, offset, targets, index, 6, axes),
                    SnapResolver::resolve(moved, targets, 6, axes))
                    << offset.x << ", " << offset.y;
            }
        }
    }
}

} // namespace
} // namespace KQCanvasCore
