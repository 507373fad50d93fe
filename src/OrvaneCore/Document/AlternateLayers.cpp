// An alternate's layers are listed beside the layer model, which links each layer to its
// alternate, so that the alternate model stays below the layers it holds.
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/LayerModel.h"

#include <algorithm>

namespace OrvaneCore {

std::vector<std::shared_ptr<LayerModel>> AlternateModel::layers() const
{
    return inverse<LayerModel>("alternate");
}

std::vector<std::shared_ptr<LayerModel>> AlternateModel::orderedLayers() const
{
    auto result = layers();
    std::stable_sort(
        result.begin(), result.end(), [](const auto& a, const auto& b) { return a->zOrder() < b->zOrder(); });
    return result;
}

} // namespace OrvaneCore
