// Bringing the one selected text, image or group back to its natural aspect ratio: a text by
// making its larger scale the smaller one, an image or group by shortening the frame's longer side
// about its origin. Frames within 0.1 % of the natural ratio are left alone.
#pragma once

#include "KQCanvasCore/Layout/LayoutItem.h"
#include "platform/graphics/Size.h"

#include <memory>
#include <optional>

namespace OrvaneAppKit {

class OrvaneViewModel;

namespace AspectRatioReset {

struct Target {
    std::shared_ptr<KQCanvasCore::LayoutItem> item;
    platform::Size natural;
};

// Exactly one selected text, image or group item whose natural and framed extents are all above
// 1e-6; none otherwise.
std::optional<Target> target(const OrvaneViewModel& viewModel);
// Whether the target's frame is off its natural ratio.
bool canReset(const OrvaneViewModel& viewModel);
// Opens no change group: the caller's grouping and name apply.
void reset(OrvaneViewModel& viewModel);

} // namespace AspectRatioReset

} // namespace OrvaneAppKit
