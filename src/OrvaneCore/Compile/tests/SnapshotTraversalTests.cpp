/*
 * Checks two walks over a CompileSnapshot that answer differently. shapeCount starts at the
 * alternate to compile and follows proxies, so a target counts once per placement, while shapeIDs
 * gathers the shapes of all alternates once, whether a proxy reaches them or not. The helpers
 * build small trees of nodes, and the fixture registers its alternates in the snapshot under their
 * IDs, which proxies refer to. A test has to set snapshot.alternate itself, or the count is zero.
 */
#include "OrvaneCore/Compile/SnapshotTraversal.h"
#include "OrvaneCore/Compile/tests/CompileTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace OrvaneCore;
using namespace OrvaneCore::CompileTestSupport;
using KQFile::ModelID;

struct Fixture {
    CompileSnapshot snapshot;

    std::shared_ptr<SnapshotAlternate> alternate()
    {
        auto made = std::make_shared<SnapshotAlternate>();
        made->id = ModelID::random(KQFile::ModelType("AlternateModel"));
        snapshot.alternates.emplace(made->id, made);
        return made;
    }
};

// Writes the new shape's ID to id so that a test can look for it later; the pointer may be null.
SnapshotNode shapeNode(ModelID* id = nullptr)
{
    auto shape = std::make_shared<SnapshotShape>(snapshotShape("Shape"));
    if (id)
        *id = shape->id;
    return {shape};
}

// The ID handed out is that of the shape inside the slash, since that is the one shapeIDs reports.
SnapshotNode slashNode(ModelID* id = nullptr)
{
    auto slash = std::make_shared<SnapshotSlash>();
    slash->shape = std::make_shared<SnapshotShape>(snapshotShape("Slash"));
    if (id)
        *id = slash->shape->id;
    return {slash};
}

SnapshotNode proxyNode(std::optional<ModelID> target)
{
    auto proxy = std::make_shared<SnapshotProxy>();
    proxy->targetID = target;
    return {proxy};
}

SnapshotNode groupNode(std::vector<SnapshotNode> children)
{
    auto group = std::make_shared<SnapshotGroup>();
    group->children = std::move(children);
    return {group};
}

void addLayer(SnapshotAlternate& alternate, std::vector<SnapshotNode> children)
{
    auto layer = std::make_shared<SnapshotLayer>();
    layer->children = std::move(children);
    alternate.layers.push_back(layer);
}

TEST(SnapshotTraversal, CountsShapesAndSlashesThroughGroupsClipsAndAdornments)
{
    Fixture fixture;
    auto root = fixture.alternate();
    fixture.snapshot.alternate = root;
    ModelID first, second, slash, masked, defined;
    auto clip = std::make_shared<SnapshotClip>();
    clip->content = {shapeNode(&masked), shapeNode(), shapeNode()};
    auto withDefinition = std::make_shared<SnapshotAdornment>();
    auto definition = std::make_shared<SnapshotGroup>();
    definition->children = {groupNode({shapeNode(&defined), shapeNode()})};
    withDefinition->definition = definition;
    addLayer(*root, {shapeNode(&first), shapeNode(&second), slashNode(&slash)});
    addLayer(*root,
        {SnapshotNode {clip}, SnapshotNode {withDefinition},
            SnapshotNode {std::make_shared<SnapshotAdornment>()}});

    // Three from the first layer, the slash among them, three from the clip and two from the group
    // nested in the definition. The adornment without a definition adds nothing.
    EXPECT_EQ(shapeCount(fixture.snapshot), 3 + 3 + 2);
    const auto ids = shapeIDs(fixture.snapshot);
    EXPECT_EQ(ids.size(), 8u);
    for (const ModelID& id : {first, second, slash, masked, defined})
        EXPECT_TRUE(ids.contains(id));
}

TEST(SnapshotTraversal, ProxiesCountTheirTargetPerPlacementAndStopOnCycles)
{
    Fixture fixture;
    auto a = fixture.alternate();
    auto b = fixture.alternate();
    auto c = fixture.alternate();
    fixture.snapshot.alternate = a;
    ModelID inB;
    // A: one shape, B placed twice, itself, a missing alternate, no target. B: two shapes and a proxy
    // back to A. C: placed by B's group, it places B again, which is on the chain.
    addLayer(*a,
        {shapeNode(), proxyNode(b->id), proxyNode(b->id), proxyNode(a->id),
            proxyNode(ModelID::random(KQFile::ModelType("AlternateModel"))), proxyNode(std::nullopt)});
    // The proxy back to A closes a cycle and counts nothing, whereas C is entered through the
    // group.
    addLayer(*b, {shapeNode(&inB), shapeNode(), proxyNode(a->id), groupNode({proxyNode(c->id)})});
    addLayer(*c, {shapeNode(), proxyNode(b->id)});

    // Each placement of B counts its two shapes and C's one.
    EXPECT_EQ(shapeCount(fixture.snapshot), 1 + 2 * (2 + 1));
    // Every alternate's shapes once each.
    const auto ids = shapeIDs(fixture.snapshot);
    // A holds one shape, B two and C one: four in all, although B is placed twice.
    EXPECT_EQ(ids.size(), 4u);
    EXPECT_TRUE(ids.contains(inB));

    // Without an alternate to compile nothing is counted, yet every alternate's shapes are held.
    fixture.snapshot.alternate = nullptr;
    EXPECT_EQ(shapeCount(fixture.snapshot), 0);
    EXPECT_EQ(shapeIDs(fixture.snapshot).size(), 4u);
}

} // namespace
