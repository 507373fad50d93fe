// PNG writing through libpng, which keeps the resolution in a pHYs chunk. The pixel data is
// filtered and compressed here, in one pass over the whole image, and handed to libpng as its
// IDAT chunk.
#include "platform/graphics/Image.h"

#include <cmath>
#include <cstring>
#include <libdeflate.h>
#include <memory>
#include <png.h>

namespace platform {

namespace {

// The compression level of libdeflate. At 6 a rendered icon comes out about as small as with
// libpng's defaults (its per-row filter choice and zlib at level 6), at about a quarter of the time.
constexpr int compressionLevel = 6;

void appendBytes(png_structp png, png_bytep bytes, png_size_t length)
{
    auto* output = static_cast<Data*>(png_get_io_ptr(png));
    output->insert(output->end(), bytes, bytes + length);
}

void flushNothing(png_structp) { }

std::uint8_t unpremultiplied(std::uint32_t channel, std::uint32_t alpha)
{
    return static_cast<std::uint8_t>(std::min<std::uint32_t>(255, (channel * 255 + alpha / 2) / alpha));
}

// The scanlines as PNG stores them before compression: each a filter-type byte and its RGBA bytes
// (not premultiplied). Every row uses the Sub filter: on rendered icons (flat colour, antialiased
// edges) and on smooth gradients it compresses about as well as a per-row choice, at a fraction of
// the cost.
std::vector<std::uint8_t> filteredScanlines(
    std::span<const std::uint8_t> pixels, std::size_t stride, int w, int h)
{
    const std::size_t rowBytes = static_cast<std::size_t>(w) * 4;
    std::vector<std::uint8_t> scanlines((rowBytes + 1) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* source = pixels.data() + static_cast<std::size_t>(y) * stride;
        std::uint8_t* line = scanlines.data() + static_cast<std::size_t>(y) * (rowBytes + 1);
        line[0] = PNG_FILTER_VALUE_SUB;
        std::uint8_t* row = line + 1;
        for (std::size_t x = 0; x < static_cast<std::size_t>(w); ++x) {
            std::uint32_t word;
            std::memcpy(&word, source + x * 4, 4);
            const std::uint32_t alpha = word >> 24;
            std::uint8_t* p = row + x * 4;
            if (alpha == 255) {
                p[0] = static_cast<std::uint8_t>(word >> 16);
                p[1] = static_cast<std::uint8_t>(word >> 8);
                p[2] = static_cast<std::uint8_t>(word);
            } else if (alpha == 0) {
                p[0] = p[1] = p[2] = 0;
            } else {
                p[0] = unpremultiplied((word >> 16) & 0xff, alpha);
                p[1] = unpremultiplied((word >> 8) & 0xff, alpha);
                p[2] = unpremultiplied(word & 0xff, alpha);
            }
            p[3] = static_cast<std::uint8_t>(alpha);
        }
        for (std::size_t i = rowBytes; i-- > 4;)
            row[i] = static_cast<std::uint8_t>(row[i] - row[i - 4]);
    }
    return scanlines;
}

struct CompressorDeleter {
    void operator()(libdeflate_compressor* compressor) const { libdeflate_free_compressor(compressor); }
};

// The zlib stream of the scanlines; nothing when the compressor cannot be made.
std::optional<std::vector<std::uint8_t>> compressed(const std::vector<std::uint8_t>& scanlines)
{
    std::unique_ptr<libdeflate_compressor, CompressorDeleter> compressor(
        libdeflate_alloc_compressor(compressionLevel));
    if (!compressor)
        return std::nullopt;
    std::vector<std::uint8_t> stream(libdeflate_zlib_compress_bound(compressor.get(), scanlines.size()));
    const std::size_t size = libdeflate_zlib_compress(
        compressor.get(), scanlines.data(), scanlines.size(), stream.data(), stream.size());
    if (size == 0)
        return std::nullopt;
    stream.resize(size);
    return stream;
}

// libpng reports errors by longjmp; this keeps the jump inside one small function with no
// objects that need destructors.
bool writePNG(Data& output, const std::vector<std::uint8_t>& imageData, int width, int height,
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
    png_write_info(png, info);
    // A chunk holds at most 2³¹ − 1 bytes; larger images take several IDAT chunks in a row.
    constexpr std::size_t largestChunk = 0x7fffffff;
    for (std::size_t offset = 0; offset < imageData.size(); offset += largestChunk) {
        png_write_chunk(png, reinterpret_cast<png_const_bytep>("IDAT"), imageData.data() + offset,
            std::min(largestChunk, imageData.size() - offset));
    }
    png_write_chunk(png, reinterpret_cast<png_const_bytep>("IEND"), nullptr, 0);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

std::optional<Data> Image::pngData(std::optional<double> dotsPerInch) const
{
    const int w = width();
    const int h = height();
    auto imageData = compressed(filteredScanlines(premultipliedARGB32(), stride(), w, h));
    if (!imageData)
        return std::nullopt;
    Data output;
    if (!writePNG(output, *imageData, w, h, dotsPerInch))
        return std::nullopt;
    return output;
}

} // namespace platform
