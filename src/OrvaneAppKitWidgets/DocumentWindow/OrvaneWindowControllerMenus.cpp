// The editor's menu commands that the document window carries out itself, and the one validation
// of every item the window handles.
#include "KQCanvasAppKit/TextEditingClipboard.h"
#include "KQCanvasCore/Layout/LayoutItem.h"
#include "KQCanvasCore/Operations/ZOrderOperation.h"
#include "OrvaneAppKit/Application/CanvasContextMenus.h"
#include "OrvaneAppKit/CanvasItems/UndoStepNaming.h"
#include "OrvaneAppKit/Commands/ClipboardCommands.h"
#include "OrvaneAppKit/Commands/GroupingCommands.h"
#include "OrvaneAppKit/Commands/OrvaneOperationContext.h"
#include "OrvaneAppKit/EditorEngine/OrvaneLayoutEngine.h"
#include "OrvaneAppKit/EditorEngine/SnappingPreferences.h"
#include "OrvaneAppKit/Settings/OnionSkinPreferences.h"
#include "OrvaneAppKit/StructureCommands/SelectionCommands.h"
#include "OrvaneAppKit/StructureCommands/StyleCommands.h"
#include "OrvaneAppKit/StructureCommands/WeightLinkToggle.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneAppKitWidgets/DocumentWindow/MenuValidation.h"
#include "OrvaneAppKitWidgets/DocumentWindow/OrvaneWindowController.h"
#include "OrvaneAppKitWidgets/DocumentWindow/PresentationSegments.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/MenuItem.h"

#include <memory>

