// What a drop on a document's canvas does: a symbol-library icon goes to whoever places library
// icons, other pasteboard data is pasted centred on the drop, and dropped files are imported as
// content, except documents, which open in windows of their own once the drop is over.
#pragma once

#include "OrvaneAppKitWidgets/DocumentWindow/CanvasDropImport.h"
#include "OrvaneAppKitWidgets/Namespace.h"
#include "platform/graphics/Point.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

class QObject;

namespace platform {
class Pasteboard;
}

namespace OrvaneAppKit {
class OrvaneViewModel;
}

namespace OrvaneAppKitWidgets {

class CanvasDrops final {
public:
    using LibraryIconPlacer = std::function<bool(const SymbolLibraryDrop&, platform::Point)>;
    using DocumentOpener = std::function<void(const std::vector<std::filesystem::path>&)>;

    // Content goes to `target`; none makes it in the view model, with library icons handed to
    // `placeLibraryIcon`.
    CanvasDrops(std::shared_ptr<OrvaneViewModel> viewModel, std::shared_ptr<CanvasDropTarget> target,
        LibraryIconPlacer placeLibraryIcon);
    CanvasDrops(const CanvasDrops&) = delete;
    CanvasDrops& operator=(const CanvasDrops&) = delete;

    bool dropPasteboard(platform::Pasteboard& pasteboard, platform::Point at);
    // The documents among the files go to `openDocuments` on a later turn of the event loop, while
    // `context` lives; none refuses them.
    bool dropFiles(const std::vector<std::filesystem::path>& files, platform::Point at,
        const DocumentOpener& openDocuments, QObject* context);

private:
    std::shared_ptr<OrvaneViewModel> m_viewModel;
    std::shared_ptr<CanvasDropTarget> m_target;
};

} // namespace OrvaneAppKitWidgets
