// What the Layers palette's row buttons and its own buttons do to the frontmost document: hide,
// show, lock and unlock rows, add a layer to be named, and delete a layer once asked.
#pragma once

#include "OrvaneAppKit/ViewModel/PaletteNode.h"
#include "OrvaneAppKitWidgets/Namespace.h"

#include <functional>
#include <memory>

class QWidget;

namespace platform {
class AlertPresenter;
}

namespace OrvaneCore {
class LayerModel;
}

namespace OrvaneAppKitWidgets {

class LayersDocumentTrees;

// Asks before deleting a layer through the presenter given (none: the palette's own message
// boxes); an answer coming after the palette went does nothing.
class LayersRowCommands final {
public:
    struct Context {
        LayersDocumentTrees& documents;
        // The palette's window, which the question before a delete is a sheet on while it shows.
        QWidget& palette;
        platform::AlertPresenter* alerts = nullptr;
        // Reads the rows again after a command changed the document.
        std::function<void()> refreshOutline;
        // Selects a layer just added, on the canvas and in the rows, and opens its name field.
        std::function<void(const PaletteNode&)> revealForNaming;
    };

    explicit LayersRowCommands(Context context);
    ~LayersRowCommands();
    LayersRowCommands(const LayersRowCommands&) = delete;
    LayersRowCommands& operator=(const LayersRowCommands&) = delete;

    void toggleLayerVisibility(const PaletteNode& node);
    void toggleLayerLock(const PaletteNode& node);
    void toggleItemVisibility(const PaletteNode& node);
    void toggleItemLock(const PaletteNode& node);
    // Adds a layer, selects it and opens its name field.
    void newPlainLayer();
    // The layer in use, never one made for the question: Cancel leaves the document as it was.
    void deleteActiveLayer();
    void confirmDeleteLayer(const std::shared_ptr<OrvaneCore::LayerModel>& layer);

private:
    Context m_context;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace OrvaneAppKitWidgets
