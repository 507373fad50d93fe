#include "OrvaneCore/Compile/InkSteps.h"
#include "OrvaneCore/Values/SystemColor.h"
#include "platform/graphics/Rect.h"

#include <gtest/gtest.h>

namespace OrvaneCore {
namespace {

platform::GraphicsPath box(double x)
{
    return platform::GraphicsPath::rect(platform::Rect::make(x, 0, 1, 1));
}

KQFile::ModelID newID()
{
    return KQFile::ModelID::random(KQFile::ModelType("ShapeModel"));
}

Paint paintOf(MonoAssignment mono)
{
    Paint paint;
    paint.monochrome = mono;
    return paint;
}

CompiledLayer simpleLayer(bool clearBehind, bool hiddenForErase, Paint paint)
{
    CompiledLayer layer;
    layer.pathsByWeight = {{Weight::regular, box(0)}};
    layer.clearBehind = clearBehind;
    layer.hiddenForErase = hiddenForErase;
    layer.paint = paint;
    return layer;
}

TEST(InkSteps, SimpleLayerStepsFollowTheirFlagsAndPaint)
{
    struct Case {
        bool clearBehind;
        bool hiddenForErase;
        MonoAssignment paint;
        bool step;
        bool erases;
        bool coloured;
    };
    const std::vector<Case> cases {
        {true, true, MonoAssignment::solid, true, true, false},
        {true, true, MonoAssignment::none, true, true, false},
        {true, false, MonoAssignment::solid, true, true, true},
        {true, false, MonoAssignment::none, true, true, false},
        {true, false, MonoAssignment::erase, true, true, false},
        {false, true, MonoAssignment::erase, true, true, false},
        {false, true, MonoAssignment::solid, false, false, false},
        {false, true, MonoAssignment::none, false, false, false},
        {false, false, MonoAssignment::solid, true, false, true},
        {false, false, MonoAssignment::erase, true, true, false},
        {false, false, MonoAssignment::none, false, false, false},
    };
    PresentationContext context;
    context.monochromeColour = {0.2, 0.4, 0.6, 1};
    for (const Case& c : cases) {
        const auto steps
            = inkSteps({simpleLayer(c.clearBehind, c.hiddenForErase, paintOf(c.paint))}, context);
        const std::string label = std::to_string(c.clearBehind) + std::to_string(c.hiddenForErase)
            + std::to_string(static_cast<int>(c.paint));
        ASSERT_EQ(steps.size(), c.step ? 1U : 0U) << label;
        if (!c.step)
            continue;
        const auto& step = std::get<SimpleInkStep>(steps[0]);
        EXPECT_EQ(step.erases, c.erases) << label;
        EXPECT_EQ(step.colour, c.coloured ? std::optional(context.monochromeColour) : std::nullopt) << label;
    }
}

TEST(InkSteps, PathFallsBackToRegularThenFirstPresentWeight)
{
    PresentationContext context;
    context.weight = Weight::black;
    CompiledLayer layer = simpleLayer(false, false, {});
    layer.pathsByWeight = {{Weight::ultralight, box(1)}, {Weight::regular, box(2)}};
    layer.variableStepID = newID();
    layer.strokeSource = CompiledStrokeSource {};
    auto steps = inkSteps({layer}, context);
    ASSERT_EQ(steps.size(), 1U);
    EXPECT_EQ(std::get<SimpleInkStep>(steps[0]).path, box(2));
    EXPECT_EQ(std::get<SimpleInkStep>(steps[0]).variableStepID, layer.variableStepID);
    EXPECT_TRUE(std::get<SimpleInkStep>(steps[0]).strokeSource);

    layer.pathsByWeight = {{Weight::ultralight, box(1)}, {Weight::black, box(3)}};
    context.weight = Weight::regular;
    steps = inkSteps({layer}, context);
    EXPECT_EQ(std::get<SimpleInkStep>(steps[0]).path, box(1));
    EXPECT_EQ(flattenedUnitSteps({layer}, Weight::regular).steps.at(0).path, box(1));

    layer.pathsByWeight.clear();
    EXPECT_TRUE(inkSteps({layer}, context).empty());
    EXPECT_TRUE(flattenedUnitSteps({layer}, Weight::regular).steps.empty());
}

TEST(InkSteps, CompositeLayersBecomeUnits)
{
    CompositeLayer composite;
    composite.variableStepID = newID();
    composite.steps = {CompositeStep {{{Weight::regular, box(0)}}, CompositeStep::FillAction::draw},
        CompositeStep {{}, CompositeStep::FillAction::draw},
        CompositeStep {{{Weight::black, box(1)}}, CompositeStep::FillAction::erase}};
    PresentationContext context;

    auto steps = inkSteps({composite}, context);
    ASSERT_EQ(steps.size(), 1U);
    auto unit = std::get<UnitInkStep>(steps[0]);
    ASSERT_EQ(unit.steps.size(), 2U);
    EXPECT_FALSE(unit.steps[0].erases);
    EXPECT_EQ(unit.steps[1].path, box(1));
    EXPECT_TRUE(unit.steps[1].erases);
    EXPECT_EQ(unit.colour, context.monochromeColour);
    EXPECT_FALSE(unit.punches);
    EXPECT_EQ(unit.variableStepID, composite.variableStepID);

    composite.paint = paintOf(MonoAssignment::erase);
    unit = std::get<UnitInkStep>(inkSteps({composite}, context).at(0));
    EXPECT_TRUE(unit.punches);
    EXPECT_FALSE(unit.colour);

    composite.paint = paintOf(MonoAssignment::none);
    EXPECT_TRUE(inkSteps({composite}, context).empty());

    CompositeLayer pathless;
    pathless.steps = {CompositeStep {}};
    steps = inkSteps({pathless}, context);
    ASSERT_EQ(steps.size(), 1U);
    EXPECT_TRUE(std::get<UnitInkStep>(steps[0]).steps.empty());

    EXPECT_TRUE(inkSteps({}, context).empty());
}

TEST(InkSteps, ColoursFollowTheRenderingMode)
{
    PresentationContext context;
    context.hierarchicalColour = {1, 0, 0, 0.8};
    Paint secondary;
    secondary.hierarchical = TierAssignment::secondary;
    Paint tertiary;
    tertiary.hierarchical = TierAssignment::tertiary;
    const std::vector<CompiledSFLayer> layers {
        simpleLayer(false, false, secondary), simpleLayer(false, false, tertiary)};

    context.renderMode = RenderMode::hierarchical;
    auto steps = inkSteps(layers, context);
    EXPECT_EQ(std::get<SimpleInkStep>(steps[0]).colour, (RGBAColor {1, 0, 0, 0.4}));
    EXPECT_EQ(std::get<SimpleInkStep>(steps[1]).colour, (RGBAColor {1, 0, 0, 0.2}));

    context.renderMode = RenderMode::palette;
    steps = inkSteps(layers, context);
    EXPECT_EQ(std::get<SimpleInkStep>(steps[0]).colour, context.paletteColours.secondary);
    EXPECT_EQ(std::get<SimpleInkStep>(steps[1]).colour, context.paletteColours.tertiary);

    Paint system;
    system.multicolour = MultiAssignment::system(SystemColor::red);
    const std::vector<CompiledSFLayer> red {simpleLayer(false, false, system)};
    context.renderMode = RenderMode::multicolour;
    const auto colourOn = [&](CanvasColorScheme scheme, RGBAColor background) {
        context.canvasColourScheme = scheme;
        context.canvasCustomBackground = background;
        return std::get<SimpleInkStep>(inkSteps(red, context).at(0)).colour;
    };
    const double grey = 0.5;
    EXPECT_EQ(colourOn(CanvasColorScheme::custom, {grey, grey, grey, 1}), rgba(SystemColor::red, false));
    EXPECT_EQ(colourOn(CanvasColorScheme::custom, {0.49, 0.49, 0.49, 1}), rgba(SystemColor::red, true));
    EXPECT_EQ(colourOn(CanvasColorScheme::system, {0, 0, 0, 1}), rgba(SystemColor::red, false));
    EXPECT_EQ(colourOn(CanvasColorScheme::dark, {1, 1, 1, 1}), rgba(SystemColor::red, true));
}

TEST(InkSteps, FlattenedUnitStepsPairOutlinesWithErasing)
{
    const auto erasingStep = newID(), compositeStep = newID(), drawingStep = newID();
    CompiledLayer hidden = simpleLayer(false, true, {});
    hidden.variableStepID = erasingStep;
    CompiledLayer clearing = simpleLayer(true, false, paintOf(MonoAssignment::none));
    CompiledLayer erasing = simpleLayer(false, false, {});
    erasing.paint.multicolour = MultiAssignment::erase();
    erasing.variableStepID = erasingStep;
    CompositeLayer openComposite;
    openComposite.paint = Paint::noneEverywhere();
    openComposite.steps = {CompositeStep {{{Weight::regular, box(4)}}, CompositeStep::FillAction::erase}};
    CompositeLayer composite;
    composite.variableStepID = compositeStep;
    CompiledLayer drawing = simpleLayer(false, false, {});
    drawing.variableStepID = drawingStep;

    const auto result
        = flattenedUnitSteps({hidden, clearing, erasing, openComposite, composite, drawing}, Weight::regular);
    std::vector<bool> erases;
    for (const auto& step : result.steps)
        erases.push_back(step.erases);
    EXPECT_EQ(erases, (std::vector<bool> {true, false, true, true, false}));
    EXPECT_EQ(result.variableStepID, compositeStep);

    EXPECT_TRUE(inkSteps({hidden}, {}).empty()) << "hidden drawing layer draws nothing";
    EXPECT_EQ(flattenedUnitSteps({hidden, erasing, drawing}, Weight::black).variableStepID, drawingStep);

    const auto empty = flattenedUnitSteps({}, Weight::regular);
    EXPECT_TRUE(empty.steps.empty());
    EXPECT_FALSE(empty.variableStepID);
}

} // namespace
} // namespace OrvaneCore
