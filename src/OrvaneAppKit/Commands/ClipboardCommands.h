// The view model's copy and paste: Copy, Cut, Paste, Paste in Place, Paste in Front, Paste Behind,
// Duplicate, Transform Again and Select All, and the private payload they travel in (a subtree
// archive of the copied model objects under "com.orvane.canvas-items", with SVG, PDF and PNG
// beside it for other programs), written and read by the canvas clipboard for which this is the
// handler. Pasted objects get fresh identifiers, go where the paste destination
// rule puts them, stack above everything and are placed as asked. Each command is one named undo
// step. Main thread.
#pragma once

#include "KQCanvasAppKit/Clipboard/CanvasClipboard.h"
#include "OrvaneAppKit/ViewModel/ModelInsertion.h"
#include "OrvaneCore/Document/LayerModel.h"

#include <memory>
#include <string>

namespace KQFile {
class CollectableModelObject;
}

namespace OrvaneCore {
class OrvaneModelController;
}

namespace OrvaneAppKit {

using KQCanvasAppKit::PasteAvailability;
using KQCanvasAppKit::PastePlacement;

class OrvaneViewModel;

class ClipboardCommands final : public KQCanvasAppKit::CanvasClipboardHandler {
public:
    explicit ClipboardCommands(OrvaneViewModel& viewModel)
        : m_viewModel(viewModel)
    {
    }

    static const std::string& nativeTypeName();
    static constexpr const char* duplicateScratchName = "com.orvane.duplicate-scratch";

    bool canCopyToClipboard() const;
    PasteAvailability pasteAvailability(const platform::Pasteboard& pasteboard);
    void copySelection(platform::Pasteboard& pasteboard);
    void cutSelection(platform::Pasteboard& pasteboard);
    bool paste(const PastePlacement& placement, platform::Point viewportCenter,
        const platform::Pasteboard& pasteboard);
    bool pasteRelative(bool inFront, platform::Point viewportCenter, const platform::Pasteboard& pasteboard);
    bool duplicateSelection();
    bool canTransformAgain() const;
    void transformAgain();
    // Select All: the select-all operation, whose targets are the items below.
    void selectAllInScope();
    // The children of the editing scope; outside one, the children of every layer.
    KQCanvasCore::LayoutItems selectableItemsInCurrentScope() const;

    // Whether pasted, drawn or inserted objects may be added now. Inside an editing scope new
    // objects go into the scope, so only whether its content is hidden counts; outside one the
    // active layer must be unlocked and visible. Every command that adds objects asks this.
    bool canAddItems() const;
    // The active layer, made in the active alternate when there is none.
    std::shared_ptr<OrvaneCore::LayerModel> ensureActiveLayer();
    // Moves the items by the placement; image items stay where they are.
    void placePastedItems(const KQCanvasCore::LayoutItems& items, const PastePlacement& placement,
        platform::Point viewportCenter);
    // An image file as a new image object named as given, fitted between the margins and from the
    // cap line to the baseline; nothing when its pixel size cannot be read. Named "Place Image".
    KQCanvasCore::LayoutItems placeImage(const platform::Data& data, const std::string& name,
        const PastePlacement& placement, platform::Point viewportCenter);
    platform::Rect fittedImageFrame(platform::Size pixelSize) const;
    // The archive a copy of these objects would put on the pasteboard, each with everything it owns;
    // none without an object that can be archived.
    static std::optional<platform::Data> nativeDataOfModels(
        const std::vector<std::shared_ptr<KQFile::CollectableModelObject>>& roots);
    // Sets the container fields of a root about to be created by a paste or an import.
    void applyPasteDestination(const KQFile::ModelType& type, KQFile::ObjectDictionary& fields);

    // CanvasClipboardHandler.
    std::string nativeType() const override { return nativeTypeName(); }
    std::optional<platform::Data> nativeData(
        const KQCanvasCore::LayoutItems& items, KQCanvasCore::BaseLayoutEngine& engine) override;
    KQCanvasCore::LayoutItems makeItemsFromNative(const platform::Data& data, const platform::UUID& container,
        PastePlacement placement, platform::Point viewportCenter,
        KQCanvasCore::BaseLayoutEngine& engine) override;
    std::optional<platform::Data> svgData(
        const KQCanvasCore::LayoutItems& items, KQCanvasCore::BaseLayoutEngine& engine) override;
    std::optional<platform::Data> pdfData(
        const KQCanvasCore::LayoutItems& items, KQCanvasCore::BaseLayoutEngine& engine) override;
    // The items drawn at twice their canvas size, with 144 dots per inch in the file.
    std::optional<platform::Data> pngData(
        const KQCanvasCore::LayoutItems& items, KQCanvasCore::BaseLayoutEngine& engine) override;
    // The makers ignore the container: the paste destination rule decides where objects go.
    KQCanvasCore::LayoutItems makeItemsFromSVG(const platform::Data& data, const platform::UUID& container,
        PastePlacement placement, platform::Point viewportCenter,
        KQCanvasCore::BaseLayoutEngine& engine) override;
    KQCanvasCore::LayoutItems makeItemsFromPDF(const platform::Data& data, const platform::UUID& container,
        PastePlacement placement, platform::Point viewportCenter,
        KQCanvasCore::BaseLayoutEngine& engine) override;
    KQCanvasCore::LayoutItems makeItemsFromImage(const platform::Data& data, const std::string& type,
        const platform::UUID& container, PastePlacement placement, platform::Point viewportCenter,
        KQCanvasCore::BaseLayoutEngine& engine) override;
    KQCanvasCore::LayoutItems makeItemsFromText(const std::string& text, const platform::UUID& container,
        PastePlacement placement, platform::Point viewportCenter,
        KQCanvasCore::BaseLayoutEngine& engine) override;

private:
    bool duplicateSelectionInPlace();
    // In path editing, with native data: the subpath paste.
    bool pasteSubpaths(const PastePlacement& placement, platform::Point viewportCenter,
        const platform::Pasteboard& pasteboard);
    void nameStep(std::string_view name) const;
    void postModelDidChange() const;

    OrvaneViewModel& m_viewModel;
};

} // namespace OrvaneAppKit
