// Stroke outlines made subpath by subpath, for callers that band some subpaths of a shape on their
// own (the knockout moat): one subpath's share of a curve-fit plan, whether the members of one
// subpath need their clipped bands, and centred bands of chosen subpaths united across weights.
#pragma once

#include "KQCanvasCore/Geometry/Path.h"
#include "OrvaneCore/Stroke/AlignedStrokeOutlines.h"
#include "OrvaneCore/Stroke/CurveFitPlan.h"
#include "OrvaneCore/Stroke/FixedSampleStroker.h"
#include "OrvaneCore/Stroke/PerWeightPathUtilities.h"
#include "OrvaneCore/Values/PerWeight.h"
#include "OrvaneCore/Values/StrokeStyle.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace OrvaneCore {

// The plan of subpath `index` alone, as the plan of a one-subpath path: each of the five lists
// reduced to its entry at the index, and left empty where the list is shorter.
CurveFitPlan singleSubpathOutline(const CurveFitPlan& plan, std::size_t index);

// Whether one subpath's members (one per weight) are to be banded by their clipped outlines
// (`alignedSubpathStrokeOutlines`) rather than each by its exact-boundary band: true when that band
// crosses itself or strays to the wrong side at some weight.
bool strokeOutlineFitsSubpaths(
    const std::vector<AlignedStrokeMember>& members, const AlignedStrokeSettings& settings);

// The listed subpaths of each weight outlined centred, each band reaching `reaches[w]` to both
// sides (so twice that wide) with the style's cap, join and miter limit, and the bands of all
// listed subpaths united by one plan for the three weights. A uniform width, given when the
// weights share one centreline, trims inner corners alike at every weight. None when an index is
// missing at some weight or no common plan exists.
std::optional<OutlinesByWeight> centredStrokeOutlines(const std::vector<std::size_t>& subpaths,
    const StrokeStyle& style, const PerWeight<KQCanvasCore::Path>& centrelines,
    const PerWeight<double>& reaches, bool elideStraightRuns, std::optional<double> uniformWidth,
    const FixedSampleStroker& stroker);

} // namespace OrvaneCore
