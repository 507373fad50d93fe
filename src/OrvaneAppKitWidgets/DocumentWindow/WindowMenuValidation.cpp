/*
 * Works out whether a menu item is enabled and, for real menu items, its title and check mark.
 * Each validation gathers a fresh snapshot of the editor and a payload from the item's tag and
 * represented object, then hands both to validateMenuAction, which gives the verdict. Nothing is
 * cached between calls, so a result holds just for the moment it was asked for. The path commands'
 * part of the snapshot is added only for the actions that need it.
 */
#include "OrvaneAppKitWidgets/DocumentWindow/WindowMenuValidation.h"

#include "KQCanvasAppKit/TextEditingClipboard.h"
#include "KQCanvasCore/Layout/LayoutItem.h"
#include "OrvaneAppKit/Application/CanvasContextMenus.h"
#include "OrvaneAppKit/Commands/ClipboardCommands.h"
#include "OrvaneAppKit/Commands/GroupingCommands.h"
#include "OrvaneAppKit/EditorEngine/OrvaneLayoutEngine.h"
#include "OrvaneAppKit/Settings/OnionSkinPreferences.h"
#include "OrvaneAppKit/StructureCommands/SelectionCommands.h"
#include "OrvaneAppKit/StructureCommands/StyleCommands.h"
#include "OrvaneAppKit/StructureCommands/WeightLinkToggle.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneAppKitWidgets/DocumentWindow/MenuValidation.h"
#include "OrvaneAppKitWidgets/DocumentWindow/WindowPathCommands.h"
#include "OrvaneAppKitWidgets/DocumentWindow/WindowStructureCommands.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "platform/ui/MenuItem.h"

#include <memory>

