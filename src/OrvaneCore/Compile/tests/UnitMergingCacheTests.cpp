// The kept unit merges: served only for pieces equal to the ones they were made from, a few kept
// per unit, and pruned with the shapes their pieces came from.

#include "OrvaneCore/Compile/ShapeProductCache.h"
#include "OrvaneCore/Compile/UnitMergingCache.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "platform/graphics/GraphicsPath.h"

#include <functional>
#include <gtest/gtest.h>

namespace OrvaneCore {
namespace {

using platform::GraphicsPath;

// Both IDs are made once and shared by the tests. The pieces all name shapeID as their source,
// while unitID appears in no piece, which lets the pruning test tell the two apart.
const KQFile::ModelID unitID = KQFile::ModelID::random(KQFile::ModelType("GroupModel"));
const KQFile::ModelID shapeID = KQFile::ModelID::random(ShapeModel::modelType());

// Two calls with the same x give equal but separate pieces, and another x changes the outlines.
// The stroke is a copy of the fill, so the two differ in kind alone.
std::vector<CompiledLayer> piecesAt(double x)
{
    CompiledLayer fill;
    fill.pathsByWeight[Weight::regular] = GraphicsPath::rect(platform::Rect::make(x, 0, 4, 4));
    fill.sourceShapeID = shapeID;
    fill.unitPiece = UnitPiece {UnitPiece::Kind::fill, "A"};
    CompiledLayer stroke = fill;
    stroke.unitPiece->kind = UnitPiece::Kind::stroke;
    return {fill, stroke};
}

// The pointers lead into the argument, so they hold no longer than it does. A temporary passed
// here lives until the full expression ends, which covers the call to find.
std::vector<const CompiledLayer*> pointers(const std::vector<CompiledLayer>& pieces)
{
    std::vector<const CompiledLayer*> result;
    for (const CompiledLayer& piece : pieces)
        result.push_back(&piece);
    return result;
}

// The warning serves as a label that shows which store an answer came from.
UnitMergingCache::Merged mergedNamed(const std::string& warning)
{
    return {{CompiledLayer {}}, {warning}};
}

TEST(UnitMergingCache, OnlyEqualPiecesOfTheUnitAreServed)
{
    UnitMergingCache cache;
    cache.store(unitID, "Unit", piecesAt(0), mergedNamed("first"));
    // Equal pieces built apart are served too.
    const auto served = cache.find(unitID, "Unit", pointers(piecesAt(0)));
    ASSERT_TRUE(served);
    EXPECT_EQ(served->warnings, std::vector<std::string> {"first"});
    // The unit's ID and its name must both match, even for equal pieces. Merge warnings quote the
    // name, so a merge kept under an old name would report the wrong one.
    EXPECT_FALSE(cache.find(shapeID, "Unit", pointers(piecesAt(0))));
    EXPECT_FALSE(cache.find(unitID, "Renamed", pointers(piecesAt(0))));

    const struct {
        const char* change;
        std::function<void(std::vector<CompiledLayer>&)> apply;
    } changes[] {
        {"an outline",
            [](auto& pieces) {
                pieces[1].pathsByWeight[Weight::black] = GraphicsPath::rect(platform::Rect::make(0, 0, 1, 1));
            }},
        {"a paint", [](auto& pieces) { pieces[0].paint = Paint::noneEverywhere(); }},
        {"a piece kind", [](auto& pieces) { pieces[1].unitPiece->kind = UnitPiece::Kind::eraser; }},
        {"a shape name", [](auto& pieces) { pieces[0].unitPiece->shapeName = "B"; }},
        {"a flag", [](auto& pieces) { pieces[0].clearBehind = true; }},
        {"a tag", [](auto& pieces) { pieces[1].tags = {"tag"}; }},
        {"the order", [](auto& pieces) { std::swap(pieces[0], pieces[1]); }},
        {"a piece fewer", [](auto& pieces) { pieces.pop_back(); }},
    };
    for (const auto& [change, apply] : changes) {
        // Fresh pieces for each case keep the changes from adding up.
        std::vector<CompiledLayer> pieces = piecesAt(0);
        apply(pieces);
        EXPECT_FALSE(cache.find(unitID, "Unit", pointers(pieces))) << change;
    }

    // A store of equal pieces replaces the entry.
    cache.store(unitID, "Unit", piecesAt(0), mergedNamed("second"));
    EXPECT_EQ(
        cache.find(unitID, "Unit", pointers(piecesAt(0)))->warnings, std::vector<std::string> {"second"});
    // The hits are the "first" and "second" lookups; the failed lookups are not counted. The
    // replacing store counts too.
    EXPECT_EQ(cache.counts(), (UnitMergingCache::Counts {.hits = 2, .stored = 2}));
}

TEST(UnitMergingCache, AUnitKeepsItsNewestMergesAndRetainPrunesWithTheProducts)
{
    ShapeProductCache products;
    UnitMergingCache& cache = products.unitMerges();
    // The bound is inclusive, so this stores one merge more than a unit keeps. With a limit of 4,
    // steps 0 to 4 would be stored and step 0 dropped.
    for (std::size_t step = 0; step <= UnitMergingCache::entriesPerUnit; ++step)
        cache.store(unitID, "Unit", piecesAt(double(step)), mergedNamed(std::to_string(step)));
    EXPECT_FALSE(cache.find(unitID, "Unit", pointers(piecesAt(0))));
    EXPECT_TRUE(cache.find(unitID, "Unit", pointers(piecesAt(1))));
    EXPECT_TRUE(cache.find(unitID, "Unit", pointers(piecesAt(double(UnitMergingCache::entriesPerUnit)))));

    // The unit's own ID is not in the set, yet its merges stay, because the shape behind their
    // pieces does.
    products.retain({shapeID});
    EXPECT_TRUE(cache.find(unitID, "Unit", pointers(piecesAt(1))));
    products.retain({});
    EXPECT_FALSE(cache.find(unitID, "Unit", pointers(piecesAt(1))));
}

} // namespace
} // namespace OrvaneCore
