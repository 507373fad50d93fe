// Helpers for pixel tests: bitmap contexts and pixel reads in the contexts' y-up coordinates.
#pragma once

#include "support/RasterChecks.h"

#include <gtest/gtest.h>

namespace GraphicsTestSupport {

using platform::PixelRGBA8;

using OrvaneTestSupport::bitmap;

// The pixel whose square has its lower-left corner at (x, y) in the context's y-up space.
inline PixelRGBA8 pixelAt(const platform::Image& image, int x, int y)
{
    return OrvaneTestSupport::pixelAtYUp(image, x, y);
}

inline ::testing::AssertionResult near(PixelRGBA8 actual, PixelRGBA8 expected, int tolerance = 2)
{
    return OrvaneTestSupport::pixelNear(actual, expected, tolerance);
}

constexpr PixelRGBA8 transparent {0, 0, 0, 0};
constexpr PixelRGBA8 red {255, 0, 0, 255};
constexpr PixelRGBA8 green {0, 255, 0, 255};
constexpr PixelRGBA8 blue {0, 0, 255, 255};
constexpr PixelRGBA8 white {255, 255, 255, 255};

} // namespace GraphicsTestSupport
