// The libFuzzer entry point for images read through the image layer (PNG, JPEG, GIF and the other
// formats of the installed plugins): what decodes is written as PNG and decoded again at the same
// size. Nothing may crash, hang or exhaust memory. scripts/fuzz.sh runs it under libFuzzer.

#include "platform/graphics/Image.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto image = platform::Image::decode(std::span(data, size));
    if (!image)
        return 0;
    const auto png = image->pngData();
    if (!png)
        return 0;
    const auto reread = platform::Image::decode(*png);
    if (!reread || reread->width() != image->width() || reread->height() != image->height())
        std::abort();
    return 0;
}
