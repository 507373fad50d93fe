/*
 * Decides whether a compiled stroke layer can carry its stroke's centrelines and style, and
 * detects subpaths added to an outline. The second answer is of the kind the first takes as
 * wedgesAppended; both work on their arguments alone.
 */
#include "OrvaneCore/Compile/StrokeSourceRule.h"

#include <algorithm>

namespace OrvaneCore {

namespace {

std::size_t moves(const platform::GraphicsPath& path)
{
    return static_cast<std::size_t>(
        std::ranges::count_if(path.elements(), [](const platform::PathElement& element) {
            return element.type == platform::PathElement::Type::moveTo;
        }));
}

} // namespace

std::optional<CompiledStrokeSource> compiledStrokeSource(const StrokeStyle& stroke,
    const PerWeight<KQCanvasCore::Path>& centrelines, bool clipped, bool includesFill, bool wedgesAppended)
{
    if (stroke.dash() || clipped || stroke.alignment != KQCanvasCore::StrokeAlignment::center
        || wedgesAppended)
        return std::nullopt;
    std::map<Weight, KQCanvasCore::Path> centrelineByWeight;
    for (const Weight weight : allWeights)
        centrelineByWeight.emplace(weight, centrelines[weight]);
    CompiledStrokeSource source;
    source.centrelineByWeight = std::move(centrelineByWeight);
    source.width = stroke.width();
    source.cap = stroke.cap;
    source.join = stroke.join;
    source.miterLimit = stroke.miterLimit();
    source.includesFill = includesFill;
    return source;
}

bool subpathsAppended(const OutlinesByWeight& before, const OutlinesByWeight& after)
{
    for (const auto& [weight, path] : after) {
        const auto earlier = before.find(weight);
        // Subpaths are counted by their moveTo elements. A weight absent before counts as 0, so
        // one subpath there is enough; going from 2 to 3 also gives true, from 3 to 2 does not.
        if (moves(path) > (earlier == before.end() ? 0 : moves(earlier->second)))
            return true;
    }
    return false;
}

} // namespace OrvaneCore
