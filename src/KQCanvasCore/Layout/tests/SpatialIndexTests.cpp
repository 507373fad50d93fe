/*
 * Tests a grid index that finds the entries whose rectangles may touch a query rectangle. Entries
 * are filed under the cells they cover, so an answer can include near neighbours but must not miss
 * an entry that touches. Those the grid cannot hold, because they are not finite or span too much,
 * are kept in separate lists and returned regardless of the place asked for. Later tests change a
 * built index in place with move, refit and translate, which track entries lying by one common
 * offset apart from those lying elsewhere. These compare the answers with a plain list of the
 * present rectangles.
 */
#include "LayoutTestSupport.h"

#include "KQCanvasCore/Layout/SpatialIndex.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

namespace KQCanvasCore {
namespace {

using LayoutTestSupport::rect;
using platform::Rect;
using platform::UUID;

// Queries promise no order, so both sides of a comparison are sorted first.
std::vector<UUID> sorted(std::vector<UUID> ids)
{
    std::sort(ids.begin(), ids.end());
    return ids;
}

TEST(SpatialIndex, CellSizeCellsAndQueries)
{
    const UUID a = UUID::random();
    const UUID b = UUID::random();
    const SpatialIndex index({{a, rect(0, 0, 10, 10)}, {b, rect(100, 0, 10, 30)}});
    // 15 equals the mean of the four side lengths, (10 + 10 + 10 + 30) / 4. Entry a then takes
    // cell (0, 0), and b takes columns 6 to 7 and rows 0 to 2, since 100 / 15 ≈ 6.7, 110 / 15 ≈
    // 7.3 and 30 / 15 = 2. That makes 1 + 6 = 7 occupied cells.
    EXPECT_EQ(index.cellSize(), 15);
    EXPECT_EQ(index.occupiedX(), (SpatialIndex::CellRange {0, 7}));
    EXPECT_EQ(index.occupiedY(), (SpatialIndex::CellRange {0, 2}));
    EXPECT_EQ(index.occupiedCellCount(), 7u);
    EXPECT_EQ(index.identifiers(7, 2), std::vector {b});
    EXPECT_EQ(index.query(rect(0, 0, 5, 5)), std::vector {a});
    // This rectangle touches no entry, but it lies in cell (6, 2), which b also covers, so b is
    // returned. The next query falls in column 5, which is empty.
    EXPECT_EQ(index.query(rect(90, 40, 1, 1)), std::vector {b});
    EXPECT_TRUE(index.query(rect(80, 40, 5, 5)).empty());
    EXPECT_EQ(sorted(index.query(Rect::infinite())), sorted({a, b}));
    // Far to the left of the content, the column is pulled in to 0, where a lies, instead of
    // overflowing the cell number.
    EXPECT_EQ(index.query(rect(-1e300, 0, 1, 1)), std::vector {a}) << "clamped to the occupied columns";
}

TEST(SpatialIndex, BorderEmptyAndUnplaceableEntries)
{
    const UUID edge = UUID::random();
    const UUID other = UUID::random();
    const SpatialIndex borders({{edge, rect(0, 0, 15, 15)}, {other, rect(0, 0, 15, 15)}});
    EXPECT_EQ(borders.identifiers(1, 1).size(), 2u) << "the maximum edge touches the next cell";

    const SpatialIndex lines({{edge, rect(0, 0, 0, 100)}});
    EXPECT_EQ(lines.cellSize(), 64);
    // With cells of 64 the line from y 0 to 100 covers rows 0 and 1, and y = 70 falls in row 1. An
    // entry without width is still found.
    EXPECT_EQ(lines.query(rect(0, 70, 1, 1)), std::vector {edge});

    const UUID infinite = UUID::random();
    const UUID huge = UUID::random();
    const SpatialIndex mixed(
        {{edge, rect(0, 0, 10, 10)}, {infinite, rect(0, 0, INFINITY, 10)}, {huge, rect(0, 0, 5000, 0)}});
    EXPECT_EQ(mixed.unplaceable(), std::vector {infinite});
    EXPECT_EQ(mixed.oversized(), std::vector {huge});
    // The query is far from all three entries. The infinite and the oversized one come back
    // anyway, while the placed one does not.
    EXPECT_EQ(sorted(mixed.query(rect(-500, -500, 1, 1))), sorted({infinite, huge}));
    EXPECT_EQ(mixed.query(Rect::infinite()).size(), 3u);

    const SpatialIndex empty;
    EXPECT_TRUE(empty.query(rect(0, 0, 10, 10)).empty());
    EXPECT_TRUE(empty.query(Rect::infinite()).empty());
    // A quotient too large for a cell number gives no value instead of a wrong one.
    EXPECT_FALSE(SpatialIndex::cellCoordinate(1e300, 1));
    // Rounding goes down, not towards zero; otherwise -0.5 would share cell 0 with 0.5.
    EXPECT_EQ(SpatialIndex::cellCoordinate(-0.5, 1), -1);
}

TEST(SpatialIndex, EntriesInSeveralCellsComeOnce)
{
    const UUID wide = UUID::random();
    const SpatialIndex index({{wide, rect(0, 0, 100, 100)}, {UUID::random(), rect(0, 0, 1, 1)}});
    // The large entry is filed under several cells that this query visits, so duplicates have to
    // be removed on the way out. The infinite query is checked as well, for the same rule.
    const auto some = index.query(rect(0, 0, 100, 100));
    EXPECT_EQ(std::count(some.begin(), some.end(), wide), 1);
    const auto all = index.query(Rect::infinite());
    EXPECT_EQ(std::count(all.begin(), all.end(), wide), 1);
}

// Content at both ends of a huge range: the occupied span holds about 1e8 × 1 cells, but the
// answer comes from the two occupied cells.
TEST(SpatialIndex, SparseFarApartContentAnswersFromOccupiedCells)
{
    const UUID near = UUID::random();
    const UUID far = UUID::random();
    const SpatialIndex index({{near, rect(0, 0, 10, 10)}, {far, rect(1e9, 0, 10, 10)}});
    EXPECT_EQ(sorted(index.query(rect(-1, -1, 2e9, 20))), sorted({near, far}));
    // Spans x from 5e8 to 1.5e9 and so reaches the far entry at 1e9, but not the near one. The
    // next query lies wholly in the gap between them.
    EXPECT_EQ(index.query(rect(5e8, 0, 1e9, 5)), std::vector {far});
    EXPECT_TRUE(index.query(rect(1e3, 0, 1e8, 5)).empty());
}

} // namespace
} // namespace KQCanvasCore

