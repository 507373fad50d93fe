// Names taken from a document that become file and folder names: the symbol name a file name
// suggests, and the check that keeps a name made from the document's texts (symbol name, variant
// suffix, locales) a single entry of the folder it is written into.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace OrvaneAppKit {

// The file name without its extension, lower-cased; letters a–z and digits kept, and each run of
// other characters between two kept ones becomes one "."; nothing when no character is kept.
std::optional<std::string> sanitisedSymbolName(const std::filesystem::path& file);

// One plain entry of a folder: not empty, not "." or "..", no "/" and no control character. Anything else
// would write outside the folder it is meant for, or replace the folder itself.
bool isSafeFileName(std::string_view name);

} // namespace OrvaneAppKit
