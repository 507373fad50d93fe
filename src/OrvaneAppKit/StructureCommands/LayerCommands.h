// The layer commands of a document's editor: adding, reordering, renaming and recolouring layers,
// the name a duplicate takes, and whether new objects may be added where the user is working.
// Each command is one change group named for undo while the undo manager groups.
#pragma once

#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Document/LayerModel.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace OrvaneAppKit {

class LayerCommands {
public:
    explicit LayerCommands(OrvaneViewModel& viewModel)
        : m_viewModel(viewModel)
    {
    }

    // "Layer" gives "Layer copy", "Layer copy" gives "Layer copy 2", "Layer copy 2" "Layer copy 3".
    static std::string duplicateName(std::string_view name);
    // Where the moved entries land: taken out of the list and put back, in their given order, at the
    // target index counted in the list before the move.
    template<class T, class IsMoving>
    static std::vector<T> reordered(
        std::vector<T> list, const std::vector<T>& moving, std::ptrdiff_t target, IsMoving&& isMoving)
    {
        const auto size = static_cast<std::ptrdiff_t>(list.size());
        target = std::clamp<std::ptrdiff_t>(target, 0, size);
        std::ptrdiff_t before = 0;
        for (std::ptrdiff_t index = 0; index < target; ++index) {
            if (isMoving(list[static_cast<std::size_t>(index)]))
                ++before;
        }
        std::erase_if(list, isMoving);
        const auto at
            = std::clamp<std::ptrdiff_t>(target - before, 0, static_cast<std::ptrdiff_t>(list.size()));
        list.insert(list.begin() + at, moving.begin(), moving.end());
        return list;
    }

    // The alternate's layers front first: by zOrder, largest first, equal ones in stored order.
    static std::vector<std::shared_ptr<OrvaneCore::LayerModel>> paletteLayers(
        const OrvaneCore::AlternateModel& alternate);

    std::shared_ptr<OrvaneCore::LayerModel> addLayer();
    // A copy of what Select All on the layer picks, in a new layer directly in front of it with its
    // settings and a "copy" name; none, and nothing changed, for a hidden or locked layer.
    std::shared_ptr<OrvaneCore::LayerModel> duplicateLayer(
        const std::shared_ptr<OrvaneCore::LayerModel>& layer);
    static constexpr const char* duplicateScratchPasteboard = "com.fernwick.orvane.duplicate-layer";
    void reorderLayers(
        const std::vector<std::shared_ptr<OrvaneCore::LayerModel>>& layers, std::ptrdiff_t target);
    // Names layers, groups, shapes, images, proxies, adornments and slashes; a blank name does nothing.
    void rename(KQFile::CollectableModelObject& object, std::string_view name);
    void setLayerColour(OrvaneCore::LayerModel& layer, double red, double green, double blue, double alpha);
    // The clipboard commands' rule, so that every command that adds objects agrees.
    bool canAddItems() const;

private:
    void nameUndoStep(const std::string& name) const;

    OrvaneViewModel& m_viewModel;
};

} // namespace OrvaneAppKit
