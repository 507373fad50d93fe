#include "OrvaneCore/Stroke/FixedSampleStroker.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace OrvaneCore {
namespace {

using platform::Point;
using Vertex = FixedSampleStroker::Vertex;

TEST(VertexLoops, MiterBecomesBevelJustBeyondItsLimit)
{
    const FixedSampleStroker stroker;
    // A right-angle joint: the miter tip lies sqrt(2)·h from the joint.
    const Point nIn {0, 1};
    const Point nOut {-1, 0};
    const double h = 1;
    const double tip = std::sqrt(2.0);
    auto atLimit = stroker.joinPatch(StrokeJoin::miter, std::nullopt, {0, 0}, nIn, nOut, h, tip + 1e-12);
    ASSERT_EQ(atLimit.rightInsert.size(), 1u);
    EXPECT_NEAR(atLimit.rightInsert[0].point.x, 1, 1e-12);
    EXPECT_NEAR(atLimit.rightInsert[0].point.y, -1, 1e-12);
    EXPECT_TRUE(atLimit.rightStraight);
    EXPECT_TRUE(atLimit.leftInsert.empty());
    auto beyond = stroker.joinPatch(StrokeJoin::miter, std::nullopt, {0, 0}, nIn, nOut, h, tip - 1e-9);
    EXPECT_TRUE(beyond.rightInsert.empty());
    EXPECT_TRUE(beyond.rightStraight);
}

TEST(VertexLoops, ParallelNormalsJoinNothing)
{
    const FixedSampleStroker stroker;
    for (StrokeJoin join : {StrokeJoin::miter, StrokeJoin::round, StrokeJoin::bevel}) {
        auto patch = stroker.joinPatch(join, std::nullopt, {0, 0}, {0, 1}, {0, 1}, 1, 4);
        EXPECT_TRUE(patch.leftInsert.empty() && patch.rightInsert.empty());
        EXPECT_FALSE(
            patch.leftStraight || patch.rightStraight || patch.leftArcHandle || patch.rightArcHandle);
    }
}

TEST(VertexLoops, ARoundJoinWhereTheCentrelineTurnsStraightBackIsHalfATurnAheadOfIt)
{
    // At a cusp between two arcs the normals are opposite and turn to neither side; the join
    // still rounds the end of the stroke, ahead of the incoming direction (+x here).
    const FixedSampleStroker stroker(12, 3, 3);
    const double h = 2;
    for (const Point nIn : {Point {0, 1}, Point {0.6, 0.8}}) {
        const Point nOut {-nIn.x + 1e-6, -nIn.y};
        const Point ahead {nIn.y, -nIn.x};
        const auto patch = stroker.joinPatch(StrokeJoin::round, std::nullopt, {0, 0}, nIn, nOut, h, 4);
        const auto& inserted = patch.leftInsert.empty() ? patch.rightInsert : patch.leftInsert;
        ASSERT_EQ(inserted.size(), 2u);
        EXPECT_TRUE(patch.leftInsert.empty() || patch.rightInsert.empty());
        for (const Vertex& vertex : inserted) {
            EXPECT_NEAR(std::hypot(vertex.point.x, vertex.point.y), h, 1e-9);
            // At a sixth and at a third of the half turn: both well ahead of the joint.
            EXPECT_NEAR(vertex.point.x * ahead.x + vertex.point.y * ahead.y,
                h * std::cos(std::numbers::pi / 6), 1e-5);
        }
        ASSERT_TRUE(patch.leftArcHandle || patch.rightArcHandle);
    }
}

TEST(VertexLoops, RoundJoinOfNinetyDegrees)
{
    const FixedSampleStroker stroker(12, 3, 3);
    const double h = 2;
    auto patch = stroker.joinPatch(StrokeJoin::round, std::nullopt, {0, 0}, {0, 1}, {-1, 0}, h, 4);
    ASSERT_EQ(patch.rightInsert.size(), 2u);
    const double handle = 4.0 / 3.0 * std::tan(7.5 * std::numbers::pi / 180) * h;
    ASSERT_TRUE(patch.rightArcHandle);
    EXPECT_NEAR(*patch.rightArcHandle, handle, 1e-12);
    // The right offsets are at -90° and 0°; the inserts at -60° and -30°.
    for (int j = 0; j < 2; ++j) {
        const double angle = (-60.0 + 30.0 * j) * std::numbers::pi / 180;
        EXPECT_NEAR(patch.rightInsert[j].point.x, h * std::cos(angle), 1e-12);
        EXPECT_NEAR(patch.rightInsert[j].point.y, h * std::sin(angle), 1e-12);
        EXPECT_NEAR(*patch.rightInsert[j].arcHandleIn, handle, 1e-12);
    }
}

TEST(VertexLoops, RoundCapBulgesAlongDirection)
{
    const FixedSampleStroker stroker(12, 2, 3);
    auto cap = stroker.roundCapVertices({0, 0}, {0, 1}, {1, 0});
    ASSERT_EQ(cap.vertices.size(), 1u);
    EXPECT_NEAR(cap.vertices[0].point.x, 1, 1e-12);
    EXPECT_NEAR(cap.vertices[0].point.y, 0, 1e-12);
    EXPECT_NEAR(*cap.arcHandle, 4.0 / 3.0 * std::tan(std::numbers::pi / 8), 1e-12);
    EXPECT_TRUE(stroker.roundCapVertices({0, 0}, {0, 0}, {1, 0}).vertices.empty());
}

TEST(VertexLoops, ReversalSwapsHandlesAndRoundTrips)
{
    std::vector<Vertex> loop {
        {{0, 0}, {1, 0}, true, std::nullopt, std::nullopt},
        {{1, 0}, {0, 1}, false, std::nullopt, FixedSampleStroker::EdgeHandles {{0.3, 0}, {1, 0.3}}},
        {{1, 1}, {-1, 0}, false, 0.5, std::nullopt},
    };
    const auto reversed = FixedSampleStroker::reversedLoop(loop, true);
    EXPECT_EQ(reversed[0].point, (Point {1, 1}));
    // The edge into (0, 0) in the reversed loop is the old edge out of it, handles exchanged.
    EXPECT_EQ(reversed[2].point, (Point {0, 0}));
    ASSERT_TRUE(reversed[2].handlesIn);
    EXPECT_EQ(reversed[2].handlesIn->c1, (Point {1, 0.3}));
    EXPECT_EQ(reversed[2].handlesIn->c2, (Point {0.3, 0}));
    EXPECT_EQ(FixedSampleStroker::reversedLoop(reversed, true), loop);
    // An open reversal gives the new first vertex no edge description.
    const auto open = FixedSampleStroker::reversedLoop(loop, false);
    EXPECT_FALSE(open[0].straightIn || open[0].arcHandleIn || open[0].handlesIn);
}

TEST(VertexLoops, InnerStraightTrimRespectsHalfEdgeLimit)
{
    // Two straight runs whose inner offsets overlap by 0.2 along each edge of length 1.
    auto run = [] {
        std::vector<Vertex> loop {{{-1, 0}, {1, 0}, false, std::nullopt, std::nullopt},
            {{0.2, 0}, {1, 0}, true, std::nullopt, std::nullopt}};
        std::vector<Vertex> next {{{0, -0.2}, {0, 1}, false, std::nullopt, std::nullopt},
            {{0, 0.8}, {0, 1}, true, std::nullopt, std::nullopt}};
        return std::pair {loop, next};
    };
    auto [loop, next] = run();
    FixedSampleStroker::trimInnerStraightCorner(loop, next, {-1, 0}, {0, 0.8}, 1);
    ASSERT_EQ(loop.size(), 1u);
    EXPECT_NEAR(next[0].point.x, 0, 1e-12);
    EXPECT_NEAR(next[0].point.y, 0, 1e-12);
    EXPECT_TRUE(next[0].straightIn);
    // Scaled by a ratio of 4 the overlap exceeds half of the edges: nothing changes.
    auto [loop2, next2] = run();
    FixedSampleStroker::trimInnerStraightCorner(loop2, next2, {-1, 0}, {0, 0.8}, 4);
    EXPECT_EQ(loop2.size(), 2u);
    EXPECT_EQ(next2[0].point, (Point {0, -0.2}));
}

// The next edge's far end already cut back by the trim at its other corner: the share taken is
// measured on the untrimmed edge, as it is at every width, and the corner is trimmed only while
// it stays before what is left of the edge.
TEST(VertexLoops, InnerStraightTrimMeasuresTheUntrimmedNextEdge)
{
    const struct {
        const char* what;
        double nextEnd;
        bool trims;
    } cases[] = {
        {"cut back to 0.1: the crossing at 0.2 of the untrimmed edge is kept", 0.1, true},
        {"cut back past the crossing", -0.05, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Vertex> loop {{{-1, 0}, {1, 0}, false, std::nullopt, std::nullopt},
            {{0.2, 0}, {1, 0}, true, std::nullopt, std::nullopt}};
        std::vector<Vertex> next {{{0, -0.2}, {0, 1}, false, std::nullopt, std::nullopt},
            {{0, c.nextEnd}, {0, 1}, true, std::nullopt, std::nullopt}};
        FixedSampleStroker::trimInnerStraightCorner(loop, next, {-1, 0}, {0, 0.8}, 1);
        EXPECT_EQ(loop.size(), c.trims ? 1u : 2u);
        EXPECT_EQ(next[0].point, (c.trims ? Point {0, 0} : Point {0, -0.2}));
    }
}

TEST(VertexLoops, EmitsLinesArcsAndCubics)
{
    platform::GraphicsPathBuilder one;
    FixedSampleStroker::appendLoop({{{3, 4}, {1, 0}, false, std::nullopt, std::nullopt}}, one);
    ASSERT_EQ(one.elements().size(), 2u);
    EXPECT_EQ(one.elements()[0].type, platform::PathElement::Type::moveTo);
    EXPECT_EQ(one.elements()[1].type, platform::PathElement::Type::closeSubpath);

    platform::GraphicsPathBuilder builder;
    FixedSampleStroker::appendLoop(
        {{{0, 0}, {1, 0}, true, std::nullopt, std::nullopt},
            {{3, 0}, {1, 0}, false, std::nullopt, std::nullopt}, {{3, 3}, {0, 1}, false, 0.5, std::nullopt}},
        builder);
    const auto elements = builder.elements();
    ASSERT_EQ(elements.size(), 5u);
    // Default edge: handles a third of the chord along both tangents.
    EXPECT_EQ(elements[1].type, platform::PathElement::Type::curveTo);
    EXPECT_EQ(elements[1].points[0], (Point {1, 0}));
    EXPECT_EQ(elements[1].points[1], (Point {2, 0}));
    // Arc edge: the given handle length.
    EXPECT_EQ(elements[2].points[0], (Point {3.5, 0}));
    EXPECT_EQ(elements[2].points[1], (Point {3, 2.5}));
    // The closing edge into the straight-in first vertex is a line.
    EXPECT_EQ(elements[3].type, platform::PathElement::Type::lineTo);
}

TEST(VertexLoops, ClosingDuplicateHandsOverItsEdge)
{
    std::vector<Vertex> loop {{{0, 0}, {1, 0}, false, std::nullopt, std::nullopt},
        {{1, 0}, {0, 1}, false, std::nullopt, std::nullopt},
        {{1, 1}, {-1, 0}, false, std::nullopt, std::nullopt},
        {{0, 0}, {1, 0}, true, std::nullopt, std::nullopt}};
    auto kept = loop;
    FixedSampleStroker::dropClosingDuplicate(kept, false);
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_TRUE(kept[0].straightIn);
    auto seam = loop;
    FixedSampleStroker::dropClosingDuplicate(seam, true);
    ASSERT_EQ(seam.size(), 2u);
    EXPECT_EQ(seam[0].point, (Point {1, 0}));
}

} // namespace
} // namespace OrvaneCore
