// Image decoding through the installed image plugins and PNG writing with a resolution.
#include "RasterTestSupport.h"
#include "support/TemporaryDirectory.h"

#include "platform/graphics/CairoGraphicsContext.h"
#include "platform/graphics/Image.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <png.h>

using namespace platform;
using namespace GraphicsTestSupport;

namespace {

// A 4 × 2 picture: the left half red, the right half blue, half-transparent on the bottom row.
Image sample()
{
    // The context's y axis points up while pixel() counts rows from the top, so the rectangles at
    // y = 1 fill pixel row 0 and those at y = 0 fill pixel row 1, the half-transparent one.
    auto context = CairoGraphicsContext::createImage(4, 2);
    context->setFillColor(Color::sRGB(1, 0, 0));
    context->fillRect(Rect::make(0, 1, 2, 1));
    context->setFillColor(Color::sRGB(0, 0, 1));
    context->fillRect(Rect::make(2, 1, 2, 1));
    context->setFillColor(Color::sRGB(1, 0, 0, 0.5));
    context->fillRect(Rect::make(0, 0, 2, 1));
    context->setFillColor(Color::sRGB(0, 0, 1, 0.5));
    context->fillRect(Rect::make(2, 0, 2, 1));
    return *context->makeImage();
}

// Encodes an 8 × 8 picture, red in the top four rows and blue below, with Qt's own writer, so that
// Image::decode() is tested on bytes our PNG code did not produce. Without `opaque` both colours
// have alpha 128.
Data encodeWithQt(const char* format, bool opaque)
{
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(QColor(0, 0, 255, opaque ? 255 : 128));
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x)
            image.setPixelColor(x, y, QColor(255, 0, 0, opaque ? 255 : 128));
    }
    // Format_RGB32 has no alpha channel, so the writer is not handed one to store.
    if (opaque)
        image = image.convertToFormat(QImage::Format_RGB32);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    // These two formats can lose detail; the highest quality keeps the colours within the
    // tolerances the decoding test allows.
    if (std::string_view(format) == "jpeg" || std::string_view(format) == "webp")
        writer.setQuality(100);
    // ASSERT_TRUE cannot be used in a function that returns a value, so a failed write is reported
    // here and whatever was written still goes to the caller, whose own decoding check then stops
    // the test.
    EXPECT_TRUE(writer.write(image)) << format << ": " << writer.errorString().toStdString();
    return Data(bytes.begin(), bytes.end());
}

struct PNGInfo {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    png_uint_32 xPerMetre = 0;
    png_uint_32 yPerMetre = 0;
    // -1 is neither of libpng's unit values, so it still stands after reading a file that has no
    // pHYs chunk.
    int unit = -1;
};

// Reads only the header chunks before the pixel data. A file that does not open gives the
// defaults: zero sizes and unit -1.
PNGInfo readPNGInfo(const std::filesystem::path& path)
{
    PNGInfo result;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return result;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by jumping back here, so this has to be set before the first call that
    // reads; the branch releases the read structures and the file.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(file);
        return result;
    }
    png_init_io(png, file);
    png_read_info(png, info);
    result.width = png_get_image_width(png, info);
    result.height = png_get_image_height(png, info);
    // Writes its three results only when the file has a pHYs chunk.
    png_get_pHYs(png, info, &result.xPerMetre, &result.yPerMetre, &result.unit);
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    return result;
}

// Every pixel of a PNG as libpng reads it, rows top first; empty when the file does not read.
std::vector<PixelRGBA8> readPNGPixels(const Data& data, int width, int height)
{
    // libpng's simplified reader: the version must be set before reading begins, and the format
    // between beginning and finishing, where it asks for four 8-bit channels with colour not
    // multiplied by alpha.
    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data.data(), data.size()))
        return {};
    image.format = PNG_FORMAT_RGBA;
    std::vector<PixelRGBA8> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    // The buffer is sized from the caller's width and height, so the file's size has to agree
    // before libpng writes into it. A row stride of 0 means rows packed without gaps.
    if (static_cast<int>(image.width) != width || static_cast<int>(image.height) != height
        || !png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        // Finishing the read releases libpng's state by itself, but a size mismatch never gets
        // that far.
        png_image_free(&image);
        return {};
    }
    return pixels;
}

} // namespace

TEST(Image, PNGKeepsItsResolution)
{
    const Image image = sample();
    const auto data = image.pngData(144);
    ASSERT_TRUE(data);
    OrvaneTestSupport::TemporaryDirectory directory;
    const auto path = directory / "sample.png";
    {
        // The file is closed before anything reads it back, since fclose() is what writes out the
        // bytes still buffered.
        std::FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_TRUE(file);
        std::fwrite(data->data(), 1, data->size(), file);
        std::fclose(file);
    }
    const PNGInfo info = readPNGInfo(path);
    EXPECT_EQ(info.width, 4U);
    EXPECT_EQ(info.height, 2U);
    EXPECT_EQ(info.unit, PNG_RESOLUTION_METER);
    // PNG holds whole pixels per metre: 144 / 0.0254 = 5669.29 is stored as 5669, which reads back
    // as 143.99 dots per inch, not 144.
    EXPECT_EQ(info.xPerMetre, 5669U);
    EXPECT_EQ(info.yPerMetre, 5669U);
    EXPECT_NEAR(info.xPerMetre * 0.0254, 143.99, 0.01);
    // Without a resolution there is no pHYs chunk.
    const auto plain = image.pngData();
    ASSERT_TRUE(plain);
    EXPECT_EQ(std::string_view(reinterpret_cast<const char*>(plain->data()), plain->size()).find("pHYs"),
        std::string_view::npos);
    // The pixels survive the round trip through our own decoder, transparency included.
    const auto decoded = Image::load(path);
    ASSERT_TRUE(decoded);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x)
            EXPECT_TRUE(near(decoded->pixel(x, y), image.pixel(x, y), 1)) << x << ", " << y;
    }
    // Row 1 is the half-transparent one: red comes back as 255, not 128, because pixel() gives
    // colour with the alpha divided out.
    EXPECT_TRUE(near(decoded->pixel(0, 1), {255, 0, 0, 128}, 1));
}

