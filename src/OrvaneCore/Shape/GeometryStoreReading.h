// What storing a geometry into a shape reads of the other values the shape holds (whether the
// geometry it replaces is a rectangle, whether its stroke is centred), read ahead at one revision
// of the shape. Any thread may read it while nothing writes the shape, as a drop does for every
// moved shape on the task pool beside encoding its path; the store trusts it only while the shape
// still has that revision, and otherwise reads the shape itself.
#pragma once

#include "platform/graphics/HashCombine.h"

#include <cstddef>
#include <cstdint>
#include <functional>

namespace OrvaneCore {

struct GeometryStoreReading {
    std::uint64_t revision = 0;
    bool storedIsRectangular = false;
    bool strokeIsCentred = false;

    friend bool operator==(const GeometryStoreReading&, const GeometryStoreReading&) = default;
};

} // namespace OrvaneCore

template<> struct std::hash<OrvaneCore::GeometryStoreReading> {
    std::size_t operator()(const OrvaneCore::GeometryStoreReading& reading) const noexcept
    {
        std::size_t seed = std::hash<std::uint64_t> {}(reading.revision);
        platform::hashCombine(seed, std::hash<bool> {}(reading.storedIsRectangular));
        platform::hashCombine(seed, std::hash<bool> {}(reading.strokeIsCentred));
        return seed;
    }
};
