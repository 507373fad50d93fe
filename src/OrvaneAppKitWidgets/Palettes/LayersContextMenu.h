// The context menu of the Layers palette: the items each kind of row offers, built anew for each
// opening, the actions they send to the palette, and the menu shown at the pointer.
#pragma once

#include "OrvaneAppKitWidgets/Namespace.h"
#include "platform/ui/Responder.h"

#include <QPoint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QObject;

namespace platform {
class Menu;
}

namespace OrvaneAppKitWidgets {

class LayersColourEditing;
class LayersDocumentTrees;
class LayersOutlineModel;
class LayersOutlineView;
class LayersPathExpansion;
class LayersRenaming;
class LayersRowCommands;
class LayersSelectionSync;

// Holds the menu last shown and the bridge showing it, for as long as the menu may send actions.
class LayersContextMenu final {
public:
    // The concerns whose commands the items give.
    struct Context {
        LayersDocumentTrees& documents;
        LayersOutlineModel& model;
        LayersOutlineView& outline;
        LayersPathExpansion& expansion;
        LayersRenaming& renaming;
        LayersSelectionSync& selection;
        LayersRowCommands& rowCommands;
        LayersColourEditing& colourEditing;
        // The palette, the target of the items whose actions it answers (see actions()).
        platform::Responder& palette;
        // Performs the canvas and clipboard items; none leaves them without a target.
        std::function<platform::Responder*()> windowResponder;
        // Reads the rows again after an item changed the document.
        std::function<void()> refreshOutline;
        // Reads the rows again and sets their opening afresh, after the paths to keep open changed.
        std::function<void()> reopenRows;
    };

    explicit LayersContextMenu(Context context);
    ~LayersContextMenu();
    LayersContextMenu(const LayersContextMenu&) = delete;
    LayersContextMenu& operator=(const LayersContextMenu&) = delete;

    // The actions the menu's items send to the palette, for the palette to answer.
    std::vector<std::pair<std::string, platform::Responder::Handler>> actions();
    // The menu of a row (none: the area below the rows), which it selects when it was not.
    std::shared_ptr<platform::Menu> build(std::optional<int> clickedRow);
    void show(QPoint position);

private:
    platform::Responder* windowResponder() const;

    Context m_context;
    LayersOutlineModel& m_model;
    LayersOutlineView& m_outline;
    std::shared_ptr<platform::Menu> m_shownMenu;
    std::unique_ptr<QObject> m_presenter;
};

} // namespace OrvaneAppKitWidgets
