// The libFuzzer entry point for images read through the image layer (PNG, JPEG, GIF and the other
// formats of the installed plugins): what decodes is written as PNG and decoded again at the same
// size. Nothing may crash, hang or exhaust memory. scripts/fuzz.sh runs it under libFuzzer.
//
// A few bytes can describe a large picture (a GIF of 40,000 columns is 26 bytes), which decodes
// within the image layer's memory limit; only pictures of up to a megapixel go through the PNG
// writer, whose compression would otherwise be most of the time spent.

#include "platform/graphics/Image.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto image = platform::Image::decode(std::span(data, size));
    if (!image || std::int64_t(image->width()) * image->height() > (std::int64_t(1) << 20))
        return 0;
    const auto png = image->pngData();
    if (!png)
        return 0;
    const auto reread = platform::Image::decode(*png);
    if (!reread || reread->width() != image->width() || reread->height() != image->height())
        std::abort();
    return 0;
}
