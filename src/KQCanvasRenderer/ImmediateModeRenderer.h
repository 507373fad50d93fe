// The standard canvas renderer: every frame queries the engine afresh and draws, in a fixed
// order, the background, the grid, the items layer by layer (culled by the dirty rectangle, with
// group opacity, clip masks and pass compositing), the canvas-space overlays, the selection chrome
// in view points, the measurement read-outs and the marquee. The same item drawing serves exports
// and thumbnails through drawItems, without any chrome. The only things kept between frames are
// the picture of a selection being dragged (see MovingSelectionLayer), for frames drawn into a
// display list, and the one drawn ahead of its move (see MovingSelectionDraft).
#pragma once

#include "KQCanvasCore/Geometry/Path.h"
#include "KQCanvasCore/Layout/CanvasLayer.h"
#include "KQCanvasCore/Render/SubtreeRenderPass.h"
#include "KQCanvasRenderer/CanvasGridStyle.h"
#include "KQCanvasRenderer/CanvasMeasurementStyle.h"
#include "KQCanvasRenderer/CanvasRenderer.h"
#include "KQCanvasRenderer/CanvasSystemColors.h"
#include "KQCanvasRenderer/MovingSelectionDraft.h"
#include "KQCanvasRenderer/MovingSelectionLayer.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

namespace KQCanvasCore {
class ClippingContainer;
}

namespace KQCanvasRenderer {

class DisplayList;

class ImmediateModeRenderer : public CanvasRenderer {
public:
    ImmediateModeRenderer() = default;

    std::shared_ptr<KQCanvasCore::BaseLayoutEngine> engine() const override { return m_engine.lock(); }
    void setEngine(const std::shared_ptr<KQCanvasCore::BaseLayoutEngine>& engine) override
    {
        m_engine = engine;
    }
    // Draws nothing at all, not even the background, once the engine is gone.
    void render(const CanvasRenderPass& pass) override;
    // Records, after a press that starts a move of the selection and before its first step, the
    // selection's picture as that step would draw it, and has its pixels drawn off the main thread;
    // the step takes it when nothing but the gesture's start has changed since, and draws its own
    // otherwise. Nothing is drawn into the pass's context, which must be the frame's display list
    // with the frame's transform.
    void prepareForMove(const CanvasRenderPass& pass) override;
    bool drawsTextCaret() const override { return m_drawsTextCaret; }
    void setDrawsTextCaret(bool draws) override { m_drawsTextCaret = draws; }

    // The items and everything in them, in canvas points, culled by their joint render bounds
    // grown by 1; no background, grid or chrome, and layers play no part. The context's state and
    // transformation are the caller's: neither is saved around the call nor changed.
    void drawItems(const KQCanvasCore::LayoutItems& items, platform::GraphicsContext& context,
        const KQCanvasCore::BaseLayoutEngine& engine) const;

    // A closed path through the rectangle's corners (minX, minY), (maxX, minY), (maxX, maxY),
    // (minX, maxY), each mapped by the transform.
    static platform::GraphicsPath transformedRectPath(
        const platform::Rect& rect, const platform::AffineTransform& transform);

    // Settings; they take effect on the next frame. Sizes are screen points.
    platform::Color backgroundColor = platform::Color::white();
    bool drawsGrid = true;
    CanvasGridStyle gridStyle = CanvasGridStyle::defaultStyle();
    bool drawsSelection = true;
    // The chrome colour of items whose layer has no tint.
    platform::Color selectionColor = CanvasSystemColors::selectedContentBackground();
    double selectionStrokeWidth = 1;
    double selectionHighlightWidth = 2;
    // Casing under the chrome of the active element host.
    std::optional<platform::Color> editingChromeCasingColor;
    platform::Color editingScopeColor = CanvasSystemColors::systemYellow();
    double editingScopeOutset = 12;
    platform::Color ancestorScopeColor = CanvasSystemColors::gray().withAlpha(0.4);
    bool drawsMeasurementOverlay = true;
    CanvasMeasurementStyle measurementStyle = CanvasMeasurementStyle::defaultStyle();
    double handleSize = 8;
    platform::Color handleFillColor = platform::Color::white();
    // A picture of the selection is drawn ahead of a move when its recording holds at least this
    // many drawing operations: below that the first step draws it quickly enough itself.
    std::size_t movingSelectionAheadOperations = 4096;
    // Whether the picture drawn ahead of a move is there, and its pixels drawn; for the tests.
    bool hasMovingSelectionAhead() const { return m_movingSelectionAhead != nullptr; }
    bool isMovingSelectionAheadDrawn() const
    {
        return m_movingSelectionAhead && m_movingSelectionAhead->isDrawn();
    }

private:
    using Engine = KQCanvasCore::BaseLayoutEngine;
    using Context = platform::GraphicsContext;

    // One leaf of a flattened subtree, with the clips of the clipping containers above it.
    struct PassLeaf {
        KQCanvasCore::LayoutItemRef item;
        std::vector<platform::GraphicsPath> clips;
        bool inDirtyRect = false;
    };

