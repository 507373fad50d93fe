// An edit made at one master weight (the geometry and transform a canvas item or an inspector shows
// there) written into a shape model and carried onto the other weights as the weight link decides:
// a rounding change or a star's or polygon's own parameters travel as such, a gesture an affine
// map explains is replayed relative to each weight's own bounds, and anything else replaces or
// unlinks the other weights.
#pragma once

#include "OrvaneCore/Geometry/ShapeGeometry.h"
#include "OrvaneCore/Shape/EncodedGeometry.h"
#include "OrvaneCore/Shape/GeometryStoreReading.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "OrvaneCore/Shape/StoredGeometryReading.h"
#include "OrvaneCore/Values/ObjectTransform.h"
#include "OrvaneCore/Values/Weight.h"

#include <optional>

namespace OrvaneCore {

// What an edit at one weight had to do to the others beyond what the link flag alone decides, so
// that the caller can name the undo step.
enum class WeightEditReach {
    // Written where the link flag sends it, or nothing to write.
    followedLink,
    // A change of kind: no weight keeps a kind of its own, so every weight took the new geometry.
    replacedEveryWeight,
    // Linked, but no gesture explains the change: every weight got its own geometry first, and
    // only the edited weight changed.
    unlinkedWeights,
};

// Positions closer than this count as unchanged, so that a round trip through the canvas does not
// turn a carried edit into an unexplained one.
inline constexpr double weightEditTolerance = 0.0001;

// Writes `geometry` and `transform` at `weight`, touching only values that differ. Unlinked, only
// that weight changes. Linked without overrides, the base geometry changes and the transform is
// one for every weight. Linked with overrides, the change reaches every weight from its own
// geometry: rounding alone and a star's points, inner ratio and curvature or a polygon's sides
// are carried as values, a move, resize, rotation or shear as a gesture about each weight's own
// anchor; a change of kind replaces every weight, and any other change unlinks. `encodedGeometry`
// is the geometry encoded beforehand (else empty), stored where the edit stores the geometry as
// the only one; `reading`, what the writer found the stored geometry to be when it read it (see
// ShapeModel::storedGeometryReading), spares decoding it to compare; `storeReading`, what that
// store reads of the shape read ahead (ShapeModel::geometryStoreReading), spares reading it there.
WeightEditReach applyEditAtWeight(ShapeModel& shape, Weight weight, const ShapeGeometry& geometry,
    const ObjectTransform& transform, const EncodedGeometry& encodedGeometry = {},
    const std::optional<StoredGeometryReading>& reading = std::nullopt,
    const std::optional<GeometryStoreReading>& storeReading = std::nullopt);

} // namespace OrvaneCore
