// Dragging rows of the Layers palette: the rows being dragged, where a drop of them may land
// (retargeted to a place they can take) and the drop, which reorders layers or moves objects.
#pragma once

#include "OrvaneAppKit/ViewModel/PaletteNode.h"
#include "OrvaneAppKitWidgets/Namespace.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QObject;

namespace OrvaneCore {
class LayerModel;
}

namespace OrvaneAppKitWidgets {

class LayersDocumentTrees;

struct LayersDropTarget {
    std::optional<PaletteNode> item;
    int childIndex = -1;
    friend bool operator==(const LayersDropTarget&, const LayersDropTarget&) = default;
};

// Holds the rows a drag carries from its start to its drop; the drop itself is performed on a
// later turn of the event loop, against the document then in front.
class LayersDragAndDrop final {
public:
    // What the outline's drag data is marked with: the rows themselves travel by the palette.
    static constexpr const char* nodeMimeType = "application/x-com.orvane.layers.node";

    struct Context {
        LayersDocumentTrees& documents;
        // What the later turn performing a drop is bound to: gone, the drop is dropped.
        QObject& owner;
        // Reads the rows again once a drop has moved them, or found them of another document.
        std::function<void()> refreshOutline;
    };

    explicit LayersDragAndDrop(Context context);
    ~LayersDragAndDrop();
    LayersDragAndDrop(const LayersDragAndDrop&) = delete;
    LayersDragAndDrop& operator=(const LayersDragAndDrop&) = delete;

    bool canDrag(const PaletteNode& node) const;
    void noteDraggedNodes(std::vector<PaletteNode> nodes) { m_draggedNodes = std::move(nodes); }
    const std::vector<PaletteNode>& draggedNodes() const { return m_draggedNodes; }
    std::optional<LayersDropTarget> validateDrop(
        const std::optional<PaletteNode>& proposedItem, int childIndex) const;
    bool acceptDrop(const std::optional<PaletteNode>& item, int childIndex);

private:
    void performDrop(std::vector<std::shared_ptr<OrvaneCore::LayerModel>> layers, int index,
        std::optional<PaletteNode> target, std::vector<PaletteNode> nodes);

    Context m_context;
    std::vector<PaletteNode> m_draggedNodes;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace OrvaneAppKitWidgets
