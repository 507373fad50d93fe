// Pixel checks shared by the drawing tests: colour comparison with a tolerance, reads in a
// context's y-up space, blank images and golden images compared with a tolerance.
#pragma once

#include "platform/graphics/CairoGraphicsContext.h"
#include "platform/graphics/Image.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

namespace platform {

std::ostream& operator<<(std::ostream& stream, const PixelRGBA8& pixel);

} // namespace platform

namespace OrvaneTestSupport {

// Every channel within the tolerance of the expected one.
::testing::AssertionResult pixelNear(
    platform::PixelRGBA8 actual, platform::PixelRGBA8 expected, int tolerance);

std::unique_ptr<platform::CairoGraphicsContext> bitmap(int width = 100, int height = 100);

// The pixel whose square has its lower-left corner at (x, y) in the context's y-up space.
platform::PixelRGBA8 pixelAtYUp(const platform::Image& image, int x, int y);

bool isBlank(const platform::Image& image);

// Compares the image with a golden PNG: a pixel matches when every channel is within the
// tolerance, and at most the given share of pixels may differ (anti-aliasing varies between Cairo
// versions). With ORVANE_UPDATE_GOLDENS set the file is written instead.
::testing::AssertionResult matchesGoldenFile(const platform::Image& image, const std::filesystem::path& file,
    int tolerance = 24, double allowedShare = 0.003);

} // namespace OrvaneTestSupport
