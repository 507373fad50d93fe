// The removal of repeated boundary pieces must drop exactly the pieces that repeat one kept before
// them within the pair's tolerance (the larger one of curves, the small one of two lines), on short
// lists and long ones and with coordinates that are not finite among them, and must compare a piece
// only with the kept pieces that start near it.
#include "KQCanvasCore/Geometry/BooleanDuplicatePieces.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace KQCanvasCore {
namespace {

using PathBoolean::duplicateComparisons;
using PathBoolean::withoutDuplicates;
using platform::Point;

CubicSegment raisedArch(Point start, double size)
{
    return {start, {start.x + size / 3, start.y + size / 2}, {start.x + 2 * size / 3, start.y + size / 2},
        {start.x + size, start.y}};
}

CubicSegment offsetCopy(const CubicSegment& s, Point by)
{
    auto move = [by](Point p) { return Point {p.x + by.x, p.y + by.y}; };
    return {move(s.start), move(s.control1), move(s.control2), move(s.end)};
}

TEST(BooleanDuplicatePieces, DropsThePiecesRepeatingOneKeptWithinTheirTolerance)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    const CubicSegment line = CubicSegment::line({0, 0}, {10, 0});
    // A curve ten wide has a pair tolerance of 0.02, far beyond the one of two lines.
    const CubicSegment curve = raisedArch({0, 0}, 10);
    const CubicSegment small = raisedArch({50, 50}, 1);
    struct Case {
        std::string name;
        std::vector<CubicSegment> pieces;
        // The indices of the pieces kept.
        std::vector<std::size_t> kept;
    };
    const Case cases[] {
        {"the same line twice", {line, line}, {0}},
        {"a line and its copy within the lines' tolerance", {line, offsetCopy(line, {5e-7, -5e-7})}, {0}},
        {"a line and its copy beyond it", {line, offsetCopy(line, {1e-5, 0})}, {0, 1}},
        {"a curve and its copy within the curves' tolerance", {curve, offsetCopy(curve, {0.01, -0.01})}, {0}},
        {"a curve and its copy beyond it", {curve, offsetCopy(curve, {0.03, 0})}, {0, 1}},
        {"a copy after other pieces", {curve, line, small, offsetCopy(curve, {-0.012, 0.012})}, {0, 1, 2}},
        // The big curve kept between them widens the search, not the small pair's tolerance.
        {"a small curve's copy beyond its own tolerance", {small, curve, offsetCopy(small, {0.0025, 0})},
            {0, 1, 2}},
        {"a small curve's copy within it", {small, curve, offsetCopy(small, {0.0015, 0})}, {0, 1}},
        {"a piece reversed", {curve, curve.reversed()}, {0, 1}},
    };
    for (const Case& c : cases) {
        // Short lists are scanned and long ones looked up by their starts; a coordinate that is
        // not finite, even in the last piece, has every pair compared. What that piece repeats,
        // at its boundless tolerance, is not asked.
        for (const int padding : {0, 300}) {
            for (const bool boundless : {false, true}) {
                SCOPED_TRACE(
                    c.name + ", padding " + std::to_string(padding) + (boundless ? ", boundless" : ""));
                std::vector<CubicSegment> pieces;
                for (int k = 0; k < padding; ++k)
                    pieces.push_back(CubicSegment::line({1000.0 + 3 * k, 1000}, {1001.0 + 3 * k, 1001}));
                std::vector<CubicSegment> expected = pieces;
                pieces.insert(pieces.end(), c.pieces.begin(), c.pieces.end());
                for (std::size_t k : c.kept)
                    expected.push_back(c.pieces[k]);
                if (boundless)
                    pieces.push_back(CubicSegment::line({inf, 0}, {0, 500}));
                const std::optional<std::vector<CubicSegment>> kept = withoutDuplicates(pieces);
                ASSERT_TRUE(kept);
                ASSERT_GE(kept->size(), expected.size());
                ASSERT_LE(kept->size(), expected.size() + (boundless ? 1 : 0));
                for (std::size_t k = 0; k < expected.size(); ++k) {
                    const CubicSegment& x = (*kept)[k];
                    const CubicSegment& y = expected[k];
                    EXPECT_TRUE(x.start == y.start && x.control1 == y.control1 && x.control2 == y.control2
                        && x.end == y.end)
                        << "piece " << k;
                }
            }
        }
    }
}

// Pieces apart from one another compare none of them, where comparing each with every one kept
// before it takes n(n - 1) / 2 pairs: the straight sides of a staircase, a short list, and a
// column of lines starting on one vertical, a long list ordered along x.
TEST(BooleanDuplicatePieces, ComparesOnlyThePiecesStartingNearby)
{
    std::vector<CubicSegment> staircase;
    for (int k = 0; k < 100; ++k) {
        staircase.push_back(CubicSegment::line({1.0 * k, 1.0 * k}, {1.0 * k + 1, 1.0 * k}));
        staircase.push_back(CubicSegment::line({1.0 * k + 1, 1.0 * k}, {1.0 * k + 1, 1.0 * k + 1}));
    }
    std::vector<CubicSegment> column;
    for (int k = 0; k < 400; ++k)
        column.push_back(CubicSegment::line({0, 1.0 * k}, {1, 1.0 * k}));
    for (const std::vector<CubicSegment>* pieces : {&staircase, &column}) {
        SCOPED_TRACE(pieces->size());
        const std::size_t before = duplicateComparisons();
        const std::optional<std::vector<CubicSegment>> kept = withoutDuplicates(*pieces);
        ASSERT_TRUE(kept);
        EXPECT_EQ(kept->size(), pieces->size());
        EXPECT_LE(duplicateComparisons() - before, pieces->size());
    }
}

} // namespace
} // namespace KQCanvasCore