    void drawItem(const KQCanvasCore::LayoutItemRef& item, Context& context, const Engine& engine,
        const platform::Rect& dirtyRect) const;
    void drawLeaf(const KQCanvasCore::LayoutItem& item, Context& context, const Engine& engine) const;
    void drawClippingContainer(const KQCanvasCore::LayoutItem& item,
        const KQCanvasCore::ClippingContainer& clipping, Context& context, const Engine& engine,
        const platform::Rect& dirtyRect) const;
    static platform::GraphicsPath clipMaskPath(const platform::UUID& maskSlotID, const Engine& engine);
    static std::vector<PassLeaf> collectPassLeaves(const KQCanvasCore::LayoutItems& children,
        const std::vector<platform::GraphicsPath>& clips, const Engine& engine,
        const platform::Rect& dirtyRect);
    void drawSubtreePlan(const std::vector<KQCanvasCore::SubtreeRenderPass>& plan,
        const std::vector<PassLeaf>& leaves, Context& context, const Engine& engine) const;

    void drawPersistentOutlines(
        Context& context, const Engine& engine, const platform::Rect& dirtyRect) const;
    void drawPersistentOutline(const KQCanvasCore::LayoutItemRef& item, Context& context,
        const Engine& engine, const platform::Rect& dirtyRect, double scale) const;
    void drawEditingScopes(Context& context, const Engine& engine) const;
    void drawHoverAndSelectionOutlines(Context& context, const Engine& engine) const;
    // The outline along the item's geometry, when it has one.
    bool drawGeometryOutline(
        const KQCanvasCore::LayoutItem& item, Context& context, const Engine& engine) const;
    void drawBoxOutline(const KQCanvasCore::LayoutItem& item, Context& context, const Engine& engine) const;
    // Selection outlines drawn one after the other, which share their width and, while the
    // layers' tints leave it, their colour: set once for the run rather than for each outline.
    struct SelectionOutlineRun {
        double scale = 1;
        // The colour set, once the run has begun.
        std::optional<platform::Color> colour;
    };
    SelectionOutlineRun beginSelectionOutlines(const Engine& engine) const;
    // What the item shows of its selection: its geometry's outline, its box or both.
    void drawSelectionOutline(const KQCanvasCore::LayoutItem& item, Context& context, const Engine& engine,
        SelectionOutlineRun& run) const;
    void endSelectionOutlines(Context& context, const SelectionOutlineRun& run) const;

    // The picture of the dragged selection for this frame, drawn afresh when the one kept is
    // stale; none when the frame must draw the selection itself. deviceFromCanvas is the frame's
    // transform from canvas points to its pixels.
    std::optional<MovingSelectionLayer::Placement> movingSelection(
        const DisplayList& frame, const platform::AffineTransform& deviceFromCanvas, const Engine& engine);
    // Draws the members into a new picture; false when they cannot be drawn apart from the rest.
    bool keepMovingSelection(const MovingSelectionLayer::Key& key, const Engine& engine);
    // Keeps the picture drawn ahead of the gesture when it was drawn for the same view and canvas;
    // false (and the picture gone) otherwise.
    bool takeMovingSelectionDrawnAhead(const MovingSelectionLayer::Key& key);
    // The members' drawing and what the picture keeps of them, for the key's view; none when they
    // cannot be drawn apart from the rest.
    std::optional<MovingSelectionDraft::Recording> recordMovingSelection(
        const MovingSelectionLayer::Key& key, const Engine& engine) const;
    // Whether an item drawn above the moving selection, or sharing a translucent layer with it,
    // may overlap it where it now is: the picture laid over the frame would then cover it.
    bool overlapsMovingSelection(
        const MovingSelectionLayer::Placement& placement, const Engine& engine) const;
    bool leftOut(const KQCanvasCore::LayoutItem* item) const
    {
        return m_leftOut && m_leftOut->contains(item);
    }
    void drawTextEditingChrome(Context& context, const Engine& engine) const;
    void drawInteractionFeedback(Context& context, const Engine& engine) const;
    void drawSelectionChrome(
        Context& context, const Engine& engine, const platform::AffineTransform& canvasToView) const;
    void drawHandleProvider(const KQCanvasCore::LayoutItem& item,
        const KQCanvasCore::HandleProvider& provider, Context& context, const Engine& engine,
        const platform::AffineTransform& canvasToView, double zoom) const;

    // A layer's opacity as drawn, from 0 to 1, and whether its items are drawn in a group of their
    // own: when it asks for one or is translucent.
    static double layerAlpha(const KQCanvasCore::CanvasLayer& layer);
    static bool isolates(const KQCanvasCore::CanvasLayer& layer)
    {
        return layer.isolatesCompositing() || layerAlpha(layer) < 1;
    }

    // The layer's tint, or the selection colour.
    platform::Color chromeColor(const KQCanvasCore::LayoutItem& item, const Engine& engine) const;

    std::weak_ptr<KQCanvasCore::BaseLayoutEngine> m_engine;
    bool m_drawsTextCaret = true;
    MovingSelectionLayer m_movingSelection;
    std::unique_ptr<MovingSelectionDraft> m_movingSelectionAhead;
    // The items the frame in progress leaves to the moving selection's picture.
    const std::unordered_set<const KQCanvasCore::LayoutItem*>* m_leftOut = nullptr;
};

} // namespace KQCanvasRenderer
