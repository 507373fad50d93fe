/*
 * Replaces execute entirely, so neither mutation hook runs and operationDidComplete is not called;
 * only the engine's selection is touched.
 */
#include "KQCanvasCore/Operations/SelectAllOperation.h"

#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "KQCanvasCore/Operations/OperationContext.h"

namespace KQCanvasCore {

void SelectAllOperation::execute(
    const LayoutItems&, BaseLayoutEngine& engine, OperationContext& context) const
{
    engine.selection().select(context.selectAllTargets(engine), false);
}

} // namespace KQCanvasCore
