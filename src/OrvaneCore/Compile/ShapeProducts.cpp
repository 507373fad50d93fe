/*
 * Makes a moved copy of finished shape products without computing any outline afresh. One
 * translation is applied to each set of paths, and the centrelines are then rebuilt from the moved
 * outlines. The source object is left as it was.
 */
#include "OrvaneCore/Compile/ShapeProducts.h"

namespace OrvaneCore {

namespace {

std::optional<OutlinesByWeight> translatedOutlines(
    const std::optional<OutlinesByWeight>& outlines, const platform::AffineTransform& move)
{
    // Absent stays absent: an empty map would say that the outlines had been asked for.
    if (!outlines)
        return std::nullopt;
    OutlinesByWeight moved;
    for (const auto& [weight, path] : *outlines)
        moved.emplace(weight, path.transformed(move));
    return moved;
}

} // namespace

ShapeProducts ShapeProducts::translated(double dx, double dy) const
{
    const platform::AffineTransform move = platform::AffineTransform::translation(dx, dy);
    // The centrelines start empty here because they are derived from this object's own moved
    // outlines, which exist only once it has been built.
    ShapeProducts result {
        .geometryByWeight
        = geometryByWeight.map([&](const platform::GraphicsPath& path) { return path.transformed(move); }),
        .centrelineByWeight = {},
        .strokeOutlines = translatedOutlines(strokeOutlines, move),
        .mergedFillAndBand = translatedOutlines(mergedFillAndBand, move),
        .moatPaths = translatedOutlines(moatPaths, move),
        .moatWarnings = moatWarnings,
        .strokeWarnings = strokeWarnings,
        .mergeWarnings = mergeWarnings,
        .strokeReceivedWedges = strokeReceivedWedges,
        // A translation moves points and keeps every element's kind.
        .sharedStructure = sharedStructure,
    };
    result.centrelineByWeight = result.geometryByWeight.map([](const platform::GraphicsPath& path) {
        return KQCanvasCore::Path(path, KQCanvasCore::FillRule::nonZero);
    });
    return result;
}

} // namespace OrvaneCore
