// Drawing render descriptions into small bitmaps and comparing them with the images under
// golden/: a pixel matches when every channel is within the tolerance, and a small share of pixels
// may differ (anti-aliasing varies between Cairo versions). With ORVANE_UPDATE_GOLDENS set the
// images are written instead.
#pragma once

#include "KQCanvasCore/Render/RenderDescription.h"
#include "platform/graphics/CairoGraphicsContext.h"
#include "platform/graphics/Image.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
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
    return std::abs(int(a.red) - int(b.red)) <= tolerance
        && std::abs(int(a.green) - int(b.green)) <= tolerance
        && std::abs(int(a.blue) - int(b.blue)) <= tolerance
        && std::abs(int(a.alpha) - int(b.alpha)) <= tolerance;
}

inline ::testing::AssertionResult matchesGolden(
    const platform::Image& image, const std::string& name, int tolerance = 24, double allowedShare = 0.003)
{
    const std::filesystem::path file = std::filesystem::path(ORVANE_MODULE_SOURCE_DIR) / "CanvasItems"
        / "tests" / "golden" / (name + ".png");
    if (std::getenv("ORVANE_UPDATE_GOLDENS")) {
        const auto data = image.pngData();
        if (!data)
            return ::testing::AssertionFailure() << "could not encode " << name;
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data->data()), static_cast<std::streamsize>(data->size()));
        return ::testing::AssertionSuccess();
    }
    const auto golden = platform::Image::load(file);
    if (!golden)
        return ::testing::AssertionFailure() << "no golden image " << file;
    if (golden->width() != image.width() || golden->height() != image.height())
        return ::testing::AssertionFailure() << name << ": the size differs from the golden image";
    long differing = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!near(image.pixel(x, y), golden->pixel(x, y), tolerance))
                ++differing;
        }
    }
    const double share
        = static_cast<double>(differing) / (static_cast<double>(image.width()) * image.height());
    if (share > allowedShare)
        return ::testing::AssertionFailure()
            << name << ": " << differing << " pixels differ from the golden image";
    return ::testing::AssertionSuccess();
}

} // namespace OrvaneAppKit::Testing
