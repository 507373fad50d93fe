/*
 * Checks how compiled layers become a bitmap or PNG data, and how their ink is measured. The
 * layers are plain rectangles filled in at the regular weight, so the expected pixels can be
 * worked out by hand. The bitmaps have two pixels for each unit of the requested side: a side of 8
 * gives 16 pixels. Everything runs directly on the test's thread, without a queue or a store.
 */
#include "OrvaneAppKit/CompileStore/CompiledSymbolImage.h"
#include "OrvaneCore/Values/Paint.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace OrvaneAppKit;
using OrvaneCore::CompiledLayer;
using OrvaneCore::CompiledSFLayer;
using OrvaneCore::PresentationContext;
using OrvaneCore::RGBAColour;
using OrvaneCore::Weight;

namespace {

platform::GraphicsPath rect(double x, double y, double width, double height)
{
    return platform::GraphicsPath::rect(platform::Rect::make(x, y, width, height));
}

// Only the regular weight gets a path. The fallback test below relies on the other weights being
// absent.
CompiledSFLayer simple(
    platform::GraphicsPath path, OrvaneCore::Paint paint = OrvaneCore::Paint::defaultPaint())
{
    CompiledLayer layer;
    layer.pathsByWeight[Weight::regular] = std::move(path);
    layer.paint = paint;
    return layer;
}

// A 10 × 10 black square with a 4 × 4 hole erased from its middle.
std::vector<CompiledSFLayer> squareWithHole()
{
    // The eraser comes after the square it cuts into; its hole runs from 3 to 7 on both axes.
    return {simple(rect(0, 0, 10, 10)), simple(rect(3, 3, 4, 4), OrvaneCore::Paint::eraseEverywhere())};
}

// The pHYs chunk's horizontal pixels per metre.
std::optional<std::uint32_t> pixelsPerMetre(const platform::Data& png)
{
    const std::string_view bytes = platform::stringView(png);
    const auto found = bytes.find("pHYs");
    // The chunk's name takes four bytes and the value the next four, so eight must remain from the
    // match onwards.
    if (found == std::string_view::npos || found + 8 > bytes.size())
        return std::nullopt;
    std::uint32_t value = 0;
    // PNG stores integers with the highest byte first: 00 00 16 25 becomes 0x1625, or 5669. Each
    // byte is made unsigned before it is merged, because a negative char would set all the higher
    // bits.
    for (std::size_t index = 0; index < 4; ++index)
        value = (value << 8) | static_cast<std::uint8_t>(bytes[found + 4 + index]);
    return value;
}

} // namespace

TEST(CompiledSymbolImageTest, ErasingCutsAHoleWithoutBackgroundAndPaintsItWithOne)
{
    const PresentationContext presentation;
    const auto bare
        = CompiledSymbolImage::image(squareWithHole(), presentation, std::nullopt, std::nullopt, 8, 0);
    ASSERT_TRUE(bare);
    EXPECT_TRUE(bare->bitmap.isTemplate);
    EXPECT_EQ(bare->bitmap.image.width(), 16);
    // Ten units over 16 pixels is 1.6 pixels per unit, so the hole covers about 4.8 to 11.2. Pixel
    // (8, 8) lies inside it and (1, 1) in the remaining square.
    EXPECT_EQ(bare->bitmap.image.pixel(8, 8).alpha, 0);
    EXPECT_EQ(bare->bitmap.image.pixel(1, 1), (platform::PixelRGBA8 {0, 0, 0, 255}));

    const auto filled
        = CompiledSymbolImage::image(squareWithHole(), presentation, RGBAColour::white, std::nullopt, 8, 0);
    ASSERT_TRUE(filled);
    EXPECT_FALSE(filled->bitmap.isTemplate);
    // With a background the hole shows opaque white instead of nothing, and the picture no longer
    // counts as a template.
    EXPECT_EQ(filled->bitmap.image.pixel(8, 8), (platform::PixelRGBA8 {255, 255, 255, 255}));
    EXPECT_EQ(filled->bitmap.image.pixel(1, 1), (platform::PixelRGBA8 {0, 0, 0, 255}));
}

