/*
 * Decides which rows may be dragged and where they may land, and carries out the drop. The rows
 * noted at the start of a drag are tested by validateDrop, whose answer may differ from the place
 * proposed; acceptDrop takes that answer, empties the noted rows and queues performDrop on the
 * event loop. Layers and objects go two ways: layers are reordered by an index counted among
 * layers, with no target item, while objects move into a target item.
 */
#include "OrvaneAppKitWidgets/Palettes/LayersDragAndDrop.h"

#include "KQCanvasCore/Layout/ClipRole.h"
#include "OrvaneAppKit/Palette/LayersPaletteTree.h"
#include "OrvaneAppKit/Palette/SubpathPaletteDrops.h"
#include "OrvaneAppKit/StructureCommands/LayerCommands.h"
#include "OrvaneAppKit/StructureCommands/LockAndVisibility.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneAppKitWidgets/Palettes/LayersDocumentTrees.h"
#include "OrvaneAppKitWidgets/Palettes/LayersRowNodes.h"
#include "OrvaneCore/Document/AdornmentModel.h"
#include "OrvaneCore/Document/ClipMaskModel.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/ImageModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Document/ProxyModel.h"
#include "OrvaneCore/Document/SlashModel.h"
#include "OrvaneCore/Shape/ShapeModel.h"

#include <QTimer>
#include <algorithm>
#include <cstddef>
#include <utility>

