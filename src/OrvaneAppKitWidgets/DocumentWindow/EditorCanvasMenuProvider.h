// The canvas's context menus for one document window: the canvas and text-editing menus built for
// the document's view model, with the view model's detach title and whatever else the window
// offers for the selection when the menu opens. Once the document is gone there is no menu.
#pragma once

#include "KQCanvasAppKit/CanvasContextMenuProvider.h"
#include "OrvaneAppKit/Application/CanvasContextMenus.h"
#include "OrvaneAppKitWidgets/Namespace.h"

#include <functional>
#include <memory>

namespace OrvaneAppKit {
class OrvaneViewModel;
} // namespace OrvaneAppKit

namespace OrvaneAppKitWidgets {

class EditorCanvasMenuProvider final : public KQCanvasAppKit::CanvasContextMenuProvider {
public:
    // The offers the window adds (edit title, clip slots, the dynamic items); none without.
    using Offers = std::function<CanvasMenuOffers()>;

    explicit EditorCanvasMenuProvider(const std::shared_ptr<OrvaneViewModel>& viewModel, Offers offers = {})
        : m_viewModel(viewModel)
        , m_offers(std::move(offers))
    {
    }

    std::shared_ptr<platform::Menu> canvasContextMenu(platform::Point canvasPoint,
        const std::optional<KQCanvasCore::SelectionID>& hit, KQCanvasCore::BaseLayoutEngine& engine) override;
    std::shared_ptr<platform::Menu> textEditingContextMenu(KQCanvasCore::BaseLayoutEngine& engine) override;

private:
    std::weak_ptr<OrvaneViewModel> m_viewModel;
    Offers m_offers;
};

} // namespace OrvaneAppKitWidgets
