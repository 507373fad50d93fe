// The work budget of the booleans: what it counts, how an operation's budget nests in a page's,
// and that an operation cut short leaves nothing behind that a later, unbounded one would reuse.

#include "KQCanvasCore/Geometry/BooleanOperandPreparation.h"
#include "KQCanvasCore/Geometry/BooleanPreparedOperands.h"
#include "KQCanvasCore/Geometry/BooleanWorkBudget.h"
#include "KQCanvasCore/Geometry/CubicSegment.h"
#include "KQCanvasCore/Geometry/CurveCrossing.h"
#include "KQCanvasCore/Geometry/Path.h"

#include <gtest/gtest.h>

namespace KQCanvasCore {
namespace {

// Curves that each cross every other one several times: the self-crossing pass must search
// every pair of them, far more work than drawn artwork ever asks for.
Path mutuallyCrossingCurves(int count)
{
    Subpath subpath;
    platform::Point from {0, 0};
    for (int i = 0; i < count; ++i) {
        const double y = 100.0 * (i % 2 == 0 ? i : count - i) / count;
        const platform::Point to {i % 2 == 0 ? 100.0 : 0.0, 100 - y};
        subpath.segments.push_back({from, {100 - from.x, y}, {from.x, 100 - y}, to});
        from = to;
    }
    subpath.isClosed = true;
    return Path({subpath}, FillRule::evenOdd);
}

Path square(double size)
{
    return Path(platform::GraphicsPath::rect(platform::Rect::make(-1, -1, size, size)), FillRule::nonZero);
}

TEST(BooleanWorkBudget, CrossingSearchesSpendTheCurrentBudgetAndStopWhenItIsSpent)
{
    const CubicSegment curve {{0, 0}, {100, 0}, {0, 100}, {100, 100}};
    BooleanWorkBudget budget(250'000);
    {
        BooleanWorkBudget::Scope scope(budget);
        EXPECT_FALSE(curve.crossings(curve, 1e-6).empty());
        EXPECT_EQ(budget.spent(), curveCrossingPairBudget);
        curve.crossings(curve, 1e-6);
        curve.crossings(curve, 1e-6);
        EXPECT_TRUE(budget.exhausted());
        const std::int64_t spent = budget.spent();
        EXPECT_TRUE(curve.crossings(curve, 1e-6).empty());
        EXPECT_EQ(budget.spent(), spent);
    }
    // Outside the scope nothing is counted and nothing is bounded but the single search.
    EXPECT_FALSE(curve.crossings(curve, 1e-6).empty());
    EXPECT_EQ(budget.spent(), 3 * curveCrossingPairBudget);
}

TEST(BooleanWorkBudget, OperationBudgetsSpendTheirPagesBudget)
{
    BooleanWorkBudget page(10);
    BooleanWorkBudget first(8, &page);
    EXPECT_TRUE(first.spend(7));
    EXPECT_FALSE(first.spend(1));
    BooleanWorkBudget second(8, &page);
    EXPECT_FALSE(second.spend(2));
    EXPECT_TRUE(second.exhausted());
    EXPECT_EQ(page.spent(), 10);
    BooleanWorkBudget third(8, &page);
    EXPECT_TRUE(third.exhausted()) << "an exhausted page leaves nothing for its next operation";

    // Scopes nest and give the outer budget back when they end.
    BooleanWorkBudget outer(100);
    BooleanWorkBudget inner(100);
    BooleanWorkBudget::Scope outerScope(outer);
    {
        BooleanWorkBudget::Scope innerScope(inner);
        BooleanWorkBudget::spendCurrent(5);
    }
    BooleanWorkBudget::spendCurrent(3);
    EXPECT_EQ(inner.spent(), 5);
    EXPECT_EQ(outer.spent(), 3);
}

// Tall spikes side by side, crossed by one bar: few pairs of segments meet, but every piece's
// side test walks a row that holds every spike. That walk is work the budget must count.
Path combCrossedByABar(int spikes)
{
    Subpath comb;
    for (int i = 0; i < spikes; ++i) {
        const platform::Point foot {double(i), 0};
        const platform::Point tip {i + 0.5, 1000};
        const platform::Point next {i + 1.0, 0};
        comb.segments.push_back(CubicSegment::line(foot, tip));
        comb.segments.push_back(CubicSegment::line(tip, next));
    }
    comb.segments.push_back(CubicSegment::line({double(spikes), 0}, {0, 0}));
    comb.isClosed = true;
    Subpath bar;
    const platform::Point corners[] {{-1, 500}, {spikes + 1.0, 500}, {spikes + 1.0, 501}, {-1, 501}};
    for (int i = 0; i < 4; ++i)
        bar.segments.push_back(CubicSegment::line(corners[i], corners[(i + 1) % 4]));
    bar.isClosed = true;
    return Path({comb, bar}, FillRule::evenOdd);
}

TEST(BooleanWorkBudget, SideTestsOfAResolvedBoundarySpendTheBudget)
{
    const Path comb = combCrossedByABar(300);
    BooleanWorkBudget unbounded(std::int64_t(1) << 40);
    {
        BooleanWorkBudget::Scope scope(unbounded);
        EXPECT_TRUE(PathBoolean::resolvedBoundary(comb, PathBoolean::closedSegments(comb), comb.fillRule));
    }
    // Each of some 3,000 pieces asks twice across a row of 600 segments.
    EXPECT_GT(unbounded.spent(), 2'000'000);

    const std::int64_t limit = 50'000;
    BooleanWorkBudget budget(limit);
    {
        BooleanWorkBudget::Scope scope(budget);
        PathBoolean::resolvedBoundary(comb, PathBoolean::closedSegments(comb), comb.fillRule);
    }
    EXPECT_TRUE(budget.exhausted());
    // The piece whose side test spends the last of it may run over by its two questions, no more.
    EXPECT_LE(budget.spent(), limit + 2'000) << "the side tests stop once the budget is spent";
}

TEST(BooleanWorkBudget, HostileOperandStopsWithinItsBudgetAndIsNotReused)
{
    PathBoolean::clearPreparedOperands();
    const Path hostile = mutuallyCrossingCurves(48);
    const std::int64_t limit = 100'000;
    BooleanWorkBudget budget(limit);
    {
        BooleanWorkBudget::Scope scope(budget);
        hostile.intersection(square(200));
    }
    EXPECT_TRUE(budget.exhausted());
    // One crossing search may run to its end after the budget is reached, and no more.
    EXPECT_LE(budget.spent(), limit + curveCrossingPairBudget);

    // The same operation without a budget is not served the operand prepared in part.
    BooleanWorkBudget generous(std::int64_t(1) << 40);
    Path complete;
    {
        BooleanWorkBudget::Scope scope(generous);
        complete = hostile.intersection(square(200));
    }
    EXPECT_FALSE(generous.exhausted());
    EXPECT_GT(generous.spent(), limit);
    PathBoolean::clearPreparedOperands();
    EXPECT_EQ(complete, hostile.intersection(square(200)));
}

} // namespace
} // namespace KQCanvasCore
