// A bitmap image: immutable 8-bit premultiplied ARGB pixels in sRGB, rows top
// first, shared between copies. Decoding goes through the installed image plugins; PNG writing
// keeps the resolution.
#pragma once

#include "platform/foundation/Data.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>

namespace platform {

// One pixel, not premultiplied.
struct PixelRGBA8 {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::uint8_t alpha = 0;

    friend bool operator==(const PixelRGBA8&, const PixelRGBA8&) = default;
};

class Image {
public:
    // Pixels as 32-bit words in native byte order, alpha in the top byte, colour premultiplied
    // (Cairo's ARGB32, QImage's Format_ARGB32_Premultiplied). Fails for non-positive sizes,
    // a stride below 4 × width, or too little data.
    static std::optional<Image> fromPremultipliedARGB32(
        int width, int height, std::span<const std::uint8_t> data, std::size_t stride);
    // PNG, JPEG, GIF, BMP, TIFF, WebP, ... as far as the installed plugins read them.
    static std::optional<Image> decode(std::span<const std::uint8_t> data);
    static std::optional<Image> load(const std::filesystem::path& path);

    int width() const;
    int height() const;
    std::size_t stride() const;
    std::span<const std::uint8_t> premultipliedARGB32() const;
    PixelRGBA8 pixel(int x, int y) const;

    // Copies share their pixels; two images decoded separately never do.
    bool isSameImage(const Image& other) const { return m_storage == other.m_storage; }

    // PNG bytes (RGBA, 8 bits); with a resolution a pHYs chunk in pixels per metre (rounded, so
    // 144 DPI reads back as about 143.99). None when encoding fails.
    std::optional<Data> pngData(std::optional<double> dotsPerInch = std::nullopt) const;

private:
    friend class CairoGraphicsContext;
    // Wraps pixels another library drew, without a copy: `owner` keeps them alive, and nothing
    // writes to them any more.
    static std::optional<Image> adoptPremultipliedARGB32(int width, int height,
        std::span<const std::uint8_t> data, std::size_t stride, std::shared_ptr<const void> owner);

    struct Storage;
    explicit Image(std::shared_ptr<const Storage> storage)
        : m_storage(std::move(storage))
    {
    }

    std::shared_ptr<const Storage> m_storage;
};

} // namespace platform
