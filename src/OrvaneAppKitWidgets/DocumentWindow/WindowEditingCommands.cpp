/*
 * Connects the window's editing action names to the view model's commands. Each handler builds its
 * command object when it is invoked, so it works on the selection and edited text of that moment,
 * not on what was there at registration. Copy, cut and paste branch on whether a canvas text item
 * is being edited, and the other clipboard, delete and deselect actions do nothing in that case.
 * The grouping, style, weight and proxy actions test their own condition before they act. The
 * handlers capture this object, so it has to outlive them.
 */
#include "OrvaneAppKitWidgets/DocumentWindow/WindowEditingCommands.h"

#include "KQCanvasAppKit/TextEditingClipboard.h"
#include "KQCanvasCore/Layout/LayoutItem.h"
#include "OrvaneAppKit/Commands/ClipboardCommands.h"
#include "OrvaneAppKit/Commands/DeleteCommands.h"
#include "OrvaneAppKit/Commands/GroupingCommands.h"
#include "OrvaneAppKit/StructureCommands/SelectionCommands.h"
#include "OrvaneAppKit/StructureCommands/StyleCommands.h"
#include "OrvaneAppKit/StructureCommands/WeightLinkToggle.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "platform/ui/UserInterfaceItem.h"

#include <memory>

namespace OrvaneAppKitWidgets {

// The view model is held by reference and must outlive this object; the pasteboard functions are
// owned here and called anew at each use.
WindowEditingCommands::WindowEditingCommands(OrvaneViewModel& viewModel, WindowPasteboards pasteboards)
    : m_viewModel(viewModel)
    , m_pasteboards(std::move(pasteboards))
{
}

platform::Point WindowEditingCommands::viewportCentre(const OrvaneViewModel& viewModel)
{
    // An infinite, null or empty rectangle has no usable middle, so it is ruled out before the
    // midpoint is taken. A visible part starting at (100, 50), 400 wide and 200 high, gives (300,
    // 150).
    const auto& visible = viewModel.engine()->visibleCanvasRect();
    if (visible.isInfinite() || visible.isNull() || visible.isEmpty())
        return {};
    return {visible.midX(), visible.midY()};
}

void WindowEditingCommands::registerActions(const AddWindowAction& add)
{
    // Asked inside each handler, because the edited text item changes between registration and
    // invocation.
    const auto editedText = [this] { return m_viewModel.engine()->textEditing().activeTextEditor(); };
    // The text clipboard calls receive the editor and a pasteboard but not the engine, so the
    // engine is told of the change here. An editor that is not a layout item fails the cast and
    // nothing is reported.
    const auto textModified = [this](const auto& editor) {
        if (auto item = std::dynamic_pointer_cast<KQCanvasCore::LayoutItem>(editor))
            m_viewModel.engine()->modified({item});
    };

    add("copy:", [this, editedText](platform::UserInterfaceItem*) {
        if (const auto editor = editedText())
            KQCanvasAppKit::TextEditingClipboard::copy(*editor, m_pasteboards.general());
        else
            ClipboardCommands(m_viewModel).copySelection(m_pasteboards.general());
    });
    add("cut:", [this, editedText, textModified](platform::UserInterfaceItem*) {
        if (const auto editor = editedText()) {
            // Cut reports whether it did anything; on false the engine is not told of a
            // modification.
            if (KQCanvasAppKit::TextEditingClipboard::cut(*editor, m_pasteboards.general()))
                textModified(editor);
        } else {
            ClipboardCommands(m_viewModel).cutSelection(m_pasteboards.general());
        }
    });
    add("paste:", [this, editedText, textModified](platform::UserInterfaceItem*) {
        if (const auto editor = editedText()) {
            if (KQCanvasAppKit::TextEditingClipboard::paste(*editor, m_pasteboards.general()))
                textModified(editor);
        } else {
            // Without edited text the paste goes to the canvas, centred on the part that is
            // visible when the command runs.
            ClipboardCommands(m_viewModel)
                .paste(
                    PastePlacement::viewportCentered(), viewportCentre(m_viewModel), m_pasteboards.general());
        }
    });
    // This does not fall back to a text paste: while text is edited the command is ignored, and
    // the general pasteboard is left for the plain paste.
    add("pasteInPlace:", [this, editedText](platform::UserInterfaceItem*) {
        if (!editedText())
            ClipboardCommands(m_viewModel)
                .paste(PastePlacement::inPlace(), viewportCentre(m_viewModel), m_pasteboards.general());
    });
    // Shares its call with the paste behind, which differs in the flag alone: true here, false
    // there.
    add("pasteInFront:", [this, editedText](platform::UserInterfaceItem*) {
        if (!editedText())
            ClipboardCommands(m_viewModel)
                .pasteRelative(true, viewportCentre(m_viewModel), m_pasteboards.general());
    });
    add("pasteBehind:", [this, editedText](platform::UserInterfaceItem*) {
        if (!editedText())
            ClipboardCommands(m_viewModel)
                .pasteRelative(false, viewportCentre(m_viewModel), m_pasteboards.general());
    });
    add("duplicateSelection:", [this, editedText](platform::UserInterfaceItem*) {
        if (!editedText())
            ClipboardCommands(m_viewModel).duplicateSelection();
    });
    add("transformAgain:", [this, editedText](platform::UserInterfaceItem*) {
        if (!editedText())
            ClipboardCommands(m_viewModel).transformAgain();
    });
    add("selectAll:", [this, editedText](platform::UserInterfaceItem*) {
        if (!editedText())
            ClipboardCommands(m_viewModel).selectAllInScope();
    });
    // The guard keeps the selected canvas objects from being deleted while the user is typing in a
    // text item.
    add("delete:", [this, editedText](platform::UserInterfaceItem*) {
        if (!editedText())
            DeleteCommands(m_viewModel).deleteSelectionCommand();
    });
    add("deselectAll:", [this, editedText](platform::UserInterfaceItem*) {
        if (!editedText())
            SelectionCommands(m_viewModel).deselectAllCommand();
    });

    // The check is repeated at invocation, so calling the action without validating a menu item
    // first is harmless when the selection cannot be grouped.
    add("groupSelection:", [this](platform::UserInterfaceItem*) {
        GroupingCommands grouping(m_viewModel);
        if (grouping.canGroup())
            grouping.groupSelection();
    });
    add("ungroupSelection:", [this](platform::UserInterfaceItem*) {
        GroupingCommands grouping(m_viewModel);
        if (grouping.canUngroup())
            grouping.ungroupSelection();
    });

    add("resetPositionAcrossWeights:", [this](platform::UserInterfaceItem*) {
        WeightLinkToggle link(m_viewModel);
        if (link.selectionHasPerWeightGeometry())
            link.resetSelectedGeometryAcrossWeights();
    });

    add("copyStyle:", [this](platform::UserInterfaceItem*) {
        const StyleCommands style(m_viewModel);
        // Exactly one target shape is required: with none there is no style to take, and with two
        // it would be unclear whose style to copy.
        if (style.styleTargetShapes().size() == 1)
            style.copyStyle(m_pasteboards.style());
    });
    add("pasteStyle:", [this](platform::UserInterfaceItem*) {
        StyleCommands style(m_viewModel);
        if (style.canPasteStyle(m_pasteboards.style()))
            style.pasteStyle(m_pasteboards.style());
    });

    // The represented object of a "Proxy of" item is the variant or alternate the proxy shows.
    add("insertProxyOfVariant:", [this](platform::UserInterfaceItem* sender) {
        // The pointer form of any_cast yields null instead of throwing when the item carries
        // something else. The type must match exactly, so a represented object has to be stored as
        // this very shared pointer type.
        const auto* variant = sender
            ? std::any_cast<std::shared_ptr<OrvaneCore::VariantModel>>(&sender->representedObject())
            : nullptr;
        // The order matters: first that a pointer was found, then that it is not empty, and only
        // then the dereference for the proxy check.
        if (variant && *variant && ClipboardCommands(m_viewModel).canAddItems()
            && m_viewModel.canInsertProxy(**variant))
            m_viewModel.insertProxyObject(*variant);
    });
    add("insertProxyOfAlternate:", [this](platform::UserInterfaceItem* sender) {
        const auto* alternate = sender
            ? std::any_cast<std::shared_ptr<OrvaneCore::AlternateModel>>(&sender->representedObject())
            : nullptr;
        if (alternate && *alternate && ClipboardCommands(m_viewModel).canAddItems()
            && m_viewModel.canInsertProxy(**alternate))
            m_viewModel.insertProxyObject(**alternate);
    });
}

} // namespace OrvaneAppKitWidgets
