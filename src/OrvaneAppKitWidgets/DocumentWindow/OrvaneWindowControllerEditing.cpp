// The document window's editing commands: copy and paste, which act on the edited text while a
// canvas text item is typed into and on the canvas objects otherwise, and the selection, delete,
// group, style and insert commands, each handed to the view model's commands.
#include "KQCanvasAppKit/TextEditingClipboard.h"
#include "KQCanvasCore/Layout/LayoutItem.h"
#include "OrvaneAppKit/Commands/ClipboardCommands.h"
#include "OrvaneAppKit/Commands/DeleteCommands.h"
#include "OrvaneAppKit/Commands/GroupingCommands.h"
#include "OrvaneAppKit/StructureCommands/SelectionCommands.h"
#include "OrvaneAppKit/StructureCommands/StyleCommands.h"
#include "OrvaneAppKit/StructureCommands/WeightLinkToggle.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneAppKitWidgets/DocumentWindow/OrvaneWindowController.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "platform/ui/UserInterfaceItem.h"

#include <memory>

namespace OrvaneAppKitWidgets {

// Midpoint of the visible canvas rectangle, which the paste handlers below pass along as the place
// for pasted objects. A rectangle reaching from x 100 to 300 and from y 0 to 80 gives (200, 40).
// An infinite, null or empty rectangle has no usable midpoint, so a default-constructed point is
// returned for it.
platform::Point OrvaneWindowController::viewportCentre() const
{
    const auto& visible = m_viewModel->engine()->visibleCanvasRect();
    if (visible.isInfinite() || visible.isNull() || visible.isEmpty())
        return {};
    return {visible.midX(), visible.midY()};
}

// The handlers look up the text editor and build their command object when they run, not when they
// are registered, so they act on the selection and editing state of that moment. They capture this
// without owning it and must not run once the controller is gone.
void OrvaneWindowController::registerEditingActions()
{
    // The handlers hold copies of this helper, because the local itself is gone by the time they
    // run. A null result means that no canvas text item is being typed into.
    const auto editedText = [this] { return m_viewModel->engine()->textEditing().activeTextEditor(); };
    // The engine takes layout items, not editors, hence the cast; an editor that is no layout item
    // is passed over without a report.
    const auto textModified = [this](const auto& editor) {
        if (auto item = std::dynamic_pointer_cast<KQCanvasCore::LayoutItem>(editor))
            m_viewModel->engine()->modified({item});
    };

    // Copying leaves the text as it was, so unlike cut and paste this handler reports no
    // modification.
    addAction("copy:", [this, editedText](platform::UserInterfaceItem*) {
        if (const auto editor = editedText())
            KQCanvasAppKit::TextEditingClipboard::copy(*editor, generalPasteboard());
        else
            ClipboardCommands(*m_viewModel).copySelection(generalPasteboard());
    });
    addAction("cut:", [this, editedText, textModified](platform::UserInterfaceItem*) {
        if (const auto editor = editedText()) {
            // The item is reported modified only when the cut says it took something; otherwise
            // the engine hears nothing.
            if (KQCanvasAppKit::TextEditingClipboard::cut(*editor, generalPasteboard()))
                textModified(editor);
        } else {
            ClipboardCommands(*m_viewModel).cutSelection(generalPasteboard());
        }
    });
    addAction("paste:", [this, editedText, textModified](platform::UserInterfaceItem*) {
        if (const auto editor = editedText()) {
            // As with cut, a paste that returns false leaves the item unreported.
            if (KQCanvasAppKit::TextEditingClipboard::paste(*editor, generalPasteboard()))
                textModified(editor);
        } else {
            ClipboardCommands(*m_viewModel)
                .paste(PastePlacement::viewportCentered(), viewportCentre(), generalPasteboard());
        }
    });
    // From here to deselectAll: the commands act on canvas objects alone. While text is typed into
    // they do nothing, rather than change objects behind the text being edited.
    addAction("pasteInPlace:", [this, editedText](platform::UserInterfaceItem*) {
        if (!editedText())
            ClipboardCommands(*m_viewModel)
                .paste(PastePlacement::inPlace(), viewportCentre(), generalPasteboard());
    });
    // The boolean is the sole difference between this command and pasteBehind: below, true for in
    // front and false for behind.
    addAction("pasteInFront:", [this, editedText](platform::UserInterfaceItem*) {
        if (!editedText())
            ClipboardCommands(*m_viewModel).pasteRelative(true, viewportCentre(), generalPasteboard());
    });
    addAction("pasteBehind:", [this, editedText](platform::UserInterfaceItem*) {
        if (!editedText())
            ClipboardCommands(*m_viewModel).pasteRelative(false, viewportCentre(), generalPasteboard());
    });
    addAction("duplicateSelection:", [this, editedText](platform::UserInterfaceItem*) {
        if (!editedText())
            ClipboardCommands(*m_viewModel).duplicateSelection();
    });
    addAction("transformAgain:", [this, editedText](platform::UserInterfaceItem*) {
        if (!editedText())
            ClipboardCommands(*m_viewModel).transformAgain();
    });
    addAction("selectAll:", [this, editedText](platform::UserInterfaceItem*) {
        if (!editedText())
            ClipboardCommands(*m_viewModel).selectAllInScope();
    });
    // Without this guard, a delete command arriving while the user types would remove the selected
    // canvas objects.
    addAction("delete:", [this, editedText](platform::UserInterfaceItem*) {
        if (!editedText())
            DeleteCommands(*m_viewModel).deleteSelectionCommand();
    });
    addAction("deselectAll:", [this, editedText](platform::UserInterfaceItem*) {
        if (!editedText())
            SelectionCommands(*m_viewModel).deselectAllCommand();
    });

    // The menu validation asks canGroup() too, but the handler asks again, so that it stays
    // without effect when it is invoked with an unsuitable selection.
    addAction("groupSelection:", [this](platform::UserInterfaceItem*) {
        GroupingCommands grouping(*m_viewModel);
        if (grouping.canGroup())
            grouping.groupSelection();
    });
    addAction("ungroupSelection:", [this](platform::UserInterfaceItem*) {
        GroupingCommands grouping(*m_viewModel);
        if (grouping.canUngroup())
            grouping.ungroupSelection();
    });

    // Runs only if the selection holds geometry of its own per weight; with nothing to reset, the
    // command is not started.
    addAction("resetPositionAcrossWeights:", [this](platform::UserInterfaceItem*) {
        WeightLinkToggle link(*m_viewModel);
        if (link.selectionHasPerWeightGeometry())
            link.resetSelectedGeometryAcrossWeights();
    });

    // Exactly one target shape is required. With none, or with two or more, the style pasteboard
    // keeps its former contents.
    addAction("copyStyle:", [this](platform::UserInterfaceItem*) {
        const StyleCommands style(*m_viewModel);
        if (style.styleTargetShapes().size() == 1)
            style.copyStyle(stylePasteboard());
    });
    // Reads the pasteboard that copyStyle: writes, and first checks that its contents can be
    // pasted as a style.
    addAction("pasteStyle:", [this](platform::UserInterfaceItem*) {
        StyleCommands style(*m_viewModel);
        if (style.canPasteStyle(stylePasteboard()))
            style.pasteStyle(stylePasteboard());
    });

    // The represented object of a "Proxy of" item is the variant or alternate the proxy shows.
    addAction("insertProxyOfVariant:", [this](platform::UserInterfaceItem* sender) {
        // The pointer form of any_cast gives null instead of throwing when the object held has
        // another type. The type must match exactly, so the menu item has to store a shared_ptr to
        // a non-const VariantModel.
        const auto* variant = sender
            ? std::any_cast<std::shared_ptr<OrvaneCore::VariantModel>>(&sender->representedObject())
            : nullptr;
        // The order matters: first the cast result, then the shared pointer inside it, and only
        // then the model is dereferenced for canInsertProxy().
        if (variant && *variant && ClipboardCommands(*m_viewModel).canAddItems()
            && m_viewModel->canInsertProxy(**variant))
            m_viewModel->insertProxyObject(*variant);
    });
    addAction("insertProxyOfAlternate:", [this](platform::UserInterfaceItem* sender) {
        // Follows the same steps as the variant command; a missing sender or an object of another
        // type ends as null and inserts nothing.
        const auto* alternate = sender
            ? std::any_cast<std::shared_ptr<OrvaneCore::AlternateModel>>(&sender->representedObject())
            : nullptr;
        if (alternate && *alternate && ClipboardCommands(*m_viewModel).canAddItems()
            && m_viewModel->canInsertProxy(**alternate))
            m_viewModel->insertProxyObject(**alternate);
    });

    registerStructureActions();
}

} // namespace OrvaneAppKitWidgets
