// Which side of each cut piece of a boundary the fill lies on, tested just beside its middle closer
// than any other piece comes, and the pieces that bound the fill turned to carry it on their left.
#pragma once

#include "KQCanvasCore/Geometry/BooleanCrossingCuts.h"
#include "KQCanvasCore/Geometry/BooleanCutPieces.h"
#include "KQCanvasCore/Geometry/FillRule.h"
#include "platform/graphics/PathContainmentIndex.h"

#include <optional>
#include <vector>

namespace KQCanvasCore::PathBoolean {

// The pieces that separate filled from unfilled area, each turned to keep the fill on its left;
// nothing once the budget is spent.
std::optional<std::vector<CubicSegment>> orientedPieces(const CutPieces& cut,
    const std::vector<WeldPoint>& welds, const platform::PathContainmentIndex& containment,
    FillRule fillRule);

} // namespace KQCanvasCore::PathBoolean
