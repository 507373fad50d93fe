// One snapshot shape into its layers: which layers are made, with which paints, flags, tags,
// pieces and stroke sources, and the warnings and progress of every path through it.

#include "OrvaneCore/Compile/ShapeCompile.h"
#include "OrvaneCore/Compile/tests/CompileTestSupport.h"
#include "OrvaneCore/Fillet/tests/FilletTestSupport.h"

#include <gtest/gtest.h>

namespace OrvaneCore {
namespace {

using CompileTestSupport::snapshotShape;

// Differs from the default paint only in its tier, which is enough for two paints to compare
// unequal and for a test to tell which paint a layer took.
Paint tierPaint(TierAssignment assignment)
{
    Paint paint;
    paint.hierarchical = assignment;
    return paint;
}

// A rectangle whose stroke paints differently from its fill, so the two are never merged.
SnapshotShape strokedRectangle(const std::string& name = "Box")
{
    auto shape = snapshotShape(name);
    shape.stroke.paint = tierPaint(TierAssignment::secondary);
    return shape;
}

TextGeometry labelText()
{
    TextGeometry text;
    text.string = "A";
    text.fontSize = 12;
    return text;
}

// Gathers the two lists that compileShape fills through its reference parameters.
struct Compiled {
    std::vector<CompiledLayer> layers;
    std::vector<std::string> warnings;
};

// The defaults stand for a shape on its own: no clip, unit, composite or adornment, and a compiler
// without progress or cancellation. A compiler passed in is not modified, yet its progress still
// advances through the shared pointer.
Compiled compileWith(const SnapshotShape& shape, const NodeCompileContext& context = {},
    const SFSymbolCompiler& compiler = SFSymbolCompiler())
{
    Compiled compiled;
    compileShape(compiler, shape, context, compiled.layers, compiled.warnings);
    return compiled;
}

// Both early exits must advance the progress by one, or a compile with skipped shapes would never
// reach its total. The shared counter of two goes to 1 after the cancelled shape and to 2 after
// the text. Cancelling is silent, while skipped text leaves a warning.
TEST(ShapeCompile, CancelledAndUnoutlinedTextYieldNothingButCountAsProgress)
{
    SFSymbolCompiler compiler;
    compiler.progress = std::make_shared<CompileProgress>(2);
    compiler.isCancelled = [] { return true; };
    auto cancelled = compileWith(strokedRectangle(), {}, compiler);
    EXPECT_TRUE(cancelled.layers.empty());
    EXPECT_TRUE(cancelled.warnings.empty());
    EXPECT_EQ(compiler.progress->completed(), 1);

    // Removes the callback so that the next shape gets past the cancellation check and reaches the
    // text handling.
    compiler.isCancelled = {};
    auto text = snapshotShape("Label", ShapeGeometry::text(labelText()));
    auto skipped = compileWith(text, {}, compiler);
    EXPECT_TRUE(skipped.layers.empty());
    EXPECT_EQ(skipped.warnings,
        std::vector<std::string> {
            "Text \u201CLabel\u201D was skipped: this compile has no text outliner, so its "
            "glyphs can't be produced. Export through the document \u2014 its view model "
            "supplies text outlines."});
    EXPECT_EQ(compiler.progress->completed(), 2);
}

TEST(ShapeCompile, PresenceFollowsGeometryPaintsAndContext)
{
    struct Case {
        const char* name;
        ShapeGeometry geometry;
        bool hasFill;
        bool insideComposite;
        bool noneStroke;
        std::size_t layers;
    };
    // The starting shape has a fill and a stroke in different paints, hence two layers. A line
    // loses the fill, hasFill = false loses it only within a composite, and a stroke with no paint
    // loses the stroke.
    const Case cases[] = {
        {"rectangle", ShapeGeometry::rectangle({{0, 0}, {10, 10}}), true, false, false, 2},
        {"line never fills", ShapeGeometry::line({0, 0}, {10, 10}), true, false, false, 1},
        {"hasFill is ignored outside composites", ShapeGeometry::rectangle({{0, 0}, {10, 10}}), false, false,
            false, 2},
        {"hasFill counts inside composites", ShapeGeometry::rectangle({{0, 0}, {10, 10}}), false, true, false,
            1},
        {"a stroke painting nothing", ShapeGeometry::rectangle({{0, 0}, {10, 10}}), true, false, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto shape = strokedRectangle();
        shape.geometry = c.geometry;
        // The shape holds its geometry both on its own and per weight, so both are replaced;
        // otherwise the weights would keep the old rectangle.
        for (auto& [weight, geometry] : shape.geometryByWeight)
            geometry = c.geometry;
        shape.hasFill = c.hasFill;
        if (c.noneStroke)
            shape.stroke.paint = Paint::noneEverywhere();
        NodeCompileContext context;
        context.insideComposite = c.insideComposite;
        EXPECT_EQ(compileWith(shape, context).layers.size(), c.layers);
    }

    // Neither fill nor stroke: no eraser either, however enabled the knockout.
    auto bare = strokedRectangle();
    // With both paints gone there is nothing to clear around, so the knockout of 2 makes no layer
    // of its own.
    bare.fill = Paint::noneEverywhere();
    bare.stroke.paint = Paint::noneEverywhere();
    bare.knockout = Knockout(true, Weighted<double>(2.0));
    EXPECT_TRUE(compileWith(bare).layers.empty());
}

TEST(ShapeCompile, UnitsUseTheOverrideAndMarkTheirPieces)
{
    auto shape = strokedRectangle("Inner");
    // The override gives a fill paint and no stroke, so the shape's own stroke disappears and one
    // layer is left. That layer takes its source ID and rotation flag from the unit, while the
    // piece keeps the shape's name.
    SnapshotUnit unit {.id = CompileTestSupport::groupID(),
        .name = "Unit",
        .override = ColorOverride {tierPaint(TierAssignment::tertiary), std::nullopt},
        .canRotate = true,
        .tags = {},
        .isValueDrivenShadingStep = false};
    NodeCompileContext context;
    // The override is held both in the context and in the unit it carries, so the two are set to
    // the same value.
    context.unitOverride = unit.override;
    context.unit = unit;
    const auto compiled = compileWith(shape, context);
    ASSERT_EQ(compiled.layers.size(), 1u);
    const auto& layer = compiled.layers.front();
    EXPECT_EQ(layer.paint, tierPaint(TierAssignment::tertiary));
    EXPECT_EQ(layer.unitPiece->kind, UnitPiece::Kind::fill);
    EXPECT_EQ(layer.unitPiece->shapeName, "Inner");
    EXPECT_EQ(layer.sourceShapeID, unit.id);
    EXPECT_TRUE(layer.canRotate);

    // Equal paints never merge inside a unit.
    context.unitOverride = ColorOverride {Paint::defaultPaint(), Paint::defaultPaint()};
    // The context has its own copy of the unit, so the change goes through the context; changing
    // the local unit would have no effect here. Outside a unit these two equal paints would give
    // one layer.
    context.unit->override = *context.unitOverride;
    EXPECT_EQ(compileWith(shape, context).layers.size(), 2u);
}

TEST(ShapeCompile, EqualPaintsMergeIntoOneLayerWithAStrokeSource)
{
    auto shape = snapshotShape("Same");
    // Equal paints are what triggers the merge. The single layer then stands for both parts, which
    // its stroke source records by including the fill.
    shape.stroke.paint = shape.fill;
    const auto compiled = compileWith(shape);
    ASSERT_EQ(compiled.layers.size(), 1u);
    const auto& merged = compiled.layers.front();
    EXPECT_EQ(merged.paint, shape.fill);
    ASSERT_TRUE(merged.strokeSource);
    EXPECT_TRUE(merged.strokeSource->includesFill);
    EXPECT_FALSE(merged.unitPiece);
}

// A shape that does not pulse clears through its own two layers. A pulsing one hands the clearing
// to an extra hidden layer at the front of the list, so its visible layers do not clear and the
// count rises from two to three.
TEST(ShapeCompile, KnockoutsClearBehindUnlessTheShapePulses)
{
    for (const bool pulses : {false, true}) {
        SCOPED_TRACE(pulses);
        auto shape = strokedRectangle();
        // A knockout of width 0 still clears, because it is enabled.
        shape.knockout = Knockout(true, Weighted<double>(0.0));
        shape.canPulse = pulses;
        const auto compiled = compileWith(shape);
        ASSERT_EQ(compiled.layers.size(), pulses ? 3u : 2u);
        if (pulses) {
            const auto& eraser = compiled.layers.front();
            EXPECT_TRUE(eraser.hiddenForErase);
            EXPECT_TRUE(eraser.clearBehind);
            // The eraser does not inherit the shape's pulsing, and it paints nothing.
            EXPECT_FALSE(eraser.canPulse);
            EXPECT_FALSE(eraser.variableStepID);
            EXPECT_EQ(eraser.paint, Paint::noneEverywhere());
        }
        for (const auto& layer : compiled.layers) {
            if (!layer.hiddenForErase) {
                EXPECT_EQ(layer.clearBehind, !pulses);
            }
        }
    }
}

TEST(ShapeCompile, AdornmentSuffixesAreAppendedOnce)
{
    auto shape = strokedRectangle();
    // The shape already has the tag the badge plate would add, so each layer must end up with it
    // once.
    shape.tags = {"_badge"};
    NodeCompileContext context;
    context.adornmentKind = AdornmentKind::badgePlate;
    for (const auto& layer : compileWith(shape, context).layers) {
        EXPECT_EQ(layer.tags, std::vector<std::string> {"_badge"});
    }

    shape.tags = {};
    // The knockout turns two layers into three. The first takes the stroke's suffix while the
    // shape has a stroke, and the fill's suffix once the stroke is gone, as the second half of the
    // test shows.
    shape.knockout = Knockout(true, Weighted<double>(1.0));
    context.adornmentKind = AdornmentKind::enclosure;
    const auto enclosure = compileWith(shape, context).layers;
    ASSERT_EQ(enclosure.size(), 3u);
    EXPECT_EQ(enclosure[0].tags, std::vector<std::string> {"_enclosure.stroke"});
    EXPECT_EQ(enclosure[1].tags, std::vector<std::string> {"_enclosure.fill"});
    EXPECT_EQ(enclosure[2].tags, std::vector<std::string> {"_enclosure.stroke"});

    shape.stroke.paint = Paint::noneEverywhere();
    const auto fillOnly = compileWith(shape, context).layers;
    ASSERT_EQ(fillOnly.size(), 2u);
    EXPECT_EQ(fillOnly[0].tags, std::vector<std::string> {"_enclosure.fill"});
}

TEST(ShapeCompile, OnlyPlainCentredStrokesKeepTheirSource)
{
    struct Case {
        const char* name;
        bool dashed;
        bool clipped;
        KQCanvasCore::StrokeAlignment alignment;
        bool source;
    };
    // Each later row changes one property of the first, so a lost source can be traced to the
    // dash, the clip or the alignment.
    const Case cases[] = {
        {"centred", false, false, KQCanvasCore::StrokeAlignment::center, true},
        {"dashed", true, false, KQCanvasCore::StrokeAlignment::center, false},
        {"clipped", false, true, KQCanvasCore::StrokeAlignment::center, false},
        {"inside", false, false, KQCanvasCore::StrokeAlignment::inside, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto shape = strokedRectangle();
        if (c.dashed)
            shape.stroke.setDash(DashPattern({DashSegment(4, Weighted<double>(0.5))}, 0));
        shape.stroke.alignment = c.alignment;
        NodeCompileContext context;
        if (c.clipped) {
            OutlinesByWeight mask;
            // Every weight gets the same rectangle, from -5 to 25 both ways, so the clip brings in
            // no difference between weights; being clipped at all is what drops the source.
            for (const Weight weight : allWeights)
                mask.emplace(weight, platform::GraphicsPath::rect({{-5, -5}, {30, 30}}));
            context.clip = mask;
        }
        const auto layers = compileWith(shape, context).layers;
        ASSERT_EQ(layers.size(), 2u);
        // The fill comes first and never has a stroke source; the stroke is the second layer.
        EXPECT_FALSE(layers[0].strokeSource);
        EXPECT_EQ(layers[1].strokeSource.has_value(), c.source);
        if (c.source) {
            // The paints differ, so the fill has its own layer and the stroke's source must not
            // claim it as well.
            EXPECT_FALSE(layers[1].strokeSource->includesFill);
            EXPECT_EQ(layers[1].strokeSource->centrelineByWeight->size(), 3u);
        }
    }
}

TEST(ShapeCompile, AStrokeWithFilletWedgesKeepsNoSource)
{
    // The point (4, 4) is the one corner that turns inward, which gives a minimum inner radius
    // something to fill.
    const ShapeGeometry lShape = InnerCornerFillets::FilletTestSupport::polygonPath(
        {{0, 0}, {10, 0}, {10, 4}, {4, 4}, {4, 10}, {0, 10}});
    for (const bool withRadius : {false, true}) {
        SCOPED_TRACE(withRadius);
        auto shape = strokedRectangle("L");
        shape.geometry = lShape;
        for (auto& [weight, geometry] : shape.geometryByWeight)
            geometry = lShape;
        // A radius of 2 adds wedges to the stroke's outline that its centreline alone does not
        // describe, so the source is dropped. Without a radius the same shape keeps it.
        shape.stroke.setMinimumInnerRadius(withRadius ? std::optional(Weighted<double>(2.0)) : std::nullopt);
        const auto layers = compileWith(shape).layers;
        ASSERT_EQ(layers.size(), 2u);
        EXPECT_EQ(layers[1].strokeSource.has_value(), !withRadius);
    }
}

// The result has the weights of the inner mask and no others. A weight the outer mask lacks passes
// through uncut, unlike in pointCompatibleOutlines, where a weight missing from the mask is
// emptied.
TEST(ShapeCompile, NestedClipsIntersectPerWeightOfTheInnerMask)
{
    const auto square = [](double x) { return platform::GraphicsPath::rect({{x, 0}, {10, 10}}); };
    OutlinesByWeight inner {{Weight::regular, square(0)}, {Weight::black, square(0)}};
    // With no outer mask, the inner one comes back with its two weights.
    EXPECT_EQ(nestedClip(inner, std::nullopt).size(), 2u);

    OutlinesByWeight outer {{Weight::regular, square(5)}, {Weight::ultralight, square(5)}};
    const auto clip = nestedClip(inner, outer);
    ASSERT_EQ(clip.size(), 2u);
    EXPECT_FALSE(clip.contains(Weight::ultralight));
    // The inner mask spans 0 to 10 in x and the outer one 5 to 15, so regular keeps 5 to 10, a
    // width of 5. Black has no outer partner and keeps its full 10.
    EXPECT_NEAR(clip.at(Weight::regular).boundingBox().width(), 5, 1e-9);
    EXPECT_NEAR(clip.at(Weight::black).boundingBox().width(), 10, 1e-9);
}

} // namespace
} // namespace OrvaneCore
