/*
 * Ranks and commits node removals over the paths of all three weights. Both queries gather those
 * paths through one helper and refuse them unless the simplifier finds a shared topology. The
 * commit takes the removed identifiers together with the current weight's finished geometry,
 * stores that geometry as it is and runs the simplifier for the other weights. No plan is kept
 * between the calls, so the identifiers have to match the shape's present nodes.
 */
#include "OrvaneCore/Shape/ShapeModelSimplify.h"

#include "OrvaneCore/Document/DecodeCache.h"
#include "OrvaneCore/Geometry/ShapeGeometryJSONForm.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "OrvaneCore/Shape/ShapeModelAspectWeights.h"
#include "OrvaneCore/Values/JSONForm.h"

#include <algorithm>
#include <vector>

namespace OrvaneCore {

namespace PathSimplifier = KQCanvasPaths::PathSimplifier;

namespace {

// The paths of ultralight, regular and black, in that order; nothing unless Regular's text reads
// and all three weights are paths.
std::optional<std::vector<PathGeometry>> pathFamily(const ShapeModel& shape)
{
    // Decoded only as a test: geometry() can answer with a fallback when the text does not read,
    // and that must not be offered for simplifying.
    if (!decodeCachedJSON<ShapeGeometry>(shape.geometryJSON()))
        return std::nullopt;
    std::vector<PathGeometry> family;
    for (Weight weight : allWeights) {
        const ShapeGeometry geometry = shape.geometry(weight);
        const auto* path = geometry.as<PathGeometry>();
        if (!path)
            return std::nullopt;
        family.push_back(*path);
    }
    return family;
}

} // namespace

bool hasSimplifiablePath(const ShapeModel& shape)
{
    const auto family = pathFamily(shape);
    if (!family || !PathSimplifier::sharesTopology(*family))
        return false;
    // The topology check above lets the first entry, ultralight, stand for all three.
    return std::ranges::any_of(
        family->front().subpaths, [](const auto& subpath) { return subpath.nodes.size() >= 3; });
}

std::optional<PathSimplifier::Plan> pathSimplifyPlan(const ShapeModel& shape)
{
    const auto family = pathFamily(shape);
    if (!family || !PathSimplifier::sharesTopology(*family))
        return std::nullopt;
    PathSimplifier::Plan plan = PathSimplifier::planForFamily(*family);
    if (plan.isEmpty())
        return std::nullopt;
    return plan;
}

void applySimplification(ShapeModel& shape, const KQCanvasPaths::NodeIDSet& removing,
    const ShapeGeometry& live, Weight currentWeight)
{
    if (removing.empty() || !hasJSONForm(live))
        return;
    shape.applyToAllWeights([&](const ShapeGeometry& geometry, Weight weight) {
        if (weight == currentWeight)
            return live;
        const auto* path = geometry.as<PathGeometry>();
        return path ? ShapeGeometry::path(PathSimplifier::simplified(*path, removing)) : geometry;
    });
    // Regular was reached by the edit above, and a weight that already reads as live needs no
    // override of its own.
    if (currentWeight == Weight::regular || shape.geometry(currentWeight) == live)
        return;
    // The current weight had no override, so the edit above did not reach it.
    storeGeometry(shape, live, currentWeight);
}

} // namespace OrvaneCore
