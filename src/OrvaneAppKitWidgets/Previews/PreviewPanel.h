// The preview palette: a small floating window that draws the frontmost document's symbol once per
// preview cell, with a toolbar to add a cell, size the cells and reset them, and an indicator
// while the preview is brought up to date. The cells and their size belong to the configuration
// store; the panel shows them, edits them through the store and follows its changes. The cells'
// symbols are measured and drawn on the compile queue; until a new set of pictures is there the
// cells keep the ones they show, dimmed, or a placeholder while there are none yet.
#pragma once

#include "OrvaneAppKit/PreviewControl/PreviewPanelSurface.h"
#include "OrvaneAppKit/PreviewPalette/PreviewConfigStore.h"
#include "OrvaneAppKit/PreviewPalette/SymbolSnippetRequest.h"
#include "OrvaneAppKitWidgets/Namespace.h"
#include "OrvaneAppKitWidgets/Previews/PaletteWindowFrame.h"
#include "OrvaneAppKitWidgets/Previews/PreviewCellPictures.h"
#include "OrvaneAppKitWidgets/Previews/PreviewSymbolDrawing.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <set>
#include <vector>

class QClipboard;
class QMenu;
class QProgressBar;
class QScrollArea;
class QSlider;
class QToolBar;
class QToolButton;

namespace OrvaneAppKitWidgets {

class PreviewConfigPopover;
class PreviewGrid;

class PreviewPanel final : public QWidget, public PreviewPanelSurface {
public:
    static constexpr const char* autosaveName = "Orvane.PreviewPalette";

    using Services = PaletteWindowServices;

    explicit PreviewPanel(PreviewConfigStore& store);
    // The cells' symbols are drawn on the executor, the editor's compile queue when none.
    PreviewPanel(PreviewConfigStore& store, Services services, CompileExecutor* executor = nullptr);
    ~PreviewPanel() override;

    // The palette protocol.
    const void* windowIdentity() const override { return this; }
    void show() override;
    void hide() override;
    void setContent(PreviewPanelContent content) override;
    void setBuilding(bool building) override;
    void ensureFrameAutosave() override;

    const PreviewPanelContent& content() const { return m_content; }
    const std::vector<PreviewConfig>& displayedConfigs() const { return m_displayedConfigs; }
    double displayedCellSize() const { return m_displayedCellSize; }
    PreviewGrid& grid() const { return *m_grid; }
    QSlider& sizeSlider() const { return *m_sizeSlider; }
    QToolButton& addButton() const { return *m_addButton; }
    QToolButton& optionsButton() const { return *m_optionsButton; }
    QProgressBar& buildingSpinner() const { return *m_spinner; }
    PreviewConfigPopover* openPopover() const;
    const std::optional<int>& contextIndex() const { return m_contextIndex; }
    bool hasFrameAutosave() const { return m_frame->hasFrameAutosave(); }

    // A cell's size: square without a picture, as wide as its picture asks with one.
    QSizeF cellSize(int index);
    // How a cell draws, measured now.
    PreviewSymbolDrawing drawing(const PreviewConfig& config);
    bool isDarkAppearance() const;
    // The cells' pictures and whether the grid shows that they are being brought up to date.
    const PreviewCellPictures& pictures() const { return m_pictures; }
    bool showsBuilding() const;

    // The cell commands.
    void showAddPopover();
    void editCell(int index);
    void duplicateContextItem();
    void deleteSelectedCells();
    void confirmResetToDefaults();
    void resetToDefaults(bool confirmed);
    void copyImage(int index, QClipboard& clipboard);
    void copyCode(int index, SnippetFramework framework, QClipboard& clipboard);
    bool moveDraggedCells(const std::set<int>& indices, int offset);
    // The menus over a cell (selecting it when it is not selected yet) and over empty space.
    QMenu* cellMenu(int index);
    QMenu* backgroundMenu();

    // The image copied scales by the screen's pixel ratio, or 2 off screen.
    double imageScale() const;

protected:
    void closeEvent(QCloseEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void changeEvent(QEvent*) override;

private:
    void setupToolbar(QToolBar& toolbar);
    void bindStore();
    void configsDidChange(const std::vector<PreviewConfig>& configs);
    void cellSizeDidChange(double size);
    void paintCell(QPainter& painter, int index, const QRectF& frame);
    void presentPopover(PreviewConfigPopover* popover, const QRect& anchor);
    // The cell's drawing without the pad, which the pictures work out.
    PreviewSymbolDrawing unpaddedDrawing(const PreviewConfig& config) const;
    // Asks for the pictures of what the cells show now.
    void remakePictures();
    void picturesDidArrive();

    PreviewConfigStore& m_store;
    PaletteWindowFrame* m_frame = nullptr;
    PreviewGrid* m_grid = nullptr;
    QScrollArea* m_scroll = nullptr;
    QToolButton* m_addButton = nullptr;
    QSlider* m_sizeSlider = nullptr;
    QProgressBar* m_spinner = nullptr;
    QToolButton* m_optionsButton = nullptr;
    PreviewPanelContent m_content;
    std::vector<platform::Cancellable> m_cancellables;
    QPointer<PreviewConfigPopover> m_openPopover;
    std::optional<int> m_contextIndex;
    std::vector<PreviewConfig> m_displayedConfigs;
    double m_displayedCellSize = PreviewConfigStore::defaultCellSize;
    PreviewCellPictures m_pictures;
    // The controller's building state: the compile or the symbol's build is under way.
    bool m_building = false;
    bool m_remakeScheduled = false;
};

} // namespace OrvaneAppKitWidgets
