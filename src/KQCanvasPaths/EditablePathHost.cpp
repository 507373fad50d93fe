#include "KQCanvasPaths/EditablePathHost.h"

namespace KQCanvasPaths {

std::optional<EditablePathHost::Endpoints> EditablePathHost::penExtensionEndpoints() const
{
    const std::optional<PathGeometry> geometry = editablePathGeometry();
    if (!geometry || geometry->subpaths.size() != 1)
        return std::nullopt;
    const PathSubpath& only = geometry->subpaths.front();
    if (only.isClosed || only.nodes.size() < 2)
        return std::nullopt;
    return Endpoints {only.nodes.front(), only.nodes.back()};
}

} // namespace KQCanvasPaths
