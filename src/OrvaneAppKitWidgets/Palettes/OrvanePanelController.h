// Owner of the application-wide palettes (tools, layers, align): makes them on first use, places
// each from its saved frame or beside the frontmost document window, keeps whether each should be
// on screen (layers and align in the user defaults), and keeps their contents in step with the
// frontmost document's view model through its notifications. It also answers where a new
// inspector goes and arranges the palettes around the screen edge or the document.
#pragma once

#include "KQCanvasCore/Values/SelectionID.h"
#include "KQFile/ModelID.h"
#include "OrvaneAppKit/ViewModel/ModelChangeWatch.h"
#include "OrvaneAppKitWidgets/Namespace.h"
#include "OrvaneAppKitWidgets/Palettes/PaletteArranger.h"
#include "platform/foundation/Cancellable.h"

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class AlertPresenter;
class Responder;
class UserDefaults;
} // namespace platform

namespace OrvaneCore {
class MultiAssignment;
}

namespace OrvaneAppKit {
class FrontmostDocumentTracker;
class InspectorKeySource;
class OrvaneViewModel;
} // namespace OrvaneAppKit

namespace OrvaneAppKitWidgets {

class AlignPanel;
class LayersPanel;
class ToolsPanel;

// Screen frames between the toolkit (origin top left, y down) and the palettes' maths (origin at
// the bottom left of the primary screen, y up).
platform::Rect screenFrame(const QRect& frame);
QRect toolkitFrame(const platform::Rect& frame);

// Restores the window's frame saved under the name, else places it beside the document window,
// kept on that window's screen and off the frames taken and the palettes shown; the frame is saved
// under the name from now on. Where no free place is as wide as the palette's least size, it takes
// its place beside the document window, which is to give up that room once the palette shows:
// answers whether it did.
bool placePalette(QWidget& panel, std::string_view autosaveName, PalettePlacement placement,
    platform::UserDefaults& defaults, QWidget* documentWindow, std::vector<QRect> taken = {});

class OrvanePanelController final : public QObject {
public:
    static constexpr const char* layersShownKey = "Orvane.layers.shown";
    static constexpr const char* alignShownKey = "Orvane.align.shown";

    struct Services {
        FrontmostDocumentTracker* tracker = nullptr;
        platform::UserDefaults* defaults = nullptr;
        std::function<bool()> isTerminating;
        std::function<QWidget*()> frontmostDocumentWindow;
        // The document window controller of the tracker's view model.
        std::function<platform::Responder*()> currentWindowController;
        InspectorKeySource* proxy = nullptr;
        std::function<void()> refreshAllProxyKeys;
        // The paint wells' system and custom colours, put into the selection's paint.
        std::function<void(const OrvaneCore::MultiAssignment&, const std::string& target)> applyPaint;
        std::function<bool()> isHideAllActive;
        std::function<void()> abandonHideAll;
        platform::AlertPresenter* alerts = nullptr;
        // The inspector windows, first one first; for the arrangements.
        std::function<std::vector<QWidget*>()> inspectorWindows;
        // The preview palette's and the animation preview's windows once made; for the arrangements.
        std::function<QWidget*()> previewWindow;
        std::function<QWidget*()> animationPreviewWindow;
        // Opens the preview palette unless it is open (ending hide-all first).
        std::function<void()> showPreview;
    };

    explicit OrvanePanelController(Services services);
    ~OrvanePanelController() override;

    // The controller the application made, while it lives.
    static OrvanePanelController* current();

    void makePanelsIfNeeded();
    void showPanels();
    void refresh();
    void setToolsVisible(bool visible);
    void setLayersVisible(bool visible);
    void setAlignVisible(bool visible);
    bool isToolsVisible() const { return m_toolsVisible; }
    bool isLayersVisible() const { return m_layersVisible; }
    bool isAlignVisible() const { return m_alignVisible; }
    std::vector<QWidget*> paletteWindows() const;
    // The top-left corner (toolkit coordinates) of a new inspector window of that frame size.
    std::optional<QPoint> inspectorTopLeft(QSize size) const;

    // Writes a layer colour still being picked, as before the document saves or closes and at quit.
    void commitPendingEdits();

    // The arrangements of the Window menu.
    PaletteSizes currentPaletteSizes() const;
    // Moves the palettes that exist (or only those shown) to their fitted frames of the layout.
    void applyLayout(const PaletteLayout& layout, const platform::Rect& visible, bool shownOnly = false);
    void arrangeAroundScreenEdge();
    void arrangeAroundFrontmostDocument();
    void positionFrontmostDocumentAndPalettes();
    // The frontmost document window and the palettes shown laid out along the edges of its screen,
    // the document in the area they leave free: for windows whose saved frames lie off the screens
    // they come back on.
    void arrangeForNewScreens();

    ToolsPanel* toolsPanel() const;
    LayersPanel* layersPanel() const;
    AlignPanel* alignPanel() const;
    std::shared_ptr<OrvaneViewModel> boundViewModel() const { return m_bound.lock(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::shared_ptr<OrvaneViewModel> currentViewModel() const;
    // The document window's frame, title bar included, fitted to the area within the visible frame.
    static void fitDocumentWindow(
        QWidget& document, const platform::Rect& area, const platform::Rect& visible);
    void frontmostChanged();
    void bind(const std::shared_ptr<OrvaneViewModel>& viewModel);
    void store(const char* key, bool value);
    void abandonHideAllIfShowing(bool visible);
    void layersVisibilityAnnounced();
    std::optional<platform::Rect> visibleScreen(QWidget* window) const;
    // The screen area the window is on, else the primary screen's (before any window is placed).
    std::optional<platform::Rect> visibleScreenOrPrimary(QWidget* window) const;

    Services m_services;
    QPointer<ToolsPanel> m_tools;
    QPointer<LayersPanel> m_layers;
    QPointer<AlignPanel> m_align;
    // Palettes placed where the document window is to give up the room for them, once they show.
    std::vector<QPointer<QWidget>> m_roomTakenOnShow;
    std::weak_ptr<OrvaneViewModel> m_bound;
    bool m_toolsVisible = true;
    bool m_layersVisible = true;
    bool m_alignVisible = false;
    bool m_announcingLayers = false;
    platform::Cancellable m_frontmostObservation;
    platform::Cancellable m_layersVisibilityObservation;
    std::vector<platform::Cancellable> m_viewModelObservations;
    // The bound document's objects, whose every change the layers panel's rows show.
    std::unique_ptr<OrvaneAppKit::ModelChangeWatch> m_modelChanges;
    // What the layers panel was last brought to on a notice of the canvas: the selection, the
    // editing scope, the element host or text editor, compared by identity, and the active layer.
    struct RevealedState {
        std::vector<KQCanvasCore::SelectionID> selection;
        const void* scope = nullptr;
        const void* host = nullptr;
        const void* editor = nullptr;
        std::optional<KQFile::ModelID> activeLayer;
        friend bool operator==(const RevealedState&, const RevealedState&) = default;
    };
    std::optional<RevealedState> m_revealed;
};

} // namespace OrvaneAppKitWidgets