namespace OrvaneAppKitWidgets {

using OrvaneCore::AdornmentModel;
using OrvaneCore::ClipMaskModel;
using OrvaneCore::GroupModel;
using OrvaneCore::ImageModel;
using OrvaneCore::LayerModel;
using OrvaneCore::ProxyModel;
using OrvaneCore::ShapeModel;
using OrvaneCore::SlashModel;

LayersDragAndDrop::LayersDragAndDrop(Context context)
    : m_context(std::move(context))
{
}

LayersDragAndDrop::~LayersDragAndDrop()
{
    *m_alive = false;
}

bool LayersDragAndDrop::canDrag(const PaletteNode& node) const
{
    if (!m_context.documents.viewModel())
        return false;
    // A locked layer still drags, since the lock tests below are reached by the other kinds alone.
    if (node.as<LayerModel>())
        return true;
    const bool kind = node.as<ShapeModel>() || node.as<GroupModel>() || node.as<ClipMaskModel>()
        || node.as<ImageModel>() || node.as<ProxyModel>() || node.as<AdornmentModel>()
        || node.as<SlashModel>() || node.subpath();
    if (!kind)
        return false;
    // A subpath is judged by the lock of the shape it belongs to.
    const KQFile::CollectableModelObject* object
        = node.subpath() ? node.subpath()->shape().get() : node.object();
    const auto layer = layersOwningLayer(node);
    if (layer && layer->isLocked())
        return false;
    return !isEffectivelyLocked(object);
}

std::optional<LayersDropTarget> LayersDragAndDrop::validateDrop(
    const std::optional<PaletteNode>& proposedItem, int childIndex) const
{
    if (m_draggedNodes.empty())
        return std::nullopt;
    const auto viewModel = m_context.documents.viewModel();
    auto* tree = m_context.documents.tree();
    if (!viewModel || !tree)
        return std::nullopt;
    // Rows of another document never move into this one.
    for (const auto& node : m_draggedNodes)
        if (!layersNodeBelongsTo(node, *viewModel->controller()))
            return std::nullopt;
    const auto layerCount = std::count_if(m_draggedNodes.begin(), m_draggedNodes.end(),
        [](const PaletteNode& node) { return node.as<LayerModel>() != nullptr; });
    // Layers are reordered and objects are moved into a target, so a mixed drag is refused: two
    // layers and a shape give 2 of 3.
    if (layerCount != 0 && layerCount != static_cast<std::ptrdiff_t>(m_draggedNodes.size()))
        return std::nullopt;
    if (layerCount > 0) {
        // A gap between top rows is taken as proposed; an index of -1 means a drop on something,
        // not between rows.
        if (!proposedItem && childIndex != -1)
            return LayersDropTarget {std::nullopt, childIndex};
        const auto top = tree->paletteChildren(std::nullopt);
        if (!proposedItem) {
            // A drop on the empty area goes after the last layer: with three layers the index is
            // 3. Top rows that are not layers do not count.
            const auto layers = std::count_if(top.begin(), top.end(),
                [](const PaletteNode& node) { return node.as<LayerModel>() != nullptr; });
            return LayersDropTarget {std::nullopt, static_cast<int>(layers)};
        }
        const auto owner = layersOwningLayer(*proposedItem);
        if (!owner)
            return std::nullopt;
        // A drop on a layer, or on a row inside it, lands just after that layer: for the second
        // layer, position is 1 and the index is 2.
        int position = 0;
        for (const auto& node : top) {
            const auto layer = node.as<LayerModel>();
            if (!layer)
                continue;
            if (layer == owner)
                return LayersDropTarget {std::nullopt, position + 1};
            ++position;
        }
        return std::nullopt;
    }
    if (!proposedItem)
        return std::nullopt;
    const SubpathPaletteDrops drops(*viewModel, *tree);
    if (const auto clip = proposedItem->as<ClipMaskModel>()) {
        // A drop on a clip's own row goes to the start of its content slot, whatever index was
        // proposed.
        const PaletteNode slot(tree->clipSlotPaletteNode(clip, KQCanvasCore::ClipRole::content));
        if (drops.canDropSubpathNodes(m_draggedNodes, slot) && !isEffectivelyLocked(clip.get()))
            return LayersDropTarget {slot, 0};
        return std::nullopt;
    }
    if (const auto owner = layersOwningLayer(*proposedItem); owner && owner->isLocked())
        return std::nullopt;
    // A slot is no model object itself, so the lock of its clip decides.
    const KQFile::CollectableModelObject* object
        = proposedItem->slot() ? proposedItem->slot()->clip().get() : proposedItem->object();
    if (object && isEffectivelyLocked(object))
        return std::nullopt;
    if (!drops.canDropSubpathNodes(m_draggedNodes, *proposedItem))
        return std::nullopt;
    return LayersDropTarget {proposedItem, childIndex};
}

bool LayersDragAndDrop::acceptDrop(const std::optional<PaletteNode>& item, int childIndex)
{
    auto nodes = std::move(m_draggedNodes);
    // A moved-from vector has no promised contents; clearing it makes sure these rows cannot be
    // dropped a second time.
    m_draggedNodes.clear();
    std::vector<std::shared_ptr<LayerModel>> layers;
    for (const auto& node : nodes)
        if (auto layer = node.as<LayerModel>())
            layers.push_back(std::move(layer));
    // Without a target item only layers have somewhere to go.
    if (!item && layers.empty())
        return false;
    // The caller is still inside the view's drop handling, and performing the drop may reset the
    // model under it. The timer does not fire once the owner is gone.
    QTimer::singleShot(0, &m_context.owner,
        [this, alive = std::weak_ptr<bool>(m_alive), layers = std::move(layers), childIndex, item,
            nodes = std::move(nodes)]() mutable {
            // The owner may outlive this object; the weak pointer expires with m_alive, which
            // holds the one strong reference.
            if (!alive.expired())
                performDrop(std::move(layers), childIndex, std::move(item), std::move(nodes));
        });
    return true;
}

void LayersDragAndDrop::performDrop(std::vector<std::shared_ptr<LayerModel>> layers, int index,
    std::optional<PaletteNode> target, std::vector<PaletteNode> nodes)
{
    const auto viewModel = m_context.documents.viewModel();
    auto* tree = m_context.documents.tree();
    if (!viewModel || !tree)
        return;
    // The document may have changed since the drop was accepted.
    for (const auto& node : nodes)
        if (!layersNodeBelongsTo(node, *viewModel->controller())) {
            m_context.refreshOutline();
            return;
        }
    // An index of -1, a drop on the row itself, becomes 0 for objects, the first place in the
    // target. Layers take the index as it is, validateDrop having put a real one in its place.
    if (!layers.empty())
        LayerCommands(*viewModel).reorderLayers(layers, index);
    else if (target)
        SubpathPaletteDrops(*viewModel, *tree).dropSubpathNodes(nodes, *target, index == -1 ? 0 : index);
    m_context.refreshOutline();
}

} // namespace OrvaneAppKitWidgets
