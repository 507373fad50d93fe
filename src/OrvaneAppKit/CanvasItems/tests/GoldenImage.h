// Drawing render descriptions into small bitmaps and comparing them with the images under
// golden/: a pixel matches when every channel is within the tolerance, and a small share of pixels
// may differ (anti-aliasing varies between Cairo versions). With ORVANE_UPDATE_GOLDENS set the
// images are written instead.
#pragma once

#include "support/RasterChecks.h"

#include "KQCanvasCore/Render/RenderDescription.h"
#include "platform/graphics/CairoGraphicsContext.h"
#include "platform/graphics/Image.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace OrvaneAppKit::Testing {

inline platform::Image drawImage(
    int width, int height, const std::function<void(platform::GraphicsContext&)>& body)
{
    auto context = platform::CairoGraphicsContext::createImage(width, height);
    body(*context);
    return *context->makeImage();
}

inline bool near(platform::PixelRGBA8 a, platform::PixelRGBA8 b, int tolerance)
{
    return static_cast<bool>(OrvaneTestSupport::pixelNear(a, b, tolerance));
}

inline ::testing::AssertionResult matchesGolden(
    const platform::Image& image, const std::string& name, int tolerance = 24, double allowedShare = 0.003)
{
    return OrvaneTestSupport::matchesGoldenFile(image,
        std::filesystem::path(ORVANE_MODULE_SOURCE_DIR) / "CanvasItems" / "tests" / "golden"
            / (name + ".png"),
        tolerance, allowedShare);
}

} // namespace OrvaneAppKit::Testing
