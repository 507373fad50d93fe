// An icon rendition drawn as a bitmap: SVG documents rasterized, encoded images decoded, and
// system symbols looked up by name (the desktop's symbolic icons stand in for the system's) and
// drawn from their SVG files. Bitmaps are `scale` device pixels per point.
#pragma once

#include "icon-source-contract/IconRendition.h"

#include "platform/graphics/Image.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace OrvaneAppKit {

struct IconRenditionImage {
    IconRenditionImage() = delete;

    using SymbolFile = std::function<std::optional<std::filesystem::path>(const std::string& name)>;

    // None when the data does not draw or the size is not usable.
    static std::optional<platform::Image> make(const KQIconSourceContract::IconRendition& rendition,
        double width, double height, double scale, const SymbolFile& symbolFile = {});
    // An SVG document fitted whole into the bitmap.
    static std::optional<platform::Image> fromSVG(
        std::span<const std::uint8_t> svg, int pixelWidth, int pixelHeight);
};

} // namespace OrvaneAppKit
