/*
 * Checks what a shape or a text contributes to each render part of a unit. An appearance or colour
 * goes in with the common settings and one part name, and a description comes out, or nothing if
 * the item has no share in that part. The part names are those of the unit override plan.
 */
#include "OrvaneAppKit/CanvasItems/UnitOverridePlan.h"
#include "OrvaneAppKit/CanvasItems/UnitPartDescriptions.h"

#include <gtest/gtest.h>

namespace OrvaneAppKit {
namespace {

using KQCanvasCore::RenderPart;
using Plan = UnitOverridePlan;

TEST(UnitPartDescriptionsTest, AShapeDrawsOnlyThePartsItsParticipationGivesIt)
{
    ShapeItem::ResolvedAppearance appearance;
    appearance.fillColour = platform::Color::sRGB(1, 0, 0, 0.5);
    appearance.strokeColour = platform::Color::sRGB(0, 0, 1, 0.5);
    appearance.fillParticipates = true;
    // The stroke keeps its colour and width but takes no part, so any trace of it in a result
    // comes from ignoring this flag.
    appearance.strokeParticipates = false;
    appearance.knockoutMoat = 3;
    appearance.strokeWidth = 2;
    UnitPartDescriptions::Common common;
    common.erasesByClearing = true;
    // The second path is empty but present, and being present is enough for the eraser to carry
    // it.
    const UnitPartDescriptions::ShapeFillets fillets {std::nullopt, platform::GraphicsPath {}};

    // The eraser takes its width from the moat of 3 and clears just the fill. It carries no
    // colours because it only removes.
    const auto eraser = UnitPartDescriptions::shape(appearance, common, fillets, RenderPart(Plan::eraser));
    ASSERT_TRUE(eraser);
    EXPECT_EQ(eraser->knockoutWidth, 3);
    EXPECT_TRUE(eraser->clearsFill);
    EXPECT_FALSE(eraser->clearsStroke);
    EXPECT_TRUE(eraser->moatFillets);
    EXPECT_TRUE(eraser->erasesByClearing);
    EXPECT_FALSE(eraser->fillColour || eraser->strokeColour);

    const auto clear = UnitPartDescriptions::shape(appearance, common, fillets, RenderPart(Plan::fillClear));
    ASSERT_TRUE(clear);
    EXPECT_TRUE(clear->clearsFill);
    EXPECT_EQ(clear->knockoutWidth, 0);
    EXPECT_FALSE(clear->moatFillets) << "only the eraser reaches the moat";

    // The combined part is still described when only the fill takes part, and the stroke colour is
    // then left out.
    const auto both
        = UnitPartDescriptions::shape(appearance, common, fillets, RenderPart(Plan::fillAndStroke));
    ASSERT_TRUE(both);
    EXPECT_EQ(both->fillColour, platform::Color::sRGB(1, 0, 0, 1)) << "opaque: the pass carries the opacity";
    EXPECT_FALSE(both->strokeColour) << "the stroke takes no part";
    EXPECT_EQ(both->stroke.lineWidth, appearance.strokeAttributes().lineWidth);

    // Parts of the stroke and a part name the plan doesn't define are treated alike: there is no
    // description.
    for (const char* name : {Plan::strokeClear, Plan::stroke, "orvane.other"})
        EXPECT_FALSE(UnitPartDescriptions::shape(appearance, common, fillets, RenderPart(name))) << name;
    // Now neither paint takes part, so even a moat of 3 gives the eraser nothing to do.
    appearance.fillParticipates = false;
    EXPECT_FALSE(UnitPartDescriptions::shape(appearance, common, fillets, RenderPart(Plan::eraser)));
}

TEST(UnitPartDescriptionsTest, ATextHasAFillOnly)
{
    const UnitPartDescriptions::Common common;
    const auto colour = platform::Color::sRGB(0, 1, 0, 0.25);
    // The 4 is the knockout width, which shows up in the eraser only; the fill further down
    // reports 0.
    const auto eraser = UnitPartDescriptions::text(colour, 4, common, RenderPart(Plan::eraser));
    ASSERT_TRUE(eraser);
    EXPECT_EQ(eraser->knockoutWidth, 4);
    EXPECT_TRUE(eraser->clearsFill);
    EXPECT_EQ(eraser->stroke.lineWidth, 0);
    // For a text the combined part means the fill alone. Its alpha of 0.25 is replaced by 1, as
    // the opacity is applied to the whole pass.
    const auto fill = UnitPartDescriptions::text(colour, 4, common, RenderPart(Plan::fillAndStroke));
    ASSERT_TRUE(fill);
    EXPECT_EQ(fill->fillColour, colour.withAlpha(1));
    EXPECT_EQ(fill->knockoutWidth, 0);
    for (const char* name : {Plan::stroke, Plan::strokeClear})
        EXPECT_FALSE(UnitPartDescriptions::text(colour, 4, common, RenderPart(name))) << name;
    // Without a colour there is no fill, and so nothing to describe.
    EXPECT_FALSE(UnitPartDescriptions::text(std::nullopt, 4, common, RenderPart(Plan::fill)));
}

} // namespace
} // namespace OrvaneAppKit
