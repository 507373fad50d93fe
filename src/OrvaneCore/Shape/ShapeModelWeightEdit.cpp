#include "OrvaneCore/Shape/ShapeModelWeightEdit.h"

#include "OrvaneCore/Geometry/ShapeGeometryMatching.h"
#include "OrvaneCore/Geometry/StarGeometry.h"
#include "OrvaneCore/Geometry/WeightGestureDelta.h"

#include <optional>

namespace OrvaneCore {

namespace {

// The shape parameters of a star or polygon that `to` changed from `from`, carried onto another
// weight's geometry of the same kind; its own centre, radii and rotation stay. Nothing for any
// other change.
std::optional<ShapeGeometry> carriedParameterChange(
    const ShapeGeometry& from, const ShapeGeometry& to, const ShapeGeometry& other)
{
    if (from.kind() != to.kind() || other.kind() != to.kind())
        return std::nullopt;
    if (const auto* fromStar = from.as<StarGeometry>()) {
        const auto& toStar = *to.as<StarGeometry>();
        auto star = *other.as<StarGeometry>();
        if (toStar.points != fromStar->points)
            star.points = toStar.points;
        if (toStar.innerRatio != fromStar->innerRatio)
            star.innerRatio = toStar.innerRatio;
        if (toStar.curvature != fromStar->curvature)
            star.curvature = toStar.curvature;
        return ShapeGeometry::star(star);
    }
    if (const auto* fromPolygon = from.as<ShapeGeometry::RegularPolygon>()) {
        const auto& toPolygon = *to.as<ShapeGeometry::RegularPolygon>();
        const auto& otherPolygon = *other.as<ShapeGeometry::RegularPolygon>();
        if (toPolygon.sides == fromPolygon->sides)
            return ShapeGeometry {otherPolygon};
        // The edit's sides and corners on the other weight's centre, radii and rotation.
        auto polygon = toPolygon;
        polygon.center = otherPolygon.center;
        polygon.radii = otherPolygon.radii;
        polygon.rotation = otherPolygon.rotation;
        return ShapeGeometry {std::move(polygon)};
    }
    return std::nullopt;
}

// Rectangles with and without rounded corners count as one kind.
bool sameKind(const ShapeGeometry& a, const ShapeGeometry& b)
{
    auto isRectangular = [](const ShapeGeometry& geometry) {
        return geometry.kind() == ShapeGeometry::Kind::rectangle
            || geometry.kind() == ShapeGeometry::Kind::roundedRectangle;
    };
    return a.kind() == b.kind() || (isRectangular(a) && isRectangular(b));
}

// Linked, the transform is one for every weight: written once when any weight differs.
void writeSharedTransform(ShapeModel& shape, Weight weight, const ObjectTransform& transform)
{
    for (const Weight each : allWeights) {
        if (shape.transform(each) != transform) {
            shape.setTransform(transform, weight);
            return;
        }
    }
}

} // namespace

WeightEditReach applyEditAtWeight(ShapeModel& shape, Weight weight, const ShapeGeometry& geometry,
    const ObjectTransform& transform, const EncodedGeometry& encodedGeometry,
    const std::optional<StoredGeometryReading>& reading,
    const std::optional<GeometryStoreReading>& storeReading)
{
    if (!shape.linkGeometryAcrossWeights()) {
        if (shape.geometry(weight) != geometry)
            shape.setGeometry(geometry, weight);
        if (shape.transform(weight) != transform)
            shape.setTransform(transform, weight);
        return WeightEditReach::followedLink;
    }
    if (!shape.hasPerWeightGeometry()) {
        if (!shape.geometryEquals(geometry, encodedGeometry, reading))
            shape.setEncodedGeometry(geometry, encodedGeometry, storeReading);
        writeSharedTransform(shape, weight, transform);
        return WeightEditReach::followedLink;
    }
    const ShapeGeometry old = shape.geometry(weight);
    if (old == geometry && shape.transform(weight) == transform)
        return WeightEditReach::followedLink;
    if (const auto rounding = ShapeGeometry::roundingOnlyChange(old, geometry, weightEditTolerance)) {
        shape.editGeometryPerWeight(
            weight, [&](const ShapeGeometry& each) { return each.replacingRounding(*rounding); });
        writeSharedTransform(shape, weight, transform);
        return WeightEditReach::followedLink;
    }
    // A change of kind cannot be replayed on the other weights' own geometry, and no weight can
    // keep a kind of its own.
    if (!sameKind(old, geometry)) {
        shape.setGeometryCollapsingWeights(geometry);
        writeSharedTransform(shape, weight, transform);
        return WeightEditReach::replacedEveryWeight;
    }
    // A star's points, inner ratio or curvature and a polygon's sides are not positions: no affine
    // map carries them, and the outline's box may not even change. They are carried onto every
    // weight first, keeping each weight's own centre and radii; what remains is the gesture.
    ShapeGeometry baked = old;
    if (const auto carried = carriedParameterChange(old, geometry, old); carried && *carried != old) {
        shape.applyToAllWeights([&](const ShapeGeometry& each, Weight) {
            return carriedParameterChange(old, geometry, each).value_or(each);
        });
        baked = shape.geometry(weight);
        if (baked == geometry) {
            writeSharedTransform(shape, weight, transform);
            return WeightEditReach::followedLink;
        }
    }
    const auto delta = WeightGestureDelta::between(baked, shape.transform(weight), geometry, transform);
    if (matches(baked.applying(delta.geometryAffine(baked.bounds())), geometry, weightEditTolerance)) {
        shape.apply(delta, weight);
        return WeightEditReach::followedLink;
    }
    // Any other change no affine map explains gives each weight its own geometry first, so that
    // the others keep theirs.
    shape.setLinkGeometryAcrossWeights(false);
    shape.setGeometry(geometry, weight);
    shape.setTransform(transform, weight);
    return WeightEditReach::unlinkedWeights;
}

} // namespace OrvaneCore