namespace KQCanvasCore {
namespace {

// A moved entry answers at its new place, no longer at its old one, and still only once; entries
// the grid could not place are not disturbed by a move.
TEST(SpatialIndex, MovedEntriesAnswerAtTheirNewPlace)
{
    const UUID a = UUID::random();
    const UUID b = UUID::random();
    const UUID far = UUID::random();
    const UUID unplaceable = UUID::random();
    SpatialIndex index({{a, rect(0, 0, 10, 10)}, {b, rect(20, 0, 10, 10)}, {far, rect(1000, 1000, 10, 10)},
        {unplaceable, rect(std::numeric_limits<double>::infinity(), 0, 1, 1)}});
    index.move(a, rect(500, 500, 10, 10));
    // Moving an entry that was never placed, or an id the index does not know, has no effect, so
    // the count below stays at 1 for a.
    index.move(unplaceable, rect(0, 0, 1, 1));
    index.move(UUID::random(), rect(0, 0, 1, 1));
    EXPECT_EQ(index.movedCount(), 1u);
    // The built place of a is here, yet a must not answer for it any more. The unplaceable entry
    // answers as it does for any rectangle.
    EXPECT_EQ(sorted(index.query(rect(0, 0, 5, 5))), sorted({unplaceable}));
    EXPECT_EQ(sorted(index.query(rect(505, 505, 1, 1))), sorted({a, unplaceable}));
    // Outside every occupied cell of the grid, where only the moved entry is.
    index.move(a, rect(-3000, -3000, 10, 10));
    EXPECT_EQ(sorted(index.query(rect(-2995, -2995, 1, 1))), sorted({a, unplaceable}));
    EXPECT_EQ(sorted(index.query(rect(-5000, -5000, 10000, 10000))), sorted({a, b, far, unplaceable}));
    // A query without a finite width returns all entries, even a at (-3000, -3000) and far at y =
    // 1000, which lie outside its strip.
    EXPECT_EQ(sorted(index.query(rect(0, 0, INFINITY, 5))), sorted({a, b, far, unplaceable}));
}

// A refitted index answers every query with at least the entries whose present rectangles touch
// it, and without those far from it, whether the entries stayed, moved by the common offset, moved
// otherwise or grew; it refuses entries other than those it was built from.
TEST(SpatialIndex, RefitAnswersWhereTheEntriesLieNow)
{
    // A 20 by 10 grid of 10-unit squares 20 apart; the first half moves in each case.
    std::vector<std::pair<UUID, Rect>> built;
    for (int index = 0; index < 200; ++index)
        built.emplace_back(UUID::random(), rect((index % 20) * 20.0, (index / 20) * 20.0, 10, 10));
    // One way of changing the built entries: now maps an entry's number and built rectangle to its
    // present one, refits tells whether the index should accept the change, and shifted is how
    // many entries should end up tracked by the common offset.
    struct Case {
        const char* label;
        std::function<Rect(std::size_t, const Rect&)> now;
        bool refits;
        std::size_t shifted;
    };
    auto moved = [](const Rect& r, double dx, double dy) {
        return rect(r.minX() + dx, r.minY() + dy, r.width(), r.height());
    };
    const Case cases[] {
        {"nothing moves", [](std::size_t, const Rect& r) { return r; }, true, 0},
        {"half moves by one offset",
            [&](std::size_t i, const Rect& r) { return i < 100 ? moved(r, 1003.25, -417.5) : r; }, true, 100},
        {"by an offset of a fraction of a cell, with the last bits of the sums off",
            [&](std::size_t i, const Rect& r) {
                return i < 100 ? moved(r, 3.1 + 1e-12 * static_cast<double>(i % 3), 0.7) : r;
            },
            true, 100},
        {"half moves by one offset, and a few elsewhere or grown",
            [&](std::size_t i, const Rect& r) {
                // Entry 0 grows and entries 1 to 4 go elsewhere, so of the first 100 just 95 share
                // the offset (250, 250). The other 5 have to be kept beside the grid.
                if (i == 0)
                    return rect(r.minX() - 5, r.minY() - 5, 400, 30);
                if (i < 5)
                    return moved(r, -600, 900);
                return i < 100 ? moved(r, 250, 250) : r;
            },
            true, 95},
        {"more move each their own way than stay beside the grid",
            [&](std::size_t i, const Rect& r) { return moved(r, 7.0 * static_cast<double>(i), 0); }, false,
            0},
    };
    // Each case starts from a fresh index, so an earlier refit cannot help or spoil a later one.
    for (const Case& each : cases) {
        SCOPED_TRACE(each.label);
        SpatialIndex index(built);
        std::vector<std::pair<UUID, Rect>> now;
        for (std::size_t i = 0; i < built.size(); ++i)
            now.emplace_back(built[i].first, each.now(i, built[i].second));
        // The limit of 16 bounds the entries that may lie beside the grid. Five strays pass, but
        // in the last case entry i moves by 7 · i, so 199 entries move with no two sharing an
        // offset, and the refit is refused.
        ASSERT_EQ(index.refit(now, 16), each.refits);
        if (!each.refits)
            continue;
        EXPECT_EQ(index.shiftedCount(), each.shifted);
        // The queries aim at built places, at the places the cases move entries to, just past the
        // grid's corner at (390, 190), and at everything at once. For example, the second one
        // meets entry 0 after its move to (1003.25, -417.5).
        for (const Rect& query : {rect(0, 0, 5, 5), rect(1003, -417, 4, 4), rect(250, 250, 100, 60),
                 rect(-600, 900, 30, 30), rect(395, 195, 100, 100), rect(-1e5, -1e5, 2e5, 2e5)}) {
            const auto ids = index.query(query);
            for (const auto& [id, place] : now) {
                // Shared edges count as touching, so an entry that merely meets the query must be
                // found too.
                const bool touches = place.minX() <= query.maxX() && query.minX() <= place.maxX()
                    && place.minY() <= query.maxY() && query.minY() <= place.maxY();
                // The negative inset grows the rectangle by two cells on each side. Entries in
                // that band that do not touch may be returned or not, because cells are coarser
                // than rectangles; beyond it they must be absent.
                const bool near
                    = place.insetBy(-2 * index.cellSize(), -2 * index.cellSize()).intersects(query);
                const bool found = std::find(ids.begin(), ids.end(), id) != ids.end();
                if (touches) {
                    EXPECT_TRUE(found) << "missing an entry at " << place.minX() << ", " << place.minY();
                } else if (!near) {
                    EXPECT_FALSE(found) << "a far entry at " << place.minX() << ", " << place.minY();
                }
            }
        }
    }
    SpatialIndex index(built);
    auto others = built;
    // The number of entries is unchanged but one id is new, which must be enough for a refusal.
    others[7].first = UUID::random();
    EXPECT_FALSE(index.refit(others, 16));
    others.pop_back();
    EXPECT_FALSE(index.refit(others, 16));
}

// Translating moves the given entries on from wherever they lie, at their built place, by the
// common offset or beside the grid, step after step; it refuses a set other than the one already
// lying by the common offset, and an entry given twice, changing nothing.
TEST(SpatialIndex, TranslateMovesTheGivenEntriesOnFromWhereTheyLie)
{
    std::vector<std::pair<UUID, Rect>> built;
    for (int index = 0; index < 200; ++index)
        built.emplace_back(UUID::random(), rect((index % 20) * 20.0, (index / 20) * 20.0, 10, 10));
    // The expected places live in now, outside the index, and are updated by hand after each step
    // to give the check something independent to compare with.
    SpatialIndex index(built);
    std::vector<Rect> now;
    for (const auto& [id, place] : built)
        now.push_back(place);
    // The first half, and one entry kept beside the grid, move together.
    now[150] = rect(-300, -300, 10, 10);
    index.move(built[150].first, now[150]);
    std::vector<UUID> half;
    for (std::size_t i = 0; i < 100; ++i)
        half.push_back(built[i].first);
    // The set holds 101 ids: 100 from the grid and entry 150, which already lies beside it. One
    // translate call has to serve both kinds.
    half.push_back(built[150].first);
    // Reads now by reference, so each call checks against the latest places. The rule is the same
    // as for refit: whatever intersects must be found, and whatever is more than two cells away
    // must not.
    auto answersWhereTheyLie = [&] {
        for (const Rect& query : {rect(0, 0, 5, 5), rect(300, 40, 30, 30), rect(292.5, 42, 4, 4),
                 rect(-10, -265, 20, 20), rect(395, 195, 100, 100)}) {
            const auto ids = index.query(query);
            for (std::size_t i = 0; i < built.size(); ++i) {
                const Rect& place = now[i];
                const bool found = std::find(ids.begin(), ids.end(), built[i].first) != ids.end();
                if (place.intersects(query)) {
                    EXPECT_TRUE(found)
                        << "missing entry " << i << " at " << place.minX() << ", " << place.minY();
                } else if (!place.insetBy(-2 * index.cellSize(), -2 * index.cellSize()).intersects(query)) {
                    EXPECT_FALSE(found)
                        << "far entry " << i << " at " << place.minX() << ", " << place.minY();
                }
            }
        }
    };
    // The second offset adds to the first. Entry 0 goes from (0, 0) to (300, 40) and then (292.5,
    // 42); entry 150 goes from (-300, -300) to (0, -260) and then (-7.5, -258). The queries above
    // are placed to meet both.
    for (const platform::Point offset : {platform::Point {300, 40}, platform::Point {-7.5, 2}}) {
        SCOPED_TRACE(offset.x);
        ASSERT_TRUE(index.translate(half, offset));
        now[150] = rect(now[150].minX() + offset.x, now[150].minY() + offset.y, 10, 10);
        for (std::size_t i = 0; i < 100; ++i)
            now[i] = rect(now[i].minX() + offset.x, now[i].minY() + offset.y, 10, 10);
        // Entry 150 is not counted, since it stays beside the grid instead of joining the common
        // offset.
        EXPECT_EQ(index.shiftedCount(), 100u);
        answersWhereTheyLie();
    }
    // Half of the shifted entries cannot move on alone: the grid has one common offset, and the
    // other 50 would be carried along with it.
    const std::vector<UUID> fewer(half.begin(), half.begin() + 50);
    EXPECT_FALSE(index.translate(fewer, {1, 1}));
    std::vector<UUID> twice = half;
    twice.push_back(half.front());
    EXPECT_FALSE(index.translate(twice, {1, 1}));
    // Both refusals must leave the index as it was, so the count and the answers are checked again
    // against places that were not updated.
    EXPECT_EQ(index.shiftedCount(), 100u);
    answersWhereTheyLie();
}

} // namespace
} // namespace KQCanvasCore
