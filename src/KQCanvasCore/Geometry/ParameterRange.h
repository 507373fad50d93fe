// A closed interval of parameters, lower ≤ upper.
#pragma once

#include "platform/graphics/HashCombine.h"

namespace KQCanvasCore {

struct ParameterRange {
    double lower = 0;
    double upper = 0;

    bool contains(double value) const { return value >= lower && value <= upper; }

    bool operator==(const ParameterRange&) const = default;
};

} // namespace KQCanvasCore

template<> struct std::hash<KQCanvasCore::ParameterRange> {
    std::size_t operator()(const KQCanvasCore::ParameterRange& range) const noexcept
    {
        std::size_t seed = 0;
        platform::hashCombineDouble(seed, range.lower);
        platform::hashCombineDouble(seed, range.upper);
        return seed;
    }
};