TEST(CompiledSymbolImageTest, TranslucentUnitIsCompositedOnce)
{
    OrvaneCore::CompositeLayer unit;
    unit.paint = OrvaneCore::Paint::defaultPaint();
    // The squares span 0 to 10 and 5 to 15, so they overlap from 5 to 10.
    for (const double x : {0.0, 5.0}) {
        OrvaneCore::CompositeStep step;
        step.pathsByWeight[Weight::regular] = rect(x, 0, 10, 10);
        unit.steps.push_back(step);
    }
    PresentationContext presentation;
    presentation.monochromeColour = RGBAColour {0, 0, 0, 0.5};
    const auto picture = CompiledSymbolImage::image({unit}, presentation, std::nullopt, std::nullopt, 15, 0);
    ASSERT_TRUE(picture);
    const auto& image = picture->bitmap.image;
    // One piece alone, the overlap of both, the other piece alone: all the same 50 %.
    const int row = image.height() / 2;
    const auto alone = image.pixel(2, row).alpha;
    // Half of 255 rounds to 128. Blending the two steps one after the other would make the overlap
    // 75 % opaque, about 191.
    EXPECT_NEAR(alone, 128, 1);
    EXPECT_EQ(image.pixel(image.width() / 2, row).alpha, alone);
    EXPECT_EQ(image.pixel(image.width() - 3, row).alpha, alone);
}

TEST(CompiledSymbolImageTest, PNGDataIsCroppedToTheInkAndDeclaresItsResolution)
{
    const PresentationContext presentation;
    const auto png = CompiledSymbolImage::pngData({simple(rect(1, 2, 10.2, 4))}, presentation, 144);
    ASSERT_TRUE(png);
    const auto decoded = platform::Image::decode(*png);
    ASSERT_TRUE(decoded);
    // At 144 dpi a unit is two pixels, so 10.2 × 4 gives 20.4 × 8 and the width is rounded up to
    // 21. Counting from the origin instead of the ink's edge would make it wider.
    EXPECT_EQ(decoded->width(), 21);
    EXPECT_EQ(decoded->height(), 8);
    // 144 dpi in pixels per metre.
    EXPECT_EQ(pixelsPerMetre(*png), std::uint32_t(std::lround(144 / 0.0254)));
}

TEST(CompiledSymbolImageTest, NoInkAndUnboundedSizesGiveNothing)
{
    const PresentationContext presentation;
    // The layer is there but its path is empty, which must be treated like having no layer.
    const std::vector<CompiledSFLayer> empty {simple(platform::GraphicsPath {})};
    EXPECT_FALSE(CompiledSymbolImage::inkBounds(empty, Weight::regular));
    EXPECT_FALSE(CompiledSymbolImage::pngData(empty, presentation, 144));
    EXPECT_FALSE(CompiledSymbolImage::image(empty, presentation, std::nullopt, std::nullopt, 16, 0));
    // A background is something to draw, so the picture exists at its full size even without ink.
    const auto plain
        = CompiledSymbolImage::image(empty, presentation, RGBAColour::white, std::nullopt, 16, 0);
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->bitmap.isTemplate);
    EXPECT_EQ(plain->bitmap.image.width(), 32);

    // A hairline has no height, so no ink.
    EXPECT_FALSE(CompiledSymbolImage::inkBounds({simple(rect(0, 5, 10, 0))}, Weight::regular));

    const std::vector<CompiledSFLayer> ink {simple(rect(0, 0, 10, 10))};
    // NaN fails every comparison, so a plain test for "zero or less" would let it through. 1e7 is
    // finite and positive but too large to draw.
    for (const double bad :
        {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), -1.0, 0.0, 1e7}) {
        EXPECT_FALSE(CompiledSymbolImage::pngData(ink, presentation, bad));
        EXPECT_FALSE(CompiledSymbolImage::image(ink, presentation, std::nullopt, std::nullopt, bad, 0));
    }
}

TEST(CompiledSymbolImageTest, MissingWeightsFallBackToRegularAndWindowsFrameTheSymbol)
{
    const std::vector<CompiledSFLayer> layers {simple(rect(0, 0, 10, 10))};
    EXPECT_EQ(CompiledSymbolImage::inkBounds(layers, Weight::black), platform::Rect::make(0, 0, 10, 10));

    PresentationContext presentation;
    // A window twice the ink's size centred on it: the ink fills the middle half.
    const auto framed = CompiledSymbolImage::image(
        layers, presentation, std::nullopt, CompiledSymbolImage::CanvasWindow {{5, 5}, 20}, 20, 0);
    ASSERT_TRUE(framed);
    // The window runs from -5 to 15 across 40 pixels, two per unit, so the ink fills pixels 10 to
    // 30. Pixel (5, 5) is outside it and (20, 20) is its centre.
    EXPECT_EQ(framed->bitmap.image.pixel(5, 5).alpha, 0);
    EXPECT_EQ(framed->bitmap.image.pixel(20, 20).alpha, 255);
    // A window of side 0 fits the ink.
    const auto fitted = CompiledSymbolImage::image(
        layers, presentation, std::nullopt, CompiledSymbolImage::CanvasWindow {{5, 5}, 0}, 20, 0);
    ASSERT_TRUE(fitted);
    // Fitted to the ink, the square fills the picture, so even a pixel next to the corner is
    // opaque.
    EXPECT_EQ(fitted->bitmap.image.pixel(1, 1).alpha, 255);
}
