#include "KQCanvasCore/Geometry/BooleanWorkBudget.h"
#include "KQCanvasCore/Geometry/CubicSegment.h"
#include "KQCanvasCore/Geometry/CurveCrossingPairTests.h"
#include "KQCanvasCore/Geometry/PointMath.h"
#include "KQCanvasCore/Geometry/RememberedCrossings.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <string_view>
#include <utility>
#include <vector>

namespace KQCanvasCore {
namespace {

using platform::Point;

constexpr double tolerance = 1e-6;

// The crossings of a and b searched afresh, nothing remembered from an earlier search, with what
// the search spends charged to budget.
std::vector<CurveCrossing> freshCrossings(
    const CubicSegment& a, const CubicSegment& b, BooleanWorkBudget& budget)
{
    forgetRememberedCrossings();
    BooleanWorkBudget::Scope scope(budget);
    return a.crossings(b, tolerance);
}

TEST(CurveCrossing, StraightSegmentsCrossOnce)
{
    auto crossings
        = CubicSegment::line({0, 0}, {10, 10}).crossings(CubicSegment::line({0, 10}, {10, 0}), tolerance);
    ASSERT_EQ(crossings.size(), 1U);
    EXPECT_NEAR(crossings[0].t1, 0.5, 1e-6);
    EXPECT_NEAR(crossings[0].t2, 0.5, 1e-6);
    EXPECT_NEAR(crossings[0].point.x, 5, 1e-5);
    EXPECT_NEAR(crossings[0].point.y, 5, 1e-5);
}

TEST(CurveCrossing, DisjointAndParallelSegmentsDoNotCross)
{
    EXPECT_TRUE(CubicSegment::line({0, 0}, {10, 0})
                    .crossings(CubicSegment::line({0, 1}, {10, 1}), tolerance)
                    .empty());
    EXPECT_TRUE(
        CubicSegment::line({0, 0}, {1, 1}).crossings(CubicSegment::line({5, 5}, {6, 7}), tolerance).empty());
}

// Lines meet once where their lines cross, reported with the parameters of their cubic form
// (whose points do not run evenly along the chord), however shallow the angle down to where the
// stretch within the tolerance would outgrow the weld distance; lines that stay a few tolerances
// apart do not meet, diagonal and parallel ones included.
TEST(CurveCrossing, StraightSegmentsMeetOnceWhereTheirLinesCross)
{
    struct Case {
        const char* name;
        CubicSegment a;
        CubicSegment b;
        std::optional<Point> meeting;
    };
    const Case cases[] {
        {"uneven", CubicSegment::line({0, 0}, {10, 0}), CubicSegment::line({2, -1}, {2, 3}), Point {2, 0}},
        {"shallow", CubicSegment::line({40.4166667, 91.6666667}, {38.3333333, 78.5416667}),
            CubicSegment::line({41.125, 96.2708333}, {38.9375, 82.3125}), std::nullopt},
        {"end on the other", CubicSegment::line({0, 0}, {10, 10}), CubicSegment::line({5, 5}, {9, 1}),
            Point {5, 5}},
        {"end short by half the tolerance", CubicSegment::line({0, 0}, {10, 0}),
            CubicSegment::line({4, 5}, {4, 0.5 * tolerance}), Point {4, 0}},
        {"parallel diagonals", CubicSegment::line({0, 0}, {10, 10}),
            CubicSegment::line({0, 0.001}, {10, 10.001}), std::nullopt},
        {"end short by ten tolerances", CubicSegment::line({0, 0}, {10, 7}),
            CubicSegment::line({4, 9}, {4, 2.8 + 10 * tolerance}), std::nullopt},
    };
    for (const Case& c : cases) {
        auto crossings = c.a.crossings(c.b, tolerance);
        bool crossingLines = std::string_view(c.name) == "shallow";
        if (!c.meeting && !crossingLines) {
            EXPECT_TRUE(crossings.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(crossings.size(), 1U) << c.name;
        const CurveCrossing& crossing = crossings[0];
        EXPECT_EQ(crossing.point, c.a.point(crossing.t1)) << c.name;
        EXPECT_LT(platform::distance(crossing.point, c.b.point(crossing.t2)), tolerance) << c.name;
        if (c.meeting) {
            EXPECT_LT(platform::distance(crossing.point, *c.meeting), tolerance) << c.name;
        }
    }
}

// Lines so nearly parallel that they run within the tolerance of each other far beyond the weld
// distance (as rounded coordinates leave them in filled logos) are settled at once: a crossing
// where their lines cross, the joint of a spike drawn out and back, nothing for lines a few
// tolerances apart. The subdivision would pair up pieces all along the stretch, past its budget.
// Two copies of one arc, cut into segments at different places and rounded a little differently,
// pass through each other twice at a very shallow angle: over each passing they stay within the
// tolerance for far longer than the merging radius. Each passing is one crossing, found without
// running the search to its budget.
TEST(CurveCrossing, CopiesOfAnArcPassingThroughEachOtherCrossOncePerPassing)
{
    const CubicSegment arc {{68.016666666666666, 52.675000000000004},
        {68.652777777777771, 51.555555555555557}, {69.259722222222209, 50.4375},
        {69.837500000000006, 49.320833333333333}};
    const CubicSegment copy {{65.991666666666674, 56.024999999999999},
        {67.378246626137226, 53.837438196140383}, {68.667015676013492, 51.58939121269924},
        {69.854166666666671, 49.287499999999994}};
    for (auto [a, b] : {std::pair {arc, copy}, std::pair {copy, arc}}) {
        BooleanWorkBudget budget(1'000'000);
        const std::vector<CurveCrossing> crossings = freshCrossings(a, b, budget);
        ASSERT_EQ(crossings.size(), 2U);
        EXPECT_LT(budget.spent(), curveCrossingPairBudget);
        for (const CurveCrossing& crossing : crossings)
            EXPECT_LT(platform::distance(a.point(crossing.t1), b.point(crossing.t2)), 4 * tolerance);
        EXPECT_GT(platform::distance(crossings[0].point, crossings[1].point), 0.1);
    }
}

TEST(CurveCrossing, NearlyParallelLinesAreSettledWithoutHalving)
{
    const auto h = [](const char* text) { return std::strtod(text, nullptr); };
    const Point longStart {h("0x1.e51eb851eb853p+3"), h("0x1.da369d0369d05p+4")};
    const Point longEnd {h("0x1.70ba06d3a06d4p+5"), h("0x1.7c851eb851ebap+5")};
    const Point shortStart {h("0x1.5ac5f92c5f92dp+5"), h("0x1.6fcbf258bf25ap+5")};
    const Point shortEnd {h("0x1.7363d70a3d70bp+5"), h("0x1.7e10369d0369fp+5")};
    struct Case {
        const char* name;
        CubicSegment a;
        CubicSegment b;
        std::size_t meetings;
        std::optional<Point> at;
    };
    const Case cases[] {
        {"crossing at a sine of 1.5e-5", CubicSegment::line(longStart, longEnd),
            CubicSegment::line(shortStart, shortEnd), 1, std::nullopt},
        {"spike folded back", CubicSegment::line(longEnd, shortStart),
            CubicSegment::line(shortStart, shortEnd), 1, shortStart},
        {"two tolerances apart", CubicSegment::line({0, 0}, {10, 0}),
            CubicSegment::line({2, 2 * tolerance}, {8, 2 * tolerance + 1e-9}), 0, std::nullopt},
        // A logo's stroke ending on a ring's chord at a sine of 3.8e-4: within the tolerance from
        // the end for 2e-3, then parting; the subdivision halved its way along both for 8,000 pairs.
        {"an end on the other, parting at a sine of 3.8e-4",
            CubicSegment::line(
                {59.865625000000009, 34.196874999999999}, {34.587500000000006, 59.456249999999997}),
            CubicSegment::line(
                {50.378125000000004, 43.68437500000001}, {73.370329689218906, 20.692170310781091}),
            2, std::nullopt},
    };
    for (const Case& c : cases) {
        for (auto [a, b] : {std::pair {c.a, c.b}, std::pair {c.b, c.a}}) {
            BooleanWorkBudget budget(1'000'000);
            const std::vector<CurveCrossing> crossings = freshCrossings(a, b, budget);
            ASSERT_EQ(crossings.size(), c.meetings) << c.name;
            EXPECT_LT(budget.spent(), 4) << c.name;
            for (const CurveCrossing& crossing : crossings) {
                EXPECT_LT(platform::distance(a.point(crossing.t1), b.point(crossing.t2)), tolerance)
                    << c.name;
                if (c.at) {
                    EXPECT_LT(platform::distance(crossing.point, *c.at), tolerance) << c.name;
                }
            }
        }
    }
}

// Curves mirrored about x = 5 cross once on the mirror line; the place is found to within the
// tolerance on both, the same with the curves swapped.
// Straight segments whose controls lie along them but away from their ends run like lines from
// the start, though their points do not move along them evenly: where their chords cross is far
// from the parameters where they pass there, and the iteration from there settles them at once.
TEST(CurveCrossing, StraightCurvesCrossingAtAClearAngleAreSettledWithoutHalving)
{
    const CubicSegment across {{0, 0}, {9, 0}, {10, 0}, {10, 0}};
    const CubicSegment down {{5, -5}, {5, 4}, {5, 5}, {5, 5}};
    for (auto [a, b] :
        {std::pair {across, down}, std::pair {down, across}, std::pair {across.reversed(), down}}) {
        BooleanWorkBudget budget(1'000'000);
        const std::vector<CurveCrossing> crossings = freshCrossings(a, b, budget);
        ASSERT_EQ(crossings.size(), 1U);
        EXPECT_LT(platform::distance(crossings[0].point, {5, 0}), 2e-3 * tolerance);
        EXPECT_LT(platform::distance(a.point(crossings[0].t1), b.point(crossings[0].t2)), 2e-3 * tolerance);
        EXPECT_LT(budget.spent(), 4);
    }
}

TEST(CurveCrossing, MirroredCurvesCrossOnTheMirrorLine)
{
    CubicSegment a {{0, 0}, {4, 0}, {10, 6}, {10, 10}};
    CubicSegment b {{10, 0}, {6, 0}, {0, 6}, {0, 10}};
    for (const auto& [first, second] : {std::pair {a, b}, std::pair {b, a}}) {
        auto crossings = first.crossings(second, tolerance);
        ASSERT_EQ(crossings.size(), 1U);
        EXPECT_NEAR(crossings[0].point.x, 5, tolerance);
        EXPECT_EQ(crossings[0].point, first.point(crossings[0].t1));
        EXPECT_LT(platform::distance(crossings[0].point, second.point(crossings[0].t2)), tolerance);
    }
}

TEST(CurveCrossing, SharedEndPointIsReportedNearTheEnds)
{
    auto crossings
        = CubicSegment::line({0, 0}, {10, 0}).crossings(CubicSegment::line({10, 0}, {20, 5}), tolerance);
    ASSERT_EQ(crossings.size(), 1U);
    EXPECT_GT(crossings[0].t1, 0.99);
    EXPECT_LT(crossings[0].t2, 0.01);
    EXPECT_NEAR(crossings[0].point.x, 10, 1e-6);
    EXPECT_NEAR(crossings[0].point.y, 0, 1e-6);
}

TEST(CurveCrossing, CurveAgainstLineReportsTheLaterHalfFirst)
{
    CubicSegment arch {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
    CubicSegment line = CubicSegment::line({-1, 5}, {11, 5});
    auto crossings = arch.crossings(line, tolerance);
    ASSERT_EQ(crossings.size(), 2U);
    EXPECT_NEAR(crossings[0].t1, 0.7887, 1e-3);
    EXPECT_NEAR(crossings[1].t1, 0.2113, 1e-3);
    for (const CurveCrossing& crossing : crossings) {
        EXPECT_NEAR(crossing.point.y, 5, 1e-5);
        EXPECT_EQ(crossing.point, arch.point(crossing.t1));
    }

    // Swapped, the same places with the parameters exchanged, points on the other segment.
    auto swapped = line.crossings(arch, tolerance);
    ASSERT_EQ(swapped.size(), 2U);
    for (const CurveCrossing& crossing : swapped) {
        EXPECT_EQ(crossing.point, line.point(crossing.t1));
        bool matches = std::any_of(crossings.begin(), crossings.end(), [&](const CurveCrossing& other) {
            return std::abs(other.t1 - crossing.t2) < 1e-5 && std::abs(other.t2 - crossing.t1) < 1e-5;
        });
        EXPECT_TRUE(matches);
    }
}

TEST(CurveCrossing, CoincidentCurvesStopAtThePairBudget)
{
    CubicSegment curve {{0, 0}, {20, 40}, {60, -20}, {80, 30}};
    auto crossings = curve.crossings(curve, tolerance);
    // The budget ends the search long before the whole overlap is covered.
    EXPECT_GT(crossings.size(), 20U);
    EXPECT_LT(crossings.size(), 5000U);
    for (std::size_t i = 0; i < crossings.size(); ++i) {
        for (std::size_t j = i + 1; j < crossings.size(); ++j)
            EXPECT_GT(platform::distance(crossings[i].point, crossings[j].point), 50 * tolerance);
    }
    // Depth-first from the far ends.
    EXPECT_GT(crossings.front().t1, 0.99);
}

TEST(CurveCrossing, DegenerateSegmentsTerminate)
{
    CubicSegment dot {{5, 5}, {5, 5}, {5, 5}, {5, 5}};
    auto throughDot = CubicSegment::line({0, 0}, {10, 10}).crossings(dot, tolerance);
    ASSERT_EQ(throughDot.size(), 1U);
    EXPECT_NEAR(throughDot[0].point.x, 5, 1e-5);
    EXPECT_EQ(dot.crossings(dot, tolerance).size(), 1U);

    CubicSegment broken {{NAN, 0}, {1, 1}, {2, 2}, {3, 3}};
    EXPECT_TRUE(broken.crossings(CubicSegment::line({0, 0}, {3, 3}), tolerance).empty());
    CubicSegment huge {{-1e300, 0}, {1e300, 1}, {-1e300, 2}, {1e300, 3}};
    EXPECT_NO_FATAL_FAILURE(huge.crossings(huge, tolerance));
}

TEST(CurveCrossing, TouchingBoxesAreExaminedButGiveOnlyRealMeetings)
{
    // The boxes meet at (10, 10), the curves do not.
    CubicSegment lower {{0, 0}, {10, 0}, {10, 0}, {10, 10}};
    CubicSegment upper {{10, 10.5}, {10, 20}, {10, 20}, {20, 20}};
    EXPECT_TRUE(lower.crossings(upper, tolerance).empty());
    CubicSegment touching {{10, 10}, {10, 20}, {10, 20}, {20, 20}};
    EXPECT_EQ(lower.crossings(touching, tolerance).size(), 1U);
}

TEST(CurveCrossing, CurvesSideBySideAreSettledApartWithoutTheBudget)
{
    // A gentle wave against copies of itself moved across it by a few tolerances: their boxes
    // overlap far below the gap all along the pair.
    CubicSegment wave {{0, 0}, {30, 1}, {60, -1}, {90, 0}};
    for (double gap : {5 * tolerance, 40 * tolerance, -5 * tolerance}) {
        CubicSegment moved {{0, gap}, {30, 1 + gap}, {60, -1 + gap}, {90, gap}};
        forgetRememberedCrossings();
        BooleanWorkBudget budget(1'000'000);
        BooleanWorkBudget::Scope scope(budget);
        EXPECT_TRUE(wave.crossings(moved, tolerance).empty()) << gap;
        EXPECT_TRUE(moved.crossings(wave, tolerance).empty()) << gap;
        EXPECT_LT(budget.spent(), curveCrossingPairBudget) << gap;
    }
}

// Curves running side by side at a slant less than a tolerance apart: the boxes of their pieces
// overlap until the pieces are barely larger than the tolerance, yet the boxes of the smallest
// pieces, as the halving cuts them, are too thin across the slant to touch. The search knows how
// small those pieces will be and settles such pairs apart without halving them; it used to halve
// them one by one over the whole stretch and stop at the pair budget, twice. The arms of a curve
// folding back on a 1/256 grid come within a few hundredths of a tolerance somewhere along such a
// stretch, and the search finds that place.
TEST(CurveCrossing, CurvesASlantedFractionOfAToleranceApartAreSearchedWithoutTheBudget)
{
    const CubicSegment folded {
        {21.53515625, 15.203125}, {28.78125, 35.5703125}, {18.6015625, 6.95703125}, {17.828125, 4.78515625}};
    const std::vector<CubicSegment> quarters = folded.split(std::vector<double> {0.25, 0.5, 0.75});
    const CubicSegment slanted {{0, 0}, {1.1, 3.2}, {2.3, 6.2}, {3.35, 9.42}};
    // Moved across its direction by 0.45 tolerances.
    const Point across = Point {-0.942, 0.335} * (0.45 * tolerance);
    const CubicSegment beside {
        slanted.start + across, slanted.control1 + across, slanted.control2 + across, slanted.end + across};
    struct Case {
        const char* name;
        CubicSegment a;
        CubicSegment b;
        // Whether they meet anywhere but at a joint.
        bool meet;
    };
    const Case cases[] {
        {"the arms of a curve folding back", quarters[0], quarters[1], true},
        {"a gentle curve and its copy moved across it", slanted, beside, false},
    };
    for (const Case& c : cases) {
        BooleanWorkBudget budget(1'000'000);
        const std::vector<CurveCrossing> crossings = freshCrossings(c.a, c.b, budget);
        EXPECT_LT(budget.spent(), curveCrossingPairBudget / 10) << c.name;
        const bool inside = std::ranges::any_of(crossings, [](const CurveCrossing& crossing) {
            return crossing.t1 > 1e-3 && crossing.t1 < 1 - 1e-3 && crossing.t2 > 1e-3
                && crossing.t2 < 1 - 1e-3;
        });
        EXPECT_EQ(inside, c.meet) << c.name;
        for (const CurveCrossing& crossing : crossings)
            EXPECT_LT(platform::distance(crossing.point, c.b.point(crossing.t2)), 3 * tolerance) << c.name;
    }
}

// Neighbouring segments of stroke outlines where a tiny hook runs back along the next curve within a
// tolerance or two of it: their pieces' boxes overlap at every depth all along the hook. Each search
// used to stop at the pair budget; it now finishes, and what it reports are places where the two
// come within the reach of the smallest boxes.
TEST(CurveCrossing, HooksAlongTheNextCurveAreSearchedToTheirEnd)
{
    struct Case {
        const char* name;
        CubicSegment a;
        CubicSegment b;
    };
    const Case cases[] {
        {"hook before a curve",
            {{0x1.c16211ded25dfp+5, 0x1.f582e948449bap+5}, {0x1.c16402bf4fa5fp+5, 0x1.f584b35c715d5p+5},
                {0x1.c169db44c786ap+5, 0x1.f58a0b2e08a75p+5}, {0x1.c167e809581cap+5, 0x1.f58843ab43fa8p+5}},
            {{0x1.c167e809581cap+5, 0x1.f58843ab43fa8p+5}, {0x1.b77aca6e6e1edp+5, 0x1.ec79b1464cc9p+5},
                {0x1.af4655fd5a7b9p+5, 0x1.e4b1070f7824fp+5}, {0x1.a8c3b518ca9abp+5, 0x1.de25d1fe203p+5}}},
        {"hook lying along the curve",
            {{0x1.c8c196c28d388p+5, 0x1.f2644c153bdccp+5}, {0x1.c8c02384e5afp+5, 0x1.f2659f00146fep+5},
                {0x1.c8bbcc3cab042p+5, 0x1.f2699a6b41bcbp+5}, {0x1.c8bd3e805eb2fp+5, 0x1.f268466f68bc6p+5}},
            {{0x1.c8bd3e805eb2fp+5, 0x1.f268466f68bc6p+5}, {0x1.d33eb5bcdc98bp+5, 0x1.e8c2c1d5fc52bp+5},
                {0x1.dbe69e39bb9dp+5, 0x1.e076d93cc2924p+5}, {0x1.e2ac01702f515p+5, 0x1.d9901a409f317p+5}}},
        {"curve before a hook",
            {{0x1.37e834ca75247p+7, 0x1.ab807faa872bfp+6}, {0x1.3660c3ee8aa24p+7, 0x1.ae949f1e8bcd2p+6},
                {0x1.347228b3d1d66p+7, 0x1.b23fd24503fcfp+6}, {0x1.321b8b875d84fp+7, 0x1.b684330cf320cp+6}},
            {{0x1.321b8b875d84fp+7, 0x1.b684330cf320cp+6}, {0x1.321b4d1fef97bp+7, 0x1.b684a4eda44bfp+6},
                {0x1.321c08309e93cp+7, 0x1.b6834ef93e798p+6}, {0x1.321c464cae3ccp+7, 0x1.b682dc7433491p+6}}},
        {"curve before a hook lying along it",
            {{0x1.2a6ccadaa93fbp+7, 0x1.aad6a7738321dp+6}, {0x1.2c07c9630e548p+7, 0x1.ae1c76284741ep+6},
                {0x1.2e14156b563d8p+7, 0x1.b209724634279p+6}, {0x1.308ffbbf65b5ep+7, 0x1.b6993c8be968dp+6}},
            {{0x1.308ffbbf65b5ep+7, 0x1.b6993c8be968dp+6}, {0x1.3090412c1766ap+7, 0x1.b699bc0a5ac8fp+6},
                {0x1.308f70ce8c66ap+7, 0x1.b6983dc229cc2p+6}, {0x1.308f2b32fcfcdp+7, 0x1.b697beaa1894fp+6}}},
    };
    for (const Case& c : cases) {
        BooleanWorkBudget budget(1'000'000);
        const std::vector<CurveCrossing> crossings = freshCrossings(c.a, c.b, budget);
        EXPECT_LT(budget.spent(), curveCrossingPairBudget / 2) << c.name;
        ASSERT_FALSE(crossings.empty()) << c.name;
        for (const CurveCrossing& crossing : crossings) {
            EXPECT_EQ(crossing.point, c.a.point(crossing.t1)) << c.name;
            EXPECT_LT(platform::distance(crossing.point, c.b.point(crossing.t2)), 3 * tolerance) << c.name;
        }
        for (std::size_t i = 1; i < crossings.size(); ++i)
            EXPECT_GT(platform::distance(crossings[i - 1].point, crossings[i].point), 50 * tolerance)
                << c.name;
    }
}

// Two curves that stay within the search's reach of each other along a stretch from an end of one
// of them meet along all of it: the stretch is reported by its two bounds, one at each of its ends,
// within a few thousand pairs however long it is. Followed merging radius by merging radius, it
// took the whole budget twice and came back with a crossing every merging radius, which the
// booleans cut both segments at.
TEST(CurveCrossing, ACoincidentStretchFromAnEndIsReportedByItsBounds)
{
    struct Case {
        const char* name;
        CubicSegment a;
        CubicSegment b;
        // Where the stretch ends on a, the end of a it starts from being the other one.
        double farEnd;
    };
    const CubicSegment arc {{0, 0}, {10, 20}, {30, -10}, {40, 10}};
    const Point nudge {1e-7, -1e-7};
    using PointMath::plus;
    const Case cases[] {
        {"a copy rounded a little differently from their shared start", arc,
            {arc.start, plus(arc.control1, nudge), plus(arc.control2, nudge), plus(arc.end, nudge)}, 1},
        {"a short piece lying along the start of a curve folding back",
            {{73.352080197121154, 122.38802368339701}, {73.201309943905514, 122.38659577512324},
                {73.05828602981174, 122.38516353726725}, {72.922701485000232, 122.38372804662716}},
            {{73.350927076107979, 122.38801276095408}, {67.741937340411738, 122.33487664579059},
                {72.858463117926405, 122.27574902385925}, {72.882778827039118, 122.26611579255957}},
            0.0025},
        // The two arms a few ten-thousandths apart where the curve turns back: a walk along one
        // arm must not take the other arm's points for its partner's.
        {"copies of a piece of a curve folding back, from their shared end",
            {{0.010891628117010086, 0.30705419003067486}, {0.0018866398321089792, 0.51155571564151037},
                {0.002313477387999789, 0.66233220625595524}, {0, 0.171875}},
            {{0.010889423727679584, 0.30710425448741646}, {0.0018867094786983395, 0.51158031984280361},
                {0.0023132885948319954, 0.66229218210438301}, {0, 0.171875}},
            0},
    };
    for (const Case& c : cases) {
        BooleanWorkBudget budget(1'000'000);
        const std::vector<CurveCrossing> crossings = freshCrossings(c.a, c.b, budget);
        EXPECT_LT(budget.spent(), curveCrossingPairBudget / 20) << c.name;
        ASSERT_EQ(crossings.size(), 2U) << c.name;
        double low = std::min(crossings[0].t1, crossings[1].t1);
        double high = std::max(crossings[0].t1, crossings[1].t1);
        EXPECT_NEAR(c.farEnd == 1 ? high : low, c.farEnd, 1e-3) << c.name;
        EXPECT_NEAR(c.farEnd == 1 ? low : high, c.farEnd == 1 ? 0 : 1, 1e-3) << c.name;
        for (const CurveCrossing& crossing : crossings) {
            EXPECT_EQ(crossing.point, c.a.point(crossing.t1)) << c.name;
            EXPECT_LT(platform::distance(crossing.point, c.b.point(crossing.t2)), 3 * tolerance) << c.name;
        }
    }
}

// Pieces of one curve on a 1/256 grid that pass through each other at an angle of a few
// millionths of a radian, as a curve crossing itself almost tangentially does: they stay within the
// search's reach over thousands of merging radii. The stretch is measured both ways from the first
// crossings found and the passing reported once, at the middle of the stretch, where the two come
// nearest; followed pair by pair it took tens of thousands of pairs and came back as a dozen
// crossings scattered along it.
TEST(CurveCrossing, AVeryShallowPassingIsReportedOnceAtItsMiddle)
{
    const CubicSegment curve {{23.7058363476526, 9.907595443759428},
        {-8.2676049362607102, -15.440582693859675}, {12.312023672200386, 0.87308675597871988},
        {30.578996277741325, 15.359337737333306}};
    const std::vector<CubicSegment> quarters = curve.split(std::vector<double> {0.25, 0.5, 0.75});
    ASSERT_EQ(quarters.size(), 4U);
    const CubicSegment& a = quarters[0];
    const CubicSegment& b = quarters[2];
    BooleanWorkBudget budget(1'000'000);
    const std::vector<CurveCrossing> crossings = freshCrossings(a, b, budget);
    EXPECT_LT(budget.spent(), curveCrossingPairBudget / 20);
    ASSERT_EQ(crossings.size(), 1U);
    const CurveCrossing& crossing = crossings[0];
    const double gap = platform::distance(crossing.point, b.point(crossing.t2));
    EXPECT_LT(gap, tolerance / 4);
    // Nearer than anywhere a few thousandths of the piece to either side.
    for (double aside : {-0.003, 0.003}) {
        const Point p = a.point(crossing.t1 + aside);
        EXPECT_GT(b.closestPoint(p, 64, 60).distance, gap) << aside;
    }
}

TEST(CurveCrossing, ARememberedSearchGivesTheSameCrossingsAndCost)
{
    CubicSegment curve {{0, 0}, {20, 40}, {60, -20}, {80, 30}};
    CubicSegment near {{0, 0.5 * tolerance}, {20, 40}, {60, -20}, {80, 30}};
    forgetRememberedCrossings();
    std::vector<CurveCrossing> first;
    std::vector<CurveCrossing> again;
    BooleanWorkBudget firstBudget(1'000'000);
    {
        BooleanWorkBudget::Scope scope(firstBudget);
        first = curve.crossings(near, tolerance);
    }
    BooleanWorkBudget againBudget(1'000'000);
    {
        BooleanWorkBudget::Scope scope(againBudget);
        again = curve.crossings(near, tolerance);
    }
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(again, first);
    EXPECT_GT(firstBudget.spent(), 64);
    EXPECT_EQ(againBudget.spent(), firstBudget.spent());
}

// A sliver of a line doubling back along the end of a curve, as rounded icon coordinates leave
// them (this one from a pin outline): the two stay within a few tolerances of each other for
// thousands of tolerances, and meet only at their joint.
TEST(CurveCrossing, ASliverDoublingBackAlongACurveMeetsItOnceAtTheJointWithinAFewPairs)
{
    const CubicSegment curve {{0x1.1ee6666666666p+5, 0x1.0ab3333333334p+6},
        {0x1.239999999999ap+5, 0x1.2166666666666p+6}, {0x1.4d33333333333p+5, 0x1.37a6666666667p+6},
        {0x1.9ce6666666667p+5, 0x1.37a6666666667p+6}};
    const CubicSegment sliver = CubicSegment::line(curve.end, {0x1.9cd9999999999p+5, 0x1.37a6666666667p+6});
    const CubicSegment longer = CubicSegment::line(curve.end, {curve.end.x - 2, curve.end.y});
    struct Case {
        const char* name;
        CubicSegment a;
        CubicSegment b;
    } cases[] {
        {"curve then sliver", curve, sliver},
        {"sliver then curve", sliver, curve},
        {"reversed curve", curve.reversed(), sliver},
        {"longer line", curve, longer},
    };
    for (const Case& c : cases) {
        BooleanWorkBudget budget(1'000'000);
        const std::vector<CurveCrossing> crossings = freshCrossings(c.a, c.b, budget);
        ASSERT_EQ(crossings.size(), 1U) << c.name;
        EXPECT_LT(platform::distance(crossings[0].point, curve.end), 1e-9) << c.name;
        EXPECT_LT(budget.spent(), curveCrossingPairBudget / 10) << c.name;
    }
}

// A short line turning back from the end of a curve at a wide angle, into the side the curve bulges
// to (the closing line of a rounded arc in an icon outline): the line's pieces crowd the joint, and
// the pair used to cost thousands of pieces for its one meeting, reported just off the joint at a
// parameter on the line that looked like a cut inside it. The joint is reported exactly, at once.
TEST(CurveCrossing, AShortLineTurningBackFromACurveMeetsItExactlyAtTheJoint)
{
    const CubicSegment curve {{0x1.6168a3c008da1p+6, 0x1.0a77d1c5e1e98p+4},
        {0x1.ac13f21b05e6fp+6, 0x1.1a8f22dfd1136p+5}, {0x1.afd6f7a30a149p+6, 0x1.0520657392b52p+6},
        {0x1.6ap+6, 0x1.5453333333333p+6}};
    const CubicSegment line = CubicSegment::line(curve.end, {curve.end.x, curve.end.y - 0.00625});
    struct Case {
        const char* name;
        CubicSegment a;
        CubicSegment b;
        double t1, t2;
    } cases[] {
        {"curve then line", curve, line, 1, 0},
        {"line then curve", line, curve, 0, 1},
        {"reversed curve", curve.reversed(), line, 0, 0},
    };
    for (const Case& c : cases) {
        BooleanWorkBudget budget(1'000'000);
        const std::vector<CurveCrossing> crossings = freshCrossings(c.a, c.b, budget);
        ASSERT_EQ(crossings.size(), 1U) << c.name;
        EXPECT_EQ(crossings[0], (CurveCrossing {c.t1, c.t2, curve.end})) << c.name;
        EXPECT_LT(budget.spent(), 100) << c.name;
    }
}

// Leaving a joint at a small angle, a line that the curve bends back across is still crossed there.
TEST(CurveCrossing, ALineLeavingAJointAtASmallAngleStillCrossesTheCurveFartherOn)
{
    const CubicSegment curve {{0, 0}, {10, 0}, {20, 10}, {20, 20}};
    const CubicSegment line = CubicSegment::line({0, 0}, {30, 6});
    auto crossings = curve.crossings(line, tolerance);
    ASSERT_EQ(crossings.size(), 2U);
    std::sort(crossings.begin(), crossings.end(), [](auto& x, auto& y) { return x.t1 < y.t1; });
    EXPECT_LT(platform::distance(crossings[0].point, {0, 0}), 1e-9);
    EXPECT_GT(crossings[1].t1, 0.1);
    EXPECT_LT(crossings[1].t1, 0.3);
    EXPECT_NEAR(crossings[1].point.y, crossings[1].point.x * 0.2, 1e-5);
}

// Neighbours on a contour that part at their joint, smoothly or at a corner, meet there only: the
// joint is reported exactly and settled without a search. One whose end comes back across the other
// is still searched.
TEST(CurveCrossing, NeighboursThatPartAtTheirJointMeetOnlyThere)
{
    const CubicSegment arc {{0, 0}, {0, 5.5}, {4.5, 10}, {10, 10}};
    struct Case {
        const char* name;
        CubicSegment next;
        std::size_t crossings;
    } cases[] {
        {"smooth joint", {{10, 10}, {15.5, 10}, {20, 5.5}, {20, 0}}, 1},
        {"right-angle corner", CubicSegment::line({10, 10}, {10, 0}), 1},
        {"sharp corner", CubicSegment::line({10, 10}, {1.34, 15}), 1},
        {"turning back across", {{10, 10}, {20, 10}, {20, 0}, {-2, 8}}, 2},
    };
    for (const Case& c : cases) {
        BooleanWorkBudget budget(1'000'000);
        const std::vector<CurveCrossing> crossings = freshCrossings(arc, c.next, budget);
        ASSERT_EQ(crossings.size(), c.crossings) << c.name;
        auto atJoint = std::ranges::find_if(crossings, [](const CurveCrossing& x) {
            return x.point == Point {10, 10};
        });
        ASSERT_NE(atJoint, crossings.end()) << c.name;
        EXPECT_EQ(atJoint->t1, 1) << c.name;
        EXPECT_EQ(atJoint->t2, 0) << c.name;
        if (c.crossings == 1) {
            EXPECT_LE(budget.spent(), 1) << c.name;
        }
    }
}

// A line leaving the joint along a curve that it crosses a little farther on, both staying within a
// few tens of tolerances of each other: the crossing is not taken for part of the contact.
TEST(CurveCrossing, AShallowCrossingNextToAJointContactIsFound)
{
    // y = 4e-4 x² over 0…1, and the line y = 2e-4 x over 0…4: they cross at x = 0.5.
    const CubicSegment curve {{0, 0}, {1.0 / 3, 0}, {2.0 / 3, 4e-4 / 3}, {1, 4e-4}};
    const CubicSegment line = CubicSegment::line({0, 0}, {4, 8e-4});
    for (bool curveFirst : {true, false}) {
        auto crossings = curveFirst ? curve.crossings(line, tolerance) : line.crossings(curve, tolerance);
        auto near = std::ranges::find_if(crossings, [](const CurveCrossing& c) {
            return std::abs(c.point.x - 0.5) < 1e-3 && std::abs(c.point.y - 1e-4) < 1e-5;
        });
        EXPECT_NE(near, crossings.end()) << (curveFirst ? "curve first" : "line first");
    }
}

// The search leaves out the test across a chord for pieces whose chords cross, taking its answer
// to be no. Checked here against the test itself on pieces made to cross that way: chords crossing
// inside, at an end or a rounding from one, nearly parallel, controls on the chord, a hair off it
// or far off, at coordinates from thousandths to tens of thousands, and the halves of each piece
// as the search cuts them.
TEST(CurveCrossing, PiecesWhoseChordsCrossAreNeverApartAcrossAChord)
{
    using namespace CrossingSearch;
    using namespace PointMath;
    constexpr double tolerance = 1e-6;
    std::mt19937 random(117);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const double scales[] {1e-3, 1.0, 24.0, 1e3, 5e4};
    const double fractions[] {0.0, 1e-12, 0.5, 1 - 1e-12, 1.0, -1};
    const double bulges[] {0.0, 1e-9, 1e-6, 1e-3, 0.3, 2.0};
    // A piece along the chord from `from` to `to`, its controls pushed across it by the bulge.
    const auto piece = [&](Point from, Point to, double bulge) {
        const Point d = minus(to, from);
        const Point across {-d.y, d.x};
        const auto control = [&](double along) {
            return plus(plus(from, times(d, along)), times(across, bulge * (2 * unit(random) - 1)));
        };
        return CubicSegment {from, control(unit(random)), control(unit(random)), to};
    };
    int crossingChords = 0;
    for (int round = 0; round < 3000; ++round) {
        const double scale = scales[round % std::size(scales)];
        const auto fraction = [&](std::size_t k) {
            const double f = fractions[k % std::size(fractions)];
            return f < 0 ? unit(random) : f;
        };
        const Point p0 {scale * unit(random), scale * unit(random)};
        const Point p3 {scale * unit(random), scale * unit(random)};
        const double u = fraction(round / 5);
        const double v = fraction(round / 30);
        const Point at = plus(p0, times(minus(p3, p0), u));
        // Every fourth pair nearly parallel.
        const double turn = round % 4 == 0 ? 1e-3 * unit(random) : 6.3 * unit(random);
        const Point chordA = minus(p3, p0);
        const Point heading {chordA.x * std::cos(turn) - chordA.y * std::sin(turn),
            chordA.x * std::sin(turn) + chordA.y * std::cos(turn)};
        const Point q0 = minus(at, times(heading, v * (0.2 + unit(random))));
        const Point q3 = plus(at, times(heading, (1 - v) * (0.2 + unit(random))));
        std::vector<std::pair<CubicSegment, CubicSegment>> pairs {
            {piece(p0, p3, bulges[round % std::size(bulges)]),
                piece(q0, q3, bulges[(round / 7) % std::size(bulges)])}};
        // The halves the search would go on to, down a few levels.
        for (int level = 0; level < 4; ++level) {
            const auto [a, b] = pairs.back();
            pairs.push_back({halves(a)[random() % 2], halves(b)[random() % 2]});
        }
        for (const auto& [a, b] : pairs) {
            const StraightPiecesMeeting straight = meetingOfStraightPieces(a, b, tolerance);
            if (straight.settled || !knownNotApart(straight, tolerance))
                continue;
            ++crossingChords;
            const Pair pair {a, boxOf(a), 0.0, 1.0, b, boxOf(b), 0.0, 1.0};
            const bool small = largestCoordinate(a, b) <= 1e11 * tolerance;
            for (bool together : {true, false}) {
                EXPECT_FALSE(apartAcrossAChord(pair, tolerance, small, together))
                    << "round " << round << " scale " << scale;
            }
        }
    }
    EXPECT_GT(crossingChords, 2000);
}

} // namespace
} // namespace KQCanvasCore
