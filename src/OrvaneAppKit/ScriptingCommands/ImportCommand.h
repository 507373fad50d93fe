#pragma once

// The import command: turns files into a new symbol document. One symbol template becomes a
// document rebuilt from the template, one SVG a document whose symbol holds its artwork, and two
// or more SVG files one document whose files are the weight masters of the symbol. The document
// is shown in a window unless the script asks otherwise; the script gets a reference to it. A
// failed import leaves no document behind. The files are only read.

#include "KQFileScripting/ScriptVerb.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace OrvaneAppKit::ImportCommand {

// The largest file read; a larger one is refused rather than read into memory.
inline constexpr std::uintmax_t maximumFileBytes = 64 * 1024 * 1024;

// The import verb, sent to any document.
const KQFileScripting::ScriptVerbs& verbs();

// The files a "FromFile" value names: a file, or a list whose items that name no file are left out.
std::vector<std::filesystem::path> importPaths(const KQFileScripting::ScriptValue& value);

} // namespace OrvaneAppKit::ImportCommand
