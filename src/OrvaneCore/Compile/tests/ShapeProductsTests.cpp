/*
 * Checks how a ShapeProductKey becomes per-weight outlines and centrelines and, as its context
 * asks, a stroke band, a merged fill and band, and a moat. The tests start from the ellipses of
 * key(), change part of the key and compare the result with outlines built directly, with a band
 * made by the stroker alone, or with raster coverage where different contours may cover the same
 * area. One test goes through ShapeProductCache and holds a translated entry against a fresh
 * computation. Tests share no state; the cache, too, lives within its test.
 */
#include "OrvaneCore/Compile/PointCompatibility.h"
#include "OrvaneCore/Compile/ShapeProductCache.h"
#include "OrvaneCore/Compile/ShapeProducts.h"
#include "OrvaneCore/Compile/tests/WindingTestSupport.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "OrvaneCore/Stroke/ApproximateComparison.h"
#include "OrvaneCore/Stroke/StrokeOutlines.h"
#include "OrvaneCore/Stroke/StrokeOverlapUniting.h"

#include <gtest/gtest.h>

namespace OrvaneCore {
namespace {

using namespace WindingTestSupport;
using KQCanvasCore::FillRule;
using KQCanvasCore::StrokeAlignment;
using platform::GraphicsPath;
using platform::Rect;

// The style paints nothing, yet a band is made wherever the context sets strokePresent, so the
// tests steer stroking by the context. At the default width of 2 a centred band reaches one unit
// to either side of the centreline.
StrokeStyle stroke(StrokeAlignment alignment = StrokeAlignment::center, double width = 2)
{
    return StrokeStyle(Paint::noneEverywhere(), Weighted<double>(width), StrokeCap::butt, StrokeJoin::round,
        4, std::nullopt, alignment, std::nullopt, true);
}

// Concentric ellipses of radius 8, 10 and 12 give the weights different outlines, so a result
// filed under the wrong weight fails its comparison. Transforms and text outlines start out empty;
// tests that need them set them on the returned key.
ShapeProductKey key(ShapeProductContext context, StrokeStyle style = stroke())
{
    return ShapeProductKey {
        .name = "Pill",
        .geometryByWeight = {{Weight::ultralight, ShapeGeometry::ellipse(Rect {-8, -8, 16, 16})},
            {Weight::regular, ShapeGeometry::ellipse(Rect {-10, -10, 20, 20})},
            {Weight::black, ShapeGeometry::ellipse(Rect {-12, -12, 24, 24})}},
        .cornerStyle = CornerStyle::circular,
        .transforms = {},
        .stroke = std::move(style),
        .textOutlines = std::nullopt,
        .context = context,
    };
}

// Non-zero filling makes the winding of the subpaths count: where two overlap with opposite turns,
// the windings cancel and leave a hole, which the test of the failing merge relies on.
GraphicsPath pathOf(const std::vector<Subpath>& subpaths)
{
    return Path {subpaths, FillRule::nonZero}.graphicsPath();
}

TEST(ShapeProducts, FillOnlyShapeHasOnlyItsOutlines)
{
    // A merge asked for without a stroke is never attempted.
    const ShapeProducts products
        = computeShapeProducts(key({.fillPresent = true, .mergesFillAndBand = true, .moatWanted = false}));
    EXPECT_EQ(
        products.geometryByWeight.regular, ShapeGeometry::ellipse(Rect {-10, -10, 20, 20}).graphicsPath());
    EXPECT_EQ(products.centrelineByWeight.black, Path(products.geometryByWeight.black, FillRule::nonZero));
    // Products that were not asked for are absent optionals, not empty maps.
    EXPECT_FALSE(products.strokeOutlines);
    EXPECT_FALSE(products.mergedFillAndBand);
    EXPECT_FALSE(products.moatPaths);
    EXPECT_TRUE(products.moatWarnings.empty());
    EXPECT_TRUE(products.strokeWarnings.empty());
    EXPECT_TRUE(products.mergeWarnings.empty());
}

// A weight takes its own text outline, else the regular one, else the first in the map, which is
// ordered by weight. With ultralight a and black b, regular has no outline of its own and takes a,
// the first entry; with regular b and black a, ultralight takes b.
TEST(ShapeProducts, TextOutlinesFallBackToRegularThenTheFirstPresent)
{
    const GraphicsPath a = pathOf({circle({0, 0}, 3)});
    const GraphicsPath b = pathOf({circle({5, 0}, 4)});
    struct Case {
        const char* name;
        std::map<Weight, PathKey> outlines;
        std::array<GraphicsPath, 3> expected;
    };
    const Case cases[] = {
        {"black only", {{Weight::black, PathKey(b)}}, {b, b, b}},
        {"ultralight and black", {{Weight::ultralight, PathKey(a)}, {Weight::black, PathKey(b)}}, {a, a, b}},
        {"regular present", {{Weight::regular, PathKey(b)}, {Weight::black, PathKey(a)}}, {b, b, a}},
    };
    for (const Case& c : cases) {
        ShapeProductKey text = key({.fillPresent = true});
        text.textOutlines = c.outlines;
        EXPECT_EQ(computeShapeProducts(text).geometryByWeight.values(), c.expected) << c.name;
    }
    // Present but empty outlines: the geometry is used.
    ShapeProductKey empty = key({.fillPresent = true});
    // An engaged optional holding an empty map: a different key from std::nullopt, but it must
    // lead to the same geometry.
    empty.textOutlines.emplace();
    EXPECT_EQ(computeShapeProducts(empty).geometryByWeight.regular,
        ShapeGeometry::ellipse(Rect {-10, -10, 20, 20}).graphicsPath());
}

// Unlike text outlines, geometry does not fall back to another weight: black comes out as a
// zero-sized rectangle although regular is still there.
TEST(ShapeProducts, MissingWeightIsAZeroRectangle)
{
    ShapeProductKey partial = key({.fillPresent = true});
    partial.geometryByWeight.erase(Weight::black);
    EXPECT_EQ(computeShapeProducts(partial).geometryByWeight.black,
        ShapeGeometry::rectangle(Rect {}).graphicsPath());
}

TEST(ShapeProducts, EachWeightIsPlacedByItsOwnTransform)
{
    ShapeProductKey placed = key({.fillPresent = true, .strokePresent = true});
    const platform::AffineTransform scale = platform::AffineTransform::scale(2, 2);
    placed.transforms = {
        {Weight::regular, TransformKey(platform::AffineTransform {})}, {Weight::black, TransformKey(scale)}};
    const ShapeProducts products = computeShapeProducts(placed);
    const GraphicsPath black = ShapeGeometry::ellipse(Rect {-12, -12, 24, 24}).graphicsPath();
    EXPECT_EQ(
        products.geometryByWeight.regular, ShapeGeometry::ellipse(Rect {-10, -10, 20, 20}).graphicsPath());
    EXPECT_EQ(products.geometryByWeight.black, black.transformed(scale));
    EXPECT_EQ(products.centrelineByWeight.black, Path(black.transformed(scale), FillRule::nonZero));
    // The band follows the placed centreline: 2 wide about a circle of radius 24.
    const Rect box = products.strokeOutlines->at(Weight::black).boundingBox();
    // Scaling takes the radius from 12 to 24 and the band adds one unit on both sides: 2 * (24 +
    // 1) = 50. Stroking first and scaling afterwards would double the stroke width too and give
    // 52.
    EXPECT_NEAR(box.width(), 50, 0.05);
}

// The minimums are 2 samples per segment, 2 arcs per round cap and 1 per round join. Counts below
// them must give the very bands that the minimums give, so zeros are accepted as input.
TEST(ShapeProducts, StrokerCountsAreRaisedToTheirMinimums)
{
    const ShapeProductContext low {.fillPresent = true,
        .strokePresent = true,
        .samplesPerSegment = 0,
        .roundCapArcs = 1,
        .roundJoinArcs = 0};
    ShapeProductContext raised = low;
    raised.samplesPerSegment = 2;
    raised.roundCapArcs = 2;
    raised.roundJoinArcs = 1;
    EXPECT_EQ(
        computeShapeProducts(key(low)).strokeOutlines, computeShapeProducts(key(raised)).strokeOutlines);
}

// Rebuilds the band from the returned centrelines with the stroker alone and compares it before or
// after uniting. An undashed outside band must be left exactly as the stroker made it.
TEST(ShapeProducts, OnlyCentredOrDashedBandsHaveTheirOverlapsUnited)
{
    // Its default sampling has to match the context's defaults, or the exact comparisons below
    // would fail.
    const FixedSampleStroker stroker;
    StrokeStyle dashedOutside = stroke(StrokeAlignment::outside);
    dashedOutside.setDash(DashPattern::dashed());
    // Written again after setDash, so the case is dashed and outside whatever setDash does to the
    // alignment.
    dashedOutside.alignment = StrokeAlignment::outside;
    struct Case {
        const char* name;
        StrokeStyle style;
        bool united;
    };
    const Case cases[] = {
        {"outside", stroke(StrokeAlignment::outside), false},
        {"centred", stroke(StrokeAlignment::center), true},
        {"dashed outside", dashedOutside, true},
    };
    for (const Case& c : cases) {
        const ShapeProductKey k = key({.fillPresent = true, .strokePresent = true}, c.style);
        const ShapeProducts products = computeShapeProducts(k);
        std::vector<std::string> warnings;
        const OutlinesByWeight plain
            = strokeOutlines(c.style, products.centrelineByWeight, k.name, warnings, stroker);
        EXPECT_EQ(products.strokeOutlines, c.united ? uniteStrokeOutlineOverlaps(plain) : plain) << c.name;
        EXPECT_EQ(products.strokeWarnings, warnings) << c.name;
    }
}

// Compares covered area rather than contours, since a merge may cut the same region into other
// subpaths. The fill is the regular centreline path and the band is the separate stroke product;
// the merged outline must cover their union.
TEST(ShapeProducts, MergedFillAndBandCoversBoth)
{
    const ShapeProducts products
        = computeShapeProducts(key({.fillPresent = true, .strokePresent = true, .mergesFillAndBand = true}));
    ASSERT_TRUE(products.mergedFillAndBand);
    EXPECT_TRUE(products.mergeWarnings.empty());
    // The band reaches 10 + 1 = 11 units from the centre, so a window to 14 on each side holds it
    // with three units to spare.
    const Rect world {-14, -14, 28, 28};
    const auto subpathsAt = [](const OutlinesByWeight& outlines) {
        return Path(outlines.at(Weight::regular), FillRule::nonZero).subpaths;
    };
    const Coverage expected
        = unionCoverage({rasterCoverage(products.centrelineByWeight.regular.subpaths, world),
            rasterCoverage(subpathsAt(*products.strokeOutlines), world)});
    EXPECT_EQ(solidDifferences(rasterCoverage(subpathsAt(*products.mergedFillAndBand), world), expected), 0);
}

// The discs sit at -3 and 3 with radius 5, so they overlap around x = -2 to 2, where windings of
// opposite sign add up to 0. A failed merge is not an error: the separate band is still delivered,
// with a warning in place of the merged outline.
TEST(ShapeProducts, FillAndBandThatCannotMergeStaySeparateWithAWarning)
{
    // Two overlapping discs wound oppositely at regular: their overlap is a hole that no rewinding
    // keeps, and a single disc at ultralight leaves the weights no common union plan. (The outlines
    // ride in as text outlines, the one way to hand the computation arbitrary fills.)
    ShapeProductKey discs = key({.fillPresent = true, .strokePresent = true, .mergesFillAndBand = true});
    discs.name = "Knot";
    // Black has no entry and falls back to the regular pair, so two weights hold the clashing
    // discs, yet a single warning is expected for the shape.
    discs.textOutlines
        = std::map<Weight, PathKey> {{Weight::ultralight, PathKey(pathOf({circle({0, 0}, 6)}))},
            {Weight::regular, PathKey(pathOf({circle({-3, 0}, 5), circle({3, 0}, 5, Turn::clockwise)}))}};
    const ShapeProducts products = computeShapeProducts(discs);
    EXPECT_FALSE(products.mergedFillAndBand);
    EXPECT_TRUE(products.strokeOutlines);
    EXPECT_EQ(products.mergeWarnings,
        (std::vector<std::string> {
            "“Knot” has overlapping parts wound in opposite directions, so its fill and "
            "stroke export as separate SF Symbols layers; a translucent colour may look "
            "darker where they overlap. Reversing one of its paths fixes it."}));
}

// A knockout in the context is not enough: the same key gives no moat until moatWanted is set as
// well. With no stroke present the moat starts at the edge of the fill: 2 * (10 + 1.5) = 23 across
// at regular.
TEST(ShapeProducts, MoatOnlyWhenWanted)
{
    ShapeProductContext context {.fillPresent = true, .knockout = Knockout {true, Weighted<double>(1.5)}};
    EXPECT_FALSE(computeShapeProducts(key(context)).moatPaths);
    context.moatWanted = true;
    const ShapeProducts products = computeShapeProducts(key(context));
    ASSERT_TRUE(products.moatPaths);
    EXPECT_EQ(products.moatPaths->size(), 3u);
    // A band 1.5 wide outside the regular circle of radius 10.
    EXPECT_NEAR(products.moatPaths->at(Weight::regular).boundingBox().width(), 23, 0.05);
}

// The two keys differ in sharesSeats alone, so the flag may change how the band and moat are
// worked out but not what comes out.
TEST(ShapeProducts, SharedSeatsLeaveTheOutlinesAsTheyAre)
{
    StrokeStyle filleted = stroke(StrokeAlignment::inside, 3);
    filleted.setMinimumInnerRadius(Weighted<double>(2.0));
    ShapeProductKey star = key({.fillPresent = true,
                                   .strokePresent = true,
                                   .moatWanted = true,
                                   .knockout = Knockout {true, Weighted<double>(1.0)}},
        filleted);
    StarGeometry outline;
    outline.radii = {10, 10};
    const ShapeGeometry geometry = ShapeGeometry::star(outline);
    star.geometryByWeight
        = {{Weight::ultralight, geometry}, {Weight::regular, geometry}, {Weight::black, geometry}};
    ShapeProductKey shared = star;
    shared.context.sharesSeats = true;
    const ShapeProducts alone = computeShapeProducts(star);
    const ShapeProducts sharing = computeShapeProducts(shared);
    EXPECT_EQ(alone.strokeOutlines, sharing.strokeOutlines);
    EXPECT_EQ(alone.moatPaths, sharing.moatPaths);
}

// The first lookup computes and stores; the second, under the same model ID, finds an entry that
// differs by a translation and gets moved copies, so the computation runs once. Those copies are
// then held against a direct computation of the moved key.
TEST(ShapeProducts, MovedShapeIsServedByCopyingWhatItWouldCompute)
{
    StrokeStyle dashed = stroke(StrokeAlignment::center, 1.5);
    dashed.setDash(DashPattern::dashed());
    const ShapeProductKey first = key({.fillPresent = true,
                                          .strokePresent = true,
                                          .mergesFillAndBand = true,
                                          .moatWanted = true,
                                          .knockout = Knockout {true, Weighted<double>(1.0)}},
        dashed);
    ShapeProductKey moved = first;
    for (auto& [weight, geometry] : moved.geometryByWeight)
        geometry = geometry.applying(platform::AffineTransform::translation(7, -3));

    ShapeProductCache cache;
    const KQFile::ModelID id = KQFile::ModelID::random(ShapeModel::modelType());
    int computed = 0;
    const auto compute = [&](const ShapeProductKey& k) {
        // The closure holds the key by reference, so the key must outlive the lookup; first and
        // moved live until the test ends.
        return [&computed, &k] {
            ++computed;
            return computeShapeProducts(k);
        };
    };
    cache.products(id, first, {}, compute(first));
    const auto served = cache.products(id, moved, {}, compute(moved));
    EXPECT_EQ(computed, 1);
    EXPECT_EQ(cache.counts().translated, 1);

    const ShapeProducts fresh = computeShapeProducts(moved);
    EXPECT_TRUE(
        mirrorsApproximatelyEqual(served->geometryByWeight.values(), fresh.geometryByWeight.values(), 1e-9));
    EXPECT_TRUE(mirrorsApproximatelyEqual(
        served->centrelineByWeight.values(), fresh.centrelineByWeight.values(), 1e-9));
    // The outlines made from the moved centrelines differ from the moved outlines by rounding only.
    EXPECT_TRUE(mirrorsApproximatelyEqual(served->strokeOutlines, fresh.strokeOutlines, 1e-6));
    EXPECT_TRUE(mirrorsApproximatelyEqual(served->mergedFillAndBand, fresh.mergedFillAndBand, 1e-6));
    EXPECT_TRUE(mirrorsApproximatelyEqual(served->moatPaths, fresh.moatPaths, 1e-6));
    // Makes sure the comparisons above had a moat and a merged outline to compare, not two absent
    // values.
    ASSERT_TRUE(fresh.moatPaths && fresh.mergedFillAndBand);
    EXPECT_EQ(served->strokeWarnings, fresh.strokeWarnings);
    EXPECT_EQ(served->sharedStructure, fresh.sharedStructure);
}

TEST(ShapeProducts, SharedStructureIsWhatAScanOfEachOutlineSetFinds)
{
    // Text outlines of one and of two contours cannot share a structure; the band and moat made
    // from them follow suit, so both answers occur.
    const GraphicsPath one = pathOf({circle({0, 0}, 3)});
    // Discs of radius 3 at 0 and 9 leave a gap of three units, so this outline keeps two separate
    // contours against the one of the other weights.
    const GraphicsPath two = pathOf({circle({0, 0}, 3), circle({9, 0}, 3)});
    const ShapeProductContext everything {.fillPresent = true,
        .strokePresent = true,
        .mergesFillAndBand = true,
        .moatWanted = true,
        .knockout = Knockout {true, Weighted<double>(1.0)}};
    ShapeProductKey mixedText = key(everything);
    mixedText.textOutlines = std::map<Weight, PathKey> {
        {Weight::ultralight, PathKey(one)}, {Weight::regular, PathKey(one)}, {Weight::black, PathKey(two)}};
    struct Case {
        const char* name;
        ShapeProductKey key;
        bool geometryShared;
    };
    const Case cases[] = {
        {"ellipses, everything", key(everything), true},
        {"ellipses, fill only", key({.fillPresent = true}), true},
        {"text of differing contours", mixedText, false},
    };
    // A product that was not made counts as not shared, so the fill-only case expects false for
    // the three optional sets.
    const auto scan = [](const std::optional<OutlinesByWeight>& outlines) {
        return outlines && sharesOneStructure(*outlines);
    };
    for (const Case& c : cases) {
        const ShapeProducts products = computeShapeProducts(c.key);
        OutlinesByWeight geometry;
        for (const Weight weight : allWeights)
            geometry.emplace(weight, products.geometryByWeight[weight]);
        EXPECT_EQ(sharesOneStructure(geometry), c.geometryShared) << c.name;
        EXPECT_EQ(products.sharedStructure,
            (ShapeProducts::SharedStructure {.geometry = c.geometryShared,
                .strokeOutlines = scan(products.strokeOutlines),
                .mergedFillAndBand = scan(products.mergedFillAndBand),
                .moatPaths = scan(products.moatPaths)}))
            << c.name;
    }
}

} // namespace
} // namespace OrvaneCore
