// The kept layers of whole model layers: served only for the very shapes captured before inside
// equal containers and under an equal setting, never kept for layers with proxies or slashes, and
// pruned with the product cache they sit beside.

#include "OrvaneCore/Compile/CompiledLayerCache.h"
#include "OrvaneCore/Compile/ShapeProductCache.h"
#include "OrvaneCore/Compile/tests/CompileTestSupport.h"
#include "OrvaneCore/Document/ClipMaskModel.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Shape/ShapeModel.h"

#include <functional>
#include <gtest/gtest.h>

namespace OrvaneCore {
namespace {

std::shared_ptr<const SnapshotShape> shapeNamed(const std::string& name)
{
    return std::make_shared<const SnapshotShape>(
        CompileTestSupport::snapshotShape(name, ShapeGeometry::rectangle(platform::Rect::make(0, 0, 4, 4))));
}

SnapshotUnit unitNamed(const std::string& name)
{
    SnapshotUnit unit;
    unit.name = name;
    return unit;
}

// A layer of a shape, a colour-overriding group of one shape and a clip of one shape.
struct Tree {
    std::shared_ptr<const SnapshotShape> loose = shapeNamed("loose");
    std::shared_ptr<const SnapshotShape> grouped = shapeNamed("grouped");
    std::shared_ptr<const SnapshotShape> clipped = shapeNamed("clipped");
    SnapshotGroup group {.id = KQFile::ModelID::random(GroupModel::modelType()),
        .name = "Group",
        .unit = unitNamed("Group"),
        .children = {}};
    SnapshotClip clip {.id = KQFile::ModelID::random(ClipMaskModel::modelType()),
        .unit = std::nullopt,
        .content = {},
        .mask = {{Weight::regular, platform::GraphicsPath::rect(platform::Rect::make(0, 0, 4, 4))}},
        .maskNotes = {}};
    SnapshotLayer layer {.id = KQFile::ModelID::random(LayerModel::modelType()),
        .name = "Layer",
        .role = LayerRole::none,
        .compositePaint = std::nullopt,
        .animateContentsTogether = false,
        .children = {}};

    // The layer as a capture gives it, its containers made afresh.
    std::shared_ptr<const SnapshotLayer> captured() const
    {
        SnapshotGroup madeGroup = group;
        madeGroup.children = {SnapshotNode {grouped}};
        SnapshotClip madeClip = clip;
        madeClip.content = {SnapshotNode {clipped}};
        SnapshotLayer made = layer;
        made.children
            = {SnapshotNode {loose}, SnapshotNode {std::make_shared<const SnapshotGroup>(madeGroup)},
                SnapshotNode {std::make_shared<const SnapshotClip>(madeClip)}};
        return std::make_shared<const SnapshotLayer>(std::move(made));
    }
};

CompiledLayerCache::Compiled compiledWith(const std::string& warning)
{
    CompiledLayer layer;
    layer.pathsByWeight[Weight::regular] = platform::GraphicsPath::rect(platform::Rect::make(0, 0, 4, 4));
    return {.layers = {layer},
        .warnings = {warning},
        .nextMotionGroup = 3,
        .firstMotionGroup = 0,
        .shapeCount = 0,
        .children = {},
        .byChild = false};
}

TEST(CompiledLayerCache, OnlyTheSameShapesInEqualContainersUnderAnEqualSettingAreServed)
{
    const Tree tree;
    CompiledLayerSetting setting;
    setting.symbolTag = "tag";
    setting.samplesPerSegment = 12;
    CompiledLayerCache cache;
    cache.store(tree.captured(), setting, compiledWith("kept"));
    const auto served = cache.find(*tree.captured(), setting);
    ASSERT_TRUE(served) << "a capture made afresh around the same shapes";
    EXPECT_EQ(served->warnings, std::vector<std::string> {"kept"});
    EXPECT_EQ(served->nextMotionGroup, 3);
    EXPECT_EQ(served->shapeCount, 3u);

    const struct {
        const char* change;
        std::function<void(Tree&, CompiledLayerSetting&)> apply;
    } changes[] {
        {"a shape captured anew", [](Tree& t, auto&) { t.loose = shapeNamed("loose"); }},
        {"a shape in the group captured anew", [](Tree& t, auto&) { t.grouped = shapeNamed("grouped"); }},
        {"a clipped shape captured anew", [](Tree& t, auto&) { t.clipped = shapeNamed("clipped"); }},
        {"the group's name", [](Tree& t, auto&) { t.group.name = "Renamed"; }},
        {"the group's unit", [](Tree& t, auto&) { t.group.unit->canPulse = true; }},
        {"the mask", [](Tree& t, auto&) { t.clip.mask[Weight::black] = platform::GraphicsPath(); }},
        {"the mask's notes", [](Tree& t, auto&) { t.clip.maskNotes = {"note"}; }},
        {"the layer's role", [](Tree& t, auto&) { t.layer.role = LayerRole::badge; }},
        {"the layer's composite paint",
            [](Tree& t, auto&) { t.layer.compositePaint = Paint::defaultPaint(); }},
        {"the layer's motion", [](Tree& t, auto&) { t.layer.animateContentsTogether = true; }},
        {"the symbol tag", [](auto&, CompiledLayerSetting& s) { s.symbolTag = "other"; }},
        {"the text outliner", [](auto&, CompiledLayerSetting& s) { s.hasTextOutliner = true; }},
        {"the first motion group", [](auto&, CompiledLayerSetting& s) { s.firstMotionGroup = 2; }},
        {"the stroker", [](auto&, CompiledLayerSetting& s) { s.roundCapArcs = 4; }},
        {"the translation policy", [](auto&, CompiledLayerSetting& s) { s.allowsTranslatedProducts = true; }},
    };
    for (const auto& [change, apply] : changes) {
        Tree changed = tree;
        CompiledLayerSetting changedSetting = setting;
        apply(changed, changedSetting);
        EXPECT_FALSE(cache.find(*changed.captured(), changedSetting)) << change;
    }
    EXPECT_EQ(cache.counts(), (CompiledLayerCache::Counts {.hits = 1, .stored = 1}));
}

TEST(CompiledLayerCache, LayersWithProxiesOrSlashesAreNotKeptAndRetainPrunesWithTheProducts)
{
    const Tree tree;
    for (const SnapshotNode& foreign : {SnapshotNode {std::make_shared<const SnapshotProxy>()},
             SnapshotNode {std::make_shared<const SnapshotSlash>()}}) {
        SnapshotGroup holder {.id = KQFile::ModelID::random(GroupModel::modelType()),
            .name = "Holder",
            .unit = std::nullopt,
            .children = {foreign}};
        SnapshotLayer layer = *tree.captured();
        layer.children.emplace_back(std::make_shared<const SnapshotGroup>(std::move(holder)));
        EXPECT_FALSE(CompiledLayerCache::isKeepable(layer));
        CompiledLayerCache cache;
        cache.store(std::make_shared<const SnapshotLayer>(layer), {}, compiledWith("never"));
        EXPECT_EQ(cache.layerCount(), 0u);
    }

    ShapeProductCache products;
    CompiledLayerCache& cache = products.compiledLayers();
    const auto captured = tree.captured();
    cache.store(captured, {}, compiledWith("kept"));
    products.retain({tree.loose->id, tree.grouped->id, tree.clipped->id});
    EXPECT_TRUE(cache.find(*captured, {}));
    products.retain({tree.loose->id, tree.grouped->id});
    EXPECT_EQ(cache.layerCount(), 0u) << "a layer goes with any of its shapes";
}

} // namespace
} // namespace OrvaneCore
