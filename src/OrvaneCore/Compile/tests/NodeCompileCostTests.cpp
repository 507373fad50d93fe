#include "OrvaneCore/Compile/NodeCompileCost.h"
#include "OrvaneCore/Compile/tests/CompileTestSupport.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace {

using namespace OrvaneCore;
using namespace OrvaneCore::CompileTestSupport;

// A closed path of `count` corner nodes around a circle.
ShapeGeometry ringOfNodes(int count)
{
    KQCanvasPaths::PathSubpath subpath;
    subpath.isClosed = true;
    for (int index = 0; index < count; ++index) {
        const double angle = 2 * std::numbers::pi * index / count;
        KQCanvasPaths::PathNode node;
        node.id = platform::UUID::random();
        node.point = {50 + 40 * std::cos(angle), 50 + 40 * std::sin(angle)};
        subpath.nodes.push_back(node);
    }
    PathGeometry path;
    path.subpaths.push_back(std::move(subpath));
    return ShapeGeometry::path(std::move(path));
}

struct ShapeLook {
    int nodes = 4;
    bool stroked = false;
    bool knockout = false;
};

SnapshotShape shapeWithLook(const ShapeLook& look)
{
    SnapshotShape shape = snapshotShape("Shape", ringOfNodes(look.nodes));
    if (look.stroked)
        shape.stroke.paint = Paint::defaultPaint();
    if (look.knockout)
        shape.knockout = Knockout {true, Weighted<double>(1.0)};
    return shape;
}

SnapshotNode nodeWithLook(const ShapeLook& look)
{
    return {std::make_shared<const SnapshotShape>(shapeWithLook(look))};
}

SnapshotNode groupOf(std::vector<SnapshotNode> children, std::optional<SnapshotUnit> unit = std::nullopt)
{
    auto made = std::make_shared<SnapshotGroup>();
    made->children = std::move(children);
    made->unit = std::move(unit);
    return {made};
}

// What matters is the order: a large knockout outranks everything, a stroke outranks a fill,
// a container counts what it holds, and equal guesses keep the document order.
TEST(NodeCompileCost, CostliestNodesComeFirstAndTiesKeepTheirOrder)
{
    auto proxy = std::make_shared<SnapshotProxy>();
    const std::vector<SnapshotNode> nodes {
        nodeWithLook({.nodes = 20}), // 0: a small fill
        nodeWithLook({.nodes = 20, .stroked = true}), // 1
        nodeWithLook({.nodes = 20}), // 2: ties with 0
        nodeWithLook({.nodes = 100, .knockout = true}), // 3: the gear
        groupOf({nodeWithLook({.nodes = 20, .knockout = true}),
            nodeWithLook({.nodes = 20, .stroked = true})}), // 4
        nodeWithLook({.nodes = 30, .knockout = true}), // 5
        {proxy}, // 6
    };
    EXPECT_EQ(costliestFirst(nodes), (std::vector<std::size_t> {3, 4, 5, 1, 6, 0, 2}));

    const double groupCost = estimatedCompileCost(nodes[4]);
    EXPECT_DOUBLE_EQ(groupCost,
        estimatedCompileCost(shapeWithLook({.nodes = 20, .knockout = true}))
            + estimatedCompileCost(shapeWithLook({.nodes = 20, .stroked = true})));
    EXPECT_TRUE(costliestFirst({}).empty());
}

// Inside a unit the shapes compile with the unit's colours and knockout, so a stroke the
// override takes away costs nothing, and the unit's knockout falls on every shape in it.
TEST(NodeCompileCost, AUnitsOverrideAndKnockoutStandForTheShapes)
{
    const SnapshotShape stroked = shapeWithLook({.nodes = 40, .stroked = true});
    const SnapshotShape filled = shapeWithLook({.nodes = 40});

    SnapshotUnit fillOnly;
    fillOnly.override = ColorOverride {.fill = Paint::defaultPaint(), .stroke = std::nullopt};
    EXPECT_DOUBLE_EQ(estimatedCompileCost(stroked, &fillOnly), estimatedCompileCost(filled));

    SnapshotUnit knockingOut = fillOnly;
    knockingOut.knockout = Knockout {true, Weighted<double>(1.0)};
    EXPECT_DOUBLE_EQ(estimatedCompileCost(filled, &knockingOut),
        estimatedCompileCost(shapeWithLook({.nodes = 40, .knockout = true})));

    // The unit a group starts reaches its children, and an inner unit gives way to the outer.
    const SnapshotNode unitGroup = groupOf({{std::make_shared<const SnapshotShape>(stroked)}}, fillOnly);
    EXPECT_DOUBLE_EQ(estimatedCompileCost(unitGroup), estimatedCompileCost(filled));
    EXPECT_DOUBLE_EQ(
        estimatedCompileCost(groupOf({unitGroup}, knockingOut)), estimatedCompileCost(filled, &knockingOut));
}

} // namespace
