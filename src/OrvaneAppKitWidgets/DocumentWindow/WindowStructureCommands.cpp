/*
 * Registers the structure actions as closures over the window's view model and reports, through
 * the same kind of queries, which of them the menus may offer. Handlers build a short-lived
 * command helper, ask whether the operation is possible and only then run it, so they don't depend
 * on the menu state still being current. The closures capture `this`, so this object has to
 * outlive whatever invokes them. The file-local helpers decide which objects can move and which
 * count as locked, and they serve both the menu side and the action side. Detaching a proxy that
 * has a transform is finished in an alert's answer instead of in the handler.
 */
#include "OrvaneAppKitWidgets/DocumentWindow/WindowStructureCommands.h"

#include "KQCanvasCore/Layout/LayoutItem.h"
#include "OrvaneAppKit/Application/CanvasContextMenus.h"
#include "OrvaneAppKit/CanvasItems/UndoStepNaming.h"
#include "OrvaneAppKit/Commands/AdornmentCommands.h"
#include "OrvaneAppKit/Commands/ClipboardCommands.h"
#include "OrvaneAppKit/Commands/UserGuides.h"
#include "OrvaneAppKit/EditorEngine/OrvaneLayoutEngine.h"
#include "OrvaneAppKit/Palette/LayersPaletteTree.h"
#include "OrvaneAppKit/Palette/PaletteMoves.h"
#include "OrvaneAppKit/Palette/PaletteSelection.h"
#include "OrvaneAppKit/StructureCommands/ClipMaskCommands.h"
#include "OrvaneAppKit/StructureCommands/LockAndVisibility.h"
#include "OrvaneAppKit/StructureCommands/RotationAnchorEditing.h"
#include "OrvaneAppKit/StructureCommands/SelectionCommands.h"
#include "OrvaneAppKit/ViewModel/CommitDiscipline.h"
#include "OrvaneAppKit/ViewModel/EditSelectionTitle.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneAppKit/ViewModel/SelectedModels.h"
#include "OrvaneCore/Document/CanvasChildModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "platform/ui/Alert.h"
#include "platform/ui/UserInterfaceItem.h"

#include <algorithm>
#include <array>
#include <numbers>

