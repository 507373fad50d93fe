/*
 * Builds the canvas menus on request while holding the document's view model weakly, so each
 * request first checks that it still exists and returns null otherwise.
 */
#include "OrvaneAppKitWidgets/DocumentWindow/EditorCanvasMenuProvider.h"

#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"

namespace OrvaneAppKitWidgets {

std::shared_ptr<platform::Menu> EditorCanvasMenuProvider::canvasContextMenu(platform::Point canvasPoint,
    const std::optional<KQCanvasCore::SelectionID>& hit, KQCanvasCore::BaseLayoutEngine& engine)
{
    const auto viewModel = m_viewModel.lock();
    if (!viewModel)
        return nullptr;
    CanvasMenuOffers offers = m_offers ? m_offers() : CanvasMenuOffers {};
    // A title supplied by the window wins; the view model's own title only fills an absent one.
    if (!offers.detachTitle)
        offers.detachTitle = viewModel->detachMenuTitle();
    return CanvasContextMenus::canvasMenu(*viewModel, canvasPoint, hit, engine, offers);
}

std::shared_ptr<platform::Menu> EditorCanvasMenuProvider::textEditingContextMenu(
    KQCanvasCore::BaseLayoutEngine&)
{
    return m_viewModel.expired() ? nullptr : CanvasContextMenus::textEditingMenu();
}

} // namespace OrvaneAppKitWidgets
