// The window's Insert ▸ Badge… and Enclosure… commands: the preset gallery as a sheet on this
// window, inserting the chosen presets as adornments. Each window keeps its own gallery until its
// own sheet ends, so a gallery opened in another window never releases this one.
#include "OrvaneAppKitWidgets/DocumentWindow/OrvaneWindowController.h"
#include "OrvaneAppKitWidgets/Sidebar/VariantGalleryController.h"

#include <QMainWindow>

namespace OrvaneAppKitWidgets {

void OrvaneWindowController::registerInsertGalleryActions()
{
    addAction("insertBadgeAdornment:", [this](platform::UserInterfaceItem*) { showInsertGallery(false); });
    addAction("insertEnclosureAdornment:", [this](platform::UserInterfaceItem*) { showInsertGallery(true); });
}

void OrvaneWindowController::showInsertGallery(bool enclosures)
{
    if (!m_window)
        return;
    auto gallery = VariantGalleryController::make(
        m_viewModel, enclosures, VariantGalleryController::Purpose::insertObjects);
    if (!gallery || !gallery->window())
        return;
    m_insertGallery = std::move(gallery);
    auto* shown = m_insertGallery.get();
    const std::weak_ptr<OrvaneWindowController> weakSelf = weak_from_this();
    shown->beginSheet(m_window.get(), [weakSelf, shown](int) {
        const auto self = weakSelf.lock();
        if (self && self->m_insertGallery.get() == shown)
            self->m_insertGallery.reset();
    });
    shown->loadPreviews();
}

} // namespace OrvaneAppKitWidgets
