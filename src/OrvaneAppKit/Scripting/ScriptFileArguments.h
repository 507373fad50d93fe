#pragma once

// Turns what a script gives for a file (a file value or a path as text) into a path, and reads the
// destination of an export command from its "ToFile" argument. The export, import, render and
// asset-catalog commands share them.

#include "KQFileScripting/ScriptValue.h"

#include <filesystem>
#include <optional>

namespace OrvaneAppKit {

// A file value's path, or a text taken as a path; none for anything else, and for an empty path,
// which would name the working directory.
std::optional<std::filesystem::path> scriptFilePath(const KQFileScripting::ScriptValue& value);

// The running command's "ToFile" argument as a path; none, with -1715 reported, when the command
// has none or it names no file.
std::optional<std::filesystem::path> exportDestination();

} // namespace OrvaneAppKit
