#include "OrvaneCore/Stroke/FixedSampleStroker.h"
#include "OrvaneCore/Stroke/tests/StrokeTestSupport.h"

#include <gtest/gtest.h>

namespace OrvaneCore {
namespace {

using namespace StrokeTestSupport;
using KQCanvasCore::FillRule;
using Segment = CurveFitPlan::Segment;
using Side = FixedSampleStroker::OffsetSide;

Path open(std::vector<CubicSegment> segments)
{
    return Path {{Subpath {std::move(segments), false}}, FillRule::nonZero};
}

TEST(CurveFitPlan, EqualityCoversUndecidedJoints)
{
    CurveFitPlan a;
    a.segments = {{Segment::fitted(1)}};
    CurveFitPlan b = a;
    b.undecidedJoints = {{0}};
    EXPECT_NE(a, b);
}

TEST(CurveFitPlan, SegmentEntries)
{
    const CubicSegment line {{0, 0}, {1, 0}, {2, 0}, {3, 0}};
    const CubicSegment point {{3, 0}, {3, 0}, {3, 0}, {3, 0}};
    // A tight S-bend whose inner offset passes its centre of curvature at every piece count.
    const CubicSegment bend {{3, 0}, {3.4, 0}, {3.4, 0.4}, {3, 0.4}};
    const Path path = open({line, point, bend});
    const auto plan
        = FixedSampleStroker::curveFitPlan({path, path, path}, {0.5, 1, 2}, 0.02, std::nullopt, false);
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->segments,
        (std::vector<std::vector<Segment>> {{Segment::fitted(1), Segment::dropped(), Segment::dense()}}));
    // The dropped point segment is bridged: the joint runs from the line into the bend.
    EXPECT_TRUE(plan->cornerSides[0].contains(2) || plan->smoothJoints[0].contains(2));
}

TEST(CurveFitPlan, CircleRefitsWithFewPieces)
{
    const Path path = circle({0, 0}, 10);
    const auto plan
        = FixedSampleStroker::curveFitPlan({path, path, path}, {0.5, 1, 1.75}, 0.02, std::nullopt, true);
    ASSERT_TRUE(plan);
    for (const Segment& entry : plan->segments[0]) {
        EXPECT_EQ(entry.kind, Segment::Kind::fitted);
        EXPECT_LE(entry.pieces, 4);
    }
    EXPECT_EQ(plan->smoothJoints[0], (std::set<int> {0, 1, 2, 3}));
}

TEST(CurveFitPlan, JointSidesAcrossMembers)
{
    const CubicSegment first = CubicSegment::line({0, 0}, {10, 0});
    const Path left = open({first, CubicSegment::line({10, 0}, {15, 5})});
    const Path right = open({first, CubicSegment::line({10, 0}, {15, -5})});
    const Path straight = open({first, CubicSegment::line({10, 0}, {20, 0})});

    const auto mixed
        = FixedSampleStroker::curveFitPlan({left, right, left}, {1, 1, 1}, 0.02, std::nullopt, true);
    ASSERT_TRUE(mixed);
    EXPECT_EQ(mixed->undecidedJoints[0], std::set<int> {1});
    EXPECT_FALSE(mixed->cornerSides[0].contains(1));

    const auto oneTurns
        = FixedSampleStroker::curveFitPlan({straight, straight, left}, {1, 1, 1}, 0.02, std::nullopt, true);
    ASSERT_TRUE(oneTurns);
    EXPECT_TRUE(oneTurns->smoothJoints[0].empty());
    EXPECT_EQ(oneTurns->cornerSides[0].at(1), Side::right);
}

TEST(CurveFitPlan, PlannedFitsAreEachMembersOwn)
{
    // Members of different geometry and width: each one's planned fits must be its own, and
    // outlining with them must give what fitting afresh gives, also where planning fitted only
    // the side it required and the outline fits the other itself.
    const std::vector<Path> paths {circle({0, 0}, 10), circle({0, 0}, 11), circle({0, 0}, 12)};
    const std::vector<double> halves {0.5, 1, 1.75};
    const FixedSampleStroker stroker;
    for (const std::set<Side>& required :
        {std::set<Side> {Side::left, Side::right}, std::set<Side> {Side::left}}) {
        const auto plan = FixedSampleStroker::curveFitPlan(
            paths, halves, 0.02, std::vector<std::set<Side>> {required}, false);
        ASSERT_TRUE(plan);
        CurveFitPlan unfitted = *plan;
        for (Segment& entry : unfitted.segments[0])
            entry.fits.reset();
        for (std::size_t j = 0; j < plan->segments[0].size(); ++j) {
            const Segment& entry = plan->segments[0][j];
            ASSERT_EQ(entry.kind, Segment::Kind::fitted);
            ASSERT_TRUE(entry.fits);
            ASSERT_EQ(entry.fits->size(), paths.size());
            for (std::size_t i = 0; i < paths.size(); ++i) {
                const CurveFitPlan::MemberFits& fits = (*entry.fits)[i];
                const auto fresh = FixedSampleStroker::fittedStations(
                    paths[i].subpaths[0].segments[j], entry.pieces, halves[i], {Side::left, Side::right});
                ASSERT_TRUE(fresh);
                EXPECT_EQ(fits.stations, fresh->stations);
                EXPECT_EQ(fits.left, std::optional(fresh->left));
                EXPECT_EQ(
                    fits.right, required.contains(Side::right) ? std::optional(fresh->right) : std::nullopt);
            }
        }
        for (std::size_t i = 0; i < paths.size(); ++i) {
            auto outline = [&](const CurveFitPlan& used) {
                return stroker.outline(paths[i], 2 * halves[i], StrokeCap::butt, StrokeJoin::miter, 4, {}, 0,
                    std::nullopt, false, std::nullopt, &used);
            };
            EXPECT_EQ(outline(*plan), outline(unfitted)) << "member " << i << " required " << required.size();
        }
    }
}

TEST(CurveFitPlan, MismatchedStructuresGiveNoPlan)
{
    const Path one = open({CubicSegment::line({0, 0}, {1, 0})});
    const Path two = open({CubicSegment::line({0, 0}, {1, 0}), CubicSegment::line({1, 0}, {2, 0})});
    EXPECT_FALSE(FixedSampleStroker::curveFitPlan({one, two}, {1, 1}, 0.02, std::nullopt, false));
    EXPECT_FALSE(FixedSampleStroker::curveFitPlan({one, one}, {1}, 0.02, std::nullopt, false));
    EXPECT_FALSE(FixedSampleStroker::curveFitPlan({}, {}, 0.02, std::nullopt, false));
}

TEST(CurveFitPlan, ConcaveTrimNeedsEveryWidth)
{
    // A sharp left turn between two straight runs: every width trims its inner corner.
    const Path corner = open({CubicSegment::line({0, 0}, {10, 0}), CubicSegment::line({10, 0}, {10, 10})});
    const std::vector<std::vector<Segment>> entries {{Segment::fitted(1), Segment::fitted(1)}};
    EXPECT_EQ(
        FixedSampleStroker::concaveTrimPlan({corner, corner, corner}, {0.5, 1, 2}, entries, true, 0.02, 0.25),
        (std::vector<std::set<int>> {{1}}));
    // At a half width of 6 the inner offsets only cross beyond the segments' middles: no trim at
    // any width.
    EXPECT_EQ(
        FixedSampleStroker::concaveTrimPlan({corner, corner, corner}, {0.5, 1, 6}, entries, true, 0.02, 0.25),
        (std::vector<std::set<int>> {{}}));
}

TEST(CurveFitPlan, PlannedTrimsAreEachMembersOwn)
{
    // Two curves meeting at a sharp left turn, at three widths, once drawn with one centreline and
    // once with three of different size: outlining with the trims and refits planning kept must
    // give what working them out afresh gives, member by member.
    auto bend = [](double scale) {
        auto at = [scale](double x, double y) { return platform::Point {x * scale, y * scale}; };
        return open(
            {{at(0, 0), at(4, 1), at(8, 1), at(10, 0)}, {at(10, 0), at(11, 3), at(11, 7), at(9, 10)}});
    };
    const std::vector<double> halves {0.3, 0.6, 1};
    const FixedSampleStroker stroker;
    for (const std::vector<Path>& paths :
        {std::vector<Path> {bend(1), bend(1), bend(1)}, std::vector<Path> {bend(1), bend(1.1), bend(1.25)}}) {
        const auto plan = FixedSampleStroker::curveFitPlan(paths, halves, 0.02, std::nullopt, false);
        ASSERT_TRUE(plan);
        ASSERT_EQ(plan->concaveTrims, (std::vector<std::set<int>> {{1}}));
        CurveFitPlan untrimmed = *plan;
        for (Segment& entry : untrimmed.segments[0]) {
            EXPECT_TRUE(entry.trims);
            entry.trims.reset();
        }
        for (std::size_t i = 0; i < paths.size(); ++i) {
            auto outline = [&](const CurveFitPlan& used) {
                return stroker.outline(paths[i], 2 * halves[i], StrokeCap::butt, StrokeJoin::miter, 4, {}, 0,
                    std::nullopt, false, std::nullopt, &used);
            };
            EXPECT_EQ(outline(*plan), outline(untrimmed)) << "member " << i;
        }
    }
}

} // namespace
} // namespace OrvaneCore
