/*
 * Opens the variant gallery as a sheet for two insert commands that differ only in the flag they
 * pass to show().
 */
#include "OrvaneAppKitWidgets/DocumentWindow/InsertGallerySheet.h"

#include "OrvaneAppKitWidgets/Sidebar/VariantGalleryController.h"

#include <QMainWindow>

namespace OrvaneAppKitWidgets {

InsertGallerySheet::InsertGallerySheet(
    std::shared_ptr<OrvaneViewModel> viewModel, QMainWindow& window, std::weak_ptr<const void> owner)
    : m_viewModel(std::move(viewModel))
    , m_window(window)
    , m_owner(std::move(owner))
{
}

InsertGallerySheet::~InsertGallerySheet() = default;

void InsertGallerySheet::registerActions(const AddWindowAction& add)
{
    add("insertBadgeAdornment:", [this](platform::UserInterfaceItem*) { show(false); });
    add("insertEnclosureAdornment:", [this](platform::UserInterfaceItem*) { show(true); });
}

void InsertGallerySheet::show(bool enclosures)
{
    auto gallery = VariantGalleryController::make(
        m_viewModel, enclosures, VariantGalleryController::Purpose::insertObjects);
    // Tested before m_gallery is replaced, so a gallery that cannot be made leaves the current one
    // in place.
    if (!gallery || !gallery->window())
        return;
    m_gallery = std::move(gallery);
    auto* shown = m_gallery.get();
    shown->beginSheet(&m_window, [owner = m_owner, self = this, shown](int) {
        // The lock comes first because self may be used only while the owner lives. The pointer
        // shown is merely compared, so the end of an older sheet does not release a newer gallery.
        const auto alive = owner.lock();
        if (alive && self->m_gallery.get() == shown)
            self->m_gallery.reset();
    });
    shown->loadPreviews();
}

} // namespace OrvaneAppKitWidgets
