/*
 * Checks that a path is reduced to one byte per element, with its coordinates left out, and that a
 * map of paths keyed by weight gives one such sequence per entry.
 */
#include "OrvaneCore/Geometry/PointStructure.h"
#include "platform/graphics/GraphicsPathBuilder.h"

#include <gtest/gtest.h>

namespace {

using namespace OrvaneCore;
using platform::GraphicsPath;
using platform::GraphicsPathBuilder;

TEST(PointStructure, EveryElementKindHasItsByte)
{
    GraphicsPathBuilder builder;
    builder.moveTo({0, 0})
        .lineTo({10, 0})
        .quadTo({12, 5}, {10, 10})
        .curveTo({8, 12}, {2, 12}, {0, 10})
        .close();
    builder.moveTo({20, 20}).lineTo({30, 20});
    // Move, line, quad, curve and close give 0 to 4; the second contour, left open, adds only 0
    // and 1.
    EXPECT_EQ(elementKindSequence(builder.build()), (std::vector<std::uint8_t> {0, 1, 2, 3, 4, 0, 1}));
    EXPECT_TRUE(elementKindSequence(GraphicsPath()).empty());
}

TEST(PointStructure, OneSequencePerWeightInWeightOrder)
{
    const GraphicsPath square = GraphicsPath::rect({{0, 0}, {10, 10}});
    const GraphicsPath circle = GraphicsPath::ellipse({{0, 0}, {10, 10}});
    // Black is listed first, yet ultralight's square must come out at index 0: the map's key order
    // decides.
    const std::map<Weight, GraphicsPath> paths {{Weight::black, circle}, {Weight::ultralight, square}};
    const auto structure = pointStructure(paths);
    ASSERT_EQ(structure.size(), 2u);
    EXPECT_EQ(structure[0], (std::vector<std::uint8_t> {0, 1, 1, 1, 4}));
    EXPECT_EQ(structure[1], (std::vector<std::uint8_t> {0, 3, 3, 3, 3, 4}));
    EXPECT_TRUE(pointStructure({}).empty());
}

} // namespace
