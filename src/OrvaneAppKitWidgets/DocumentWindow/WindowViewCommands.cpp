/*
 * Handles the view actions by changing the live engine or presentation, or the stored defaults
 * that the onion skin reads. A grid or snapping toggle sets the engine first and then stores the
 * same value, and `applySnappingPreferences` brings stored values back into an engine. Onion skin
 * actions touch no engine here: they store a setting and rely on a change notice. Handlers other
 * than the guide lock and the onion skin's capture `this`, so this object must outlive them.
 */
#include "OrvaneAppKitWidgets/DocumentWindow/WindowViewCommands.h"

#include "KQCanvasCore/Operations/ZOrderOperation.h"
#include "OrvaneAppKit/CanvasItems/UndoStepNaming.h"
#include "OrvaneAppKit/Commands/OrvaneOperationContext.h"
#include "OrvaneAppKit/EditorEngine/OrvaneLayoutEngine.h"
#include "OrvaneAppKit/EditorEngine/SnappingPreferences.h"
#include "OrvaneAppKit/Settings/OnionSkinPreferences.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneAppKitWidgets/DocumentWindow/PresentationSegments.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/UserInterfaceItem.h"

#include <memory>

namespace OrvaneAppKitWidgets {

namespace {

// Stores the value it is given; the flipping is done by the caller, which passes the negated
// current setting. The notice is posted after the write, so whoever reads the setting in response
// finds the new value.
void toggleDefault(std::string_view key, bool value)
{
    platform::UserDefaults::standard().set(key, value);
    OnionSkinPreferences::postDidChange();
}

} // namespace

WindowViewCommands::WindowViewCommands(std::shared_ptr<OrvaneViewModel> viewModel)
    : m_viewModel(std::move(viewModel))
{
}

// `control` is a PresentationControl cast to int by the handlers and cast back here, so only
// values of that enum may be passed.
void WindowViewCommands::changePresentation(int control, int tag)
{
    const auto which = static_cast<PresentationControl>(control);
    if (m_viewModel->engine()->textEditing().activeTextEditor())
        return;
    // Only a weight change is blocked by the pen; render mode and size can still change during
    // drawing.
    if (which == PresentationControl::weight && m_viewModel->tools().penDrawingInProgress())
        return;
    // When no presentation results from the tag, the current one stays as it is.
    if (auto chosen = presentationChoosing(which, tag, m_viewModel->presentation().presentation()))
        m_viewModel->presentation().setPresentation(*chosen);
}

void WindowViewCommands::applySnappingPreferences(OrvaneViewModel& viewModel)
{
    // The grid and snapping toggles store the last choice; every window built later starts from it.
    const auto& defaults = platform::UserDefaults::standard();
    auto& engine = *viewModel.engine();
    // The editor's engine takes the whole set, the drawing preferences included.
    if (auto* editorEngine = dynamic_cast<OrvaneLayoutEngine*>(&engine)) {
        SnappingPreferences::apply(*editorEngine, defaults);
        return;
    }
    // The value is optional. A key that was never stored leaves the engine's own setting alone,
    // while a stored false is applied as false.
    if (const auto visible = defaults.boolValue(SnappingPreferences::gridVisibleKey))
        engine.setGridVisible(*visible);
    if (const auto snaps = defaults.boolValue(SnappingPreferences::gridSnapsKey))
        engine.snapping().setSnapsToGrid(*snaps);
    if (const auto smart = defaults.boolValue(SnappingPreferences::smartGuidesKey))
        engine.snapping().setSnappingEnabled(*smart);
}

void WindowViewCommands::registerActions(const AddWindowAction& add)
{
    // A missing sender counts as tag -1 and goes through the same path as a real tag.
    const auto tagOf = [](platform::UserInterfaceItem* sender) { return sender ? sender->tag() : -1; };
    add("changeWeight:", [this, tagOf](platform::UserInterfaceItem* sender) {
        changePresentation(static_cast<int>(PresentationControl::weight), tagOf(sender));
    });
    add("changeRenderMode:", [this, tagOf](platform::UserInterfaceItem* sender) {
        changePresentation(static_cast<int>(PresentationControl::renderMode), tagOf(sender));
    });
    add("changeSizeMode:", [this, tagOf](platform::UserInterfaceItem* sender) {
        changePresentation(static_cast<int>(PresentationControl::size), tagOf(sender));
    });

    // Fetches the engine on each call, so the toggles act on whichever engine the view model has
    // at that moment.
    const auto engine = [this] { return m_viewModel->engine(); };
    add("toggleGridVisible:", [engine](platform::UserInterfaceItem*) {
        // One computed value goes to both the engine and the defaults, so the two agree after the
        // toggle. The key written here has to equal the one `applySnappingPreferences` reads for
        // the choice to carry over.
        const bool visible = !engine()->isGridVisible();
        engine()->setGridVisible(visible);
        platform::UserDefaults::standard().set("Orvane.grid.visible", visible);
    });
    add("toggleSnapToGrid:", [engine](platform::UserInterfaceItem*) {
        const bool snaps = !engine()->snapping().snapsToGrid();
        engine()->snapping().setSnapsToGrid(snaps);
        platform::UserDefaults::standard().set("Orvane.grid.snaps", snaps);
    });
    add("toggleSnapToSmartGuides:", [engine](platform::UserInterfaceItem*) {
        const bool snaps = !engine()->snapping().snappingEnabled();
        engine()->snapping().setSnappingEnabled(snaps);
        platform::UserDefaults::standard().set("Orvane.snap.smartGuides", snaps);
    });
    // The action exists only if the engine is an OrvaneLayoutEngine at registration. Its handler
    // stays tied to that engine through a weak pointer, so it doesn't keep the engine alive and
    // does nothing once the engine is gone.
    if (auto editorEngine = std::dynamic_pointer_cast<OrvaneLayoutEngine>(m_viewModel->engine())) {
        std::weak_ptr<OrvaneLayoutEngine> weakEngine = editorEngine;
        add("toggleLockGuides:", [weakEngine](platform::UserInterfaceItem*) {
            if (auto locked = weakEngine.lock()) {
                locked->guidesLocked = !locked->guidesLocked;
                platform::UserDefaults::standard().set("Orvane.guides.locked", locked->guidesLocked);
            }
        });
    }

    // Arrange: the z-order operation, its selector the action's raw value, its undo step the
    // action's name.
    for (const KQCanvasCore::ZOrderAction action : KQCanvasCore::allZOrderActions) {
        add(std::string(KQCanvasCore::rawValue(action)) + ":", [this, action](platform::UserInterfaceItem*) {
            auto& canvas = *m_viewModel->engine();
            const auto selection = canvas.selection().selectedItems();
            const KQCanvasCore::ZOrderOperation operation(action);
            OrvaneOperationContext context(m_viewModel);
            // An operation that doesn't apply returns before anything is executed, so no undo step
            // gets its name.
            if (!operation.isApplicable(selection, canvas, context))
                return;
            operation.execute(selection, canvas, context);
            nameUndoStep(m_viewModel->controller()->undoManager(), operation.displayName());
        });
    }

    // This toggle has no enabled check, since it is the one that turns the onion skin on. The four
    // actions after it do nothing while the onion skin is off.
    add("toggleOnionSkin:", [](platform::UserInterfaceItem*) {
        toggleDefault(OnionSkinPreferences::enabledKey, !OnionSkinPreferences::isEnabled());
    });
    add("onionShowOnSelection:", [](platform::UserInterfaceItem*) {
        if (OnionSkinPreferences::isEnabled())
            storeOnionSkinMode(OnionSkinMode::onSelection);
    });
    add("onionShowAlways:", [](platform::UserInterfaceItem*) {
        if (OnionSkinPreferences::isEnabled())
            storeOnionSkinMode(OnionSkinMode::always);
    });
    add("toggleOnionStrokeThickness:", [](platform::UserInterfaceItem*) {
        if (OnionSkinPreferences::isEnabled())
            toggleDefault(
                OnionSkinPreferences::strokeThicknessKey, !OnionSkinPreferences::showsStrokeThickness());
    });
    add("toggleOnionDivergingGeometry:", [](platform::UserInterfaceItem*) {
        if (OnionSkinPreferences::isEnabled())
            toggleDefault(
                OnionSkinPreferences::divergingGeometryKey, !OnionSkinPreferences::showsDivergingGeometry());
    });
}

} // namespace OrvaneAppKitWidgets
