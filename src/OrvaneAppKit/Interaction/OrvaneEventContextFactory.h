// The editor's event-context factory: the contexts of the drawing tools (shapes dragged out, the
// pen, the pencil, the cut tool), the tool flags and cursors, node editing inside a path,
// double-click entry into groups, clip masks, proxies, paths and text, margin-guide dragging from a
// select-tool miss, the delete key, and short messages shown beside the pointer. One per view
// model, which it holds weakly.
#pragma once

#include "KQCanvasCore/Interaction/FreehandInkContext.h"
#include "KQCanvasCore/Layout/LayoutEngineClients.h"
#include "KQCanvasCore/Snapping/SnapResult.h"
#include "KQCanvasPaths/PenToolContext.h"
#include "OrvaneAppKit/Interaction/HoverContextHost.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneAppKit/ViewModel/ToolContextFactory.h"

#include <memory>
#include <optional>
#include <string>

namespace OrvaneAppKit {

class OrvaneItemDuplicator;

class OrvaneEventContextFactory final : public ToolContextFactory,
                                        public HoverContextHost,
                                        public std::enable_shared_from_this<OrvaneEventContextFactory> {
public:
    static constexpr double transientMessageSeconds = 1.6;

    OrvaneEventContextFactory();
    ~OrvaneEventContextFactory() override;

    const std::weak_ptr<OrvaneViewModel>& viewModel() const override { return m_viewModel; }
    void setViewModel(std::weak_ptr<OrvaneViewModel> viewModel);
    // Becomes the view model's factory: makes its pen delegate and installs the item duplicator in
    // the view model's engine.
    void attach(const std::shared_ptr<OrvaneViewModel>& viewModel);

    KQCanvasPaths::PenToolContext* penTool() const override { return m_penTool.get(); }
    // Ends the path the pen is drawing, if any.
    void finishPen(KQCanvasCore::BaseLayoutEngine& engine);
    ToolKind activeToolKind() const override { return activeTool; }
    const std::optional<TransientMessage>& transientMessage() const override { return m_transientMessage; }
    // Shown until 1.6 seconds have passed, unless a newer message took its place.
    void showTransientMessage(
        std::string text, platform::Point anchor, KQCanvasCore::BaseLayoutEngine& engine);

    bool showsSelectionHandles() const override;
    bool usesControlAtPressTime() const override;

    // The hooks of the standard factory, open so that the hover context and menus can ask them.
    bool toolGestureInProgress() const override;
    std::unique_ptr<KQCanvasCore::MouseEventContext> toolMouseContext(platform::Point point,
        const KQCanvasCore::LayoutItemRef& item, KQCanvasCore::EventModifiers modifiers, int clickCount,
        KQCanvasCore::BaseLayoutEngine& engine) override;
    KQCanvasCore::KeyEventRouting toolKeyContext(std::uint16_t code, KQCanvasCore::EventModifiers modifiers,
        KQCanvasCore::BaseLayoutEngine& engine) override;
    std::optional<KQCanvasCore::CursorType> toolCursor(
        platform::Point point, const KQCanvasCore::BaseLayoutEngine& engine) const override;
    KQCanvasCore::MouseEventRouting selectPreamble(platform::Point point,
        const KQCanvasCore::LayoutItemRef& item, KQCanvasCore::EventModifiers modifiers, int clickCount,
        KQCanvasCore::BaseLayoutEngine& engine) override;
    KQCanvasCore::MouseEventRouting elementScopeContext(
        const std::shared_ptr<KQCanvasCore::ElementHost>& host, platform::Point point,
        KQCanvasCore::EventModifiers modifiers, int clickCount,
        KQCanvasCore::BaseLayoutEngine& engine) override;
    bool enterScopeOnDoubleClick(const KQCanvasCore::LayoutItemRef& item, platform::Point point,
        KQCanvasCore::BaseLayoutEngine& engine) override;
    KQCanvasCore::MouseEventRouting selectMissContext(
        platform::Point point, int clickCount, KQCanvasCore::BaseLayoutEngine& engine) override;
    std::unique_ptr<KQCanvasCore::KeyEventContext> deleteKeyContext(
        KQCanvasCore::BaseLayoutEngine& engine) override;
    std::unique_ptr<KQCanvasCore::HoverEventContext> createHoverContext(
        KQCanvasCore::BaseLayoutEngine& engine) override;

private:
    // Whether a tool may add what it makes now; true without a view model.
    bool mayAdd() const;
    std::unique_ptr<KQCanvasCore::MouseEventContext> creationContext();

    std::weak_ptr<OrvaneViewModel> m_viewModel;
    std::shared_ptr<KQCanvasPaths::PenToolDelegate> m_penDelegate;
    // The pencil's contexts hold it weakly; it lives as long as the factory.
    std::shared_ptr<KQCanvasCore::FreehandInkDelegate> m_inkDelegate;
    // Created at the first pen press and kept: a path is drawn over many presses.
    std::shared_ptr<KQCanvasPaths::PenToolContext> m_penTool;
    std::shared_ptr<OrvaneItemDuplicator> m_itemDuplicator;
    std::optional<TransientMessage> m_transientMessage;
};

// Option-drag copies: each item's own provisional duplicate, in the order given; items that
// cannot be duplicated are left out.
class OrvaneItemDuplicator final : public KQCanvasCore::LayoutItemDuplicator {
public:
    KQCanvasCore::LayoutItems duplicate(
        const KQCanvasCore::LayoutItems& items, KQCanvasCore::BaseLayoutEngine& engine) override;
};

} // namespace OrvaneAppKit
