// The context menus of the canvas, its rulers and the layers palette, built anew each time one
// opens: for a guide, for the rotation anchor, while path nodes are edited, for a selection and
// for empty canvas (with "Unlock Object" over a locked object), while text is edited, for a ruler
// and for a subpath. Items carry an action and no target, so that the document window's responder
// chain performs and validates them; submenu items have no action.
#pragma once

#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "KQCanvasCore/Values/SelectionID.h"
#include "OrvaneAppKit/Application/MainMenu.h"
#include "OrvaneCore/Document/GuideLine.h"
#include "platform/graphics/Point.h"
#include "platform/ui/Menu.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class Responder;
}

namespace OrvaneAppKit {

class OrvaneViewModel;

// The represented object of "Add Guide Here": a guide across the ruler at the clicked position.
struct RulerGuideRequest {
    OrvaneCore::GuideLine::Axis axis = OrvaneCore::GuideLine::Axis::horizontal;
    // x on the horizontal ruler, y on the vertical ruler, in canvas points.
    double position = 0;

    friend bool operator==(const RulerGuideRequest&, const RulerGuideRequest&) = default;
};

// Adopted by canvas items that stand for a custom guide of the active alternate.
class GuideIdentifying {
public:
    virtual ~GuideIdentifying() = default;
    virtual std::optional<platform::UUID> guideIdentifier() const = 0;
};

// What the document offers for the selection at the moment the menu opens.
struct CanvasMenuOffers {
    // Such as "Edit Group Contents"; none leaves the entry out.
    std::optional<std::string> editSelectionTitle;
    std::optional<std::string> detachTitle;
    bool canEditClipSlot = false;
    // "Insert Proxy of" and the send-to-layer item; without them a plain submenu or nothing.
    MainMenu::DynamicItems dynamicItems;
};

struct CanvasContextMenus {
    CanvasContextMenus() = delete;

    enum class Ruler { horizontal, vertical };

    // The first of the guide, rotation-anchor, path-node, selection and empty-canvas menus that
    // applies. A guide hit selects the guide in the view model.
    static std::shared_ptr<platform::Menu> canvasMenu(OrvaneViewModel& viewModel, platform::Point canvasPoint,
        const std::optional<KQCanvasCore::SelectionID>& hit, KQCanvasCore::BaseLayoutEngine& engine,
        const CanvasMenuOffers& offers);
    static std::shared_ptr<platform::Menu> textEditingMenu();
    static std::shared_ptr<platform::Menu> rulerMenu(Ruler ruler, double position);
    static std::shared_ptr<platform::Menu> subpathMenu();
    static void appendSelectionItems(platform::Menu& menu, const CanvasMenuOffers& offers);

    // Gives every item with an action and no target the target, through the submenus too; for
    // menus shown outside the window's responder chain.
    static void retarget(platform::Menu& menu, platform::Responder* target);
};

} // namespace OrvaneAppKit

template<> struct std::hash<OrvaneAppKit::RulerGuideRequest> {
    std::size_t operator()(const OrvaneAppKit::RulerGuideRequest& request) const noexcept
    {
        return std::hash<int> {}(static_cast<int>(request.axis))
            ^ (std::hash<double> {}(request.position) << 1);
    }
};
