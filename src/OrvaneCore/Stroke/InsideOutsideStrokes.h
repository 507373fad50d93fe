// Undashed strokes aligned inside or outside, outlined at the three master weights at once. Which
// side of each subpath is filled is decided once on Regular and used at every weight; subpaths
// whose filled side cannot be told (parts crossing each other) are outlined together by a union
// planned across the weights.
#pragma once

#include "KQCanvasCore/Geometry/Path.h"
#include "OrvaneCore/Stroke/FixedSampleStroker.h"
#include "OrvaneCore/Stroke/PerWeightPathUtilities.h"
#include "OrvaneCore/Values/PerWeight.h"
#include "OrvaneCore/Values/StrokeStyle.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace OrvaneCore {

OutlinesByWeight alignedStrokeOutlinesAcrossWeights(const StrokeStyle& style,
    const PerWeight<KQCanvasCore::Path>& centrelines, const std::string& name,
    std::vector<std::string>& warnings, const FixedSampleStroker& stroker);

// The listed subpaths stroked as centred bands twice the stroke width wide and united with the
// closed centreline, keeping the faces on the stroke's side; `widths` holds each weight's full
// stroke width in weight order. None when an index is missing at some weight, a weight has no
// width, or no common union plan exists.
std::optional<OutlinesByWeight> unitedAlignedOutlines(const std::vector<int>& subpaths,
    const StrokeStyle& style, const PerWeight<KQCanvasCore::Path>& centrelines,
    const std::vector<double>& widths, bool elideStraightRuns, std::optional<double> concaveTrimWidth,
    const FixedSampleStroker& stroker);

// The face rule of the aligned union: some of the first `strokeMembers` operands cover the point,
// and the centreline operand that follows them covers it exactly when `insideFlag` is set.
bool keepsAlignedFace(const std::vector<bool>& flags, std::size_t strokeMembers, bool insideFlag);

} // namespace OrvaneCore
