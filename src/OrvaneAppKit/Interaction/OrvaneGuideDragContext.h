// Dragging a guide line: the press selects a user guide, the cursor shows whether a release keeps
// the guide (a resize cursor across its axis) or takes it away (outside the visible canvas), and a
// guide dropped outside the visible canvas is deleted, or for the ruler's temporary guide removed.
#pragma once

#include "KQCanvasCore/Interaction/GuideDragContext.h"
#include "KQCanvasCore/Layout/CursorType.h"
#include "OrvaneAppKit/CanvasItems/OrvaneGuideItem.h"
#include "platform/foundation/UUID.h"

#include <functional>
#include <memory>
#include <optional>

namespace OrvaneAppKit {

class OrvaneViewModel;

class OrvaneGuideDragContext final : public KQCanvasCore::GuideDragContext {
public:
    // Deletes the document's guide of that identifier as the view model's guide commands do.
    using GuideDeleter = std::function<void(OrvaneViewModel&, platform::UUID)>;

    OrvaneGuideDragContext(std::shared_ptr<OrvaneGuideItem> guide, std::weak_ptr<OrvaneViewModel> viewModel,
        GuideDeleter deleteGuide);

    // The cursor the gesture asks for; the disappearing-item cursor is shown as the forbidden one.
    const KQCanvasCore::CursorType& cursor() const { return m_cursor; }
    bool wasOutside() const { return m_wasOutside; }

    void mouseDown(platform::Point point, KQCanvasCore::EventModifiers modifiers, int clickCount,
        KQCanvasCore::BaseLayoutEngine& engine) override;
    void mouseDragged(platform::Point point, KQCanvasCore::EventModifiers modifiers,
        KQCanvasCore::BaseLayoutEngine& engine) override;
    void mouseUp(platform::Point point, KQCanvasCore::EventModifiers modifiers,
        KQCanvasCore::BaseLayoutEngine& engine) override;
    void cancel(KQCanvasCore::BaseLayoutEngine& engine) override;

private:
    void setCursor(KQCanvasCore::CursorType cursor, KQCanvasCore::BaseLayoutEngine& engine);

    std::shared_ptr<OrvaneGuideItem> m_orvaneGuide;
    std::weak_ptr<OrvaneViewModel> m_viewModel;
    GuideDeleter m_deleteGuide;
    bool m_wasOutside = false;
    KQCanvasCore::CursorType m_cursor = KQCanvasCore::CursorType::make(KQCanvasCore::CursorType::Kind::arrow);
};

} // namespace OrvaneAppKit
