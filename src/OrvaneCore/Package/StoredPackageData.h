// The "data.json" of a document package exactly as stored, before any migration: for probing the
// stored format version and for the checks that look at what an old file held.
#pragma once

#include "platform/foundation/FileWrapper.h"
#include "platform/foundation/JSONValue.h"

#include <cstdint>
#include <optional>

namespace OrvaneCore {

// The parsed root dictionary; nothing for a wrapper that is not a directory, a missing or
// unreadable "data.json", text that is not JSON or a root that is not a dictionary.
std::optional<platform::JSONValue::object_t> storedDataRoot(const platform::FileWrapper& package);
// The root's "version" when it is an integer number (not a fraction, flag or text).
std::optional<std::int64_t> storedVersion(const platform::JSONValue::object_t& root);
// The same read straight from the package's "data.json", without building its tree: opening a
// current document needs the version alone, and the tree of a large document freed just before
// its first compile had the allocator giving pages back while that compile ran.
std::optional<std::int64_t> storedVersion(const platform::FileWrapper& package);

} // namespace OrvaneCore
