/*
 * Passes a step name to the undo manager only while a group is open, and tolerates a null manager.
 */
#include "OrvaneAppKit/CanvasItems/UndoStepNaming.h"

#include "platform/foundation/UndoManager.h"

#include <string>

namespace OrvaneAppKit {

void nameUndoStep(platform::UndoManager* undo, std::string_view name)
{
    if (name.empty() || !undo || undo->groupingLevel() <= 0)
        return;
    undo->setActionName(std::string(name));
}

} // namespace OrvaneAppKit
