#include "KQCanvasRenderer/FillSpriteCache.h"
#include "platform/graphics/CairoGraphicsContext.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <span>
#include <vector>

namespace {

using KQCanvasRenderer::FillSpriteCache;
using platform::AffineTransform;
using platform::Color;
using platform::GraphicsPath;
using platform::Rect;

// The frame the way the display list sets it up: y down, the origin at the top-left.
const AffineTransform flip {1, 0, 0, -1, 0, 60};

std::unique_ptr<platform::CairoGraphicsContext> background()
{
    auto bitmap = platform::CairoGraphicsContext::createImage(80, 60);
    bitmap->setFillColor(Color::sRGB(0.2, 0.6, 0.3, 0.7));
    bitmap->fillRect(Rect::make(0, 0, 50, 60));
    return bitmap;
}

int largestDifference(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b)
{
    int largest = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        largest = std::max(largest, std::abs(a[i] - b[i]));
    return largest;
}

TEST(FillSpriteCache, APictureLaidOverTheFrameGivesTheFillsOwnPixels)
{
    struct Case {
        GraphicsPath path;
        Color colour;
        platform::FillRule rule;
    };
    const Case cases[] {
        {GraphicsPath::ellipse(Rect::make(10.3, 7.6, 41.2, 30.7)), Color::sRGB(0.9, 0.1, 0.4),
            platform::FillRule::nonZero},
        {GraphicsPath::ellipse(Rect::make(30.5, 20.25, 22, 35)), Color::sRGB(0.1, 0.3, 0.9, 0.45),
            platform::FillRule::evenOdd},
        {GraphicsPath::roundedRect(Rect::make(4.4, 3.1, 60, 40), 9, 7), Color::sRGB(0, 0, 0, 0.9),
            platform::FillRule::nonZero},
    };
    for (const Case& c : cases) {
        auto direct = background();
        direct->concatenate(flip);
        direct->setFillColor(c.colour);
        direct->fill(c.path, c.rule);

        FillSpriteCache cache;
        const Rect box = c.path.boundingBox().applying(flip).insetBy(-1, -1).integral();
        EXPECT_FALSE(cache.sprite(c.path, flip, c.colour, c.rule, box));
        cache.endFrame();
        const auto sprite = cache.sprite(c.path, flip, c.colour, c.rule, box);
        ASSERT_TRUE(sprite);
        auto laid = background();
        laid->drawImage(sprite->image, sprite->box);

        ASSERT_EQ(direct->stride(), laid->stride());
        // Laying the finished picture over rounds once more than blending the fill itself.
        EXPECT_LE(largestDifference(direct->pixelData(), laid->pixelData()), 1) << c.path.description();
    }
}

TEST(FillSpriteCache, PicturesAreMadeForFillsDrawnAgainAndKeptWhileFramesDrawThem)
{
    FillSpriteCache cache;
    const Color red = Color::sRGB(1, 0, 0);
    const Rect box = Rect::make(9, 24, 22, 17);
    const auto ellipse = [] { return GraphicsPath::ellipse(Rect::make(10, 20, 20, 15)); };
    const auto frame = [&](const GraphicsPath& path, const AffineTransform& transform, const Color& colour) {
        auto sprite = cache.sprite(path, transform, colour, platform::FillRule::nonZero, box);
        cache.endFrame();
        return sprite;
    };
    // A first sighting is drawn as a fill; the same elements in storage of their own, as a
    // shape maps its path afresh each frame, then get a picture that later frames share.
    EXPECT_FALSE(frame(ellipse(), flip, red));
    const auto first = frame(ellipse(), flip, red);
    ASSERT_TRUE(first);
    const auto again = frame(ellipse(), flip, red);
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->image.isSameImage(first->image));
    EXPECT_EQ(cache.size(), 1u);

    // Anything that changes the pixels starts afresh.
    const AffineTransform nudged {1, 0, 0, -1, 0.5, 60};
    EXPECT_FALSE(frame(ellipse(), nudged, red));
    const auto moved = frame(ellipse(), nudged, red);
    ASSERT_TRUE(moved);
    EXPECT_FALSE(moved->image.isSameImage(first->image));
    EXPECT_FALSE(frame(ellipse(), nudged, Color::sRGB(0, 0, 1)));
    EXPECT_EQ(cache.size(), 1u);

    // A frame that does not draw it lets it go.
    cache.endFrame();
    EXPECT_EQ(cache.size(), 0u);
    EXPECT_FALSE(frame(ellipse(), nudged, red));
}

// A frame drawn away from the recording thread makes no pictures, which would only move the
// fills' drawing onto the recording thread; the fills it drew stay known, so the next frame that
// makes pictures makes theirs at once.
TEST(FillSpriteCache, AFrameThatMakesNoPicturesKeepsItsFillsForTheNextThatDoes)
{
    FillSpriteCache cache;
    const Color red = Color::sRGB(1, 0, 0);
    const Rect box = Rect::make(9, 24, 22, 17);
    const GraphicsPath ellipse = GraphicsPath::ellipse(Rect::make(10, 20, 20, 15));
    const auto frame = [&](bool makes) {
        cache.setMakesPictures(makes);
        auto sprite = cache.sprite(ellipse, flip, red, platform::FillRule::nonZero, box);
        cache.endFrame();
        return sprite;
    };
    EXPECT_FALSE(frame(true));
    EXPECT_FALSE(frame(false)) << "a picture made for a frame drawn elsewhere";
    EXPECT_FALSE(frame(false));
    const auto made = frame(true);
    ASSERT_TRUE(made);
    // One made is still laid by a frame that makes none.
    const auto laid = frame(false);
    ASSERT_TRUE(laid);
    EXPECT_TRUE(laid->image.isSameImage(made->image));
}

