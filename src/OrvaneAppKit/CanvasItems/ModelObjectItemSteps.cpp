#include "OrvaneAppKit/CanvasItems/ModelObjectItemSteps.h"

#include <algorithm>
#include <limits>

namespace OrvaneAppKit {

std::int64_t zIndexAboveEveryItem(const KQCanvasCore::BaseLayoutEngine& engine)
{
    const auto items = engine.items();
    if (items.empty())
        return 0;
    std::int64_t highest = std::numeric_limits<std::int64_t>::min();
    for (const auto& each : items)
        highest = std::max(highest, each->zIndex());
    return highest + 1;
}

} // namespace OrvaneAppKit
