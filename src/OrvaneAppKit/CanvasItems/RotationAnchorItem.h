// The marker of an alternate's rotation anchor while the user edits it: a small circle with four
// ticks in the accent colour over a halo of the canvas background, the same size on screen at
// every zoom, and the drag that moves it with snapping and hands the dropped centre on. The item has
// no model of its own and never joins the selection.
#pragma once

#include "KQCanvasCore/Layout/EventContexts.h"
#include "KQCanvasCore/Layout/LayoutItem.h"
#include "KQCanvasCore/Render/RenderDescribable.h"
#include "KQCanvasCore/Snapping/SnapSession.h"
#include "OrvaneAppKit/CanvasItems/EditorItemRole.h"

#include <functional>
#include <memory>

namespace OrvaneAppKit {

class RotationAnchorItem final : public KQCanvasCore::LayoutItem,
                                 public KQCanvasCore::RenderDescribable,
                                 public EditorItemRoleProviding {
public:
    static constexpr double side = 28;
    // One above the guide items.
    static constexpr std::int64_t anchorZIndex = 1000001;

    RotationAnchorItem(platform::UUID id, platform::UUID parentContainerID);

    // The square the marker occupies around a centre.
    static platform::Rect square(platform::Point centre);
    platform::Point centre() const;
    void setCentre(platform::Point centre) { setFrame(square(centre)); }

    bool drawsSelectionOutline() const override { return false; }
    EditorItemRole editorItemRole() const override { return EditorItemRole::rotationAnchor; }
    // The halo first, then the marker; line widths and radii divided by the view scale.
    KQCanvasCore::RenderDescriptionRef renderDescription(
        const KQCanvasCore::BaseLayoutEngine& engine) const override;
};

class RotationAnchorDragContext final : public KQCanvasCore::MouseEventContext {
public:
    // Called with the marker when a drag that moved it ends; the caller holds what it needs weakly.
    using Commit = std::function<void(RotationAnchorItem&)>;

    RotationAnchorDragContext(
        std::shared_ptr<RotationAnchorItem> item, Commit commit, double snapPixelThreshold = 8)
        : m_item(std::move(item))
        , m_commit(std::move(commit))
        , m_snapPixelThreshold(snapPixelThreshold)
    {
    }

    void mouseDown(platform::Point point, KQCanvasCore::EventModifiers modifiers, int clickCount,
        KQCanvasCore::BaseLayoutEngine& engine) override;
    // The control key moves the marker without snapping.
    void mouseDragged(platform::Point point, KQCanvasCore::EventModifiers modifiers,
        KQCanvasCore::BaseLayoutEngine& engine) override;
    void mouseUp(platform::Point point, KQCanvasCore::EventModifiers modifiers,
        KQCanvasCore::BaseLayoutEngine& engine) override;
    // Puts the marker back where the drag began.
    void cancel(KQCanvasCore::BaseLayoutEngine& engine) override;
    KQCanvasCore::RenderDescriptionRef toolFeedback(
        const KQCanvasCore::BaseLayoutEngine& engine) const override;
    std::vector<KQCanvasCore::StatusLabel> statusLabels(
        const KQCanvasCore::BaseLayoutEngine& engine) const override;

    bool didMove() const { return m_didMove; }

private:
    std::shared_ptr<RotationAnchorItem> m_item;
    Commit m_commit;
    platform::Point m_grabOffset;
    platform::Point m_startPosition;
    bool m_didMove = false;
    std::shared_ptr<KQCanvasCore::SnapSession> m_snapSession;
    double m_snapPixelThreshold;
};

} // namespace OrvaneAppKit
