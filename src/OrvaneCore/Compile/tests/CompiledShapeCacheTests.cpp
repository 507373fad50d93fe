// The kept layers of compiled shapes: served only under an equal key, a few settings kept per
// shape, and pruned with the product cache they sit beside.

#include "OrvaneCore/Compile/CompiledShapeCache.h"
#include "OrvaneCore/Compile/ShapeProductCache.h"
#include "OrvaneCore/Shape/ShapeModel.h"

#include <functional>
#include <gtest/gtest.h>

namespace OrvaneCore {
namespace {

const KQFile::ModelID shapeID = KQFile::ModelID::random(ShapeModel::modelType());
const KQFile::ModelID otherID = KQFile::ModelID::random(ShapeModel::modelType());

CompiledShapeKey keyOf(std::uint64_t revision)
{
    CompiledShapeKey key;
    key.revision = revision;
    key.samplesPerSegment = 12;
    return key;
}

CompiledShapeCache::Compiled layersNamed(const std::string& warning)
{
    CompiledLayer layer;
    layer.pathsByWeight[Weight::regular] = platform::GraphicsPath::rect(platform::Rect::make(0, 0, 4, 4));
    return {{layer}, {warning}};
}

TEST(CompiledShapeCache, OnlyAnEqualKeyIsServed)
{
    CompiledShapeCache cache;
    cache.store(shapeID, keyOf(7), layersNamed("first"));
    const auto served = cache.find(shapeID, keyOf(7));
    ASSERT_TRUE(served);
    EXPECT_EQ(served->warnings, std::vector<std::string> {"first"});
    EXPECT_FALSE(cache.find(otherID, keyOf(7)));

    const struct {
        const char* change;
        std::function<void(CompiledShapeKey&)> apply;
    } changes[] {
        {"revision", [](CompiledShapeKey& key) { key.revision = 8; }},
        {"transform",
            [](CompiledShapeKey& key) {
                key.transforms.black = platform::AffineTransform::translation(0, 1);
            }},
        {"unit colour", [](CompiledShapeKey& key) { key.unitOverride = ColorOverride {}; }},
        {"unit tags", [](CompiledShapeKey& key) { key.unitTags = {"tag"}; }},
        {"motion group", [](CompiledShapeKey& key) { key.motionGroup = 1; }},
        {"clip", [](CompiledShapeKey& key) { key.clip.emplace(); }},
        {"composite", [](CompiledShapeKey& key) { key.insideComposite = true; }},
        {"adornment", [](CompiledShapeKey& key) { key.adornmentKind = AdornmentKind::slash; }},
        {"stroker", [](CompiledShapeKey& key) { key.roundJoinArcs = 4; }},
        {"translation policy", [](CompiledShapeKey& key) { key.allowsTranslatedProducts = true; }},
    };
    for (const auto& [change, apply] : changes) {
        CompiledShapeKey key = keyOf(7);
        apply(key);
        EXPECT_FALSE(cache.find(shapeID, key)) << change;
    }

    // A store under an equal key replaces the entry.
    cache.store(shapeID, keyOf(7), layersNamed("second"));
    EXPECT_EQ(cache.find(shapeID, keyOf(7))->warnings, std::vector<std::string> {"second"});
    EXPECT_EQ(cache.counts(), (CompiledShapeCache::Counts {.hits = 2, .stored = 2}));
}

TEST(CompiledShapeCache, AShapeKeepsItsNewestEntriesAndRetainPrunesWithTheProducts)
{
    ShapeProductCache products;
    CompiledShapeCache& cache = products.compiledShapes();
    for (std::uint64_t revision = 1; revision <= CompiledShapeCache::entriesPerShape + 1; ++revision)
        cache.store(shapeID, keyOf(revision), layersNamed(std::to_string(revision)));
    EXPECT_FALSE(cache.find(shapeID, keyOf(1)));
    EXPECT_TRUE(cache.find(shapeID, keyOf(2)));
    EXPECT_TRUE(cache.find(shapeID, keyOf(CompiledShapeCache::entriesPerShape + 1)));

    // A store under a kept key makes that entry the newest, so the next store drops the one after it.
    cache.store(shapeID, keyOf(2), layersNamed("2 again"));
    cache.store(shapeID, keyOf(100), layersNamed("100"));
    EXPECT_EQ(cache.find(shapeID, keyOf(2))->warnings, std::vector<std::string> {"2 again"});
    EXPECT_FALSE(cache.find(shapeID, keyOf(3)));
    for (const std::uint64_t kept :
        {std::uint64_t {4}, CompiledShapeCache::entriesPerShape + 1, std::uint64_t {100}})
        EXPECT_TRUE(cache.find(shapeID, keyOf(kept))) << kept;

    // What a caller still holds outlives the entry.
    cache.store(otherID, keyOf(1), layersNamed("other"));
    const auto held = cache.find(otherID, keyOf(1));
    products.retain({shapeID});
    EXPECT_EQ(cache.shapeCount(), 1u);
    EXPECT_FALSE(cache.find(otherID, keyOf(1)));
    EXPECT_EQ(held->warnings, std::vector<std::string> {"other"});
}

} // namespace
} // namespace OrvaneCore
