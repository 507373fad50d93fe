// Naming the undo step that the current event records, for the menu title and the undo list.
#pragma once

#include <string_view>

namespace platform {
class UndoManager;
}

namespace OrvaneAppKit {

// Names the step the undo manager is grouping. Outside a group the name would land on the last
// finished step, which another event recorded, so nothing is named; an empty name keeps the one
// the step has.
void nameUndoStep(platform::UndoManager* undo, std::string_view name);

} // namespace OrvaneAppKit