// Rows are filtered against their left neighbours and the whole image compressed at once: every
// pixel must come back exactly as pixel() gives it, over several rows, with opaque, transparent and
// partly transparent pixels beside each other.
TEST(Image, PNGPixelsReadBackExactly)
{
    // 37 is not a multiple of 3, so the cycle of three alphas below starts one place further on in
    // each row and vertical neighbours differ in kind as well.
    constexpr int width = 37;
    constexpr int height = 5;
    std::vector<std::uint8_t> argb(width * height * 4);
    for (int i = 0; i < width * height; ++i) {
        // Opaque, transparent and varying alpha take turns: i = 2 gives 14, and i = 38 gives 266 %
        // 256 = 10.
        const std::uint32_t alpha = (i % 3 == 0) ? 255
            : (i % 3 == 1)                       ? 0
                                                 : static_cast<std::uint32_t>(i * 7 % 256);
        // Scaling by alpha / 255 keeps each channel at or below alpha, as premultiplied pixels
        // require. For i = 2 with alpha 14 the channels are 66, 88 and 110 before scaling and 3, 4
        // and 6 after, giving the word 0x0e030406.
        const auto channel
            = [&](int k) { return static_cast<std::uint32_t>((i * (k + 3) * 11) % 256) * alpha / 255; };
        const std::uint32_t word = alpha << 24 | channel(0) << 16 | channel(1) << 8 | channel(2);
        std::memcpy(&argb[static_cast<std::size_t>(i) * 4], &word, 4);
    }
    const Image image = *Image::fromPremultipliedARGB32(width, height, argb, width * 4);
    const auto data = image.pngData();
    ASSERT_TRUE(data);
    const std::vector<PixelRGBA8> pixels = readPNGPixels(*data, width, height);
    // An unreadable file gives an empty vector, so the size is asserted before the loop indexes
    // it.
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(width * height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            EXPECT_EQ(pixels[static_cast<std::size_t>(y * width + x)], image.pixel(x, y)) << x << ", " << y;
    }
}

TEST(Image, DecodesTheFormatsThePluginsRead)
{
    struct Case {
        const char* format;
        bool opaque;
        int tolerance;
    };
    // JPEG has no alpha and is tested opaque, with the widest tolerance for its loss.
    const Case cases[]
        = {{"png", false, 1}, {"jpeg", true, 12}, {"bmp", true, 1}, {"tiff", false, 1}, {"webp", false, 3}};
    for (const Case& c : cases) {
        const Data data = encodeWithQt(c.format, c.opaque);
        const auto image = Image::decode(data);
        ASSERT_TRUE(image) << c.format;
        EXPECT_EQ(image->width(), 8) << c.format;
        const std::uint8_t alpha = c.opaque ? 255 : 128;
        // Rows 1 and 6 lie inside the red and blue halves, away from the border between rows 3 and
        // 4 where lossy formats blend colours. Checking both also catches a picture decoded upside
        // down.
        EXPECT_TRUE(near(image->pixel(4, 1), {255, 0, 0, alpha}, c.tolerance)) << c.format;
        EXPECT_TRUE(near(image->pixel(4, 6), {0, 0, 255, alpha}, c.tolerance)) << c.format;
    }
    // The GIF plugin only reads: a one-pixel GIF with a red and blue palette, pixel 0 (red).
    const Data gif {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80, 0x00, 0x00, 0xff, 0x00,
        0x00, 0x00, 0x00, 0xff, 0x2c, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44,
        0x01, 0x00, 0x3b};
    const auto decodedGIF = Image::decode(gif);
    ASSERT_TRUE(decodedGIF);
    EXPECT_EQ(decodedGIF->pixel(0, 0), red);
    // Input that is no image, empty input and a missing file all give an empty result.
    EXPECT_FALSE(Image::decode(dataFromString("not an image")));
    EXPECT_FALSE(Image::decode(Data {}));
    EXPECT_FALSE(Image::load("/nonexistent/file.png"));
}

// isSameImage() tells identity, not equal content: a copy is the same image, while a second
// sample() with equal pixels is not.
TEST(Image, CopiesShareTheirPixels)
{
    const Image a = sample();
    const Image b = a;
    const Image c = sample();
    EXPECT_TRUE(a.isSameImage(b));
    EXPECT_FALSE(a.isSameImage(c));
    // Two rows of 8 bytes need 16, so 15 is refused.
    EXPECT_FALSE(Image::fromPremultipliedARGB32(2, 2, std::vector<std::uint8_t>(15), 8));
    // Here the buffer is large enough, but a stride of 4 bytes cannot hold a row of two 4-byte
    // pixels.
    EXPECT_FALSE(Image::fromPremultipliedARGB32(2, 2, std::vector<std::uint8_t>(16), 4));
}
