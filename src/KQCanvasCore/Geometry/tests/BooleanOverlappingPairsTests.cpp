// The overlapping pairs of a boundary's boxes must be exactly those a comparison of every pair
// finds, laid out by first box with each one's partners ascending, whether the list is short enough
// to be compared pair by pair or swept, along either axis; a list whose boxes mostly overlap is
// given up, and one that overlaps along one axis only is not.
#include "KQCanvasCore/Geometry/BooleanBoundarySegments.h"
#include "KQCanvasCore/Geometry/BooleanClearBoundary.h"
#include "KQCanvasCore/Geometry/BooleanClosedContours.h"
#include "KQCanvasCore/Geometry/BooleanOperandPreparation.h"
#include "KQCanvasCore/Geometry/BooleanOverlappingPairs.h"
#include "KQCanvasCore/Geometry/BooleanWorkBudget.h"
#include "KQCanvasCore/Geometry/PathText.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace KQCanvasCore {
namespace {

using PathBoolean::OverlappingPairs;
using PathBoolean::overlappingPairs;

// Every later box each box intersects, found by comparing every pair.
OverlappingPairs comparedPairwise(const std::vector<SegmentBox>& boxes)
{
    OverlappingPairs pairs;
    pairs.start.push_back(0);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            if (boxes[i].intersects(boxes[j]))
                pairs.partners.push_back(j);
        }
        pairs.start.push_back(pairs.partners.size());
    }
    return pairs;
}

TEST(BooleanOverlappingPairs, FindsExactlyThePairsThatIntersect)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        int count;
        // Positions on a grid of this step, so that many boxes start, end or touch at one value.
        double step;
        double widest;
        double tallest;
        // Whether boxes of undefined, infinite and no extent are among them; the infinite ones
        // keep the sweep along x.
        bool odd = true;
    };
    const Case cases[] {
        {"a few boxes", 6, 0, 150, 150},
        {"an even count, touching on a grid", 40, 5, 40, 40},
        {"just below the sweep", 159, 1, 12, 12},
        {"just swept", 160, 1, 12, 12},
        {"many touching on a grid", 300, 5, 20, 20},
        {"many spread", 400, 0, 8, 8},
        {"many large", 200, 0, 90, 90},
        // Swept along y, as the boxes overlap less that way, then along x.
        {"many flat, touching on a grid", 300, 2, 90, 4, false},
        {"many narrow, touching on a grid", 300, 2, 4, 90, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::mt19937 random(11);
        std::uniform_real_distribution<double> place(-50, 150);
        std::uniform_real_distribution<double> width(0, c.widest);
        std::uniform_real_distribution<double> height(0, c.tallest);
        const auto snapped
            = [&](double value) { return c.step > 0 ? std::round(value / c.step) * c.step : value; };
        std::vector<SegmentBox> boxes;
        for (int i = 0; i < c.count; ++i) {
            const double x = snapped(place(random));
            const double y = snapped(place(random));
            boxes.push_back({x, y, x + snapped(width(random)), y + snapped(height(random))});
        }
        // Boxes of undefined, infinite and no extent, and one of a single point on another's corner.
        if (c.odd && c.count > 10) {
            boxes[3] = {nan, 0, 10, 10};
            boxes[4] = {0, 0, 10, nan};
            boxes[5] = {-inf, 20, inf, 21};
            boxes[6] = {30, -inf, 31, inf};
            boxes[7] = {boxes[8].maxX, boxes[8].maxY, boxes[8].maxX, boxes[8].maxY};
        }
        const std::optional<OverlappingPairs> pairs = overlappingPairs(boxes);
        ASSERT_TRUE(pairs.has_value());
        const OverlappingPairs expected = comparedPairwise(boxes);
        EXPECT_EQ(pairs->start, expected.start);
        EXPECT_EQ(pairs->partners, expected.partners);
        EXPECT_GT(expected.partners.size(), static_cast<std::size_t>(c.count) / 4);
    }
}

TEST(BooleanOverlappingPairs, GivesUpOnBoxesThatMostlyOverlap)
{
    // Two thousand boxes over one spot: two million pairs, past what the sweep holds.
    std::vector<SegmentBox> crowd;
    for (int i = 0; i < 2000; ++i)
        crowd.push_back({i * 1e-3, 0, 10 + i * 1e-3, 10});
    EXPECT_FALSE(overlappingPairs(crowd).has_value());
    // As many side by side, each meeting its two neighbours, are all held.
    std::vector<SegmentBox> row;
    for (int i = 0; i < 2000; ++i)
        row.push_back({i * 1.0, 0, i + 1.0, 1});
    const std::optional<OverlappingPairs> pairs = overlappingPairs(row);
    ASSERT_TRUE(pairs.has_value());
    EXPECT_EQ(pairs->partners.size(), 1999u);
}

// A tall stack of short bars all share their extent across: swept across them, every box meets
// every other, and the sweep gave up, which left the proof that the outline meets itself only at
// its joints nothing to go by, and its search looking each box's pairs up one by one. Swept along
// the stack, each bar meets only its own sides: the proof settles the outline clear, pair by pair.
TEST(BooleanOverlappingPairs, AStackOfBarsIsSweptAlongItsHeight)
{
    std::string bars;
    constexpr int count = 300;
    for (int k = 0; k < count; ++k) {
        const int y = 3 * k;
        bars += "M 0," + std::to_string(y) + " L 40," + std::to_string(y) + " L 40," + std::to_string(y + 1)
            + " L 0," + std::to_string(y + 1) + " Z ";
    }
    const auto path = pathFromText(bars.c_str());
    ASSERT_TRUE(path.has_value());
    const std::vector<CubicSegment> segments = PathBoolean::closedSegments(*path);
    ASSERT_EQ(segments.size(), 4u * count);
    const std::vector<char> noneDiscarded(segments.size(), 0);
    const PathBoolean::BoundarySegments boundary(*path, segments, noneDiscarded);
    const std::optional<OverlappingPairs>& pairs = boundary.nearPairs();
    ASSERT_TRUE(pairs.has_value());
    // Each side of a bar meets the two beside it, four pairs, and no other bar's.
    EXPECT_EQ(pairs->partners.size(), 4u * count);

    BooleanWorkBudget budget(std::numeric_limits<std::int64_t>::max());
    {
        BooleanWorkBudget::Scope scope(budget);
        const PathBoolean::ClearBoundary clear = PathBoolean::clearBoundary(boundary);
        EXPECT_TRUE(clear.whole);
    }
    // One for each pair the proof settles.
    EXPECT_EQ(budget.spent(), 4 * count);
    BooleanWorkBudget preparing(std::numeric_limits<std::int64_t>::max());
    {
        BooleanWorkBudget::Scope scope(preparing);
        EXPECT_EQ(PathBoolean::preparedOperand(*path, path->fillRule).size(), segments.size());
    }
    EXPECT_EQ(preparing.spent(), 4 * count);
}

} // namespace
} // namespace KQCanvasCore
