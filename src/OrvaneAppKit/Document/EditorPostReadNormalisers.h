// The normalisers every document read runs, in order: older text styling is migrated, then sealed
// groups become slashes or plain groups. Installed by each entry point that reads documents.
#pragma once

namespace OrvaneAppKit {

void installEditorPostReadNormalisers();

} // namespace OrvaneAppKit
