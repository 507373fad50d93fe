/*
 * Turns an icon rendition into a bitmap by the route its kind calls for. make() checks the size
 * first; SVG data and the files found for system symbols both end in fromSVG(), while encoded
 * images go to the decoder. Unusable sizes, missing files and SVG errors give an empty optional.
 */
#include "OrvaneAppKit/SymbolLibrary/IconRenditionImage.h"

#include "KQCanvasSVG/SVGParser.h"
#include "KQCanvasSVG/SVGSceneBuilder.h"
#include "vector-scene/VectorSceneRasterizer.h"

#include <cmath>
#include <fstream>
#include <iterator>

namespace OrvaneAppKit {

std::optional<platform::Image> IconRenditionImage::fromSVG(
    std::span<const std::uint8_t> svg, int pixelWidth, int pixelHeight)
{
    // Parsing, building and drawing share one try block, so a malformed document means no image
    // and not an exception for the caller.
    try {
        const auto scene = KQCanvasSVG::SVGSceneBuilder::build(KQCanvasSVG::SVGParser::parse(svg)).first;
        KQVectorScene::VectorSceneRasterizer rasterizer;
        auto rendered = rasterizer.makeImage(scene, {double(pixelWidth), double(pixelHeight)});
        if (!rendered)
            return std::nullopt;
        return std::move(rendered->image);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<platform::Image> IconRenditionImage::make(const KQIconSourceContract::IconRendition& rendition,
    double width, double height, double scale, const SymbolFile& symbolFile)
{
    // Rounded before the range check: 16.5 points at scale 2 make 33 pixels, while 0.2 points
    // round to 0 and are refused.
    const double pixelWidth = std::round(width * scale);
    const double pixelHeight = std::round(height * scale);
    // Checked while still doubles, because converting a NaN or an out-of-range double to int is
    // undefined.
    if (!std::isfinite(pixelWidth) || !std::isfinite(pixelHeight) || pixelWidth < 1 || pixelHeight < 1
        || pixelWidth > 16384 || pixelHeight > 16384)
        return std::nullopt;
    using Kind = KQIconSourceContract::IconRendition::Kind;
    switch (rendition.kind) {
    case Kind::svg:
        return fromSVG(rendition.data, int(pixelWidth), int(pixelHeight));
    // The requested size is not passed on here; it only had to be valid.
    case Kind::imageData:
        return platform::Image::decode(rendition.data);
    case Kind::systemSymbol: {
        // Calling an empty std::function would throw, so without a lookup the symbol counts as not
        // found.
        const auto file = symbolFile ? symbolFile(rendition.name) : std::nullopt;
        if (!file)
            return std::nullopt;
        std::ifstream stream(*file, std::ios::binary);
        const std::vector<std::uint8_t> bytes(
            (std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
        // A file that cannot be opened ends here too, since its stream yields no bytes.
        if (bytes.empty())
            return std::nullopt;
        return fromSVG(bytes, int(pixelWidth), int(pixelHeight));
    }
    }
    return std::nullopt;
}

} // namespace OrvaneAppKit