namespace OrvaneAppKitWidgets {

namespace {

// The objects Send to Layer moves: what a layer can hold directly, in selection order.
std::vector<std::shared_ptr<KQFile::CollectableModelObject>> movableModels(
    const KQCanvasCore::LayoutItems& items)
{
    std::vector<std::shared_ptr<KQFile::CollectableModelObject>> models;
    for (const auto& item : items) {
        // An item without a backing model gives a null `raw`; every dynamic_cast of null is null,
        // so such an item is dropped and the result holds no empty pointers. The tests use the raw
        // pointer because `model` is moved into the result when one of them matches.
        auto model = backingModel(*item);
        const auto* raw = model.get();
        if (dynamic_cast<const OrvaneCore::ShapeModel*>(raw)
            || dynamic_cast<const OrvaneCore::GroupModel*>(raw)
            || dynamic_cast<const OrvaneCore::ClipMaskModel*>(raw)
            || dynamic_cast<const OrvaneCore::ImageModel*>(raw)
            || dynamic_cast<const OrvaneCore::ProxyModel*>(raw)
            || dynamic_cast<const OrvaneCore::AdornmentModel*>(raw)
            || dynamic_cast<const OrvaneCore::SlashModel*>(raw))
            models.push_back(std::move(model));
    }
    return models;
}

// A layer answers with its own id and a layer's child with the id of the layer that owns it. Empty
// means that the child has no owning layer at the moment, or that the model is neither kind.
std::optional<KQFile::ModelID> owningLayerID(const KQFile::CollectableModelObject& model)
{
    if (const auto* layer = dynamic_cast<const OrvaneCore::LayerModel*>(&model))
        return layer->id();
    if (const auto* child = dynamic_cast<const OrvaneCore::LayerChildModel*>(&model)) {
        if (const auto layer = child->owningLayer())
            return layer->id();
    }
    return std::nullopt;
}

// The pointer form of any_cast gives null on a mismatch instead of throwing, so a missing sender,
// an empty represented object or one of another type all end as null. The match is on the exact
// stored type: the menu item has to carry a shared_ptr to LayerModel, not one to a base class.
std::shared_ptr<OrvaneCore::LayerModel> representedLayer(platform::UserInterfaceItem* sender)
{
    if (!sender)
        return nullptr;
    const auto* layer = std::any_cast<std::shared_ptr<OrvaneCore::LayerModel>>(&sender->representedObject());
    return layer ? *layer : nullptr;
}

// Locked by its own flag, as the layers palette shows it; only shapes, groups, images and clip masks.
std::shared_ptr<KQFile::CollectableModelObject> lockedContent(const std::any& represented)
{
    // The stored type must be exactly a shared_ptr to CollectableModelObject. A menu item that
    // carries, say, a shared_ptr to ShapeModel isn't recognised, even though the pointer itself
    // would convert.
    const auto* model = std::any_cast<std::shared_ptr<KQFile::CollectableModelObject>>(&represented);
    // Two different nulls are refused here: a represented object of another type, and a matching
    // pointer that is empty.
    if (!model || !*model)
        return nullptr;
    const auto* raw = model->get();
    // Stays false for a model that matches none of the casts below, so other kinds of object are
    // reported as not locked.
    bool locked = false;
    if (const auto* shape = dynamic_cast<const OrvaneCore::ShapeModel*>(raw))
        locked = shape->isLocked();
    else if (const auto* group = dynamic_cast<const OrvaneCore::GroupModel*>(raw))
        locked = group->isLocked();
    else if (const auto* image = dynamic_cast<const OrvaneCore::ImageModel*>(raw))
        locked = image->isLocked();
    else if (const auto* clip = dynamic_cast<const OrvaneCore::ClipMaskModel*>(raw))
        locked = clip->isLocked();
    return locked ? *model : nullptr;
}

} // namespace

// Uses the same test as the `unlockObject:` handler, so a menu that asks here agrees with what the
// action will accept.
bool WindowStructureCommands::representsLockedContent(const std::any& represented)
{
    return lockedContent(represented) != nullptr;
}

// Writes its own fields only, and several of them only under a condition, so the caller's initial
// values show through where a condition fails. `textEditingOnCanvas` is read here and must be set
// before the call. Layers are appended to `movableModelLayers`, so the state should arrive with
// that list empty.
void WindowStructureCommands::fillState(EditorCommandState& state) const
{
    auto& viewModel = *m_viewModel;
    const auto& engine = *viewModel.engine();
    const auto selection = engine.selection().selectedItems();
    const LockAndVisibility lock(viewModel);
    state.lockableSelectionCount = static_cast<std::int64_t>(lock.lockableSelectionCount());
    state.hideableSelectionCount = static_cast<std::int64_t>(lock.hideableSelectionCount());
    state.hasLockedObjects = lock.canUnlockAllItems();
    state.hasHiddenObjects = lock.canShowAllItems();
    // Adds one entry per movable object, in selection order and with repeats: two shapes on layer
    // A and one on layer B give A, A, B. An object without an owning layer still adds an empty
    // entry, so the length equals the number of objects Send to Layer would take.
    for (const auto& model : movableModels(selection))
        state.movableModelLayers.push_back(owningLayerID(*model));

    const ClipMaskCommands clip(viewModel);
    state.canMakeClippingMask = clip.canMakeClippingMask();
    state.canReleaseClippingMask = clip.canReleaseClippingMask();
    state.canEditClipSlot = clip.canEditClipSlot();
    const SelectionCommands selecting(viewModel);
    state.hasSelectedPathNodes = !selecting.selectedPathNodes().empty();
    // These queries are skipped during text editing, which matches the handlers: they refuse to
    // run while a text editor is active.
    if (!state.textEditingOnCanvas) {
        state.canSelectSameFill = selecting.canSelectSame(SameAttribute::fill);
        state.canSelectSameStroke = selecting.canSelectSame(SameAttribute::stroke);
        state.canSelectSameStrokeWidth = selecting.canSelectSame(SameAttribute::strokeWidth);
        state.canInvertSelection = selecting.canInvertSelection();
        state.canSelectAllOnLayer = selecting.canSelectAllOnActiveLayer();
    }
    // Only the presence of a title matters here; `editSelectedItem:` makes the same check before
    // it enters the item.
    state.canEditSelectedItem = editSelectionTitle(viewModel).has_value();
    // The title is set only when there is something to detach, with the plain word as a fallback
    // when the view model offers no title of its own.
    if (viewModel.detachSelection())
        state.detachTitle = viewModel.detachMenuTitle().value_or("Detach");

    // CommitDiscipline needs the editor's own engine type. With any other engine both natural-size
    // flags keep the values they came in with, and the matching handlers return early.
    if (auto editorEngine = std::dynamic_pointer_cast<OrvaneLayoutEngine>(viewModel.engine())) {
        const CommitDiscipline commit(viewModel.controller(), editorEngine, viewModel.modelDidChange());
        state.canResetToNaturalSize = commit.canResetToNaturalSize();
        state.canResetToNaturalPosition = commit.canResetToNaturalPosition();
    }
    state.canEnterShearMode = viewModel.canEnterShearMode();
    state.shearMode = viewModel.isShearMode();
    if (m_rotationAnchor) {
        state.canResetAnchorToCentre = m_rotationAnchor->canResetToCentre();
        state.canResetAnchorAcrossWeights = m_rotationAnchor->canResetAcrossWeights();
    }
}

// The rotation anchor is built from `*m_viewModel`, so the view model must not be null, and
// `m_viewModel` has to stay declared before `m_rotationAnchor` in the class: members are
// initialised in declaration order, whatever the order of this list.
WindowStructureCommands::WindowStructureCommands(
    std::shared_ptr<OrvaneViewModel> viewModel, Services services)
    : m_viewModel(std::move(viewModel))
    , m_services(std::move(services))
    , m_rotationAnchor(std::make_shared<RotationAnchorEditing>(*m_viewModel))
{
}

// Handlers look up the engine and the selection when they run, not here, so registering once is
// enough however the selection changes later.
void WindowStructureCommands::registerActions(const AddWindowAction& add)
{
    // True while no text editor is active. The handlers below capture a copy of this lambda, since
    // the local itself is gone by the time they run.
    const auto canvasCommandsAllowed
        = [this] { return m_viewModel->engine()->textEditing().activeTextEditor() == nullptr; };
    // The flag passed to `flipSelection` picks the direction: true for horizontal, false for
    // vertical. An empty selection never reaches the view model.
    add("flipHorizontal:", [this](platform::UserInterfaceItem*) {
        if (!m_viewModel->engine()->selection().selectedItems().empty())
            m_viewModel->flipSelection(true);
    });
    add("flipVertical:", [this](platform::UserInterfaceItem*) {
        if (!m_viewModel->engine()->selection().selectedItems().empty())
            m_viewModel->flipSelection(false);
    });
    // Angles are in radians, and a left turn is the negative one: left is about -1.571, right
    // about 1.571 and the half turn about 3.142.
    for (const auto& [action, angle] :
        std::array<std::pair<const char*, double>, 3> {{{"rotateLeft:", -std::numbers::pi / 2},
            {"rotate180:", std::numbers::pi}, {"rotateRight:", std::numbers::pi / 2}}}) {
        // The init-capture copies the angle into the handler. C++17 doesn't let a lambda capture a
        // structured binding by its name, and a reference would point into the loop's temporary
        // array.
        add(action, [this, angle = angle](platform::UserInterfaceItem*) {
            if (!m_viewModel->engine()->selection().selectedItems().empty())
                m_viewModel->rotateSelection(angle);
        });
    }
    add("toggleSkew:", [this](platform::UserInterfaceItem*) { m_viewModel->toggleShearMode(); });
    // Two passes register two actions: true gives the size reset, false the position reset. The
    // captured flag then selects the matching query and command inside the shared handler.
    for (const bool size : {true, false}) {
        add(size ? "resetToNaturalSize:" : "resetToNaturalPosition:",
            [this, size](platform::UserInterfaceItem*) {
                auto engine = std::dynamic_pointer_cast<OrvaneLayoutEngine>(m_viewModel->engine());
                if (!engine)
                    return;
                CommitDiscipline commit(m_viewModel->controller(), engine, m_viewModel->modelDidChange());
                if (size && commit.canResetToNaturalSize())
                    commit.resetSelectedToNaturalSize();
                else if (!size && commit.canResetToNaturalPosition())
                    commit.resetSelectedToNaturalPosition();
            });
    }

    // The query is repeated at the moment of the action, because the selection may have changed
    // since the menu state was filled.
    add("lockSelection:", [this](platform::UserInterfaceItem*) {
        LockAndVisibility lock(*m_viewModel);
        if (lock.canLockSelection())
            lock.lockSelection();
    });
    add("hideSelection:", [this](platform::UserInterfaceItem*) {
        LockAndVisibility lock(*m_viewModel);
        if (lock.canHideSelection())
            lock.hideSelection();
    });
    add("unlockAllItems:", [this](platform::UserInterfaceItem*) {
        LockAndVisibility lock(*m_viewModel);
        if (lock.canUnlockAllItems())
            lock.unlockAllItems();
    });
    add("showAllItems:", [this](platform::UserInterfaceItem*) {
        LockAndVisibility lock(*m_viewModel);
        if (lock.canShowAllItems())
            lock.showAllItems();
    });
    // `toggleLock` flips the lock, so the `lockedContent` test is what makes this action unlock
    // only. Without it, an object already unlocked would be locked instead.
    add("unlockObject:", [this](platform::UserInterfaceItem* sender) {
        if (const auto model = sender ? lockedContent(sender->representedObject()) : nullptr)
            LockAndVisibility(*m_viewModel).toggleLock(*model);
    });

    add("makeClippingMask:", [this](platform::UserInterfaceItem*) {
        ClipMaskCommands clip(*m_viewModel);
        if (clip.canMakeClippingMask())
            clip.makeClippingMask();
    });
    add("releaseClippingMask:", [this](platform::UserInterfaceItem*) {
        ClipMaskCommands clip(*m_viewModel);
        if (clip.canReleaseClippingMask())
            clip.releaseSelectedClippingMasks();
    });
    // Both actions depend on the same query and differ only in the role they focus.
    for (const auto role : {KQCanvasCore::ClipRole::mask, KQCanvasCore::ClipRole::content}) {
        add(role == KQCanvasCore::ClipRole::mask ? "editClipMask:" : "editClipContent:",
            [this, role](platform::UserInterfaceItem*) {
                ClipMaskCommands clip(*m_viewModel);
                if (clip.canEditClipSlot())
                    clip.focusClipSlot(role);
            });
    }

    for (const auto& [action, attribute] : std::array<std::pair<const char*, SameAttribute>, 3> {
             {{"selectSameFill:", SameAttribute::fill}, {"selectSameStroke:", SameAttribute::stroke},
                 {"selectSameStrokeWidth:", SameAttribute::strokeWidth}}}) {
        // The text editing check comes first, so the selection isn't queried at all while a text
        // editor is active.
        add(action, [this, attribute = attribute, canvasCommandsAllowed](platform::UserInterfaceItem*) {
            SelectionCommands selecting(*m_viewModel);
            if (canvasCommandsAllowed() && selecting.canSelectSame(attribute))
                selecting.selectSame(attribute);
        });
    }
    add("invertSelection:", [this, canvasCommandsAllowed](platform::UserInterfaceItem*) {
        SelectionCommands selecting(*m_viewModel);
        if (canvasCommandsAllowed() && selecting.canInvertSelection())
            selecting.invertSelection();
    });
    add("selectAllOnLayer:", [this, canvasCommandsAllowed](platform::UserInterfaceItem*) {
        if (canvasCommandsAllowed())
            SelectionCommands(*m_viewModel).selectAllOnActiveLayer();
    });
    // Needs at least one selected path node, the same condition that `hasSelectedPathNodes`
    // reports to the menus.
    add("toggleSmoothCornerPoint:", [this](platform::UserInterfaceItem*) {
        SelectionCommands selecting(*m_viewModel);
        if (!selecting.selectedPathNodes().empty())
            selecting.toggleSmoothCornerPoint();
    });
    // Acts on the first selected item alone: with three items selected, the front one is entered
    // and the other two are ignored. Nothing happens when that item has no backing model.
    add("editSelectedItem:", [this](platform::UserInterfaceItem*) {
        const auto selection = m_viewModel->engine()->selection().selectedItems();
        if (selection.empty() || !editSelectionTitle(*m_viewModel))
            return;
        if (auto model = backingModel(*selection.front())) {
            LayersPaletteTree tree(*m_viewModel);
            PaletteSelection(*m_viewModel, tree).enterPaletteNode(PaletteNode(std::move(model)));
        }
    });

    // The slash counts as an added item, so it is subject to the clipboard commands' `canAddItems`
    // query.
    add("insertSlashAdornment:", [this](platform::UserInterfaceItem*) {
        if (ClipboardCommands(*m_viewModel).canAddItems())
            AdornmentCommands(*m_viewModel).insertAdornmentObject(OrvaneCore::AdornmentKind::slash);
    });
    add("detachSelectedObject:", [this](platform::UserInterfaceItem*) { detachSelectedObject(); });
    add("sendSelectionToLayer:",
        [this](platform::UserInterfaceItem* sender) { sendSelectionToLayer(representedLayer(sender)); });

    // The guide's axis and position travel in the menu item's represented object. A missing sender
    // or another payload leaves `request` null, and no guide is added.
    add("addGuideHere:", [this](platform::UserInterfaceItem* sender) {
        const auto* request
            = sender ? std::any_cast<RulerGuideRequest>(&sender->representedObject()) : nullptr;
        UserGuides guides(*m_viewModel);
        if (request && guides.canAddUserGuide())
            guides.addUserGuide(request->axis, request->position);
    });
    add("clearAllGuides:", [this](platform::UserInterfaceItem*) {
        UserGuides guides(*m_viewModel);
        if (guides.canClearAllGuides())
            guides.clearAllGuides();
    });
    // Unlike the helpers built afresh in the other handlers, the anchor editing is one object kept
    // for the life of these commands, and `fillState` queries the same one.
    add("resetAnchorToCentre:", [this](platform::UserInterfaceItem*) {
        if (m_rotationAnchor->canResetToCentre())
            m_rotationAnchor->resetToCentre();
    });
    add("resetAnchorAcrossWeights:", [this](platform::UserInterfaceItem*) {
        if (m_rotationAnchor->canResetAcrossWeights())
            m_rotationAnchor->resetAcrossWeights();
    });
}

// Tries the three kinds of detachable object in turn: slash, adornment instance, proxy. The first
// two are detached at once, and so is a proxy without a transform; only a transformed proxy leads
// to a question.
void WindowStructureCommands::detachSelectedObject()
{
    const auto detach = m_viewModel->detachSelection();
    if (!detach)
        return;
    if (const auto* slash = detach->slash()) {
        AdornmentCommands(*m_viewModel).detachSlash(*slash);
        return;
    }
    if (const auto* instance = detach->instance()) {
        AdornmentCommands(*m_viewModel).detachAdornmentInstance(*instance);
        return;
    }
    // Both the accessor's pointer and the proxy pointer it leads to can be null, and either one
    // ends the call.
    const auto* proxy = detach->proxy();
    if (!proxy || !*proxy)
        return;
    // With no transform there is no placement to choose about, so the proxy is detached without
    // asking, with the same argument that Apply Placement passes.
    if (!OrvaneViewModel::proxyHasTransform(**proxy)) {
        m_viewModel->detachProxy(**proxy, true);
        return;
    }
    platform::Alert alert;
    alert.messageText = "Apply this proxy\u2019s placement to the detached copies?";
    alert.informativeText
        = "This proxy has been moved, scaled, or rotated, or its layers adjusted inside it. "
          "Apply that placement to the detached copies, or reset them to the target\u2019s "
          "original geometry?";
    // The order matters, because the answer is read by index: 0 applies the placement, 1 resets
    // and 2 cancels. Reordering these buttons means changing the tests in the callback too.
    alert.buttons = {"Apply Placement", "Reset", "Cancel"};
    // The answer may come after the window is gone; it then detaches nothing.
    std::weak_ptr<OrvaneCore::ProxyModel> weakProxy = *proxy;
    // The callback holds the view model as a raw pointer, which is valid only while the commands
    // exist; `owner` stands guard for that. A default-constructed `owner` locks to null, so every
    // answer would then be ignored.
    m_services.alertPresenter().present(alert, m_services.alertOwner,
        [owner = m_services.owner, viewModel = m_viewModel.get(), weakProxy](
            platform::AlertResponse response) {
            // Both locks are held to the end of the callback, so neither the owner nor the proxy
            // can be destroyed while the detach is running.
            const auto alive = owner.lock();
            const auto target = weakProxy.lock();
            if (!alive || !target || response.button > 1)
                return;
            // Index 0 passes true and keeps the placement; index 1 passes false and returns the
            // copies to the original geometry.
            viewModel->detachProxy(*target, response.button == 0);
        });
}

// Does nothing without a layer or without a movable object; selected items of other kinds are left
// out of the move.
void WindowStructureCommands::sendSelectionToLayer(const std::shared_ptr<OrvaneCore::LayerModel>& layer)
{
    if (!layer)
        return;
    auto models = movableModels(m_viewModel->engine()->selection().selectedItems());
    if (models.empty())
        return;
    std::vector<PaletteNode> nodes;
    nodes.reserve(models.size());
    // Moves each pointer into its node, so `models` holds only empty pointers afterwards.
    for (auto& model : models)
        nodes.emplace_back(std::move(model));
    LayersPaletteTree tree(*m_viewModel);
    PaletteMoves(*m_viewModel, tree)
        .moveNodes(nodes, PaletteNode(std::shared_ptr<KQFile::CollectableModelObject>(layer)), 0);
    // Comes after the move, and the early returns above keep a call that has no layer or no
    // movable object from naming a step.
    nameUndoStep(m_viewModel->controller()->undoManager(), "Send to Layer");
}

} // namespace OrvaneAppKitWidgets
