// A user guide of the shown alternate as a canvas line: tied to the document's guide by its
// identifier (none for the temporary guide pulled out of a ruler), out of reach of the pointer
// while guides are locked, and drawn one screen point wide, two while it is the selected guide.
#pragma once

#include "KQCanvasCore/Interaction/GuideItem.h"
#include "platform/foundation/UUID.h"

#include <optional>

namespace OrvaneAppKit {

class OrvaneGuideItem final : public KQCanvasCore::GuideItem {
public:
    OrvaneGuideItem(Orientation orientation, double lineValue, const platform::Rect& canvasBounds,
        std::optional<platform::UUID> parentContainerID, std::optional<platform::UUID> guideID)
        : GuideItem(orientation, lineValue, canvasBounds, parentContainerID)
        , m_guideID(guideID)
    {
    }

    const std::optional<platform::UUID>& guideID() const { return m_guideID; }
    // Whether the view model has this guide selected; the engine's item selection is apart.
    bool isSelectedGuide() const { return m_isSelectedGuide; }
    void setSelectedGuide(bool selected) { m_isSelectedGuide = selected; }

    bool contains(platform::Point point, const KQCanvasCore::BaseLayoutEngine& engine) const override;
    KQCanvasCore::RenderDescriptionRef renderDescription(
        const KQCanvasCore::BaseLayoutEngine& engine) const override;

private:
    std::optional<platform::UUID> m_guideID;
    bool m_isSelectedGuide = false;
};

} // namespace OrvaneAppKit
