// PNG writing through libpng, which keeps the resolution in a pHYs chunk.
#include "platform/graphics/Image.h"

#include <cmath>
#include <png.h>

namespace platform {

namespace {

void appendBytes(png_structp png, png_bytep bytes, png_size_t length)
{
    auto* output = static_cast<Data*>(png_get_io_ptr(png));
    output->insert(output->end(), bytes, bytes + length);
}

void flushNothing(png_structp) { }

// libpng reports errors by longjmp; this keeps the jump inside one small function with no
// objects that need destructors.
bool writePNG(Data& output, const std::vector<png_bytep>& rows, int width, int height,
    std::optional<double> dotsPerInch)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &output, appendBytes, flushNothing);
    // One filter instead of libpng's per-row choice among all five: on rendered icons (flat colour,
    // antialiased edges) and on smooth gradients the Sub filter alone compresses about as well
    // (within a few per cent, smaller on gradients) and encodes about twice as fast.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
        PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_sRGB_gAMA_and_cHRM(png, info, PNG_sRGB_INTENT_PERCEPTUAL);
    if (dotsPerInch && *dotsPerInch > 0 && std::isfinite(*dotsPerInch)) {
        const double perMetre = std::round(*dotsPerInch / 0.0254);
        if (perMetre >= 1 && perMetre <= 2147483647.0) {
            const auto value = static_cast<png_uint_32>(perMetre);
            png_set_pHYs(png, info, value, value, PNG_RESOLUTION_METER);
        }
    }
    png_set_rows(png, info, const_cast<png_bytepp>(rows.data()));
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

std::optional<Data> Image::pngData(std::optional<double> dotsPerInch) const
{
    const int w = width();
    const int h = height();
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    std::vector<png_bytep> rows(static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        std::uint8_t* row = rgba.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w) * 4;
        rows[static_cast<std::size_t>(y)] = row;
        for (int x = 0; x < w; ++x) {
            const PixelRGBA8 p = pixel(x, y);
            row[x * 4 + 0] = p.red;
            row[x * 4 + 1] = p.green;
            row[x * 4 + 2] = p.blue;
            row[x * 4 + 3] = p.alpha;
        }
    }
    Data output;
    if (!writePNG(output, rows, w, h, dotsPerInch))
        return std::nullopt;
    return output;
}

} // namespace platform
