// PNG writing through libpng, which keeps the resolution in a pHYs chunk. The pixel data is
// filtered and compressed here, in one pass over the whole image, and handed to libpng as its
// IDAT chunk.
//
// A rendered icon is one colour at every opacity its antialiased edges need: at most 256 distinct
// pixels. Such an image is written as a palette (with a tRNS chunk for the opacities) and one
// index byte per pixel, which every reader expands back to the same RGBA values. That is a quarter
// of the data to compress, and its long runs of one index suit zlib's run-length strategy, which
// finds nothing but repeats of the previous byte at a fraction of the cost of a full match search.
// Images with more colours are written as RGBA with every row Sub-filtered and compressed by
// libdeflate.
#include "platform/graphics/Image.h"

#include <array>
#include <cmath>
#include <cstring>
#include <libdeflate.h>
#include <memory>
#include <png.h>
#include <zlib.h>

namespace platform {

namespace {

// The compression level of libdeflate for RGBA data. At 6 a rendered icon comes out about as small
// as with libpng's defaults (its per-row filter choice and zlib at level 6), at about a quarter of
// the time; lower levels save little time on such images and make smooth gradients half as large
// again.
constexpr int compressionLevel = 6;

// Buffers larger than this are given back after each image instead of being kept for the next:
// enough for an icon of 256 pixels a side in RGBA or 1,000 as a palette, and little held by each
// of the background threads.
constexpr std::size_t largestKeptBuffer = std::size_t {1} << 20;

struct CompressorDeleter {
    void operator()(libdeflate_compressor* compressor) const { libdeflate_free_compressor(compressor); }
};

// What one thread keeps from one image to the next: making a compressor and touching fresh pages
// for the buffers cost about as much as compressing a small icon.
struct EncoderScratch {
    std::vector<std::uint8_t> scanlines;
    std::vector<std::uint8_t> stream;
    std::unique_ptr<libdeflate_compressor, CompressorDeleter> compressor;
    z_stream runLength {};
    bool runLengthReady = false;

    EncoderScratch() = default;
    EncoderScratch(const EncoderScratch&) = delete;
    EncoderScratch& operator=(const EncoderScratch&) = delete;
    ~EncoderScratch()
    {
        if (runLengthReady)
            deflateEnd(&runLength);
    }

