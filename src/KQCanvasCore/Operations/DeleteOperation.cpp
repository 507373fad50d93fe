/*
 * Passes the whole list to the context in one deleteItems call; an empty list makes no call.
 */
#include "KQCanvasCore/Operations/DeleteOperation.h"

#include "KQCanvasCore/Operations/OperationContext.h"

namespace KQCanvasCore {

void DeleteOperation::requestModelMutations(
    const LayoutItems& items, BaseLayoutEngine& engine, OperationContext& context) const
{
    if (!items.empty())
        context.deleteItems(items, engine);
}

} // namespace KQCanvasCore
