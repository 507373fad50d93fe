/*
 * Judges the weights' outlines by structure, not geometry: each one present is read into a Path
 * and reduced to its list of segment counts. Alignment is tried only when those lists differ, and
 * the warning is added only when it yields nothing. No weight missing from the input is added to
 * the result.
 */
#include "OrvaneCore/Stroke/StrokeOutlineStructure.h"

#include "KQCanvasCore/Geometry/PathAlignment.h"
#include "OrvaneCore/Values/Weight.h"

#include <algorithm>
#include <cstddef>

namespace OrvaneCore {

using KQCanvasCore::FillRule;
using KQCanvasCore::Path;
using KQCanvasCore::Subpath;
using platform::GraphicsPath;

OutlinesByWeight unifyStrokeOutlineStructure(
    const OutlinesByWeight& outlines, const std::string& name, std::vector<std::string>& warnings)
{
    std::vector<Weight> present;
    for (Weight weight : allWeights) {
        if (outlines.contains(weight))
            present.push_back(weight);
    }
    if (present.size() < 2)
        return outlines;
    std::vector<Path> paths;
    std::vector<std::vector<std::size_t>> signatures;
    for (Weight weight : present) {
        Path& path = paths.emplace_back(outlines.at(weight), FillRule::nonZero);
        std::vector<std::size_t>& signature = signatures.emplace_back();
        // Order and grouping both count: subpaths of 4 and 6 segments give {4, 6}, which matches
        // neither {6, 4} nor {10}.
        for (const Subpath& subpath : path.subpaths)
            signature.push_back(subpath.segments.size());
    }
    if (std::ranges::all_of(
            signatures, [&](const auto& signature) { return signature == signatures.front(); }))
        return outlines;

    if (const auto aligned = KQCanvasCore::PathAlignment::aligned(paths)) {
        OutlinesByWeight result;
        for (std::size_t i = 0; i < present.size() && i < aligned->size(); ++i)
            result[present[i]] = (*aligned)[i].graphicsPath();
        return result;
    }
    warnings.push_back("Stroke “" + name
        + "” can't be made point-compatible across weights (the stroke covers different regions at different "
          "weights); the exported stroke uses Regular's outline at every weight, so it won't vary with "
          "weight.");
    // At least two weights are present here, so front() is valid. One outline copied to every
    // present weight is trivially compatible, at the price of losing the variation.
    const GraphicsPath& fallback
        = outlines.contains(Weight::regular) ? outlines.at(Weight::regular) : outlines.at(present.front());
    OutlinesByWeight result;
    for (Weight weight : present)
        result[weight] = fallback;
    return result;
}

} // namespace OrvaneCore