    void releaseLargeBuffers()
    {
        for (auto* buffer : {&scanlines, &stream}) {
            if (buffer->capacity() > largestKeptBuffer)
                std::vector<std::uint8_t>().swap(*buffer);
        }
    }
};

EncoderScratch& scratch()
{
    thread_local EncoderScratch kept;
    return kept;
}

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

// A premultiplied ARGB word as PNG's RGBA bytes (not premultiplied).
void storeUnpremultiplied(std::uint32_t word, std::uint8_t* p)
{
    const std::uint32_t alpha = word >> 24;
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

// The distinct pixels of an image of at most 256 colours, as premultiplied words, in the order
// they first appear.
struct Palette {
    std::array<std::uint32_t, 256> colours {};
    std::size_t count = 0;
};

// The scanlines of the image as palette indices, each row unfiltered (the recommended filter for
// indexed images, whose index values have no order to take differences of); false as soon as a
// 257th colour turns up. All fully transparent pixels are one colour, as they read back the same.
bool indexedScanlines(std::span<const std::uint8_t> pixels, std::size_t stride, int w, int h,
    Palette& palette, std::vector<std::uint8_t>& scanlines)
{
    // Open addressing over twice the largest palette, so that a probe ends soon.
    constexpr std::uint32_t slotCount = 512;
    std::array<std::uint32_t, slotCount> keys {};
    std::array<std::int16_t, slotCount> indices;
    indices.fill(-1);
    palette.count = 0;
    const auto width = static_cast<std::size_t>(w);
    scanlines.resize((width + 1) * static_cast<std::size_t>(h));
    std::uint32_t last = 0;
    int lastIndex = -1;
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* source = pixels.data() + static_cast<std::size_t>(y) * stride;
        std::uint8_t* line = scanlines.data() + static_cast<std::size_t>(y) * (width + 1);
        line[0] = PNG_FILTER_VALUE_NONE;
        std::uint8_t* row = line + 1;
        for (std::size_t x = 0; x < width; ++x) {
            std::uint32_t word;
            std::memcpy(&word, source + x * 4, 4);
            if (word >> 24 == 0)
                word = 0;
            if (word != last || lastIndex < 0) {
                std::uint32_t slot = (word * 0x9e3779b1u) >> 23;
                while (indices[slot] >= 0 && keys[slot] != word)
                    slot = (slot + 1) % slotCount;
                if (indices[slot] < 0) {
                    if (palette.count == palette.colours.size())
                        return false;
                    keys[slot] = word;
                    indices[slot] = static_cast<std::int16_t>(palette.count);
                    palette.colours[palette.count++] = word;
                }
                last = word;
                lastIndex = indices[slot];
            }
            row[x] = static_cast<std::uint8_t>(lastIndex);
        }
    }
    return true;
}

// The scanlines as PNG stores them before compression: each a filter-type byte and its RGBA bytes
// (not premultiplied). Every row uses the Sub filter: on rendered artwork (flat colour,
// antialiased edges) and on smooth gradients it compresses about as well as a per-row choice, at a
// fraction of the cost.
void filteredScanlines(std::span<const std::uint8_t> pixels, std::size_t stride, int w, int h,
    std::vector<std::uint8_t>& scanlines)
{
    const std::size_t rowBytes = static_cast<std::size_t>(w) * 4;
    scanlines.resize((rowBytes + 1) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* source = pixels.data() + static_cast<std::size_t>(y) * stride;
        std::uint8_t* line = scanlines.data() + static_cast<std::size_t>(y) * (rowBytes + 1);
        line[0] = PNG_FILTER_VALUE_SUB;
        std::uint8_t* row = line + 1;
        for (std::size_t x = 0; x < static_cast<std::size_t>(w); ++x) {
            std::uint32_t word;
            std::memcpy(&word, source + x * 4, 4);
            storeUnpremultiplied(word, row + x * 4);
        }
        for (std::size_t i = rowBytes; i-- > 4;)
            row[i] = static_cast<std::uint8_t>(row[i] - row[i - 4]);
    }
}

// The zlib stream of RGBA scanlines into `stream`; false when the compressor cannot be made.
bool compressedByLibdeflate(EncoderScratch& kept)
{
    if (!kept.compressor)
        kept.compressor.reset(libdeflate_alloc_compressor(compressionLevel));
    if (!kept.compressor)
        return false;
    kept.stream.resize(libdeflate_zlib_compress_bound(kept.compressor.get(), kept.scanlines.size()));
    const std::size_t size = libdeflate_zlib_compress(kept.compressor.get(), kept.scanlines.data(),
        kept.scanlines.size(), kept.stream.data(), kept.stream.size());
    if (size == 0)
        return false;
    kept.stream.resize(size);
    return true;
}

// The zlib stream of index scanlines into `stream`, by runs of the previous byte only.
bool compressedByRunLength(EncoderScratch& kept)
{
    if (!kept.runLengthReady) {
        kept.runLength = {};
        if (deflateInit2(&kept.runLength, 1, Z_DEFLATED, 15, 8, Z_RLE) != Z_OK)
            return false;
        kept.runLengthReady = true;
    } else if (deflateReset(&kept.runLength) != Z_OK) {
        return false;
    }
    z_stream& z = kept.runLength;
    kept.stream.resize(deflateBound(&z, static_cast<uLong>(kept.scanlines.size())));
    // zlib counts in 32-bit units: an image of several gigabytes goes in and out in pieces.
    constexpr std::size_t largestPiece = 0x40000000;
    std::size_t in = 0;
    int result = Z_OK;
    while (result == Z_OK) {
        const std::size_t inPiece = std::min(largestPiece, kept.scanlines.size() - in);
        z.next_in = kept.scanlines.data() + in;
        z.avail_in = static_cast<uInt>(inPiece);
        const std::size_t out = z.total_out;
        if (out >= kept.stream.size())
            kept.stream.resize(kept.stream.size() + largestPiece);
        z.next_out = kept.stream.data() + out;
        z.avail_out = static_cast<uInt>(std::min(largestPiece, kept.stream.size() - out));
        const bool last = in + inPiece == kept.scanlines.size();
        result = deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
        in += inPiece - z.avail_in;
        if (result == Z_BUF_ERROR)
            result = Z_OK;
    }
    if (result != Z_STREAM_END)
        return false;
    kept.stream.resize(z.total_out);
    return true;
}

// libpng reports errors by longjmp; this keeps the jump inside one small function with no
// objects that need destructors. With colours, the image data holds indices into them.
bool writePNG(Data& output, const std::vector<std::uint8_t>& imageData, int width, int height,
    const png_color* colours, const png_byte* opacities, int colourCount, int opacityCount,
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
        colours ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
        PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (colours) {
        png_set_PLTE(png, info, colours, colourCount);
        if (opacityCount > 0)
            png_set_tRNS(png, info, opacities, opacityCount, nullptr);
    }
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

std::optional<Data> encoded(std::span<const std::uint8_t> pixels, std::size_t stride, int w, int h,
    std::optional<double> dotsPerInch, EncoderScratch& kept)
{
    Palette palette;
    std::array<png_color, 256> colours {};
    std::array<png_byte, 256> opacities {};
    int opacityCount = 0;
    const bool indexed = indexedScanlines(pixels, stride, w, h, palette, kept.scanlines);
    if (indexed) {
        for (std::size_t i = 0; i < palette.count; ++i) {
            std::array<std::uint8_t, 4> rgba;
            storeUnpremultiplied(palette.colours[i], rgba.data());
            colours[i] = {rgba[0], rgba[1], rgba[2]};
            opacities[i] = rgba[3];
            if (rgba[3] != 255)
                opacityCount = static_cast<int>(i) + 1;
        }
        if (!compressedByRunLength(kept))
            return std::nullopt;
    } else {
        filteredScanlines(pixels, stride, w, h, kept.scanlines);
        if (!compressedByLibdeflate(kept))
            return std::nullopt;
    }
    Data output;
    // The stream and the chunks around it, so that the bytes are appended without moving.
    output.reserve(kept.stream.size() + 2048);
    if (!writePNG(output, kept.stream, w, h, indexed ? colours.data() : nullptr, opacities.data(),
            static_cast<int>(palette.count), opacityCount, dotsPerInch))
        return std::nullopt;
    return output;
}

} // namespace

std::optional<Data> Image::pngData(std::optional<double> dotsPerInch) const
{
    EncoderScratch& kept = scratch();
    auto result = encoded(premultipliedARGB32(), stride(), width(), height(), dotsPerInch, kept);
    kept.releaseLargeBuffers();
    return result;
}

} // namespace platform
