// Read-only queries over a compile snapshot that walk it without compiling it: how many shape
// placements a compile will visit, for sizing its progress, and which shapes it holds, for
// telling the product cache what to keep. Pure; any thread.
#pragma once

#include "KQFile/ModelID.h"
#include "OrvaneCore/Compile/CompileSnapshot.h"

#include <cstdint>
#include <unordered_set>

namespace OrvaneCore {

// The shapes and slashes of the snapshot's alternate, counting the content of the alternates its
// proxies place once per placement. A proxy that leads back to an alternate on its own chain of
// proxies, or to an alternate the snapshot lacks, counts nothing. 0 without an alternate.
std::int64_t shapeCount(const CompileSnapshot& snapshot);

// The identifier of every shape anywhere in the snapshot's alternates (slash shapes and
// adornment definitions included), each once.
std::unordered_set<KQFile::ModelID> shapeIDs(const CompileSnapshot& snapshot);

} // namespace OrvaneCore
