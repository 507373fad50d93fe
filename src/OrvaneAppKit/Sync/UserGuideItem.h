// The canvas line of one user guide of the shown alternate, or of the guide being dragged out of a
// ruler (which has no guide yet), marked while the guide is the selected one.
#pragma once

#include "KQCanvasCore/Interaction/GuideItem.h"

#include <optional>

namespace OrvaneAppKit {

class UserGuideItem final : public KQCanvasCore::GuideItem {
public:
    // Guides lie above the drawing.
    static constexpr std::int64_t guideZIndex = 1000000;

    UserGuideItem(std::optional<platform::UUID> guideID, Orientation orientation, double lineValue,
        const platform::Rect& canvasBounds, const platform::UUID& parentContainerID)
        : GuideItem(orientation, lineValue, canvasBounds, parentContainerID)
        , m_guideID(guideID)
    {
        setZIndex(guideZIndex);
    }

    const std::optional<platform::UUID>& guideID() const { return m_guideID; }
    bool isGuideSelected() const { return m_isGuideSelected; }
    void setGuideSelected(bool selected) { m_isGuideSelected = selected; }

private:
    std::optional<platform::UUID> m_guideID;
    bool m_isGuideSelected = false;
};

} // namespace OrvaneAppKit
