/*
 * Checks how a container with a colour override is drawn as a single unit. Paints, their effects,
 * the opacity and the knockout go into the plan's inputs, and an ordered list of render passes
 * comes out. A separate test covers how a paint becomes an effect. The last one builds nested
 * groups to find out which container gets a plan and which shapes take part in it.
 */
#include "OrvaneAppKit/CanvasItems/UnitOverridePlan.h"
#include "OrvaneAppKit/Commands/tests/EditCommandTestSupport.h"

#include <cmath>
#include <limits>

namespace OrvaneAppKit {
namespace {

using KQCanvasCore::RenderPart;
using KQCanvasCore::SubtreeRenderPass;
using OrvaneCore::Paint;
using Plan = UnitOverridePlan;

// Clearing passes at full opacity and the eraser are written without an alpha, while drawing
// passes always state theirs, even when it is 1.
SubtreeRenderPass part(const char* name, std::optional<double> alpha = std::nullopt)
{
    return SubtreeRenderPass::part(RenderPart(name), alpha);
}

TEST(UnitOverridePlanTest, PassesFollowThePaintsTheKnockoutAndTheOpacity)
{
    const Paint solid = Paint::defaultPaint();
    const Paint other {OrvaneCore::MonoAssignment::solid, OrvaneCore::TierAssignment::secondary,
        OrvaneCore::MultiAssignment::tint()};
    const Paint erase = Paint::eraseEverywhere();
    const OrvaneCore::Knockout zeroWidth(true, OrvaneCore::Weighted<double>(0.0));
    const OrvaneCore::Knockout wide(true, OrvaneCore::Weighted<double>(2.0));
    // NaN fails every ordered comparison, so it doesn't act like an opacity of 0, which removes
    // all the middle passes: here the erasing passes stay and only the drawing ones drop out.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        Plan::Inputs inputs;
        std::vector<SubtreeRenderPass> middle;
    };
    // The defaults mean full opacity, no knockout and no pulsing, so a case spells out only what
    // it is about.
    auto inputs = [](std::optional<Paint> fill, std::optional<Paint> stroke, UnitPaintEffect fillEffect,
                      UnitPaintEffect strokeEffect, double opacity = 1,
                      OrvaneCore::Knockout knockout = OrvaneCore::Knockout::none(), bool canPulse = false) {
        Plan::Inputs made;
        made.fillPaint = fill;
        made.strokePaint = stroke;
        made.fillEffect = fillEffect;
        made.strokeEffect = strokeEffect;
        made.opacity = opacity;
        made.knockout = knockout;
        made.canPulse = canPulse;
        return made;
    };
    // Effects are passed in directly, so a case can pair any alpha with any paint. The opacity
    // multiplies it: a full effect at opacity 0.5 is drawn at 0.5.
    const auto half = UnitPaintEffect::draws(0.5);
    const auto full = UnitPaintEffect::draws(1);
    // Fill and stroke with the same paint share one pass, so a translucent colour isn't blended
    // twice where they overlap. Different paints need two passes, fill first. A strict knockout
    // clears each area before it is drawn, and the eraser for the gap comes before everything
    // else. A gap of 0 needs no eraser unless the unit can pulse. A paint of none counts as no
    // paint, so even a knockout of 2 then erases nothing.
    const std::vector<Case> cases {
        {"same translucent paint", inputs(solid, solid, half, half), {part(Plan::fillAndStroke, 0.5)}},
        {"different paints", inputs(solid, other, half, full),
            {part(Plan::fill, 0.5), part(Plan::stroke, 1.0)}},
        {"erasing fill at 0.4", inputs(erase, std::nullopt, UnitPaintEffect::erases(), {}, 0.4),
            {part(Plan::fillClear, 0.4)}},
        {"erasing fill and stroke at full opacity",
            inputs(erase, erase, UnitPaintEffect::erases(), UnitPaintEffect::erases()),
            {part(Plan::fillClear), part(Plan::strokeClear)}},
        {"strict knockout of width 0", inputs(solid, other, full, half, 1, zeroWidth),
            {part(Plan::fillClear), part(Plan::fill, 1.0), part(Plan::strokeClear), part(Plan::stroke, 0.5)}},
        {"strict knockout with the same paint", inputs(solid, solid, full, full, 0.5, wide),
            {part(Plan::eraser), part(Plan::fillClear), part(Plan::strokeClear),
                part(Plan::fillAndStroke, 0.5)}},
        {"pulsing knockout of width 0 still erases its gap",
            inputs(solid, std::nullopt, full, {}, 1, zeroWidth, true),
            {part(Plan::eraser), part(Plan::fill, 1.0)}},
        {"hidden by the preview", inputs(solid, solid, full, full, 0, wide), {}},
        {"an opacity that is not a number", inputs(solid, other, full, full, nan, wide),
            {part(Plan::eraser), part(Plan::fillClear), part(Plan::strokeClear)}},
        {"no paints", inputs(std::nullopt, Paint::noneEverywhere(), {}, {}, 1, wide), {}},
    };
    for (const auto& c : cases) {
        // The items below and above the unit frame every list, even when the unit itself draws
        // nothing.
        std::vector<SubtreeRenderPass> expected {SubtreeRenderPass::othersBelow()};
        expected.insert(expected.end(), c.middle.begin(), c.middle.end());
        expected.push_back(SubtreeRenderPass::othersAbove());
        EXPECT_EQ(Plan::passes(c.inputs), expected) << c.name;
    }
}

TEST(UnitPaintEffectTest, ALayerCompositePaintMakesEveryDrawingPaintOpaque)
{
    OrvaneCore::PresentationContext context;
    EXPECT_EQ(UnitPaintEffect::of(std::nullopt, std::nullopt, context), UnitPaintEffect::nothing());
    // The second argument is the layer's composite paint. It turns a drawing paint opaque, but it
    // can't make a paint of none draw.
    EXPECT_EQ(UnitPaintEffect::of(Paint::noneEverywhere(), Paint::defaultPaint(), context),
        UnitPaintEffect::nothing());
    EXPECT_EQ(
        UnitPaintEffect::of(Paint::eraseEverywhere(), std::nullopt, context), UnitPaintEffect::erases());
    EXPECT_EQ(UnitPaintEffect::of(Paint::defaultPaint(), Paint::defaultPaint(), context),
        UnitPaintEffect::draws(1));
    const auto plain = UnitPaintEffect::of(Paint::defaultPaint(), std::nullopt, context);
    // Only the kind is compared, since without a composite paint the alpha is left to the paint
    // itself.
    EXPECT_EQ(plain.kind, UnitPaintEffect::Kind::draws);
}

class UnitOverrideModelTest : public Testing::EditCommandTest { };

TEST_F(UnitOverrideModelTest, OnlyTheOutermostOverridingContainerIsAUnitAndItsShapesTakePart)
{
    const auto outer = addGroup();
    outer->setOverridesChildColours(true);
    // The outer override gives a fill but no stroke, while the inner one below gives both. That
    // difference decides whether the line takes part.
    outer->setColourOverride(OrvaneCore::ColorOverride {Paint::defaultPaint(), std::nullopt});
    const auto inner = addGroup(outer->id());
    inner->setOverridesChildColours(true);
    inner->setColourOverride(OrvaneCore::ColorOverride {Paint::defaultPaint(), Paint::defaultPaint()});
    const auto filled = addShape(platform::Rect::make(0, 0, 4, 4), 0,
        [&](OrvaneCore::ShapeModel& s) { s.setParentGroupID(inner->id()); });
    const auto line = addShape(platform::Rect::make(0, 0, 4, 4), 0, [&](OrvaneCore::ShapeModel& s) {
        s.setParentGroupID(outer->id());
        s.setGeometry(OrvaneCore::ShapeGeometry::line({0, 0}, {5, 5}));
    });
    const auto outside = addShape(platform::Rect::make(0, 0, 4, 4));
    // The groups and shapes are complete before opening, and the view model's engine is read only
    // afterwards.
    open();
    const auto& engine = *viewModel->engine();
    EXPECT_TRUE(Plan::plan(OrvaneCore::ColorOverrideContainer(outer), engine));
    EXPECT_FALSE(Plan::plan(OrvaneCore::ColorOverrideContainer(inner), engine))
        << "the enclosing override wins";
    // Switching the outer override off makes the inner group the outermost one, with no reopening
    // in between. It is switched on again because the participation checks below depend on it.
    outer->setOverridesChildColours(false);
    EXPECT_TRUE(Plan::plan(OrvaneCore::ColorOverrideContainer(inner), engine));
    outer->setOverridesChildColours(true);

    // The shape sits in the inner group, yet it still belongs to the outer unit. The one outside
    // has no overriding group at all.
    EXPECT_TRUE(Plan::participates(*filled));
    EXPECT_FALSE(Plan::participates(*line)) << "a line has no fill and the outer override no stroke";
    EXPECT_FALSE(Plan::participates(*outside));
}

} // namespace
} // namespace OrvaneAppKit