namespace OrvaneAppKitWidgets {

namespace {

// Stores the value it is given and inverts nothing itself; callers pass the negated current value.
// The notice goes out after the store, so a listener that reads the preferences finds the new
// value.
void toggleDefault(std::string_view key, bool value)
{
    platform::UserDefaults::standard().set(key, value);
    OnionSkinPreferences::postDidChange();
}

// Gathers what can be read from the item alone; payloadFor() adds the parts that need the
// controller. The layer fields keep their defaults unless the represented object is a non-null
// layer.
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

// The full state, path commands included. The path part is filled in on top of the finished
// general state, and commandStateFor() requests it for path actions alone.
EditorCommandState OrvaneWindowController::commandState() const
{
    EditorCommandState state = commandStateWithoutPaths();
    fillPathCommandState(state);
    return state;
}

// Takes a fresh snapshot of everything the validation may ask about, from the engine, the command
// classes, the presentation and the preferences. Nothing is kept between calls, so the result is
// current at the time of the call. Fields that do not apply are left at their defaults.
EditorCommandState OrvaneWindowController::commandStateWithoutPaths() const
{
    EditorCommandState state;
    const auto& engine = *m_viewModel->engine();
    const auto editor = engine.textEditing().activeTextEditor();
    state.textEditingOnCanvas = editor != nullptr;
    // Wider than editing on the canvas: it also holds while an ordinary text field has the
    // keyboard.
    state.textInputActive = state.textEditingOnCanvas || textFieldHasKeyboard();
    if (editor)
        state.editedTextSelectionLength = static_cast<std::int64_t>(editor->selectedRange().length);
    // The pasteboard is searched for text only during text editing; the && skips the lookup
    // otherwise and leaves the field false.
    state.pasteboardHasText = state.textEditingOnCanvas
        && KQCanvasAppKit::TextEditingClipboard::pasteboardText(generalPasteboard());
    state.selectionCount = static_cast<std::int64_t>(engine.selection().selectedItems().size());
    const SelectionCommands selecting(*m_viewModel);
    state.canDeselectAll = selecting.canDeselectAll();
    state.canDeleteSelection = selecting.canDeleteSelection();

    ClipboardCommands clipboard(*m_viewModel);
    // Counterpart of the text check above: whether objects can be pasted matters only when paste:
    // would act on the canvas, so during text editing this stays at its default.
    if (!state.textEditingOnCanvas)
        state.pasteAvailability = clipboard.pasteAvailability(generalPasteboard());
    state.canCopyToClipboard = clipboard.canCopyToClipboard();
    state.canAddItems = clipboard.canAddItems();
    state.canTransformAgain = clipboard.canTransformAgain();
    // Counts the items of the current scope, not those selected, which selectionCount holds.
    state.selectableItemsInScope
        = static_cast<std::int64_t>(clipboard.selectableItemsInCurrentScope().size());
    const GroupingCommands grouping(*m_viewModel);
    state.canGroup = grouping.canGroup();
    state.canUngroup = grouping.canUngroup();
    state.selectionHasPerWeightGeometry = WeightLinkToggle(*m_viewModel).selectionHasPerWeightGeometry();
    const StyleCommands style(*m_viewModel);
    state.canCopyStyle = style.canCopyStyle();
    state.canPasteStyle = style.canPasteStyle(stylePasteboard());
    // changePresentation() tests the same condition before it changes the weight.
    state.penDrawingInProgress = m_viewModel->tools().penDrawingInProgress();
    state.presentation = m_viewModel->presentation().presentation();
    state.isGridVisible = engine.isGridVisible();
    state.snapsToGrid = engine.snapping().snapsToGrid();
    state.snappingEnabled = engine.snapping().snappingEnabled();
    // The lock is a member of OrvaneLayoutEngine. With any other engine the field keeps its
    // default, and registerMenuActions() does not register the toggle either.
    if (const auto* editorEngine = dynamic_cast<const OrvaneLayoutEngine*>(&engine))
        state.guidesLocked = editorEngine->guidesLocked;
    const auto alternate = m_viewModel->activeAlternate();
    state.hasActiveAlternate = alternate != nullptr;
    // The null test comes first because there may be no active alternate; in that case the answer
    // is false.
    state.hasCustomGuides = alternate && !alternate->customGuides().empty();
    state.hasSelectedGuide = m_viewModel->presentation().selectedGuide().has_value();
    // The onion skin settings come from shared preferences, not from this window, so every
    // window's state reports the same values.
    state.onionEnabled = OnionSkinPreferences::isEnabled();
    state.onionMode = storedOnionSkinMode();
    state.onionShowsStrokeThickness = OnionSkinPreferences::showsStrokeThickness();
    state.onionShowsDivergingGeometry = OnionSkinPreferences::showsDivergingGeometry();
    fillStructureCommandState(state);
    return state;
}

// For all other actions the path fields stay at their defaults, so the validation may rely on them
// only for actions that isPathCommandAction() accepts.
EditorCommandState OrvaneWindowController::commandStateFor(std::string_view action) const
{
    // The path operations try their plan on the selection; only their own items pay for that.
    if (isPathCommandAction(action))
        return commandState();
    return commandStateWithoutPaths();
}

// Completes the item's payload with answers that depend on this window, such as whether a proxy
// may be inserted here.
MenuItemPayload OrvaneWindowController::payloadFor(const platform::UserInterfaceItem& item) const
{
    MenuItemPayload payload = payloadOf(item);
    const auto& represented = item.representedObject();
    payload.lockedModel = representsLockedContent(represented);
    // Only the type of the represented object is tested; the contents of the request are not
    // looked at.
    payload.rulerGuideRequest = std::any_cast<RulerGuideRequest>(&represented) != nullptr;
    // The action name is compared as well as the type, so an item of another command that
    // represents a variant is not mistaken for a proxy target.
    if (const auto* variant = std::any_cast<std::shared_ptr<OrvaneCore::VariantModel>>(&represented);
        variant && *variant && item.action() == "insertProxyOfVariant:") {
        payload.proxyTarget = true;
        // The insert handler makes the same test before it acts, so an item refused here would do
        // nothing when invoked either.
        payload.proxyTargetAllowed = m_viewModel->canInsertProxy(**variant);
    }
    // Both proxy branches test the shared pointer before dereferencing it; a null model leaves the
    // proxy fields at their defaults.
    if (const auto* alternate = std::any_cast<std::shared_ptr<OrvaneCore::AlternateModel>>(&represented);
        alternate && *alternate && item.action() == "insertProxyOfAlternate:") {
        payload.proxyTarget = true;
        payload.proxyTargetAllowed = m_viewModel->canInsertProxy(**alternate);
    }
    return payload;
}

// Applies the validation to the menu item and returns whether it is enabled. Title and check mark
// are written only when the validation supplies them.
bool OrvaneWindowController::validateMenuItem(platform::MenuItem& item)
{
    const auto validation
        = validateMenuAction(item.action(), payloadFor(item), commandStateFor(item.action()));
    if (validation.title)
        item.setTitle(*validation.title);
    // The value is optional and can itself be false: empty leaves the item's state alone, false
    // switches it off and true switches it on.
    if (validation.checked)
        item.setState(*validation.checked ? platform::ControlState::on : platform::ControlState::off);
    return validation.enabled;
}

// For items that are not menu items. The same validation runs, but its title and check mark are
// dropped and only the enabled flag is used.
bool OrvaneWindowController::validateUserInterfaceItem(platform::UserInterfaceItem& item)
{
    return validateMenuAction(item.action(), payloadFor(item), commandStateFor(item.action())).enabled;
}

// Common end of the weight, render mode and size commands. The control arrives as an int holding a
// PresentationControl value, and the tag tells which choice was made.
void OrvaneWindowController::changePresentation(int control, int tag)
{
    const auto which = static_cast<PresentationControl>(control);
    // The presentation stays as it is while a canvas text item is being typed into, whichever
    // control was used.
    if (m_viewModel->engine()->textEditing().activeTextEditor())
        return;
    // A pen drawing in progress blocks the weight alone; render mode and size may still change
    // during it.
    if (which == PresentationControl::weight && m_viewModel->tools().penDrawingInProgress())
        return;
    // An empty result means that the tag leads to no presentation to set, and the current one
    // stays.
    if (auto chosen = presentationChoosing(which, tag, m_viewModel->presentation().presentation()))
        m_viewModel->presentation().setPresentation(*chosen);
}

void OrvaneWindowController::applySnappingPreferences()
{
    // The grid and snapping toggles store the last choice; every window built later starts from it.
    const auto& defaults = platform::UserDefaults::standard();
    auto& engine = *m_viewModel->engine();
    // The editor's engine takes the whole set, the drawing preferences included.
    if (auto* editorEngine = dynamic_cast<OrvaneLayoutEngine*>(&engine)) {
        // Applies the complete set in one call and returns, so the single settings below are
        // reached only with another kind of engine.
        SnappingPreferences::apply(*editorEngine, defaults);
        return;
    }
    // Each value is optional: a missing one leaves the engine's own setting in place, whereas a
    // stored false is applied.
    if (const auto visible = defaults.boolValue(SnappingPreferences::gridVisibleKey))
        engine.setGridVisible(*visible);
    if (const auto snaps = defaults.boolValue(SnappingPreferences::gridSnapsKey))
        engine.snapping().setSnapsToGrid(*snaps);
    if (const auto smart = defaults.boolValue(SnappingPreferences::smartGuidesKey))
        engine.snapping().setSnappingEnabled(*smart);
}

void OrvaneWindowController::registerMenuActions()
{
    // Gives -1 when there is no sender, so the handlers need no null check of their own.
    const auto tagOf = [](platform::UserInterfaceItem* sender) { return sender ? sender->tag() : -1; };
    addAction("changeWeight:", [this, tagOf](platform::UserInterfaceItem* sender) {
        changePresentation(static_cast<int>(PresentationControl::weight), tagOf(sender));
    });
    addAction("changeRenderMode:", [this, tagOf](platform::UserInterfaceItem* sender) {
        changePresentation(static_cast<int>(PresentationControl::renderMode), tagOf(sender));
    });
    addAction("changeSizeMode:", [this, tagOf](platform::UserInterfaceItem* sender) {
        changePresentation(static_cast<int>(PresentationControl::size), tagOf(sender));
    });

    // Asks the view model at every use instead of holding the engine, so the toggles act on the
    // engine of that moment and do not keep an old one alive.
    const auto engine = [this] { return m_viewModel->engine(); };
    addAction("toggleGridVisible:", [engine](platform::UserInterfaceItem*) {
        // The three toggles share one pattern: read the engine's state, set the opposite, then
        // store that same value. The engine decides what the opposite is, not the stored
        // preference, which another window may have changed meanwhile.
        const bool visible = !engine()->isGridVisible();
        engine()->setGridVisible(visible);
        platform::UserDefaults::standard().set("Orvane.grid.visible", visible);
    });
    addAction("toggleSnapToGrid:", [engine](platform::UserInterfaceItem*) {
        const bool snaps = !engine()->snapping().snapsToGrid();
        engine()->snapping().setSnapsToGrid(snaps);
        platform::UserDefaults::standard().set("Orvane.grid.snaps", snaps);
    });
    addAction("toggleSnapToSmartGuides:", [engine](platform::UserInterfaceItem*) {
        const bool snaps = !engine()->snapping().snappingEnabled();
        engine()->snapping().setSnappingEnabled(snaps);
        platform::UserDefaults::standard().set("Orvane.snap.smartGuides", snaps);
    });
    // The engine is examined once, at registration. If it is not an OrvaneLayoutEngine, the action
    // does not exist in this window at all.
    if (auto editorEngine = std::dynamic_pointer_cast<OrvaneLayoutEngine>(m_viewModel->engine())) {
        // The stored handler holds the engine weakly, as a strong pointer would keep it alive for
        // as long as the action is registered. Unlike the toggles above, it stays bound to this
        // one engine.
        std::weak_ptr<OrvaneLayoutEngine> weakEngine = editorEngine;
        addAction("toggleLockGuides:", [weakEngine](platform::UserInterfaceItem*) {
            if (auto locked = weakEngine.lock()) {
                locked->guidesLocked = !locked->guidesLocked;
                platform::UserDefaults::standard().set("Orvane.guides.locked", locked->guidesLocked);
            }
        });
    }

    // Arrange: the z-order operation, its selector the action's raw value, its undo step the
    // action's name.
    for (const KQCanvasCore::ZOrderAction action : KQCanvasCore::allZOrderActions) {
        // The selector is the raw value with a colon added, so a raw value "abc" would be
        // registered as "abc:". The action is captured by value, one per handler.
        addAction(
            std::string(KQCanvasCore::rawValue(action)) + ":", [this, action](platform::UserInterfaceItem*) {
                auto& canvas = *m_viewModel->engine();
                // A copy, so the test and the operation work on the same list even if the
                // selection changes while the operation runs.
                const auto selection = canvas.selection().selectedItems();
                const KQCanvasCore::ZOrderOperation operation(action);
                OrvaneOperationContext context(m_viewModel);
                if (!operation.isApplicable(selection, canvas, context))
                    return;
                operation.execute(selection, canvas, context);
                // Reached only after the operation has run. One that is not applicable returns
                // earlier and so cannot rename an undo step that was there before.
                nameUndoStep(m_viewModel->controller()->undoManager(), operation.displayName());
            });
    }

    // The master switch of the onion skin. The four commands below do nothing while it is off, so
    // the mode and the two display options keep their stored values until it is on again.
    addAction("toggleOnionSkin:", [](platform::UserInterfaceItem*) {
        toggleDefault(OnionSkinPreferences::enabledKey, !OnionSkinPreferences::isEnabled());
    });
    addAction("onionShowOnSelection:", [](platform::UserInterfaceItem*) {
        if (OnionSkinPreferences::isEnabled())
            storeOnionSkinMode(OnionSkinMode::onSelection);
    });
    addAction("onionShowAlways:", [](platform::UserInterfaceItem*) {
        if (OnionSkinPreferences::isEnabled())
            storeOnionSkinMode(OnionSkinMode::always);
    });
    addAction("toggleOnionStrokeThickness:", [](platform::UserInterfaceItem*) {
        if (OnionSkinPreferences::isEnabled())
            toggleDefault(
                OnionSkinPreferences::strokeThicknessKey, !OnionSkinPreferences::showsStrokeThickness());
    });
    addAction("toggleOnionDivergingGeometry:", [](platform::UserInterfaceItem*) {
        if (OnionSkinPreferences::isEnabled())
            toggleDefault(
                OnionSkinPreferences::divergingGeometryKey, !OnionSkinPreferences::showsDivergingGeometry());
    });
}

} // namespace OrvaneAppKitWidgets
