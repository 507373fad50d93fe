// Pixel coverage of two drawings of one SVG file in the same square frame, for the import tests:
// librsvg's drawing of the file, and our renderer's drawing of what the editor compiles of the
// import, its view box mapped to where the import placed it. They are compared pixel by pixel.
#pragma once

#include "support/PDFRendering.h"

#include "KQCanvasSVG/SVGParser.h"
#include "KQCanvasSVG/SVGSceneBuilder.h"
#include "OrvaneAppKit/Commands/ImportPlacement.h"
#include "OrvaneAppKit/CompileStore/CompiledSymbolImage.h"
#include "OrvaneAppKit/Import/tests/VendoredWeightedIcons.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Compile/SymbolCompile.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "platform/graphics/CairoGraphicsContext.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace OrvaneAppKit::Testing {

// How far two drawings of one outline may differ. Two anti-aliasing renderers of the same outline
// disagree only in the partial coverage of the pixels an edge crosses (for the vendored icons and
// the theme by about a tenth of a pixel at most); an outline that differs (a hole missing or
// filled, a piece turned, or moved by as little as half a point) flips whole pixels between ink and
// paper along its edges. So a pixel disagrees when the coverages differ by more than half, and at
// most a sliver of the ink may disagree, for curves that the two renderers flatten differently.
inline constexpr double allowedDisagreeingShare = 0.01;

struct CoverageDifference {
    int disagreeing = 0;
    // Pixels with any ink in either drawing.
    int ink = 0;

    double share() const { return ink > 0 ? static_cast<double>(disagreeing) / ink : 1.0; }
    bool withinAntiAliasing() const { return ink > 0 && share() <= allowedDisagreeingShare; }
};

inline std::ostream& operator<<(std::ostream& stream, const CoverageDifference& difference)
{
    return stream << difference.disagreeing << " of " << difference.ink << " inked pixels disagree";
}

using Coverage = std::vector<double>;

inline Coverage coverage(const platform::Image& image)
{
    Coverage values;
    values.reserve(static_cast<std::size_t>(image.width() * image.height()));
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            values.push_back(image.pixel(x, y).alpha / 255.0);
    }
    return values;
}

// Drawings of different sizes have no ink in common.
inline CoverageDifference compare(const Coverage& a, const Coverage& b)
{
    if (a.size() != b.size())
        return {};
    CoverageDifference difference;
    for (std::size_t index = 0; index < a.size(); ++index) {
        if (a[index] > 0.02 || b[index] > 0.02)
            ++difference.ink;
        if (std::abs(a[index] - b[index]) > 0.5)
            ++difference.disagreeing;
    }
    return difference;
}

// The same count with a stricter rule, for drawings whose alpha matters as much as their outline
// (a translucent layer drawn opaque differs by half at most, which the coverage rule cannot see):
// a pixel disagrees when its alpha is off by more than an eighth.
inline constexpr double strictAlphaTolerance = 32 / 255.0;

inline CoverageDifference compareStrictly(const Coverage& a, const Coverage& b)
{
    if (a.size() != b.size())
        return {};
    CoverageDifference difference;
    for (std::size_t index = 0; index < a.size(); ++index) {
        if (a[index] > 0.02 || b[index] > 0.02)
            ++difference.ink;
        if (std::abs(a[index] - b[index]) > strictAlphaTolerance)
            ++difference.disagreeing;
    }
    return difference;
}

// The file as librsvg draws it, its view box filling a square of `side` pixels; none, with a
// failure added, when librsvg cannot draw it.
inline std::optional<platform::Image> librsvgImage(
    const std::filesystem::path& file, int side, const std::filesystem::path& folder)
{
    const auto png = folder / "librsvg.png";
    const auto log = OrvaneTestSupport::runCommand("rsvg-convert -w " + std::to_string(side) + " -h "
        + std::to_string(side) + " -o '" + png.string() + "' '" + file.string() + "'");
    auto image = platform::Image::load(png);
    if (log.find("exit status") != std::string::npos || !image || image->width() != side
        || image->height() != side) {
        ADD_FAILURE() << "librsvg drew no " << side << " pixel square of " << file << ": " << log;
        return std::nullopt;
    }
    return image;
}