namespace OrvaneAppKitWidgets {

namespace {

// Covers the part of the payload that needs no view model: the tag, and the id and lock of a
// represented layer. An item without a layer leaves the layer members at their defaults.
MenuItemPayload payloadOf(const platform::UserInterfaceItem& item)
{
    MenuItemPayload payload;
    payload.tag = item.tag();
    if (const auto* layer = std::any_cast<std::shared_ptr<OrvaneCore::LayerModel>>(&item.representedObject());
        layer && *layer) {
        payload.layer = (*layer)->id();
        payload.layerLocked = (*layer)->isLocked();
    }
    return payload;
}

} // namespace

// The view model and both command objects are kept by reference, so they must outlive the
// validation.
WindowMenuValidation::WindowMenuValidation(OrvaneViewModel& viewModel,
    const WindowStructureCommands& structure, const WindowPathCommands& paths, Services services)
    : m_viewModel(viewModel)
    , m_structure(structure)
    , m_paths(paths)
    , m_services(std::move(services))
{
}

EditorCommandState WindowMenuValidation::commandState() const
{
    // The path part has to come second: it reads textEditingOnCanvas from the state and skips its
    // checks when that is set.
    EditorCommandState state = commandStateWithoutPaths();
    m_paths.fillState(state);
    return state;
}

EditorCommandState WindowMenuValidation::commandStateWithoutPaths() const
{
    EditorCommandState state;
    const auto& engine = *m_viewModel.engine();
    const auto editor = engine.textEditing().activeTextEditor();
    state.textEditingOnCanvas = editor != nullptr;
    // Wider than the flag above: typing in one of the window's text fields gives
    // textEditingOnCanvas false but textInputActive true, while typing on the canvas sets both.
    state.textInputActive = state.textEditingOnCanvas || m_services.textFieldHasKeyboard();
    if (editor)
        state.editedTextSelectionLength = static_cast<std::int64_t>(editor->selectedRange().length);
    // The general pasteboard is searched for text only while canvas text is edited. The canvas
    // paste availability further down is worked out only in the opposite case, so each snapshot
    // answers just one of the two questions.
    state.pasteboardHasText = state.textEditingOnCanvas
        && KQCanvasAppKit::TextEditingClipboard::pasteboardText(m_services.pasteboards.general());
    state.selectionCount = static_cast<std::int64_t>(engine.selection().selectedItems().size());
    const SelectionCommands selecting(m_viewModel);
    state.canDeselectAll = selecting.canDeselectAll();
    state.canDeleteSelection = selecting.canDeleteSelection();

    ClipboardCommands clipboard(m_viewModel);
    if (!state.textEditingOnCanvas)
        state.pasteAvailability = clipboard.pasteAvailability(m_services.pasteboards.general());
    state.canCopyToClipboard = clipboard.canCopyToClipboard();
    state.canAddItems = clipboard.canAddItems();
    state.canTransformAgain = clipboard.canTransformAgain();
    state.selectableItemsInScope
        = static_cast<std::int64_t>(clipboard.selectableItemsInCurrentScope().size());
    const GroupingCommands grouping(m_viewModel);
    state.canGroup = grouping.canGroup();
    state.canUngroup = grouping.canUngroup();
    state.selectionHasPerWeightGeometry = WeightLinkToggle(m_viewModel).selectionHasPerWeightGeometry();
    const StyleCommands style(m_viewModel);
    state.canCopyStyle = style.canCopyStyle();
    state.canPasteStyle = style.canPasteStyle(m_services.pasteboards.style());
    state.penDrawingInProgress = m_viewModel.tools().penDrawingInProgress();
    state.presentation = m_viewModel.presentation().presentation();
    state.isGridVisible = engine.isGridVisible();
    state.snapsToGrid = engine.snapping().snapsToGrid();
    state.snappingEnabled = engine.snapping().snappingEnabled();
    // The guide lock is a member of this engine class, so with another kind of engine the state
    // keeps its default.
    if (const auto* editorEngine = dynamic_cast<const OrvaneLayoutEngine*>(&engine))
        state.guidesLocked = editorEngine->guidesLocked;
    const auto alternate = m_viewModel.activeAlternate();
    state.hasActiveAlternate = alternate != nullptr;
    // The null test comes first because there may be no active alternate; both alternate members
    // are then false.
    state.hasCustomGuides = alternate && !alternate->customGuides().empty();
    state.hasSelectedGuide = m_viewModel.presentation().selectedGuide().has_value();
    // The onion skin values come from the stored preferences through static calls, not from this
    // window's view model.
    state.onionEnabled = OnionSkinPreferences::isEnabled();
    state.onionMode = storedOnionSkinMode();
    state.onionShowsStrokeThickness = OnionSkinPreferences::showsStrokeThickness();
    state.onionShowsDivergingGeometry = OnionSkinPreferences::showsDivergingGeometry();
    m_structure.fillState(state);
    return state;
}

// For "copy:" the path members stay at their defaults, whereas "alignLeft:" gets the complete
// state. A new path action must therefore be known to isPathCommandAction, or it is validated
// against those defaults.
EditorCommandState WindowMenuValidation::commandStateFor(std::string_view action) const
{
    // The path operations try their plan on the selection; only their own items pay for that.
    if (WindowPathCommands::isPathCommandAction(action))
        return commandState();
    return commandStateWithoutPaths();
}

MenuItemPayload WindowMenuValidation::payloadFor(const platform::UserInterfaceItem& item) const
{
    MenuItemPayload payload = payloadOf(item);
    const auto& represented = item.representedObject();
    payload.lockedModel = WindowStructureCommands::representsLockedContent(represented);
    payload.rulerGuideRequest = std::any_cast<RulerGuideRequest>(&represented) != nullptr;
    // Both the type and the action must match: a variant carried by an item with another action is
    // not treated as a proxy target. The view model is asked here, since validateMenuAction
    // receives only the payload and the state.
    if (const auto* variant = std::any_cast<std::shared_ptr<OrvaneCore::VariantModel>>(&represented);
        variant && *variant && item.action() == "insertProxyOfVariant:") {
        payload.proxyTarget = true;
        payload.proxyTargetAllowed = m_viewModel.canInsertProxy(**variant);
    }
    if (const auto* alternate = std::any_cast<std::shared_ptr<OrvaneCore::AlternateModel>>(&represented);
        alternate && *alternate && item.action() == "insertProxyOfAlternate:") {
        payload.proxyTarget = true;
        payload.proxyTargetAllowed = m_viewModel.canInsertProxy(**alternate);
    }
    return payload;
}

bool WindowMenuValidation::validateMenuItem(platform::MenuItem& item) const
{
    const auto validation
        = validateMenuAction(item.action(), payloadFor(item), commandStateFor(item.action()));
    // A missing title leaves the item's present one in place.
    if (validation.title)
        item.setTitle(*validation.title);
    // The outer test asks whether there is a check value at all, the inner one what it is. A value
    // of false clears the mark, while no value leaves the item's state untouched.
    if (validation.checked)
        item.setState(*validation.checked ? platform::ControlState::on : platform::ControlState::off);
    return validation.enabled;
}

// Reaches the same enabled verdict as for a menu item, but drops any title and check because the
// item is read-only here.
bool WindowMenuValidation::validateUserInterfaceItem(const platform::UserInterfaceItem& item) const
{
    return validateMenuAction(item.action(), payloadFor(item), commandStateFor(item.action())).enabled;
}

} // namespace OrvaneAppKitWidgets
