// Whether geometry values hold only finite numbers: edits test their inputs with these before
// storing anything, so that a NaN or an infinity never reaches a document.
#pragma once

#include "platform/graphics/AffineTransform.h"
#include "platform/graphics/Point.h"
#include "platform/graphics/Rect.h"
#include "platform/graphics/Size.h"

#include <cmath>

namespace platform {

inline bool isFinite(Point point)
{
    return std::isfinite(point.x) && std::isfinite(point.y);
}

inline bool isFinite(Size size)
{
    return std::isfinite(size.width) && std::isfinite(size.height);
}

// Origin and size; a null rectangle is not finite.
inline bool isFinite(const Rect& rect)
{
    return isFinite(rect.origin) && isFinite(rect.size);
}

inline bool isFinite(const AffineTransform& m)
{
    return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d)
        && std::isfinite(m.tx) && std::isfinite(m.ty);
}

} // namespace platform
