// Helpers shared by the drawing tests: bitmap contexts with pixel reads in their y-up space, and
// a check that drawing left a recording context's state as it found it.
#pragma once

#include "support/RasterChecks.h"

#include "platform/graphics/RecordingGraphicsContext.h"

#include <gtest/gtest.h>
#include <string>

namespace RenderTestSupport {

using platform::PixelRGBA8;

using OrvaneTestSupport::bitmap;

// The pixel whose square has its lower-left corner at (x, y) in the context's y-up space.
inline PixelRGBA8 pixelAt(platform::CairoGraphicsContext& context, int x, int y)
{
    const auto image = context.makeImage();
    return image ? OrvaneTestSupport::pixelAtYUp(*image, x, y) : PixelRGBA8 {};
}

inline ::testing::AssertionResult near(PixelRGBA8 actual, PixelRGBA8 expected, int tolerance = 3)
{
    return OrvaneTestSupport::pixelNear(actual, expected, tolerance);
}

constexpr PixelRGBA8 transparent {0, 0, 0, 0};
constexpr PixelRGBA8 red {255, 0, 0, 255};
constexpr PixelRGBA8 green {0, 255, 0, 255};
constexpr PixelRGBA8 blue {0, 0, 255, 255};

// Every change of graphics state (settings, transform, clip, layers) happened inside a save or
// a layer that was later closed, and the saves and layers balance.
inline ::testing::AssertionResult leavesStateAsFound(const platform::RecordingGraphicsContext& context)
{
    static constexpr const char* stateChanges[] = {"set", "concatenate", "clip"};
    int depth = 0;
    int index = 0;
    for (const std::string& operation : context.operations()) {
        ++index;
        if (operation == "saveState" || operation.starts_with("beginTransparencyLayer")) {
            ++depth;
            continue;
        }
        if (operation == "restoreState" || operation == "endTransparencyLayer") {
            if (--depth < 0)
                return ::testing::AssertionFailure()
                    << "operation " << index << " closes more than was opened:\n"
                    << context.text();
            continue;
        }
        for (const char* change : stateChanges) {
            if (operation.starts_with(change) && depth == 0)
                return ::testing::AssertionFailure()
                    << "operation " << index << " (" << operation << ") changes the caller's state:\n"
                    << context.text();
        }
    }
    if (depth != 0 || context.stateDepth() != 0 || context.layerDepth() != 0)
        return ::testing::AssertionFailure() << "saves or layers left open:\n" << context.text();
    if (!context.currentTransform().isIdentity())
        return ::testing::AssertionFailure() << "the transform changed:\n" << context.text();
    return ::testing::AssertionSuccess();
}

} // namespace RenderTestSupport
