/*
 * Drives an operation through its two mutation hooks; whichever one a subclass leaves out does
 * nothing, so the layout step still runs after purely model changes.
 */
#include "KQCanvasCore/Operations/CanvasOperation.h"

#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "KQCanvasCore/Operations/OperationContext.h"

namespace KQCanvasCore {

void CanvasOperation::execute(
    const LayoutItems& items, BaseLayoutEngine& engine, OperationContext& context) const
{
    requestModelMutations(items, engine, context);
    const LayoutItems changed = performLayoutItemMutations(items, engine);
    if (!changed.empty())
        engine.finishedModifying(changed);
    context.operationDidComplete();
}

} // namespace KQCanvasCore
