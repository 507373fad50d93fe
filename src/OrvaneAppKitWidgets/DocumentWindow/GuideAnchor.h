// Where the guide editor opens for the selected guide: on the guide's line in the middle of the
// visible part of the canvas (the whole canvas when nothing usable is visible). A user guide
// without a canvas item, or a margin without guides, has no anchor.
#pragma once

#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneAppKitWidgets/Namespace.h"

#include <optional>

namespace OrvaneAppKitWidgets {

struct GuideLinePosition {
    bool vertical = true;
    double lineValue = 0;
    friend bool operator==(const GuideLinePosition&, const GuideLinePosition&) = default;
};

std::optional<platform::Point> guideAnchorPoint(const CanvasPresentation::GuideSelection& selection,
    const platform::Rect& visibleCanvasRect, const platform::Rect& canvasBounds,
    const std::optional<GuideLinePosition>& userGuideLine,
    const std::optional<CanvasPresentation::CanvasGuides>& displayGuides);

} // namespace OrvaneAppKitWidgets

template<> struct std::hash<OrvaneAppKitWidgets::GuideLinePosition> {
    std::size_t operator()(const OrvaneAppKitWidgets::GuideLinePosition& line) const noexcept
    {
        return std::hash<double> {}(line.lineValue) ^ (line.vertical ? 1U : 0U);
    }
};
