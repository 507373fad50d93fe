#include "platform/graphics/Image.h"

#include <QColorSpace>
#include <QImage>
#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>

namespace platform {

struct Image::Storage {
    int width = 0;
    int height = 0;
    std::size_t stride = 0;
    // Left uninitialised until the copy fills it: zeroing a bitmap that is overwritten at once
    // cost a fifth of a raster pass over many small icons.
    std::unique_ptr<std::uint8_t[]> pixels;
    std::size_t byteCount = 0;
    // A decoded picture keeps the decoder's buffer instead of a copy: a large frame is costly
    // enough to fill once.
    QImage decoded;
    // A drawn bitmap keeps the drawing library's own buffer.
    std::shared_ptr<const void> owner;
    std::span<const std::uint8_t> adopted;

    std::span<const std::uint8_t> bytes() const
    {
        if (owner)
            return adopted;
        if (!decoded.isNull())
            return {decoded.constBits(), static_cast<std::size_t>(decoded.sizeInBytes())};
        return {pixels.get(), byteCount};
    }
};

namespace {

std::uint32_t wordAt(std::span<const std::uint8_t> pixels, std::size_t stride, int x, int y)
{
    std::uint32_t word;
    std::memcpy(
        &word, pixels.data() + static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x) * 4, 4);
    return word;
}

std::uint8_t unpremultiply(std::uint32_t channel, std::uint32_t alpha)
{
    if (alpha == 0)
        return 0;
    return static_cast<std::uint8_t>(std::min<std::uint32_t>(255, (channel * 255 + alpha / 2) / alpha));
}

} // namespace

std::optional<Image> Image::fromPremultipliedARGB32(
    int width, int height, std::span<const std::uint8_t> data, std::size_t stride)
{
    if (width <= 0 || height <= 0 || stride < static_cast<std::size_t>(width) * 4)
        return std::nullopt;
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    const std::size_t needed = stride * static_cast<std::size_t>(height - 1) + rowBytes;
    if (data.size() < needed)
        return std::nullopt;
    auto storage = std::make_shared<Storage>();
    storage->width = width;
    storage->height = height;
    storage->stride = rowBytes;
    storage->byteCount = rowBytes * static_cast<std::size_t>(height);
    storage->pixels = std::make_unique_for_overwrite<std::uint8_t[]>(storage->byteCount);
    if (stride == rowBytes) {
        std::memcpy(storage->pixels.get(), data.data(), storage->byteCount);
    } else {
        for (int y = 0; y < height; ++y) {
            std::memcpy(storage->pixels.get() + static_cast<std::size_t>(y) * rowBytes,
                data.data() + static_cast<std::size_t>(y) * stride, rowBytes);
        }
    }
    return Image(std::move(storage));
}

std::optional<Image> Image::adoptPremultipliedARGB32(int width, int height,
    std::span<const std::uint8_t> data, std::size_t stride, std::shared_ptr<const void> owner)
{
    if (!owner || width <= 0 || height <= 0 || stride < static_cast<std::size_t>(width) * 4
        || data.size() < stride * static_cast<std::size_t>(height))
        return std::nullopt;
    auto storage = std::make_shared<Storage>();
    storage->width = width;
    storage->height = height;
    storage->stride = stride;
    storage->owner = std::move(owner);
    storage->adopted = data.first(stride * static_cast<std::size_t>(height));
    return Image(std::move(storage));
}

std::optional<Image> Image::decode(std::span<const std::uint8_t> data)
{
    if (data.empty() || data.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return std::nullopt;
    QImage image
        = QImage::fromData(reinterpret_cast<const uchar*>(data.data()), static_cast<int>(data.size()));
    if (image.isNull())
        return std::nullopt;
    if (image.colorSpace().isValid() && image.colorSpace() != QColorSpace(QColorSpace::SRgb))
        image.convertToColorSpace(QColorSpace(QColorSpace::SRgb));
    // In place where the decoder's format allows it (32-bit formats do), so the pixels are not
    // copied again.
    image.convertTo(QImage::Format_ARGB32_Premultiplied);
    if (image.isNull() || image.bytesPerLine() != image.width() * 4)
        return std::nullopt;
    auto storage = std::make_shared<Storage>();
    storage->width = image.width();
    storage->height = image.height();
    storage->stride = static_cast<std::size_t>(image.bytesPerLine());
    storage->decoded = std::move(image);
    return Image(std::move(storage));
}

std::optional<Image> Image::load(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    const std::vector<std::uint8_t> bytes {
        std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    return decode(bytes);
}

int Image::width() const
{
    return m_storage->width;
}

int Image::height() const
{
    return m_storage->height;
}

std::size_t Image::stride() const
{
    return m_storage->stride;
}

std::span<const std::uint8_t> Image::premultipliedARGB32() const
{
    return m_storage->bytes();
}

PixelRGBA8 Image::pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width() || y >= height())
        return {};
    const std::uint32_t word = wordAt(m_storage->bytes(), m_storage->stride, x, y);
    const std::uint32_t alpha = word >> 24;
    return {unpremultiply((word >> 16) & 0xff, alpha), unpremultiply((word >> 8) & 0xff, alpha),
        unpremultiply(word & 0xff, alpha), static_cast<std::uint8_t>(alpha)};
}

} // namespace platform
