// The document window's structure commands: flips and turns, skew, natural size, lock and hide,
// clipping masks, the selection commands, entering the selected item, the slash adornment, detach
// (which asks before a moved proxy is detached), Send to Layer, the guides, and the rotation
// anchor's resets, each handed to the view model's commands; and their part of the menu state.
#pragma once

#include "OrvaneAppKitWidgets/DocumentWindow/EditorCommandState.h"
#include "OrvaneAppKitWidgets/DocumentWindow/WindowActions.h"
#include "OrvaneAppKitWidgets/Namespace.h"

#include <any>
#include <functional>
#include <memory>

namespace platform {
class AlertPresenter;
}

namespace OrvaneCore {
class LayerModel;
}

namespace OrvaneAppKit {
class OrvaneViewModel;
class RotationAnchorEditing;
} // namespace OrvaneAppKit

namespace OrvaneAppKitWidgets {

class WindowStructureCommands final {
public:
    struct Services {
        // Where the detach of a moved proxy asks, on behalf of `alertOwner`.
        std::function<platform::AlertPresenter&()> alertPresenter;
        const void* alertOwner = nullptr;
        // What keeps the commands alive; an answer that comes after it is gone does nothing.
        std::weak_ptr<const void> owner;
    };

    WindowStructureCommands(std::shared_ptr<OrvaneViewModel> viewModel, Services services);
    WindowStructureCommands(const WindowStructureCommands&) = delete;
    WindowStructureCommands& operator=(const WindowStructureCommands&) = delete;

    void registerActions(const AddWindowAction& add);
    // The structure commands' part of the menu state.
    void fillState(EditorCommandState& state) const;
    // Whether a menu item's represented object is a shape, group, image or clip mask locked by
    // its own flag, as the layers palette shows it.
    static bool representsLockedContent(const std::any& represented);

private:
    void detachSelectedObject();
    void sendSelectionToLayer(const std::shared_ptr<OrvaneCore::LayerModel>& layer);

    std::shared_ptr<OrvaneViewModel> m_viewModel;
    Services m_services;
    std::shared_ptr<RotationAnchorEditing> m_rotationAnchor;
};

} // namespace OrvaneAppKitWidgets