TEST(FillSpriteCache, AFillMovedByWholePixelsKeepsItsPictureAndSharedPathsKeepOneEach)
{
    FillSpriteCache cache;
    const Color red = Color::sRGB(1, 0, 0);
    // One path placed by its transform, as a shape drawn in its own coordinates is.
    const GraphicsPath ellipse = GraphicsPath::ellipse(Rect::make(0, 0, 20.5, 15));
    const auto placed = [](double x, double y) { return AffineTransform {1, 0, 0, -1, x, 60 - y}; };
    const auto boxAt = [&](double x, double y) {
        return ellipse.boundingBox().applying(placed(x, y)).insetBy(-1, -1).integral();
    };
    const auto spriteAt = [&](double x, double y) {
        return cache.sprite(ellipse, placed(x, y), red, platform::FillRule::nonZero, boxAt(x, y));
    };
    EXPECT_FALSE(spriteAt(10.25, 20.5));
    cache.endFrame();
    const auto first = spriteAt(10.25, 20.5);
    ASSERT_TRUE(first);
    cache.endFrame();

    // Moved by whole pixels: the same picture, laid where the fill now is, with its pixels.
    const auto moved = spriteAt(13.25, 9.5);
    ASSERT_TRUE(moved);
    EXPECT_TRUE(moved->image.isSameImage(first->image));
    EXPECT_EQ(moved->box, boxAt(13.25, 9.5));
    auto direct = background();
    direct->concatenate(placed(13.25, 9.5));
    direct->setFillColor(red);
    direct->fill(ellipse, platform::FillRule::nonZero);
    auto laid = background();
    laid->drawImage(moved->image, moved->box);
    EXPECT_LE(largestDifference(direct->pixelData(), laid->pixelData()), 1);
    cache.endFrame();

    // Part of a pixel changes the coverage: no picture until it is seen again.
    EXPECT_FALSE(spriteAt(13.5, 9.5));
    cache.endFrame();

    // Shapes sharing one path each keep their own picture rather than take turns at one place.
    const double places[][2] = {{2, 3}, {30.5, 3}, {2, 30.25}};
    for (int frame = 0; frame < 3; ++frame) {
        int pictures = 0;
        for (const auto& place : places)
            pictures += spriteAt(place[0], place[1]) ? 1 : 0;
        EXPECT_EQ(pictures, frame == 0 ? 0 : 3) << frame;
        cache.endFrame();
    }
    EXPECT_EQ(cache.size(), 3u);
}

TEST(FillSpriteCache, AFrameMakesALimitedShareOfPicturesAndLaterFramesTheRest)
{
    FillSpriteCache cache;
    const Color red = Color::sRGB(1, 0, 0);
    // Boxes of 40 by 40 pixels: more than one frame may make.
    const std::size_t perFrame = FillSpriteCache::pixelsMadePerFrame / 1600;
    const std::size_t count = 2 * perFrame + perFrame / 2;
    std::vector<GraphicsPath> paths;
    for (std::size_t i = 0; i < count; ++i)
        paths.push_back(GraphicsPath::ellipse(Rect::make(static_cast<double>(i), 0, 38, 38)));
    const auto frame = [&] {
        std::size_t pictures = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const Rect box = Rect::make(static_cast<double>(i) - 1, 21, 40, 40);
            pictures += cache.sprite(paths[i], flip, red, platform::FillRule::nonZero, box) ? 1 : 0;
        }
        cache.endFrame();
        return pictures;
    };
    EXPECT_EQ(frame(), 0u);
    EXPECT_EQ(frame(), perFrame);
    EXPECT_EQ(frame(), 2 * perFrame);
    EXPECT_EQ(frame(), count);
    EXPECT_EQ(frame(), count);
}

TEST(FillSpriteCache, StraightLargeAndEmptyFillsStayFills)
{
    FillSpriteCache cache;
    const Color red = Color::sRGB(1, 0, 0);
    EXPECT_FALSE(cache.sprite(GraphicsPath::rect(Rect::make(0, 0, 10, 10)), flip, red,
        platform::FillRule::nonZero, Rect::make(-1, 49, 12, 12)));
    EXPECT_FALSE(cache.sprite(GraphicsPath::ellipse(Rect::make(0, 0, 300, 10)), flip, red,
        platform::FillRule::nonZero, Rect::make(-1, 49, 302, 12)));
    EXPECT_FALSE(
        cache.sprite(GraphicsPath(), flip, red, platform::FillRule::nonZero, Rect::make(0, 0, 4, 4)));
    EXPECT_FALSE(cache.sprite(GraphicsPath::ellipse(Rect::make(0, 0, 10, 10)), flip, red,
        platform::FillRule::nonZero, Rect::null()));
    EXPECT_EQ(cache.size(), 0u);
}

} // namespace
