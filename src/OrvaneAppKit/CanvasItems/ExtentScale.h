// How much a box has grown uniformly since it was baked, read from its width, or from its height
// when the baked box has no width (content that is a vertical line), so that such content is
// still followed, drawn and written back.
#pragma once

#include "platform/graphics/AffineTransform.h"
#include "platform/graphics/Rect.h"

#include <optional>

namespace OrvaneAppKit {

// Absent when the baked box has neither width nor height.
inline std::optional<double> extentScale(const platform::Rect& now, const platform::Rect& baked)
{
    if (baked.width() > 0)
        return now.width() / baked.width();
    if (baked.height() > 0)
        return now.height() / baked.height();
    return std::nullopt;
}

inline bool hasExtent(const platform::Rect& rect)
{
    return rect.width() > 0 || rect.height() > 0;
}

// Content coordinates to the local ones of an item whose content the transform baked into the
// baked box, once its frame has grown uniformly to `now` (at the baked size when the baked box has
// no extent).
inline platform::AffineTransform bakedContentToLocal(
    const platform::AffineTransform& bakedTransform, const platform::Rect& now, const platform::Rect& baked)
{
    const double scale = extentScale(now, baked).value_or(1);
    return bakedTransform
        .concatenating(platform::AffineTransform::translation(-baked.origin.x, -baked.origin.y))
        .concatenating(platform::AffineTransform::scale(scale, scale));
}

} // namespace OrvaneAppKit
