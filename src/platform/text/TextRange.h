// A range of text in UTF-16 code units: a location and a length.
#pragma once

#include "platform/graphics/HashCombine.h"

#include <cstddef>

namespace platform {

struct TextRange {
    std::size_t location = 0;
    std::size_t length = 0;

    std::size_t end() const { return location + length; }
    bool isEmpty() const { return length == 0; }
    bool contains(std::size_t offset) const { return offset >= location && offset < end(); }

    friend bool operator==(const TextRange&, const TextRange&) = default;
};

} // namespace platform

template<> struct std::hash<platform::TextRange> {
    std::size_t operator()(const platform::TextRange& range) const noexcept
    {
        std::size_t seed = 0;
        platform::hashCombine(seed, range.location);
        platform::hashCombine(seed, range.length);
        return seed;
    }
};
