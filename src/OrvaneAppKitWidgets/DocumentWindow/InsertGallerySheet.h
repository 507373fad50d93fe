// The window's Insert ▸ Badge… and Enclosure… commands: the preset gallery as a sheet on this
// window, inserting the chosen presets as adornments. Each window keeps its own gallery until its
// own sheet ends, so a gallery opened in another window never releases this one.
#pragma once

#include "OrvaneAppKitWidgets/DocumentWindow/WindowActions.h"
#include "OrvaneAppKitWidgets/Namespace.h"

#include <memory>

class QMainWindow;

namespace OrvaneAppKit {
class OrvaneViewModel;
}

namespace OrvaneAppKitWidgets {

class VariantGalleryController;

class InsertGallerySheet final {
public:
    // `owner` keeps this alive; a sheet that ends after the owner is gone releases nothing.
    InsertGallerySheet(
        std::shared_ptr<OrvaneViewModel> viewModel, QMainWindow& window, std::weak_ptr<const void> owner);
    ~InsertGallerySheet();
    InsertGallerySheet(const InsertGallerySheet&) = delete;
    InsertGallerySheet& operator=(const InsertGallerySheet&) = delete;

    void registerActions(const AddWindowAction& add);
    void show(bool enclosures);

private:
    std::shared_ptr<OrvaneViewModel> m_viewModel;
    QMainWindow& m_window;
    std::weak_ptr<const void> m_owner;
    // The gallery while its sheet is shown.
    std::unique_ptr<VariantGalleryController> m_gallery;
};

} // namespace OrvaneAppKitWidgets
