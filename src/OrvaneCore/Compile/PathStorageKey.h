// A path compared by the storage its copies share rather than by its elements, for look-ups that
// would otherwise hash every element of an outline they met, in the same storage, the compile
// before. The key holds a copy of the path, so that storage stays alive while the key does and no
// other path can come to occupy it: equal keys always hold equal paths, and equal paths in separate
// storage only compare unequal (a miss, never a wrong hit).
#pragma once

#include "platform/graphics/GraphicsPath.h"

#include <cstddef>
#include <functional>

namespace OrvaneCore {

struct PathStorageKey {
    platform::GraphicsPath path;

    friend bool operator==(const PathStorageKey& a, const PathStorageKey& b)
    {
        return a.path.elements().data() == b.path.elements().data()
            && a.path.elementCount() == b.path.elementCount();
    }
};

} // namespace OrvaneCore

template<> struct std::hash<OrvaneCore::PathStorageKey> {
    std::size_t operator()(const OrvaneCore::PathStorageKey& key) const noexcept
    {
        return std::hash<const void*> {}(key.path.elements().data());
    }
};
