/*
 * Builds the lines through the centre of the guides' box, axes before diagonals.
 */
#include "OrvaneAppKit/ViewModel/CentreGuideLine.h"

namespace OrvaneAppKit {

std::vector<CentreGuideLine> CentreGuideLine::lines(
    const CanvasPresentation::CanvasGuides& guides, bool axes, bool diagonals)
{
    const platform::Point centre {(guides.leftX + guides.rightX) / 2, (guides.baseline + guides.capline) / 2};
    std::vector<CentreGuideLine> result;
    if (axes) {
        result.push_back({centre, {1, 0}});
        result.push_back({centre, {0, 1}});
    }
    const double width = guides.rightX - guides.leftX;
    const double height = guides.baseline - guides.capline;
    // A flat box has no true diagonals: both would fall on one line. Width 100 and height 70 give
    // directions (100, 70) and (100, -70).
    if (diagonals && width != 0 && height != 0) {
        result.push_back({centre, {width, height}});
        result.push_back({centre, {width, -height}});
    }
    return result;
}

} // namespace OrvaneAppKit
