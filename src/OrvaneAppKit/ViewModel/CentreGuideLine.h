// A centre guide of the margin-and-cap-height box: a line through a point along a direction, drawn
// by the guide renderer and snapped to by shapes.
#pragma once

#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "platform/graphics/Point.h"

#include <vector>

namespace OrvaneAppKit {

struct CentreGuideLine {
    platform::Point through;
    // Along the line, not normalised.
    platform::Point direction;

    friend bool operator==(const CentreGuideLine&, const CentreGuideLine&) = default;

    // The horizontal and vertical lines through the box's centre with axes, then its two diagonals
    // with diagonals when the box has width and height.
    static std::vector<CentreGuideLine> lines(
        const CanvasPresentation::CanvasGuides& guides, bool axes, bool diagonals);
};

} // namespace OrvaneAppKit

template<> struct std::hash<OrvaneAppKit::CentreGuideLine> {
    std::size_t operator()(const OrvaneAppKit::CentreGuideLine& line) const noexcept
    {
        return std::hash<platform::Point> {}(line.through) * 31
            + std::hash<platform::Point> {}(line.direction);
    }
};
