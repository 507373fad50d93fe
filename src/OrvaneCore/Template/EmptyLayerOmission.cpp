#include "OrvaneCore/Template/EmptyLayerOmission.h"

#include <algorithm>

namespace OrvaneCore {

namespace {

bool allEmpty(const OutlinesByWeight& paths)
{
    return std::ranges::all_of(paths, [](const auto& entry) { return entry.second.isEmpty(); });
}

} // namespace

bool isEmptyAtEveryWeight(const CompiledSFLayer& layer)
{
    if (const auto* simple = std::get_if<CompiledLayer>(&layer))
        return allEmpty(simple->pathsByWeight);
    return std::ranges::all_of(std::get<CompositeLayer>(layer).steps,
        [](const CompositeStep& step) { return allEmpty(step.pathsByWeight); });
}

std::size_t omitEmptyLayers(std::vector<CompiledSFLayer>& layers, std::vector<std::string>& warnings)
{
    const std::size_t removed = std::erase_if(layers, isEmptyAtEveryWeight);
    if (removed == 1)
        warnings.emplace_back("1 layer whose outline is empty at every weight (for example a shape its clip "
                              "mask cuts away) was left out of the export.");
    else if (removed > 1)
        warnings.push_back(std::to_string(removed)
            + " layers whose outlines are empty at every weight (for example shapes their clip masks cut "
              "away) were left out of the export.");
    return removed;
}

} // namespace OrvaneCore
