// PNG writing: images of few colours become a palette and the others RGBA, and either way every
// pixel reads back exactly, through libpng and through the image plugins.
#include "platform/graphics/CairoGraphicsContext.h"
#include "platform/graphics/Image.h"

#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <png.h>
#include <thread>

using namespace platform;

namespace {

// An image whose pixel (x, y) is the premultiplied ARGB word `word(x, y)`.
Image encodingImage(int width, int height, const std::function<std::uint32_t(int, int)>& word)
{
    std::vector<std::uint8_t> argb(static_cast<std::size_t>(width * height) * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t value = word(x, y);
            std::memcpy(&argb[static_cast<std::size_t>(y * width + x) * 4], &value, 4);
        }
    }
    return *Image::fromPremultipliedARGB32(width, height, argb, static_cast<std::size_t>(width) * 4);
}

std::uint32_t premultipliedWord(
    std::uint32_t red, std::uint32_t green, std::uint32_t blue, std::uint32_t alpha)
{
    return alpha << 24 | (red * alpha / 255) << 16 | (green * alpha / 255) << 8 | (blue * alpha / 255);
}

// The IHDR's colour type: 3 for a palette, 6 for RGBA.
int encodedColourType(const Data& png)
{
    return png.size() > 25 ? png[25] : -1;
}

std::vector<PixelRGBA8> encodingReadBack(const Data& data, int width, int height)
{
    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data.data(), data.size()))
        return {};
    image.format = PNG_FORMAT_RGBA;
    std::vector<PixelRGBA8> pixels(static_cast<std::size_t>(width * height));
    if (static_cast<int>(image.width) != width || static_cast<int>(image.height) != height
        || !png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return {};
    }
    return pixels;
}

struct EncodingCase {
    const char* name;
    int width;
    int height;
    std::function<std::uint32_t(int, int)> word;
    int colourType;
};

} // namespace

TEST(PNGEncoding, EveryPixelReadsBackExactlyAsPaletteOrRGBA)
{
    const EncodingCase cases[] {
        // A flat colour at every opacity: the antialiased edge of an icon.
        {"one colour at every opacity", 64, 8,
            [](int x, int y) {
                return premultipliedWord(26, 77, 204, static_cast<std::uint32_t>((y * 64 + x) / 2));
            },
            3},
        {"opaque, two colours", 9, 3, [](int x, int) { return x < 4 ? 0xffff0000u : 0xff0000ffu; }, 3},
        {"a single pixel", 1, 1, [](int, int) { return premultipliedWord(255, 128, 0, 128); }, 3},
        // Transparent pixels with colour left in them read back as transparent black, and so do
        // channels above their alpha clamp as pixel() clamps them.
        {"stray colour under no alpha, channels above alpha", 16, 2,
            [](int x, int y) { return y == 0 ? static_cast<std::uint32_t>(x) * 0x010203u : 0x40ff8020u; }, 3},
        {"exactly 256 colours", 32, 16,
            [](int x, int y) { return 0xff000000u | static_cast<std::uint32_t>(y * 32 + x) / 2; }, 3},
        {"more than 256 colours", 257, 2,
            [](int x, int y) { return y == 0 ? 0xff000000u | static_cast<std::uint32_t>(x) : 0xff00ff00u; },
            6},
        {"a gradient", 40, 30,
            [](int x, int y) {
                return premultipliedWord(static_cast<std::uint32_t>(x * 6), static_cast<std::uint32_t>(y * 8),
                    90, static_cast<std::uint32_t>(255 - x - y));
            },
            6},
    };
    for (const EncodingCase& c : cases) {
        const Image image = encodingImage(c.width, c.height, c.word);
        const auto data = image.pngData(72);
        ASSERT_TRUE(data) << c.name;
        EXPECT_EQ(encodedColourType(*data), c.colourType) << c.name;
        const std::vector<PixelRGBA8> pixels = encodingReadBack(*data, c.width, c.height);
        ASSERT_EQ(pixels.size(), static_cast<std::size_t>(c.width * c.height)) << c.name;
        const auto decoded = Image::decode(*data);
        ASSERT_TRUE(decoded) << c.name;
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                const PixelRGBA8 expected = image.pixel(x, y);
                ASSERT_EQ(pixels[static_cast<std::size_t>(y * c.width + x)], expected)
                    << c.name << " " << x << ", " << y;
                // Premultiplying again loses nothing on pixels that were premultiplied properly.
                if (c.word(x, y) >> 24 != 0 && expected.red != 255 && expected.green != 255
                    && expected.blue != 255) {
                    ASSERT_EQ(decoded->pixel(x, y), expected) << c.name << " " << x << ", " << y;
                }
            }
        }
    }
}

// Each thread keeps its compressors and buffers between images: what one image leaves in them must
// not change the next one's bytes.
TEST(PNGEncoding, AnImageEncodesTheSameWhateverCameBefore)
{
    const Image icon = encodingImage(48, 48, [](int x, int y) {
        const int d = (x - 24) * (x - 24) + (y - 24) * (y - 24);
        return premultipliedWord(200, 40, 40,
            d < 300       ? 255u
                : d < 400 ? static_cast<std::uint32_t>(400 - d) * 2
                          : 0u);
    });
    const Image gradient = encodingImage(48, 48, [](int x, int y) {
        return premultipliedWord(
            static_cast<std::uint32_t>(x * 5), static_cast<std::uint32_t>(y * 5), 7, 255);
    });
    const auto iconFirst = icon.pngData();
    const auto gradientFirst = gradient.pngData();
    ASSERT_TRUE(iconFirst && gradientFirst);
    EXPECT_EQ(encodedColourType(*iconFirst), 3);
    EXPECT_EQ(encodedColourType(*gradientFirst), 6);
    EXPECT_EQ(gradient.pngData(), gradientFirst);
    EXPECT_EQ(icon.pngData(), iconFirst);
    EXPECT_EQ(gradient.pngData(), gradientFirst);
    std::optional<Data> onAnotherThread;
    std::thread([&] { onAnotherThread = icon.pngData(); }).join();
    EXPECT_EQ(onAnotherThread, iconFirst);
}

// A rendered icon comes out small: a palette of its opacities, compressed by runs.
TEST(PNGEncoding, ARenderedIconIsWrittenAsAPalette)
{
    auto context = CairoGraphicsContext::createImage(128, 128);
    context->setFillColor(Color::sRGB(0.1, 0.3, 0.8, 1));
    context->beginPath();
    context->addPath(GraphicsPath::ellipse(Rect::make(10.3, 12.7, 100, 90)));
    context->fillPath();
    const Image image = *context->makeImage();
    const auto data = image.pngData();
    ASSERT_TRUE(data);
    EXPECT_EQ(encodedColourType(*data), 3);
    EXPECT_LT(data->size(), 2000u);
    const std::vector<PixelRGBA8> pixels = encodingReadBack(*data, 128, 128);
    ASSERT_EQ(pixels.size(), 128u * 128u);
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; ++x)
            ASSERT_EQ(pixels[static_cast<std::size_t>(y * 128 + x)], image.pixel(x, y)) << x << ", " << y;
    }
}
