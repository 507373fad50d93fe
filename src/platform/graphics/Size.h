// A width and a height; either may be negative, as on the platform.
#pragma once

#include "platform/graphics/HashCombine.h"

namespace platform {

struct Size {
    double width = 0;
    double height = 0;

    friend bool operator==(const Size&, const Size&) = default;
};

} // namespace platform

template<> struct std::hash<platform::Size> {
    std::size_t operator()(const platform::Size& s) const noexcept
    {
        std::size_t seed = 0;
        platform::hashCombineDouble(seed, s.width);
        platform::hashCombineDouble(seed, s.height);
        return seed;
    }
};
