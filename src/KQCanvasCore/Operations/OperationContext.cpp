/*
 * Fallbacks for a context that does not handle variants itself.
 */
#include "KQCanvasCore/Operations/OperationContext.h"

#include "KQCanvasCore/Layout/BaseLayoutEngine.h"

#include <algorithm>

namespace KQCanvasCore {

Path OperationContext::canvasPath(const PathRepresentable& item, int, BaseLayoutEngine& engine)
{
    return engine.canvasPath(item);
}

void OperationContext::replaceItems(const LayoutItems& items, const std::vector<Path>& variants,
    const LayoutItemRef& like, BaseLayoutEngine& engine)
{
    if (variants.empty())
        return;
    const int last = static_cast<int>(variants.size()) - 1;
    // With three paths, a displayed index of 5 becomes 2 and -1 becomes 0.
    const int index = std::clamp(displayedVariant(), 0, last);
    // Picks the single-path overload, so a context overriding only that one still gets the result.
    replaceItems(items, variants[static_cast<std::size_t>(index)], like, engine);
}

} // namespace KQCanvasCore
