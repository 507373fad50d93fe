// The rows must list every item in each row its span reaches and in no other, in the order given,
// with spans beyond the rows clamped onto the first and last; a height outside the rows meets none.
#include "platform/graphics/SegmentRows.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

using namespace platform;

TEST(SegmentRows, ListsEachItemInTheRowsItsSpanReaches)
{
    // Four rows of height 2.5 from 0 to 10.
    using Rows = SegmentRows<int>;
    const std::vector<std::optional<Rows::Span>> spans {
        Rows::Span {0, 1}, Rows::Span {2, 5}, std::nullopt, Rows::Span {-50, 50}, Rows::Span {7.5, 7.5}};
    Rows rows(0, 10, 4);
    rows.fill(
        spans.size(), [&](std::size_t k) { return spans[k]; },
        [](std::size_t k) { return static_cast<int>(k) * 10; });
    ASSERT_EQ(rows.rowCount(), 4u);
    const std::vector<std::vector<int>> expected {{0, 10, 30}, {10, 30}, {10, 30}, {30, 40}};
    for (std::size_t r = 0; r < 4; ++r)
        EXPECT_EQ(std::vector<int>(rows.row(r).begin(), rows.row(r).end()), expected[r]) << "row " << r;

    const struct {
        double y;
        std::optional<std::size_t> holding;
        std::size_t clamped;
    } heights[] {{0, 0, 0}, {2.5, 1, 1}, {9.99, 3, 3}, {10, std::nullopt, 3}, {-0.01, std::nullopt, 0},
        {1e300, std::nullopt, 3}, {NAN, std::nullopt, 0}};
    for (const auto& h : heights) {
        EXPECT_EQ(rows.rowHolding(h.y), h.holding) << h.y;
        if (std::isfinite(h.y)) {
            EXPECT_EQ(rows.rowOf(h.y), h.clamped) << h.y;
        }
    }
}

TEST(SegmentRows, AFlatOrBoundlessSpanHasRowsOfUnitHeight)
{
    const auto all = [](std::size_t) { return std::optional(SegmentRows<int>::Span {3, 3}); };
    const auto number = [](std::size_t k) { return static_cast<int>(k); };
    SegmentRows<int> flat(3, 3, 100);
    flat.fill(2, all, number);
    EXPECT_EQ(flat.rowCount(), 100u);
    EXPECT_EQ(flat.row(0).size(), 2u);
    EXPECT_EQ(flat.rowHolding(3.5), 0u);
    EXPECT_EQ(flat.rowHolding(4), 1u);
    EXPECT_TRUE(flat.row(1).empty());

    SegmentRows<int> boundless(-1e308, 1e308, 10);
    boundless.fill(2, all, number);
    EXPECT_EQ(boundless.rowCount(), 1u);
    EXPECT_EQ(boundless.rowOf(1e308), 0u);
    EXPECT_EQ(boundless.row(0).size(), 2u);

    EXPECT_EQ(SegmentRows<int>().rowCount(), 0u);
    EXPECT_EQ(SegmentRows<int>().rowHolding(0), std::nullopt);
}

// Fitting and filling at once lists what fitting and then filling lists: with rows kept as asked,
// with tall items that make fitting take fewer rows, with items without a span, on a flat span and
// on one too wide for finite rows.
TEST(SegmentRows, FittedAndFilledAtOnceAsInTurn)
{
    using Rows = SegmentRows<int>;
    using Spans = std::vector<std::optional<Rows::Span>>;
    Spans shortOnes, tallOnes;
    for (int k = 0; k < 200; ++k) {
        shortOnes.push_back(k % 7 == 3 ? std::nullopt : std::optional(Rows::Span {k * 0.5, k * 0.5 + 1}));
        tallOnes.push_back(k % 3 == 0 ? Rows::Span {0, 100} : Rows::Span {k * 0.5, k * 0.5 + 0.25});
    }
    const struct {
        double low, high;
        Spans spans;
    } cases[] {{0, 101, shortOnes}, {0, 100, tallOnes}, {3, 3, Spans(5, Rows::Span {3, 3})},
        {-1e308, 1e308, tallOnes}, {0, 10, Spans {}}};
    for (const auto& c : cases) {
        const auto spanOf = [&](std::size_t k) { return c.spans[k]; };
        const auto itemOf = [](std::size_t k) { return static_cast<int>(k); };
        Rows inTurn = Rows::fitted(c.low, c.high, c.spans.size() + 1, c.spans.size(), spanOf);
        inTurn.fill(c.spans.size(), spanOf, itemOf);
        const Rows atOnce
            = Rows::fittedAndFilled(c.low, c.high, c.spans.size() + 1, c.spans.size(), spanOf, itemOf);
        ASSERT_EQ(atOnce.rowCount(), inTurn.rowCount()) << c.low << " " << c.high;
        EXPECT_EQ(atOnce.rowHeight(), inTurn.rowHeight());
        EXPECT_EQ(atOnce.listedCount(), inTurn.listedCount());
        for (std::size_t r = 0; r < atOnce.rowCount(); ++r)
            EXPECT_TRUE(std::ranges::equal(atOnce.row(r), inTurn.row(r))) << "row " << r;
    }
    // The tall items leave fewer rows than asked.
    EXPECT_LT(Rows::fitted(0, 100, 201, 200, [&](std::size_t k) { return tallOnes[k]; }).rowCount(), 200u);
}
