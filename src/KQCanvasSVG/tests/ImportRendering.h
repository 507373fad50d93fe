// Small SVG documents read, built and drawn by us, for tests that check pixels against values
// worked out by hand.
#pragma once

#include "support/RasterChecks.h"

#include "KQCanvasSVG/SVGParser.h"
#include "KQCanvasSVG/SVGSceneBuilder.h"
#include "vector-scene/VectorSceneRasterizer.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <string_view>

namespace KQCanvasSVGTest {

struct ImportRendering {
    platform::Image image;
    KQVectorScene::VectorImportReport report;

    platform::PixelRGBA8 at(int x, int y) const { return image.pixel(x, y); }
    bool isBlank() const { return OrvaneTestSupport::isBlank(image); }
};

// The document's view box drawn into width × height pixels.
inline ImportRendering importRendering(std::string_view svg, int width, int height)
{
    auto [scene, report] = KQCanvasSVG::SVGSceneBuilder::build(KQCanvasSVG::SVGParser::parse(svg), {});
    auto rendered = KQVectorScene::VectorSceneRasterizer().makeImage(scene, {double(width), double(height)});
    EXPECT_TRUE(rendered);
    if (!rendered)
        return {*platform::Image::fromPremultipliedARGB32(1, 1, std::vector<std::uint8_t>(4), 4), report};
    return {std::move(rendered->image), std::move(report)};
}

// Within tolerance of an expected colour, channel by channel.
inline testing::AssertionResult near(
    platform::PixelRGBA8 actual, platform::PixelRGBA8 expected, int tolerance)
{
    return OrvaneTestSupport::pixelNear(actual, expected, tolerance);
}

constexpr platform::PixelRGBA8 transparent {0, 0, 0, 0};
constexpr platform::PixelRGBA8 red {255, 0, 0, 255};
constexpr platform::PixelRGBA8 blue {0, 0, 255, 255};
constexpr platform::PixelRGBA8 green {0, 128, 0, 255};

} // namespace KQCanvasSVGTest
