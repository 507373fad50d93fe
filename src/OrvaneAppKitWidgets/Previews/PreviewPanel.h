// The preview palette: a small floating window that draws the frontmost document's symbol once per
// preview cell, with a toolbar to add a cell, size the cells and reset them, and an indicator
// while the preview is brought up to date. The cells and their size belong to the configuration
// store; the panel shows them, edits them through the store and follows its changes.
#pragma once

#include "OrvaneAppKit/PreviewControl/PreviewPanelSurface.h"
#include "OrvaneAppKit/PreviewPalette/PreviewConfigStore.h"
#include "OrvaneAppKit/PreviewPalette/SymbolSnippetRequest.h"
#include "OrvaneAppKitWidgets/Namespace.h"
#include "OrvaneAppKitWidgets/Previews/PaletteWindowFrame.h"
#include "OrvaneAppKitWidgets/Previews/PreviewSymbolDrawing.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <unordered_map>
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
    PreviewPanel(PreviewConfigStore& store, Services services);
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

    // A cell's size and how it draws.
    QSizeF cellSize(int index);
    PreviewSymbolDrawing drawing(const PreviewConfig& config);
    int leadingHairSpaces(const PreviewConfig& config);
    bool isDarkAppearance() const;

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

private:
    void setupToolbar(QToolBar& toolbar);
    void bindStore();
    void configsDidChange(const std::vector<PreviewConfig>& configs);
    void cellSizeDidChange(double size);
    void paintCell(QPainter& painter, int index, const QRectF& frame);
    void presentPopover(PreviewConfigPopover* popover, const QRect& anchor);
    void dropMeasurements();

    struct ImageWidthKey {
        PreviewWeight weight;
        PreviewScale scale;
        friend bool operator==(const ImageWidthKey&, const ImageWidthKey&) = default;
    };
    struct ImageWidthKeyHash {
        std::size_t operator()(const ImageWidthKey& key) const noexcept
        {
            return static_cast<std::size_t>(key.weight) * 7 + static_cast<std::size_t>(key.scale);
        }
    };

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
    std::unordered_map<PreviewConfig, double> m_cellWidthCache;
    std::unordered_map<ImageWidthKey, double, ImageWidthKeyHash> m_imageWidthCache;
};

} // namespace OrvaneAppKitWidgets
