#pragma once

// The export command: writes a document's symbol, or one variant's, as symbol template SVG files,
// the same templates the editor's own export writes. One symbol becomes one file at the given
// destination; several become a folder with one file per alternate. The compile warnings are the
// result. Files are written only at the destination, and a name taken from the document that
// would reach outside the folder is refused.

#include "KQFileScripting/ScriptVerb.h"

#include <filesystem>
#include <string>
#include <vector>

namespace OrvaneAppKit {

class OrvaneDocument;
class ORVFacade;

namespace ExportCommand {

// The export verb of documents and variants.
const KQFileScripting::ScriptVerbs& verbs();

// Each reports its failure on the current command (1006, or -1728 for a variant that is gone) and
// answers whether everything was written.
bool exportDocument(
    OrvaneDocument& document, const std::filesystem::path& destination, std::vector<std::string>& warnings);
bool exportVariant(
    ORVFacade& variant, const std::filesystem::path& destination, std::vector<std::string>& warnings);

} // namespace ExportCommand

} // namespace OrvaneAppKit
