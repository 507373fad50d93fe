// The hash the compile's per-object caches key model identifiers by: the UUID's alone. Its bytes
// are random already, and the type text, which std::hash<KQFile::ModelID> hashes byte by byte on
// every look-up, almost never tells two identifiers apart (equality still compares it). A warm
// compile looks up every shape of the document in several caches.
#pragma once

#include "KQFile/ModelID.h"

#include <cstddef>
#include <functional>

namespace OrvaneCore {

struct IdentifierHash {
    std::size_t operator()(const KQFile::ModelID& id) const noexcept
    {
        return std::hash<platform::UUID> {}(id.uuid);
    }
};

} // namespace OrvaneCore
