// The kept layers of compiled shapes: served only under an equal key, a few settings kept per
// shape, pruned with the product cache they sit beside, and kept on captured shapes under interned
// settings.

#include "OrvaneCore/Compile/CompileSnapshot.h"
#include "OrvaneCore/Compile/CompiledShapeCache.h"
#include "OrvaneCore/Compile/ShapeProductCache.h"
#include "OrvaneCore/Compile/tests/CompileTestSupport.h"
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

namespace OrvaneCore {
namespace {

// Equal settings are one object of their cache while it is held, whatever the unit or the clip,
// and a captured shape's memo answers only that object of that cache; a copy of the captured
// shape, which is another capture, starts with none.
TEST(CompiledShapeCache, SettingsAreInternedAndAMemoAnswersOnlyItsOwnCacheAndSetting)
{
    CompiledShapeCache cache;
    CompiledShapeCache other;
    EXPECT_NE(cache.serial(), other.serial());

    CompiledShapeKey clipped = keyOf(0);
    clipped.clip = std::map<Weight, platform::GraphicsPath> {
        {Weight::regular, platform::GraphicsPath::rect(platform::Rect::make(0, 0, 4, 4))}};
    CompiledShapeKey inUnit = keyOf(0);
    inUnit.unitID = otherID;
    const auto plain = cache.setting(keyOf(0));
    EXPECT_EQ(cache.setting(keyOf(0)), plain);
    const auto clip = cache.setting(clipped);
    const auto unit = cache.setting(inUnit);
    EXPECT_EQ(cache.setting(clipped), clip);
    EXPECT_EQ(cache.setting(inUnit), unit);
    EXPECT_NE(clip, plain);
    EXPECT_NE(unit, plain);
    EXPECT_NE(unit, clip);
    EXPECT_NE(other.setting(keyOf(0)), plain);

    const SnapshotShape shape = CompileTestSupport::snapshotShape(
        "Box", ShapeGeometry::rectangle(platform::Rect::make(0, 0, 4, 4)));
    EXPECT_FALSE(shape.compiled.find(cache.serial(), plain.get()));
    shape.compiled.keep(cache.serial(), plain, cache.store(shapeID, keyOf(7), layersNamed("kept")));
    const auto found = shape.compiled.find(cache.serial(), plain.get());
    ASSERT_TRUE(found);
    EXPECT_EQ(found->warnings, std::vector<std::string> {"kept"});
    EXPECT_FALSE(shape.compiled.find(cache.serial(), clip.get()));
    EXPECT_FALSE(shape.compiled.find(other.serial(), plain.get()));
    const SnapshotShape copy = shape;
    EXPECT_FALSE(copy.compiled.find(cache.serial(), plain.get()));
}

} // namespace
} // namespace OrvaneCore
