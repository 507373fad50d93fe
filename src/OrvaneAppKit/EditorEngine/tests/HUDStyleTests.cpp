/*
 * Pins down the colours and sizes of the HUD panels through HUDStyle's static functions.
 */
#include "OrvaneAppKit/EditorEngine/HUDStyle.h"

#include <gtest/gtest.h>

namespace OrvaneAppKit {
namespace {

// An unweighted sum from 0 to 3, good for ordering two colours but not a measure of perceived
// brightness.
double luminance(const platform::Color& color)
{
    const auto rgb = color.convertedToSRGB().components();
    return rgb[0] + rgb[1] + rgb[2];
}

TEST(HUDStyleTest, DarkPanelsAreBlackAndLightControlStripsAreLighterThanTextPanels)
{
    using Kind = HUDStyle::ContentKind;
    for (const auto kind : {Kind::text, Kind::control})
        EXPECT_EQ(HUDStyle::panelColor(true, kind), platform::Color::black().withAlpha(0.75));
    const auto text = HUDStyle::panelColor(false, Kind::text);
    const auto control = HUDStyle::panelColor(false, Kind::control);
    EXPECT_EQ(text.alpha(), 0.75);
    EXPECT_EQ(control.alpha(), 0.75);
    EXPECT_GT(luminance(control), luminance(text));
    // Black shows the lightening by itself: each channel starts at 0.
    const auto lightened = HUDStyle::fillColor(Kind::control, platform::Color::sRGB(0, 0, 0)).components();
    EXPECT_NEAR(lightened[0], 0.45, 1e-12);
}

TEST(HUDStyleTest, AHUDIsItsContentPlusTheInsetsOnBothSides)
{
    // The insets count twice: 40 + 2 * 9 = 58 and 13 + 2 * 6 = 25. The pill adds 6 and 3 a side.
    EXPECT_EQ(HUDStyle::size({40, 13}), (platform::Size {58, 25}));
    EXPECT_EQ(HUDStyle::size({40, 13}, HUDStyle::statusPillInset), (platform::Size {52, 19}));
}

} // namespace
} // namespace OrvaneAppKit
