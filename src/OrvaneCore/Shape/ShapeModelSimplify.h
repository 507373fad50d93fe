// Simplifying a shape's node path in every master weight at once: a node is removed from every
// weight or from none, so that the weights stay interpolatable. The removal plan is ranked once
// over the three weights' paths; the commit keeps exactly what the user saw at the current weight.
#pragma once

#include "KQCanvasPaths/PathGeometry.h"
#include "KQCanvasPaths/PathSimplifier.h"
#include "OrvaneCore/Geometry/ShapeGeometry.h"
#include "OrvaneCore/Values/Weight.h"

#include <optional>

namespace OrvaneCore {

class ShapeModel;

// Every weight is a path, the three share their topology and the ultralight path has a subpath of
// at least three nodes.
bool hasSimplifiablePath(const ShapeModel& shape);

// The ranked removals over the three weights' paths; nothing when they are not all paths, do not
// share their topology or offer no removal.
std::optional<KQCanvasPaths::PathSimplifier::Plan> pathSimplifyPlan(const ShapeModel& shape);

// The current weight becomes the live geometry (its override made when it has none); every other
// weight that is a path loses the same nodes through the simplifier. The link flag plays no part.
// An empty set changes nothing; so does a live geometry holding a non-finite number.
void applySimplification(ShapeModel& shape, const KQCanvasPaths::NodeIDSet& removing,
    const ShapeGeometry& live, Weight currentWeight);

} // namespace OrvaneCore
