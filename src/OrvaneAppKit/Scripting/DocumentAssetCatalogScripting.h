#pragma once

// The document's asset-catalog keys for scripts: the linked catalog (a folder ending in
// ".xcassets"; setting missing value unlinks it), whether it is up to date, and the sync command,
// which writes the document's symbol sets into the linked catalog or into the one its "ToFile"
// argument names and answers the sync's warnings.

namespace KQFileScripting {
class ScriptClass;
}

namespace OrvaneAppKit {

void addAssetCatalogScripting(KQFileScripting::ScriptClass& documentClass);

} // namespace OrvaneAppKit
