// Names the undo step a view-model edit is part of, so that Edit ▸ Undo says what it undoes. Edits
// outside an undo group (a document being read, a test driving the model) have no step to name.
#pragma once

namespace OrvaneCore {
class OrvaneModelController;
}

namespace OrvaneAppKit {

void nameAction(OrvaneCore::OrvaneModelController& controller, const char* name);

} // namespace OrvaneAppKit
