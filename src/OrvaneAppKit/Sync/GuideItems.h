// Keeps the guide lines on the canvas in step with the user guides of the shown alternate: made
// again after every change of the alternates and every rebuild, moved to the presented weight,
// marked for the selected guide, written back after a drag, and the temporary line of a guide
// dragged out of a ruler, which becomes a guide when dropped on the visible canvas.
#pragma once

#include "OrvaneAppKit/CanvasItems/OrvaneGuideItem.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "platform/foundation/Cancellable.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace OrvaneAppKit {

enum class RulerGuidePhase { began, moved, ended, cancelled };

class GuideItems {
public:
    // Guides lie above the drawing.
    static constexpr std::int64_t guideZIndex = 1000000;

    // Opens the guide editor at a canvas point; set by the document window.
    using EditHandler = std::function<void(const CanvasPresentation::GuideSelection&, platform::Point)>;

    explicit GuideItems(OrvaneViewModel& viewModel);

    void syncGuideItems();
    // Every guide item is reported modified, moved or not.
    void refreshGuideItemPositions();
    void refreshGuideHighlights();
    // Writes the dragged line into its guide, in one change group without an undo name.
    void commitGuideItemMove(const OrvaneGuideItem& item);
    void handleRulerGuideDrag(
        KQCanvasCore::GuideItem::Orientation orientation, platform::Point canvasPoint, RulerGuidePhase phase);

    const std::map<platform::UUID, std::shared_ptr<OrvaneGuideItem>>& guideItemsByID() const
    {
        return m_items;
    }
    const std::shared_ptr<OrvaneGuideItem>& draggingGuide() const { return m_dragging; }
    const EditHandler& onEditGuide() const { return m_onEditGuide; }
    void setOnEditGuide(EditHandler handler) { m_onEditGuide = std::move(handler); }

    // A linked value moves at every weight by the distance its value at the weight moves; an
    // unlinked one changes at that weight alone and becomes per-weight.
    static void move(OrvaneCore::Weighted<double>& value, bool linked, OrvaneCore::Weight weight, double to);

private:
    std::shared_ptr<OrvaneGuideItem> makeItem(std::optional<platform::UUID> guideID,
        KQCanvasCore::GuideItem::Orientation orientation, double lineValue) const;

    OrvaneViewModel& m_viewModel;
    std::map<platform::UUID, std::shared_ptr<OrvaneGuideItem>> m_items;
    std::shared_ptr<OrvaneGuideItem> m_dragging;
    EditHandler m_onEditGuide;
    std::vector<platform::Cancellable> m_observers;
};

} // namespace OrvaneAppKit
