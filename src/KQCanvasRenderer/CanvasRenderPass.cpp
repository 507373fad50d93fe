/*
 * Converts screen widths for a pass, with both scales floored at 1e-4 so that a zoom of zero does
 * not divide by zero.
 */
#include "KQCanvasRenderer/CanvasRenderPass.h"

#include <algorithm>
#include <cmath>

namespace KQCanvasRenderer {

double CanvasRenderPass::viewSpaceWidth(double screenPoints) const
{
    const double linearScale = std::sqrt(std::abs(canvasToView.determinant()));
    return screenPoints * std::max(1e-4, linearScale) / std::max(1e-4, viewScale);
}

double CanvasRenderPass::canvasSpaceWidth(double screenPoints) const
{
    return screenPoints / std::max(1e-4, viewScale);
}

} // namespace KQCanvasRenderer
