/*
 * Checks how a unit's child outputs are merged into as few layers as their paints allow, with
 * expected outlines built by hand and compared exactly. Small helpers make marked pieces and
 * proxied content, which go through mergeUnit, or through mergePieces where a single layer's
 * outlines matter. The results are then reduced to the unit's own layers for comparison. Warnings
 * are collected in a vector that the caller passes in, and their text and number are checked along
 * with the layers. The last test runs the same merges with and without a cache, and relies on the
 * order of its merges for the counts.
 */
#include "OrvaneCore/Compile/UnitMerging.h"
#include "OrvaneCore/Compile/tests/CompileTestSupport.h"
#include "OrvaneCore/Compile/tests/WindingTestSupport.h"
#include "OrvaneCore/Stroke/PerWeightPathUtilities.h"
#include "platform/graphics/GraphicsPathBuilder.h"

#include <gtest/gtest.h>

namespace {

using namespace OrvaneCore;
using namespace OrvaneCore::CompileTestSupport;
using ChildOutput = SFSymbolCompiler::ChildOutput;
using KQCanvasCore::FillRule;
using KQCanvasCore::Path;
using platform::GraphicsPath;
namespace Winding = OrvaneCore::WindingTestSupport;

const Paint red {MonoAssignment::solid, TierAssignment::primary, MultiAssignment::colour({1, 0, 0, 1})};
const Paint blue {MonoAssignment::solid, TierAssignment::secondary, MultiAssignment::colour({0, 0, 1, 1})};

// The square covers x to x + size across and 0 to size down the other axis, so square(1, 10) spans
// 1 to 11. Different offsets and sizes let a test recognise each outline inside a merged path.
GraphicsPath square(double x, double size = 10)
{
    return GraphicsPath::rect({{x, 0}, {size, size}});
}

CompiledLayer piece(
    UnitPiece::Kind kind, const std::string& shape, const GraphicsPath& outline, const Paint& paint)
{
    CompiledLayer layer = layerWith(outline, paint);
    layer.unitPiece = UnitPiece {kind, shape};
    return layer;
}

// A vector of SF layers is the other alternative a ChildOutput can hold, and it stands for content
// that mergeUnit passes through without merging.
std::vector<CompiledSFLayer> proxiedLayer(const GraphicsPath& outline)
{
    return {layerWith(outline)};
}

// The layers of the own elements, in order.
std::vector<CompiledLayer> ownLayers(const std::vector<ChildOutput>& outputs)
{
    // Proxied outputs are skipped, so an index into the result counts own layers and not places in
    // the output.
    std::vector<CompiledLayer> layers;
    for (const ChildOutput& output : outputs) {
        if (const auto* own = std::get_if<CompiledLayer>(&output))
            layers.push_back(*own);
    }
    return layers;
}

// The paths are appended and not united, so overlaps stay and the order matters: the same squares
// in another order compare unequal.
GraphicsPath concatenation(std::initializer_list<GraphicsPath> paths)
{
    platform::GraphicsPathBuilder builder;
    for (const GraphicsPath& path : paths)
        builder.addPath(path);
    return builder.build();
}

// This is compared as a whole, so it fits a unit named Badge and has to change together with the
// wording in the merge.
const std::string proxyWarning
    = "“Badge” overrides its children's colour mode and contains a proxy, adornment or "
      "slash. That isn't recommended: its shapes export as a single SF Symbols layer "
      "above them, which changes the order of the exported SF Symbols layers.";

TEST(UnitMerging, ContentWithoutShapesIsReturnedUnchanged)
{
    // Proxied content alone gives no proxy warning, since there is no own shape whose order could
    // change.
    const std::vector<ChildOutput> outputs {proxiedLayer(square(0)), proxiedLayer(square(20))};
    std::vector<std::string> warnings;
    const auto merged = mergeUnit(outputs, "Badge", warnings);
    ASSERT_EQ(merged.size(), 2u);
    EXPECT_TRUE(std::holds_alternative<std::vector<CompiledSFLayer>>(merged[0]));
    EXPECT_TRUE(warnings.empty());
    EXPECT_TRUE(mergeUnit({}, "Badge", warnings).empty());
}

TEST(UnitMerging, FillsMergeWhereTheLastShapeStoodAroundProxiedContent)
{
    // The fills stand at places 0 and 2 with proxied content at 1 and 3. The merged fill takes the
    // place of B, so four outputs become three: proxied, merged, proxied.
    const std::vector<ChildOutput> outputs {piece(UnitPiece::Kind::fill, "A", square(0), red),
        proxiedLayer(square(100)), piece(UnitPiece::Kind::fill, "B", square(20), red),
        proxiedLayer(square(200))};
    std::vector<std::string> warnings;
    const auto merged = mergeUnit(outputs, "Badge", warnings);

    ASSERT_EQ(merged.size(), 3u);
    EXPECT_TRUE(std::holds_alternative<std::vector<CompiledSFLayer>>(merged[0]));
    EXPECT_TRUE(std::holds_alternative<std::vector<CompiledSFLayer>>(merged[2]));
    const CompiledLayer& layer = std::get<CompiledLayer>(merged[1]);
    for (Weight weight : allWeights)
        EXPECT_EQ(layer.pathsByWeight.at(weight), concatenation({square(0), square(20)}))
            << displayName(weight);
    EXPECT_EQ(layer.paint, red);
    // The mark belongs to single pieces, so the merged layer carries none.
    EXPECT_FALSE(layer.unitPiece);
    // Two proxied outputs still give one warning.
    EXPECT_EQ(warnings, std::vector<std::string> {proxyWarning});
}

TEST(UnitMerging, PiecesGroupByKindAndPaint)
{
    // The stroke gets values that the fill lacks, so the checks at the end can tell which piece
    // each field of the merged layer came from.
    CompiledLayer stroke = piece(UnitPiece::Kind::stroke, "A", square(0, 12), red);
    stroke.tags = {"outline"};
    stroke.canPulse = true;
    stroke.strokeSource = CompiledStrokeSource {};
    stroke.clipStrokeKeyframesByWeight
        = std::map<Weight, std::string> {{Weight::regular, "0 0 0 0.5 0.5 0 1 0 0"}};
    const CompiledLayer fill = piece(UnitPiece::Kind::fill, "A", square(1, 10), red);
    CompiledLayer eraser = piece(UnitPiece::Kind::eraser, "A", square(-2, 16), Paint::noneEverywhere());
    eraser.hiddenForErase = true;
    // A layer without a piece mark counts as a stroke piece.
    const CompiledLayer unmarked = layerWith(square(40), red);

    struct Case {
        const char* name;
        std::vector<ChildOutput> outputs;
        std::vector<std::pair<GraphicsPath, Paint>> expected;
    };
    // Copied after the fields are set, so this differs from the stroke in paint alone.
    CompiledLayer blueStroke = stroke;
    blueStroke.paint = blue;
    // Some cases list their pieces out of order on purpose. In the second the blue stroke comes
    // before the fill, yet the fill layer is expected first; in the third the eraser comes second
    // and is expected in front.
    const std::vector<Case> cases = {
        {"same paint: one layer, fills first", {fill, stroke},
            {{concatenation({square(1, 10), square(0, 12)}), red}}},
        {"other paints: fill layer, then stroke layer", {blueStroke, fill},
            {{square(1, 10), red}, {square(0, 12), blue}}},
        {"eraser first", {fill, eraser, unmarked},
            {{square(-2, 16), Paint::noneEverywhere()}, {concatenation({square(1, 10), square(40)}), red}}},
        {"strokes only", {stroke, unmarked}, {{concatenation({square(0, 12), square(40)}), red}}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> warnings;
        const std::vector<CompiledLayer> layers = ownLayers(mergeUnit(c.outputs, "Badge", warnings));
        // The count has to stop the test when it is wrong, because the loop below indexes the
        // expected layers by it.
        ASSERT_EQ(layers.size(), c.expected.size()) << c.name;
        for (std::size_t i = 0; i < layers.size(); ++i) {
            EXPECT_EQ(layers[i].pathsByWeight.at(Weight::black), c.expected[i].first) << c.name << i;
            EXPECT_EQ(layers[i].paint, c.expected[i].second) << c.name << i;
        }
        EXPECT_TRUE(warnings.empty()) << c.name;
    }

    // The merged layer of fills and strokes takes every field but its outlines from the first stroke.
    std::vector<std::string> warnings;
    const CompiledLayer merged = ownLayers(mergeUnit({fill, stroke}, "Badge", warnings)).front();
    EXPECT_EQ(merged.tags, std::vector<std::string> {"outline"});
    EXPECT_TRUE(merged.canPulse);
    // The stroke had both of these set, so the merge clears them: they are exceptions to the rule
    // above, as is the piece mark.
    EXPECT_FALSE(merged.strokeSource);
    EXPECT_FALSE(merged.clipStrokeKeyframesByWeight);
    EXPECT_FALSE(merged.unitPiece);
}

TEST(UnitMerging, PiecesAreRewoundWhereTheirSubpathCountsMatch)
{
    // By the shoelace sum the square has a signed area of -100 and the triangle in the next path
    // +50, so the two wind in opposite directions.
    const Path clockwise({Winding::polygon({{0, 0}, {0, 10}, {10, 10}, {10, 0}})}, FillRule::nonZero);
    const Path extra({Winding::polygon({{0, 0}, {0, 10}, {10, 10}, {10, 0}}),
                         Winding::polygon({{20, 0}, {30, 0}, {30, 10}})},
        FillRule::nonZero);
    CompiledLayer layer = piece(UnitPiece::Kind::fill, "A", clockwise.graphicsPath(), red);
    // The regular outline has one subpath and this one has two, so a list of reversals made for
    // one subpath can't be applied to it.
    layer.pathsByWeight[Weight::ultralight] = extra.graphicsPath();
    layer.pathsByWeight.erase(Weight::black);

    std::vector<std::string> warnings;
    const CompiledLayer merged = mergePieces({layer}, layer, "Badge", warnings);
    // The list holds one flag per subpath, and true turns that subpath round.
    const GraphicsPath reversed
        = Path(applyingReversals(clockwise.subpaths, {true}), FillRule::nonZero).graphicsPath();
    EXPECT_EQ(merged.pathsByWeight.at(Weight::regular), reversed);
    // The first subpath equals the regular one that was reversed, but it stays as it was because
    // the counts differ.
    EXPECT_EQ(merged.pathsByWeight.at(Weight::ultralight), extra.graphicsPath());
    // A weight no piece has is still present, empty.
    EXPECT_TRUE(merged.pathsByWeight.at(Weight::black).isEmpty());
    EXPECT_TRUE(warnings.empty());
}

TEST(UnitMerging, UnwindablePieceIsReportedOncePerLayerAndMergedAsItIs)
{
    // The two lobes wind in opposite directions, and reversing the path flips both, so they still
    // disagree.
    const GraphicsPath eight = Path({Winding::figureEight({0, 0}, 10)}, FillRule::nonZero).graphicsPath();
    // Equal paint puts both pieces in one layer, and they share a shape name, so a single warning
    // is expected for the two.
    const std::vector<ChildOutput> outputs {
        piece(UnitPiece::Kind::fill, "Loop", eight, red), piece(UnitPiece::Kind::stroke, "Loop", eight, red)};
    std::vector<std::string> warnings;
    const std::vector<CompiledLayer> layers = ownLayers(mergeUnit(outputs, "Badge", warnings));
    ASSERT_EQ(layers.size(), 1u);
    EXPECT_EQ(layers[0].pathsByWeight.at(Weight::regular), concatenation({eight, eight}));
    EXPECT_EQ(warnings,
        std::vector<std::string> {
            "“Loop” in “Badge” has overlapping parts wound in opposite directions, which no "
            "rewinding can make agree, so the group's merged SF Symbols layer may show a hole "
            "where it overlaps the group's other shapes. If it is made of several subpaths, "
            "reversing one fixes it; a single path that crosses itself needs redrawing as "
            "separate paths."});

    // A piece without a mark is named after the unit.
    warnings.clear();
    const CompiledLayer unmarked = layerWith(eight, red);
    mergePieces({unmarked}, unmarked, "Badge", warnings);
    ASSERT_EQ(warnings.size(), 1u);
    // The length is taken from the same literal because it is counted in bytes, and in UTF-8 a
    // curly quote takes three.
    EXPECT_EQ(warnings[0].substr(0, std::string("“Badge” in “Badge”").size()), "“Badge” in “Badge”");
}

// A merge kept between compiles gives what a fresh merge gives, warnings and the place of proxied
// content included, and is served again only while every piece stays as it was.
TEST(UnitMerging, AKeptMergeServesOnlyUnchangedPieces)
{
    const GraphicsPath eight = Path({Winding::figureEight({0, 0}, 10)}, FillRule::nonZero).graphicsPath();
    // The paints differ, so the fill and the stroke stay two layers. The figure eight and the
    // proxied content give one warning each, which makes the two expected below.
    const auto outputsWith = [&](const GraphicsPath& fill) {
        return std::vector<ChildOutput> {piece(UnitPiece::Kind::fill, "A", fill, red),
            proxiedLayer(square(40)), piece(UnitPiece::Kind::stroke, "Loop", eight, blue)};
    };
    // ownLayers drops proxied content, so this records for each place whether an own layer stands
    // there, and a shifted proxy shows up.
    const auto ownPlaces = [](const std::vector<ChildOutput>& outputs) {
        std::vector<bool> places;
        for (const ChildOutput& output : outputs)
            places.push_back(std::holds_alternative<CompiledLayer>(output));
        return places;
    };
    UnitMergingCache cache;
    const KQFile::ModelID unitID = KQFile::ModelID::random(KQFile::ModelType("GroupModel"));
    // The second and fourth merges take the kept ones; the third has a moved fill.
    for (const GraphicsPath& fill : {square(0), square(0), square(5), square(0)}) {
        std::vector<std::string> freshWarnings;
        std::vector<std::string> keptWarnings;
        // Without the keeping argument this merge doesn't touch the cache, so it is the reference
        // for the one below.
        const auto fresh = mergeUnit(outputsWith(fill), "Badge", freshWarnings);
        const auto kept
            = mergeUnit(outputsWith(fill), "Badge", keptWarnings, UnitMergeKeeping {cache, unitID});
        EXPECT_EQ(ownLayers(kept), ownLayers(fresh));
        EXPECT_EQ(ownPlaces(kept), ownPlaces(fresh));
        EXPECT_EQ(keptWarnings, freshWarnings);
        // Comparing the two lists alone would also pass if both were empty.
        EXPECT_EQ(keptWarnings.size(), 2u);
    }
    EXPECT_EQ(cache.counts(), (UnitMergingCache::Counts {.hits = 2, .stored = 2}));

    // A merge that must not reuse still keeps what it made.
    std::vector<std::string> warnings;
    // These pieces equal a kept merge, so with reuse allowed this would be a third hit. With false
    // the hits stay at 2 and the stores rise to 3.
    mergeUnit(outputsWith(square(0)), "Badge", warnings, UnitMergeKeeping {cache, unitID, false});
    EXPECT_EQ(cache.counts(), (UnitMergingCache::Counts {.hits = 2, .stored = 3}));
}

} // namespace