// The same as a coverage; empty when librsvg cannot draw it.
inline Coverage librsvgCoverage(
    const std::filesystem::path& file, int side, const std::filesystem::path& folder)
{
    const auto image = librsvgImage(file, side, folder);
    return image ? coverage(*image) : Coverage {};
}

// A drawing's colours and coverage: for each pixel its red, green and blue weighted by its alpha,
// then the alpha, each from 0 to 1.
inline Coverage colours(const platform::Image& image)
{
    Coverage values;
    values.reserve(static_cast<std::size_t>(4 * image.width() * image.height()));
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const auto pixel = image.pixel(x, y);
            const double alpha = pixel.alpha / 255.0;
            for (const auto channel : {pixel.red, pixel.green, pixel.blue})
                values.push_back(alpha * channel / 255.0);
            values.push_back(alpha);
        }
    }
    return values;
}

// Two drawings' colours compared as strictly as compareStrictly compares alpha: a pixel disagrees
// when any of its weighted colours or its alpha is off by more than an eighth.
inline CoverageDifference compareColours(const Coverage& a, const Coverage& b)
{
    if (a.size() != b.size() || a.size() % 4 != 0)
        return {};
    CoverageDifference difference;
    for (std::size_t index = 0; index < a.size(); index += 4) {
        if (a[index + 3] > 0.02 || b[index + 3] > 0.02)
            ++difference.ink;
        for (std::size_t channel = 0; channel < 4; ++channel) {
            if (std::abs(a[index + channel] - b[index + channel]) > strictAlphaTolerance) {
                ++difference.disagreeing;
                break;
            }
        }
    }
    return difference;
}

// Where the import placed the file's view box in the canvas.
inline platform::Rect placementOf(const std::filesystem::path& file)
{
    const auto data = fileData(file);
    const auto scene = KQCanvasSVG::SVGSceneBuilder::build(
        KQCanvasSVG::SVGParser::parse(std::span(data.data(), data.size())))
                           .first;
    return importPlacementOffset(scene);
}

// The document's first alternate as the editor compiles it: shapes placed by their groups at each
// weight, text outlined as the canvas does.
inline CompiledSymbolImage::Layers editorCompile(
    OrvaneViewModel& viewModel, std::vector<std::string>& warnings)
{
    viewModel.rebuild();
    const auto alternate = viewModel.controller()->alternates()->all().front();
    return OrvaneCore::compile(OrvaneCore::SFSymbolCompiler(), alternate,
        viewModel.previewCompile().compileTransforms(*alternate).transform,
        viewModel.previewCompile().canvasTextOutline(), warnings);
}

// The compiled layers at the weight as our renderer draws them, the box of the canvas filling a
// bitmap of `width` × `height` pixels. The multicolour mode keeps the file's own opacities, which
// librsvg draws too.
inline platform::Image compiledImage(const CompiledSymbolImage::Layers& layers, OrvaneCore::Weight weight,
    OrvaneCore::RenderMode mode, const platform::Rect& box, int width, int height)
{
    auto context = platform::CairoGraphicsContext::createImage(width, height);
    // The bitmap's space counts upwards, the canvas downwards like the file.
    context->translate(0, height);
    context->scale(width / box.width(), -height / box.height());
    context->translate(-box.minX(), -box.minY());
    auto presentation = OrvaneCore::PresentationContext::defaultContext();
    presentation.weight = weight;
    presentation.renderMode = mode;
    CompiledSymbolImage::draw(layers, weight, presentation, std::nullopt, *context);
    return *context->makeImage();
}

inline Coverage compiledCoverage(const CompiledSymbolImage::Layers& layers, OrvaneCore::Weight weight,
    OrvaneCore::RenderMode mode, const platform::Rect& box, int width, int height)
{
    return coverage(compiledImage(layers, weight, mode, box, width, height));
}

// The same with the placed square filling a square of `side` pixels.
inline Coverage compiledCoverage(const CompiledSymbolImage::Layers& layers, OrvaneCore::Weight weight,
    OrvaneCore::RenderMode mode, const platform::Rect& placed, int side)
{
    return compiledCoverage(layers, weight, mode, placed, side, side);
}

} // namespace OrvaneAppKit::Testing
