// The "Send to Layer" submenu of the Arrange menu and the selection's canvas menu, refilled each
// time it opens: one item per layer of the frontmost document's active alternate, in the layers
// palette's order, each carrying its layer. The window validates them: the layer already holding
// the whole selection is checked and disabled, and so is every locked layer.
#pragma once

#include "platform/ui/Menu.h"

#include <functional>
#include <memory>

namespace OrvaneCore {
class AlternateModel;
}

namespace OrvaneAppKit {

struct SendToLayerMenu {
    SendToLayerMenu() = delete;

    static constexpr const char* title = "Send to Layer";
    static constexpr const char* action = "sendSelectionToLayer:";

    // The active alternate of the frontmost document; none leaves the submenu empty.
    using Source = std::function<std::shared_ptr<OrvaneCore::AlternateModel>()>;

    static std::shared_ptr<platform::MenuItem> makeMenuItem(Source source);
    static void rebuild(platform::Menu& menu, const std::shared_ptr<OrvaneCore::AlternateModel>& alternate);
};

} // namespace OrvaneAppKit
