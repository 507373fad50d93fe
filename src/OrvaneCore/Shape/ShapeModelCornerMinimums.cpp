/*
 * Reads and edits minimum inner corner radii, which live in two places: one weighted radius in the
 * stroke, and optional per-corner minimums in each weight's geometry. The stroke's linked flag
 * decides which one counts. Switching it moves values from one place to the other, so that both
 * are not in force together. Strokes are edited as local copies and take effect only through
 * setStroke.
 */
#include "OrvaneCore/Shape/ShapeModelCornerMinimums.h"

#include "OrvaneCore/Shape/ShapeModel.h"

#include <cmath>

namespace OrvaneCore {

namespace {

// At least 0, NaN taken as 0; nothing for +infinity, which no geometry or stroke can hold.
std::optional<double> acceptedMinimum(double value)
{
    if (std::isnan(value) || value < 0)
        return 0.0;
    // Only positive infinity gets this far, since the test above has already turned negative
    // infinity into 0.
    if (std::isinf(value))
        return std::nullopt;
    return value;
}

// The member differs from Regular's, a NaN Regular member differing from everything.
bool differsFromRegular(double value, double regular)
{
    return !(value == regular);
}

// The default proportion of a minimum inner radius between the weights: that of the default
// stroke widths.
double defaultFactor(Weight weight)
{
    return StrokeStyle::defaultWidths()[weight];
}

constexpr ClosedRange finiteMinimumRange = ClosedRange::atLeast(0);

} // namespace

std::optional<double> cornerMinimum(const ShapeModel& shape, const CornerID& corner, Weight weight)
{
    const StrokeStyle stroke = shape.stroke();
    const auto& radius = stroke.minimumInnerRadius();
    if (!radius)
        return std::nullopt;
    if (stroke.minimumInnerRadiusLinked)
        return radius->value(weight);
    // Unlinked, a corner without its own minimum falls back to the stroke's radius at that weight.
    return shape.geometry(weight).cornerMinimum(corner).value_or(radius->value(weight));
}

void setCornerMinimum(ShapeModel& shape, double minimum, const CornerID& corner, Weight currentWeight)
{
    const auto value = acceptedMinimum(minimum);
    if (!value)
        return;
    // Leaves the linked flag alone, so cornerMinimum reports the new value only while the radius
    // is unlinked.
    shape.editGeometryPerWeight(currentWeight,
        [&](const ShapeGeometry& geometry) { return geometry.settingCornerMinimum(*value, corner); });
}

void setMinimumInnerRadiusLinked(ShapeModel& shape, bool linked, const std::optional<CornerID>& fromCorner)
{
    StrokeStyle stroke = shape.stroke();
    const auto radius = stroke.minimumInnerRadius();
    if (!radius || stroke.minimumInnerRadiusLinked == linked)
        return;
    if (linked) {
        if (fromCorner) {
            // Collected before the corner minimums are cleared below. With a radius of 4
            // everywhere and a corner minimum of 6 at black alone, this takes 4, 4 and 6, which
            // makes the radius variable.
            Weighted<double> taken = *radius;
            for (Weight weight : allWeights) {
                taken.storedValue(weight)
                    = shape.geometry(weight).cornerMinimum(*fromCorner).value_or(radius->value(weight));
            }
            const bool differs = differsFromRegular(taken.ultralight, taken.regular)
                || differsFromRegular(taken.regular, taken.regular)
                || differsFromRegular(taken.black, taken.regular);
            const Weighted<double> value(
                differs || radius->isVariable(), taken.ultralight, taken.regular, taken.black);
            stroke.setMinimumInnerRadius(value.clamped(finiteMinimumRange));
        }
        shape.applyToAllWeights([](const ShapeGeometry& geometry, Weight) {
            return geometry.settingAllCornerMinimums(std::nullopt);
        });
    } else {
        // A weight without an override shares Regular's geometry and could not hold a different
        // minimum, so unequal radii need overrides first.
        if (differsFromRegular(radius->ultralight, radius->regular)
            || differsFromRegular(radius->regular, radius->regular)
            || differsFromRegular(radius->black, radius->regular))
            shape.seedMissingOverrides();
        shape.applyToAllWeights([&radius](const ShapeGeometry& geometry, Weight weight) {
            return geometry.settingAllCornerMinimums(radius->value(weight));
        });
    }
    stroke.minimumInnerRadiusLinked = linked;
    shape.setStroke(stroke);
}

void setLinkedMinimumInnerRadius(ShapeModel& shape, double radius, Weight weight, bool linkedAcrossWeights)
{
    const auto target = acceptedMinimum(radius);
    if (!target)
        return;
    // Linking comes first and may write the stroke, so the stroke is read only afterwards; a copy
    // taken earlier would undo the link.
    setMinimumInnerRadiusLinked(shape, true, std::nullopt);
    StrokeStyle stroke = shape.stroke();
    if (!stroke.minimumInnerRadius())
        return;
    const double t = *target;
    Weighted<double> value = *stroke.minimumInnerRadius();
    const double old = value.value(weight);
    if (!linkedAcrossWeights) {
        value.storedValue(weight) = t;
        value = Weighted<double>(true, value.ultralight, value.regular, value.black);
    } else if (old > 0 && value.isVariable()) {
        // Keeps the proportions: 2, 4, 6 with Regular set to 6 becomes 3, 6, 9. The edited weight
        // takes the target itself, free of rounding.
        for (Weight each : allWeights)
            value.storedValue(each) = each == weight ? t : value.value(each) * (t / old);
    } else if (old > 0) {
        value = Weighted<double>(false, t, t, t);
    } else {
        Weighted<double> spread = value;
        // An old value of 0 offers no ratio, so the default stroke widths supply one. If these
        // were 1, 2 and 4, a target of 6 at Regular would give 3, 6 and 12.
        for (Weight each : allWeights)
            spread.storedValue(each) = t * defaultFactor(each) / defaultFactor(weight);
        const bool allEqual = spread.ultralight == spread.regular && spread.black == spread.regular;
        // Unequal members must be marked variable; equal ones keep the flag they had.
        value = Weighted<double>(
            allEqual ? value.isVariable() : true, spread.ultralight, spread.regular, spread.black);
    }
    stroke.setMinimumInnerRadius(value.clamped(finiteMinimumRange));
    shape.setStroke(stroke);
}

} // namespace OrvaneCore
