/*
 * Names the undo step only while a group is open; with no undo manager or no group, nothing
 * happens.
 */
#include "OrvaneAppKit/ViewModel/UndoActionName.h"

#include "OrvaneCore/Package/OrvaneModelController.h"
#include "platform/foundation/UndoManager.h"

namespace OrvaneAppKit {

void nameAction(OrvaneCore::OrvaneModelController& controller, const char* name)
{
    if (auto* undo = controller.undoManager(); undo && undo->groupingLevel() > 0)
        undo->setActionName(name);
}

} // namespace OrvaneAppKit
