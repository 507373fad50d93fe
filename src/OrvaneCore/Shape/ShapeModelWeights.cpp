// A shape's geometry and transform per master weight: reading a weight, the link rule of the
// setters, the governed and all-weights edits, gestures, translation, linking, collapsing,
// resetting and the three masters.

#include "OrvaneCore/Geometry/ShapeGeometryJSONForm.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "OrvaneCore/Values/JSONForm.h"
#include "platform/graphics/Finite.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>
#include <utility>

namespace OrvaneCore {

namespace {

// Marks an absent rotation centre in the stored fields; assignBaseTransform writes it and
// baseTransform turns it back into no centre.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
// The weights that can hold an override. Regular is left out because its geometry and transform
// are the base fields themselves.
constexpr std::array<Weight, 2> overrideWeights {Weight::ultralight, Weight::black};

// Checked before a gesture is replayed, since a single NaN or infinity would spread into the
// geometry of each weight it reaches.
bool isFinite(const WeightGestureDelta& delta)
{
    for (double value :
        {delta.scaleX, delta.scaleY, delta.translationX, delta.translationY, delta.anchorX, delta.anchorY,
            delta.rotation, delta.shearX, delta.shearY, delta.pivotTranslationX, delta.pivotTranslationY}) {
        if (!std::isfinite(value))
            return false;
    }
    return true;
}

// Rotation and shears must be finite; a centre that is not finite means no centre.
std::optional<ObjectTransform> acceptedTransform(const ObjectTransform& transform)
{
    if (!std::isfinite(transform.rotation) || !std::isfinite(transform.shearX)
        || !std::isfinite(transform.shearY))
        return std::nullopt;
    ObjectTransform accepted = transform;
    if (accepted.center && !isFinite(*accepted.center))
        accepted.center.reset();
    return accepted;
}

// Exact, NaN differing from everything.
bool differs(double a, double b)
{
    return !(a == b);
}

bool transformsDiffer(const ObjectTransform& a, const ObjectTransform& b)
{
    if (differs(a.rotation, b.rotation) || differs(a.shearX, b.shearX) || differs(a.shearY, b.shearY))
        return true;
    if (a.center.has_value() != b.center.has_value())
        return true;
    // Both centres are present or both absent by now, so testing one is enough.
    return a.center && (differs(a.center->x, b.center->x) || differs(a.center->y, b.center->y));
}

} // namespace

ObjectTransform ShapeModel::baseTransform() const
{
    ObjectTransform transform {m_fields.rotation, m_fields.shearX, m_fields.shearY, std::nullopt};
    if (isPresentCentre(m_fields.rotationCenter))
        transform.center = m_fields.rotationCenter;
    return transform;
}

// Checks only the centre; setBaseTransform and setTransform refuse a rotation or shear that is not
// finite before they get here.
void ShapeModel::assignBaseTransform(const ObjectTransform& transform)
{
    setRotation(transform.rotation);
    setShearX(transform.shearX);
    setShearY(transform.shearY);
    setRotationCenter(
        transform.center && isFinite(*transform.center) ? *transform.center : platform::Point {nan, nan});
}

void ShapeModel::setBaseTransform(const ObjectTransform& transform)
{
    if (auto accepted = acceptedTransform(transform))
        assignBaseTransform(*accepted);
}

// What a weight without an override shows at the moment. Starting from it, a first edit at that
// weight changes only the part being edited.
ShapeWeightValue ShapeModel::seededOverride() const
{
    return ShapeWeightValue {geometry(), baseTransform(), std::nullopt};
}

ShapeGeometry ShapeModel::geometry(Weight weight) const
{
    // Read even for Regular, so differences held back by decodeWeightValuesAhead are reported
    // whichever weight is asked for first.
    const PerWeightShapeValues& values = conformedWeightValues();
    if (weight != Weight::regular) {
        if (const auto& value = values.value(weight))
            return value->geometry;
    }
    return geometry();
}

// Unlike geometry(weight), this does not fall back to the base: nothing is returned for Regular or
// for a weight that follows it.
std::optional<ShapeGeometry> ShapeModel::overrideGeometry(Weight weight) const
{
    if (weight == Weight::regular)
        return std::nullopt;
    if (const auto& value = conformedWeightValues().value(weight))
        return value->geometry;
    return std::nullopt;
}

platform::Rect ShapeModel::weightFrame(Weight weight) const
{
    // The frames depend on both texts and on the corner style passed to bounds. A change in one of
    // them drops all the frames together, and each is measured again when next asked for.
    if (!m_frameMemo || !m_frameMemo->geometryText.sharesStorageWith(m_fields.geometryJSON)
        || !m_frameMemo->valuesText.sharesStorageWith(m_fields.weightValuesJSON)
        || m_frameMemo->cornerStyle != m_fields.cornerStyle)
        m_frameMemo = FrameMemo {m_fields.geometryJSON, m_fields.weightValuesJSON, m_fields.cornerStyle, {}};
    // A weight without an override shows the base geometry, so it shares Regular's frame.
    if (weight != Weight::regular && !conformedWeightValues().value(weight))
        weight = Weight::regular;
    auto& frame = m_frameMemo->frames[static_cast<std::size_t>(weight)];
    if (!frame)
        frame = geometry(weight).bounds(m_fields.cornerStyle);
    return *frame;
}

ObjectTransform ShapeModel::transform(Weight weight) const
{
    const PerWeightShapeValues& values = conformedWeightValues();
    if (weight != Weight::regular) {
        if (const auto& value = values.value(weight))
            return value->transform;
    }
    return baseTransform();
}

// Linked, the base and each existing override take the same geometry, while the overrides keep
// their own transforms. Unlinked, only the current weight is written.
void ShapeModel::setGeometry(const ShapeGeometry& value, Weight currentWeight)
{
    if (linkGeometryAcrossWeights()) {
        // If the base does not take the geometry, the overrides are left alone as well, so the
        // weights cannot drift apart.
        if (!storeGeometry(value))
            return;
        PerWeightShapeValues values = weightValues();
        values.mapGeometries([&value](const ShapeGeometry&) { return value; });
        setWeightValues(values);
        return;
    }
    if (currentWeight == Weight::regular) {
        storeGeometry(value);
        return;
    }
    PerWeightShapeValues values = weightValues();
    // A weight edited for the first time gets its override here, seeded with Regular's transform
    // so that only the geometry departs from Regular.
    ShapeWeightValue weightValue = values.value(currentWeight).value_or(seededOverride());
    weightValue.geometry = value;
    values.set(std::move(weightValue), currentWeight);
    setWeightValues(values);
}

void ShapeModel::setTransform(const ObjectTransform& value, Weight currentWeight)
{
    const auto accepted = acceptedTransform(value);
    if (!accepted)
        return;
    if (linkGeometryAcrossWeights()) {
        assignBaseTransform(*accepted);
        PerWeightShapeValues values = weightValues();
        // Only existing overrides are written. A weight without one already shows the base
        // transform assigned above, and linking creates none.
        for (Weight weight : overrideWeights) {
            if (auto weightValue = values.value(weight)) {
                weightValue->transform = *accepted;
                values.set(std::move(weightValue), weight);
            }
        }
        setWeightValues(values);
        return;
    }
    if (currentWeight == Weight::regular) {
        assignBaseTransform(*accepted);
        return;
    }
    PerWeightShapeValues values = weightValues();
    ShapeWeightValue weightValue = values.value(currentWeight).value_or(seededOverride());
    weightValue.transform = *accepted;
    values.set(std::move(weightValue), currentWeight);
    setWeightValues(values);
}

// Linked, the edit runs once on each weight's own geometry instead of copying one result. An edit
// that doubles the width turns 100 at Regular and 140 at Black into 200 and 280.
void ShapeModel::editGeometryPerWeight(Weight currentWeight, const GeometryEdit& edit)
{
    if (linkGeometryAcrossWeights()) {
        if (!storeGeometry(edit(geometry())))
            return;
        PerWeightShapeValues values = weightValues();
        values.mapGeometries(edit);
        setWeightValues(values);
        return;
    }
    if (currentWeight == Weight::regular) {
        storeGeometry(edit(geometry()));
        return;
    }
    PerWeightShapeValues values = weightValues();
    ShapeWeightValue weightValue = values.value(currentWeight).value_or(seededOverride());
    weightValue.geometry = edit(weightValue.geometry);
    values.set(std::move(weightValue), currentWeight);
    setWeightValues(values);
}

// Moves the geometry alone; rotation centres stay where they are. translateAsObject moves both.
void ShapeModel::applyGeometryDelta(const platform::AffineTransform& transform, Weight currentWeight)
{
    if (!isFinite(transform))
        return;
    editGeometryPerWeight(
        currentWeight, [&transform](const ShapeGeometry& geometry) { return geometry.applying(transform); });
}

// Changes every weight whatever the link flag says, telling the edit which weight it is working
// on.
void ShapeModel::applyToAllWeights(const WeightedGeometryEdit& edit)
{
    // Read before the base is stored, because reading conforms the overrides to the base. If the
    // edit adds a node, a later read would find the counts unequal and give the overrides
    // Regular's nodes in place of their own.
    PerWeightShapeValues values = weightValues();
    if (!storeGeometry(edit(geometry(), Weight::regular)))
        return;
    for (Weight weight : overrideWeights) {
        if (auto weightValue = values.value(weight)) {
            weightValue->geometry = edit(weightValue->geometry, weight);
            values.set(std::move(weightValue), weight);
        }
    }
    setWeightValues(values);
}

// Linked, the gesture is replayed on each weight from its own geometry and transform, and the
// current weight plays no part. Unlinked, only the current weight takes it.
void ShapeModel::apply(const WeightGestureDelta& delta, Weight currentWeight)
{
    if (!isFinite(delta))
        return;
    if (!linkGeometryAcrossWeights()) {
        // Geometry and transform are computed together from the old values before either is
        // stored; computing the transform after setGeometry would start from geometry that has
        // already moved.
        const auto replayed = delta.applied(geometry(currentWeight), transform(currentWeight));
        setGeometry(replayed.geometry, currentWeight);
        setTransform(replayed.transform, currentWeight);
        return;
    }
    const auto replayed = delta.applied(geometry(), baseTransform());
    if (!storeGeometry(replayed.geometry))
        return;
    assignBaseTransform(replayed.transform);
    PerWeightShapeValues values = weightValues();
    for (Weight weight : overrideWeights) {
        if (auto weightValue = values.value(weight)) {
            auto moved = delta.applied(weightValue->geometry, weightValue->transform);
            weightValue->geometry = std::move(moved.geometry);
            weightValue->transform = moved.transform;
            values.set(std::move(weightValue), weight);
        }
    }
    setWeightValues(values);
}

// Shows a gesture in progress without storing anything. Unlinked, the delta is left out and the
// weight shows its stored values.
ShapeModel::DisplayedValue ShapeModel::displayedValue(Weight weight, const WeightGestureDelta& delta) const
{
    if (linkGeometryAcrossWeights())
        return delta.applied(geometry(weight), transform(weight));
    return {geometry(weight), transform(weight)};
}

// Moves all weights regardless of the link, each rotation centre along with its geometry: a delta
// of (10, 0) takes a centre at (50, 50) to (60, 50). A weight without a centre stays without one.
void ShapeModel::translateAsObject(platform::Point delta)
{
    if (!isFinite(delta))
        return;
    const auto move = platform::AffineTransform::translation(delta.x, delta.y);
    if (!storeGeometry(geometry().applying(move)))
        return;
    ObjectTransform base = baseTransform();
    if (base.center)
        base.center = *base.center + delta;
    assignBaseTransform(base);
    PerWeightShapeValues values = weightValues();
    // The remaining weights show the base, which has already moved.
    for (Weight weight : values.overriddenWeights()) {
        auto weightValue = values.value(weight);
        weightValue->geometry = weightValue->geometry.applying(move);
        if (weightValue->transform.center)
            weightValue->transform.center = *weightValue->transform.center + delta;
        values.set(std::move(weightValue), weight);
    }
    setWeightValues(values);
}

void ShapeModel::setLinkGeometryAcrossWeights(bool linked)
{
    // Unlinked edits at Regular write only the base, which would show through at any weight
    // without an override. Seeding first pins what each weight shows now. Linking again keeps the
    // overrides.
    if (!linked)
        seedMissingOverrides();
    setLinkGeometryAcrossWeightsFlag(linked);
}

void ShapeModel::seedMissingOverrides()
{
    PerWeightShapeValues values = weightValues();
    for (Weight weight : overrideWeights) {
        if (!values.value(weight))
            values.set(seededOverride(), weight);
    }
    setWeightValues(values);
}

// Dropping the overrides drops their transforms too, so every weight then shows the new geometry
// with Regular's transform, which is not changed here.
void ShapeModel::setGeometryCollapsingWeights(const ShapeGeometry& value)
{
    if (!storeGeometry(value))
        return;
    setWeightValues(PerWeightShapeValues {});
}

void ShapeModel::resetGeometryAcrossWeights(Weight toCurrent)
{
    // Both are copied before anything is written: storing the new base can change what this weight
    // reads, and clearing the overrides would remove its values.
    const ShapeGeometry current = geometry(toCurrent);
    const ObjectTransform currentTransform = transform(toCurrent);
    if (!storeGeometry(current))
        return;
    assignBaseTransform(currentTransform);
    setWeightValues(PerWeightShapeValues {});
    setLinkGeometryAcrossWeightsFlag(true);
}

void ShapeModel::setMasterGeometries(
    const ShapeGeometry& regular, const ShapeGeometry& ultralight, const ShapeGeometry& black)
{
    // Tested for all three before the first store, so that one unusable master leaves the shape as
    // it was instead of half replaced.
    if (!hasJSONForm(regular) || !hasJSONForm(ultralight) || !hasJSONForm(black))
        return;
    storeGeometry(regular);
    PerWeightShapeValues values = weightValues();
    for (const auto& [weight, master] :
        {std::pair {Weight::ultralight, &ultralight}, std::pair {Weight::black, &black}}) {
        if (auto weightValue = values.value(weight)) {
            // An existing override keeps its own transform and stays even when the new master
            // equals Regular.
            weightValue->geometry = *master;
            values.set(std::move(weightValue), weight);
        } else if (!(*master == regular)) {
            // Created only where the master differs, so a shape with three equal masters and no
            // overrides remains without any.
            values.set(ShapeWeightValue {*master, baseTransform(), std::nullopt}, weight);
        }
    }
    setWeightValues(values);
}

// Asks only whether overrides exist. They may all equal Regular, as they do right after unlinking
// a shape that had none; hasGeometryDivergence compares the values.
bool ShapeModel::hasPerWeightGeometry() const
{
    return !conformedWeightValues().overriddenWeights().empty();
}

bool ShapeModel::hasGeometryDivergence() const
{
    const PerWeightShapeValues& values = conformedWeightValues();
    const ShapeGeometry base = geometry();
    const ObjectTransform baseTransformValue = baseTransform();
    for (Weight weight : overrideWeights) {
        const auto& value = values.value(weight);
        if (!value)
            continue;
        // Exact comparison without tolerance, so the smallest difference in an override counts as
        // divergence.
        if (!(value->geometry == base) || transformsDiffer(value->transform, baseTransformValue))
            return true;
    }
    return false;
}

} // namespace OrvaneCore
