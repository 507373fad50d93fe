#include "OrvaneAppKitWidgets/DocumentWindow/CanvasDrops.h"

#include "OrvaneAppKit/Commands/ClipboardCommands.h"
#include "OrvaneAppKit/Commands/ForeignImport.h"
#include "OrvaneAppKit/SymbolLibrary/SymbolLibraryDragPayload.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "platform/ui/Pasteboard.h"

#include <QTimer>

namespace OrvaneAppKitWidgets {

namespace {

// Dropped files become content centred where they were dropped, as a paste would make them;
// library icons go to whoever fetches them from their source.
class ViewModelDropTarget final : public CanvasDropTarget {
public:
    using LibraryIconPlacer = std::function<bool(const SymbolLibraryDrop&, platform::Point)>;

    ViewModelDropTarget(std::weak_ptr<OrvaneViewModel> viewModel, LibraryIconPlacer placeLibraryIcon)
        : m_viewModel(std::move(viewModel))
        , m_placeLibraryIcon(std::move(placeLibraryIcon))
    {
    }

    bool placeLibraryIcon(const SymbolLibraryDrop& icon, platform::Point at) override
    {
        return m_placeLibraryIcon && m_placeLibraryIcon(icon, at);
    }
    int placeVectorFile(const std::string& svgData, platform::Point at) override
    {
        const auto viewModel = m_viewModel.lock();
        if (!viewModel)
            return 0;
        return static_cast<int>(
            ForeignImport(*viewModel)
                .makeItemsFromSVG(platform::dataFromString(svgData), PastePlacement::viewportCentered(), at)
                .size());
    }
    int placePDFFile(const std::string& pdfData, platform::Point at) override
    {
        const auto viewModel = m_viewModel.lock();
        if (!viewModel)
            return 0;
        return static_cast<int>(
            ForeignImport(*viewModel)
                .makeItemsFromPDF(platform::dataFromString(pdfData), PastePlacement::viewportCentered(), at)
                .size());
    }
    bool placeImage(const std::string& data, const std::string& name, platform::Point at) override
    {
        const auto viewModel = m_viewModel.lock();
        return viewModel
            && !ClipboardCommands(*viewModel)
                    .placeImage(platform::dataFromString(data), name, PastePlacement::viewportCentered(), at)
                    .empty();
    }

private:
    std::weak_ptr<OrvaneViewModel> m_viewModel;
    LibraryIconPlacer m_placeLibraryIcon;
};

} // namespace

CanvasDrops::CanvasDrops(std::shared_ptr<OrvaneViewModel> viewModel, std::shared_ptr<CanvasDropTarget> target,
    LibraryIconPlacer placeLibraryIcon)
    : m_viewModel(std::move(viewModel))
    , m_target(target ? std::move(target)
                      : std::make_shared<ViewModelDropTarget>(m_viewModel, std::move(placeLibraryIcon)))
{
}

bool CanvasDrops::dropPasteboard(platform::Pasteboard& pasteboard, platform::Point at)
{
    // A payload that does not read back is no library icon, and the drop is a paste like any other.
    if (auto data = pasteboard.string(SymbolLibraryDragPayload::pasteboardType)) {
        if (const auto payload = SymbolLibraryDragPayload::fromJSON(*data))
            return CanvasDropImport::dropLibraryIcon(
                SymbolLibraryDrop {payload->iconID, payload->title}, at, *m_target);
    }
    // Anything else the canvas accepts is pasted, centred on the drop.
    return ClipboardCommands(*m_viewModel).paste(PastePlacement::viewportCentered(), at, pasteboard);
}

bool CanvasDrops::dropFiles(const std::vector<std::filesystem::path>& files, platform::Point at,
    const DocumentOpener& openDocuments, QObject* context)
{
    std::vector<std::filesystem::path> documents;
    for (const auto& file : files)
        if (CanvasDropImport::isDocumentFile(file))
            documents.push_back(file);
    bool taken = CanvasDropImport::importFiles(files, at, *m_target);
    if (!documents.empty() && openDocuments) {
        // Windows open once the drop has been answered, not inside the drag's own event.
        QTimer::singleShot(0, context, [open = openDocuments, documents] { open(documents); });
        taken = true;
    }
    return taken;
}

} // namespace OrvaneAppKitWidgets
