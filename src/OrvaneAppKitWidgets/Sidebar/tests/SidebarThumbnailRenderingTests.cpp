/*
 * Measures thumbnails by their pixels: compiled layers go through renderFramed, and the image that
 * comes back is reduced to the box of its drawn pixels, so the expected positions can be worked
 * out by hand. The input is a single rectangle that looks the same at every weight. The tests
 * cover the paper colour, the fitted framing used without a window, and the fixed scale a window
 * gives. The last one renders nothing and checks how two layer lists are compared.
 */
#include "OrvaneAppKitWidgets/Sidebar/SidebarThumbnailRendering.h"

#include <gtest/gtest.h>

namespace {

using namespace OrvaneAppKitWidgets::SidebarThumbnailRendering;
using OrvaneCore::CompiledLayer;
using OrvaneCore::CompiledSFLayer;
using OrvaneCore::PresentationContext;
using platform::PixelRGBA8;
using platform::Rect;

// The same path goes in at every weight, so the result does not depend on the weight the
// presentation draws.
std::vector<CompiledSFLayer> boxLayers(const Rect& box)
{
    CompiledLayer layer;
    for (const auto weight : OrvaneCore::allWeights)
        layer.pathsByWeight[weight] = platform::GraphicsPath::rect(box);
    return {layer};
}

// The box of the pixels that differ from the corner pixel, as (left, top, right, bottom) + 1.
struct InkBox {
    // The start values are inside out, so the first ink pixel replaces all four; without ink,
    // right stays at -1, which is what empty() tests.
    int left = 1 << 20;
    int top = 1 << 20;
    int right = -1;
    int bottom = -1;
    bool empty() const { return right < 0; }
};

InkBox inkOf(const platform::Image& image)
{
    InkBox box;
    // The corner has to be bare paper: ink reaching it would be taken as the background.
    const PixelRGBA8 paper = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const auto pixel = image.pixel(x, y);
            // The sum runs from 0 to 765. Black at half cover on white differs by about 380 and
            // counts as ink; at a quarter cover it differs by about 190 and does not.
            if (std::abs(pixel.red - paper.red) + std::abs(pixel.green - paper.green)
                    + std::abs(pixel.blue - paper.blue)
                < 300)
                continue;
            box.left = std::min(box.left, x);
            box.top = std::min(box.top, y);
            // Right and bottom are exclusive: ink in columns 6 to 161 gives 6 and 162, a width of
            // 156.
            box.right = std::max(box.right, x + 1);
            box.bottom = std::max(box.bottom, y + 1);
        }
    }
    return box;
}

TEST(SidebarThumbnailRendering, ThePaperIsTheCanvasColourOfTheDocumentsScheme)
{
    PresentationContext presentation;
    struct Case {
        OrvaneCore::CanvasColorScheme scheme;
        PixelRGBA8 expected;
    };
    // Set for every case, so the first three also show that it is ignored under the other schemes.
    // Its alpha of 0.3 must not reach the paper: 0.2, 0.4 and 0.6 of 255 give 51, 102 and 153, at
    // full alpha.
    presentation.canvasCustomBackground = {0.2, 0.4, 0.6, 0.3};
    for (const auto& [scheme, expected] :
        std::vector<Case> {{OrvaneCore::CanvasColorScheme::system, {255, 255, 255, 255}},
            {OrvaneCore::CanvasColorScheme::light, {255, 255, 255, 255}},
            {OrvaneCore::CanvasColorScheme::dark, {33, 33, 36, 255}},
            {OrvaneCore::CanvasColorScheme::custom, {51, 102, 153, 255}}}) {
        presentation.canvasColourScheme = scheme;
        // Nothing to draw: the picture is the paper alone.
        const auto image = renderFramed({}, presentation, canvasBackground(presentation), std::nullopt,
            thumbnailPixelSide, thumbnailFitSide);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->width(), 168);
        const auto pixel = image->pixel(84, 84);
        EXPECT_NEAR(pixel.red, expected.red, 1);
        EXPECT_NEAR(pixel.green, expected.green, 1);
        EXPECT_NEAR(pixel.blue, expected.blue, 1);
        EXPECT_EQ(pixel.alpha, 255);
        EXPECT_TRUE(inkOf(*image).empty());
    }
}

TEST(SidebarThumbnailRendering, WithoutAWindowTheInkIsFittedByItsLargerExtentAndCentred)
{
    PresentationContext presentation;
    // The box lies far off the origin, with a negative top, so it can land in the middle only if
    // it is framed by its own extent.
    const auto image = renderFramed(boxLayers(Rect::make(300, -40, 10, 100)), presentation,
        canvasBackground(presentation), std::nullopt, thumbnailPixelSide, thumbnailFitSide);
    ASSERT_TRUE(image);
    const auto ink = inkOf(*image);
    // 100 points tall map to 156 pixels, 6 pixels from top and bottom; 10 wide to 15.6, centred.
    EXPECT_NEAR(ink.top, 6, 1);
    EXPECT_NEAR(ink.bottom, 162, 1);
    EXPECT_NEAR(ink.right - ink.left, 16, 1);
    EXPECT_NEAR((ink.left + ink.right) / 2.0, 84, 1);
}

TEST(SidebarThumbnailRendering, AWindowShowsTheSameCanvasScaleWhereverTheInkLies)
{
    PresentationContext presentation;
    // The window spans -50 to 150 both ways, and its 200 points fill all 168 pixels, hence 0.84.
    // The square's centre is (25, 50), level with the window's centre, and its side becomes 16.8
    // pixels.
    const OrvaneAppKit::CompiledSymbolImage::CanvasWindow window {{50, 50}, 200};
    // A 20-point square left of the window's centre: 0.84 pixels a point, 25 points left of 84.
    const auto image = renderFramed(boxLayers(Rect::make(15, 40, 20, 20)), presentation,
        canvasBackground(presentation), window, thumbnailPixelSide, thumbnailFitSide);
    ASSERT_TRUE(image);
    const auto ink = inkOf(*image);
    EXPECT_NEAR(ink.right - ink.left, 17, 1);
    EXPECT_NEAR(ink.bottom - ink.top, 17, 1);
    EXPECT_NEAR((ink.left + ink.right) / 2.0, 84 - 25 * 0.84, 1);
    EXPECT_NEAR((ink.top + ink.bottom) / 2.0, 84, 1);
}

TEST(SidebarThumbnailRendering, OnlyWhatIsDrawnDecidesWhetherTwoResultsLookAlike)
{
    auto a = boxLayers(Rect::make(0, 0, 10, 10));
    auto b = a;
    // Tags differ but leave no mark in the picture, so the lists still count as alike.
    std::get<CompiledLayer>(b[0]).tags = {"written only"};
    EXPECT_TRUE(drawsAlike(a, b));
    // One point more at a single weight is enough to tell them apart.
    std::get<CompiledLayer>(b[0]).pathsByWeight[OrvaneCore::Weight::black]
        = platform::GraphicsPath::rect(Rect::make(0, 0, 11, 10));
    EXPECT_FALSE(drawsAlike(a, b));
    EXPECT_FALSE(drawsAlike(a, {}));
}

} // namespace
