// Aspects of a shape at one weight and across weights: frame-rectangle positions and sizes,
// rotation, skew, corner radius, text scale and dash ratios.

#include "OrvaneCore/Shape/ShapeModelAspectWeights.h"

#include "OrvaneCore/Geometry/ShapeGeometryJSONForm.h"
#include "OrvaneCore/Values/JSONForm.h"
#include "OrvaneCore/Values/ValueJSON.h"
#include "platform/graphics/Finite.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <utility>
#include <vector>

namespace OrvaneCore {

namespace {

// NaN and negative radii are 0; an infinite one is refused.
std::optional<double> acceptedRadius(double radius)
{
    // NaN has to be caught here because std::max(NaN, 0.0) returns its first argument, so the
    // clamp at the end would hand the NaN on.
    if (std::isnan(radius))
        return 0.0;
    // Negative infinity passes this test and becomes 0 in the clamp below, like every other
    // negative radius.
    if (std::isinf(radius) && radius > 0)
        return std::nullopt;
    return std::max(radius, 0.0);
}

// translate(minX, minY) · scale(sx, sy) · translate(−minX, −minY): the frame's origin stays put.
platform::AffineTransform scaleAboutOrigin(const platform::Rect& frame, double sx, double sy)
{
    const double x = frame.minX();
    const double y = frame.minY();
    // The last two terms are that product's translation. With minX = 10 and sx = 2 the x term is
    // 10 − 20 = −10, so x = 10 maps to 20 − 10 = 10 and stays, while x = 15 maps to 20, twice as
    // far from the origin.
    return platform::AffineTransform {sx, 0, 0, sy, x - sx * x, y - sy * y};
}

ShapeGeometry geometryAt(const ShapeModel& shape, Weight weight)
{
    return shape.geometry(weight);
}

platform::Rect frameAt(const ShapeModel& shape, Weight weight)
{
    return shape.weightFrame(weight);
}

// The radii the identical test compares: a polygon whose radii are all 0 has none, like a
// rectangle; a rounded rectangle always has its four.
std::vector<double> cornerRadiusList(const ShapeGeometry& geometry)
{
    if (const auto* polygon = geometry.as<ShapeGeometry::RegularPolygon>()) {
        // An empty list also counts as all zero, so a polygon without radii and one with explicit
        // zeros compare as equal.
        const bool allZero = std::all_of(polygon->cornerRadii.begin(), polygon->cornerRadii.end(),
            [](double radius) { return radius == 0; });
        return allZero ? std::vector<double> {} : polygon->cornerRadii;
    }
    if (const auto* rounded = geometry.as<ShapeGeometry::RoundedRectangle>()) {
        const auto radii = rounded->corners.inJoinOrder();
        return {radii.begin(), radii.end()};
    }
    return {};
}

// Gate for the one-weight radius setter. applyingUniformCornerRadius returns other kinds
// unchanged, but storing that unchanged result would still create overrides, so such kinds must be
// turned away before the store.
bool handlesUniformCornerRadius(const ShapeGeometry& geometry)
{
    const auto kind = geometry.kind();
    return kind == ShapeGeometry::Kind::rectangle || kind == ShapeGeometry::Kind::roundedRectangle
        || kind == ShapeGeometry::Kind::regularPolygon;
}

// Exact, with NaN differing from everything.
bool same(double a, double b)
{
    return a == b;
}

bool samePoint(platform::Point a, platform::Point b)
{
    return same(a.x, b.x) && same(a.y, b.y);
}

bool sameSize(platform::Size a, platform::Size b)
{
    return same(a.width, b.width) && same(a.height, b.height);
}

// The weights compared against Regular. Regular is the reference and is left out, so a NaN there
// is noticed only through its comparison with these two.
constexpr std::array<Weight, 2> otherWeights {Weight::ultralight, Weight::black};

// Calls read once for Regular, then for ultralight and black until one differs. The reader decides
// which aspect is looked at and equal decides how strictly, so each test supplies just those two
// parts.
template<class Read, class Equal> bool identicalToRegular(Read read, Equal equal)
{
    const auto regular = read(Weight::regular);
    return std::all_of(otherWeights.begin(), otherWeights.end(),
        [&](Weight weight) { return equal(read(weight), regular); });
}

bool positiveFiniteFactors(double x, double y)
{
    // NaN fails the comparisons with 0 and infinity fails isfinite, so a pair that passes can be
    // multiplied into a text scale or stored as one without flipping or flattening it.
    return x > 0 && y > 0 && std::isfinite(x) && std::isfinite(y);
}

} // namespace

platform::Rect frameRectangle(const ShapeGeometry& geometry, CornerStyle cornerStyle)
{
    return geometry.bounds(cornerStyle);
}

platform::Point position(const ShapeModel& shape, Weight weight)
{
    const platform::Rect frame = frameAt(shape, weight);
    return {frame.minX(), frame.minY()};
}

platform::Size size(const ShapeModel& shape, Weight weight)
{
    const platform::Rect frame = frameAt(shape, weight);
    return {frame.width(), frame.height()};
}

std::optional<double> uniformCornerRadius(const ShapeModel& shape, Weight weight)
{
    const ShapeGeometry geometry = geometryAt(shape, weight);
    if (geometry.kind() == ShapeGeometry::Kind::rectangle)
        return 0.0;
    if (const auto* rounded = geometry.as<ShapeGeometry::RoundedRectangle>()) {
        // Once all corners agree, any one of them can stand for the rest. Four different radii
        // have no single answer and give none, not an average or a maximum.
        if (rounded->corners.isUniform())
            return rounded->corners.topLeft;
        return std::nullopt;
    }
    if (const auto* polygon = geometry.as<ShapeGeometry::RegularPolygon>()) {
        const auto& radii = polygon->cornerRadii;
        // Must come before the comparison below, since front() on an empty vector is undefined.
        if (radii.empty())
            return 0.0;
        // Exact comparison with the first radius: {4, 4, 4} answers 4, while {4, 4, 5} falls
        // through to the final nullopt. A NaN in the list is unequal even to itself, so it too
        // ends in nullopt.
        const bool uniform = std::all_of(
            radii.begin(), radii.end(), [&radii](double radius) { return radius == radii.front(); });
        if (uniform)
            return radii.front();
    }
    return std::nullopt;
}

std::optional<platform::Point> textScale(const ShapeModel& shape, Weight weight)
{
    const ShapeGeometry geometry = geometryAt(shape, weight);
    if (const auto* text = geometry.as<TextGeometry>())
        return platform::Point {text->scaleX, text->scaleY};
    return std::nullopt;
}

bool positionIdenticalAcrossWeights(const ShapeModel& shape)
{
    return identicalToRegular([&shape](Weight weight) { return position(shape, weight); }, samePoint);
}

bool sizeIdenticalAcrossWeights(const ShapeModel& shape)
{
    return identicalToRegular([&shape](Weight weight) { return size(shape, weight); }, sameSize);
}

std::pair<bool, bool> positionAndSizeIdenticalAcrossWeights(const ShapeModel& shape)
{
    // Reads three frames in total, where calling the position test and the size test separately
    // can read up to six. The loop does not stop at the first difference because the other answer
    // may still be open.
    const platform::Rect regular = frameAt(shape, Weight::regular);
    bool positions = true;
    bool sizes = true;
    for (const Weight weight : otherWeights) {
        const platform::Rect frame = frameAt(shape, weight);
        positions = positions && samePoint({frame.minX(), frame.minY()}, {regular.minX(), regular.minY()});
        sizes = sizes && sameSize({frame.width(), frame.height()}, {regular.width(), regular.height()});
    }
    return {positions, sizes};
}

bool positionSizeIdenticalAcrossWeights(const ShapeModel& shape)
{
    return positionIdenticalAcrossWeights(shape) && sizeIdenticalAcrossWeights(shape);
}

bool rotationIdenticalAcrossWeights(const ShapeModel& shape)
{
    const double regular = shape.rotation();
    // The reference is the shape's own rotation, read once. The two other weights go through
    // transform(weight), which takes a weight's override into account.
    return std::all_of(otherWeights.begin(), otherWeights.end(),
        [&](Weight weight) { return same(shape.transform(weight).rotation, regular); });
}

bool skewIdenticalAcrossWeights(const ShapeModel& shape)
{
    return identicalToRegular([&shape](Weight weight) { return shape.transform(weight); },
        [](const ObjectTransform& a, const ObjectTransform& b) {
            return same(a.shearX, b.shearX) && same(a.shearY, b.shearY);
        });
}

bool cornerRadiusIdenticalAcrossWeights(const ShapeModel& shape)
{
    // A shape whose weights all show the base has one geometry, read on every inspector refresh.
    if (!shape.overrideGeometry(Weight::ultralight) && !shape.overrideGeometry(Weight::black))
        return true;
    // The four-iterator std::equal compares lengths too, so a rectangle's empty list differs from
    // a rounded rectangle's four zeros. With the three-iterator form the empty list would match
    // anything.
    return identicalToRegular([&shape](Weight weight) { return cornerRadiusList(shape.geometry(weight)); },
        [](const std::vector<double>& a, const std::vector<double>& b) {
            return std::equal(a.begin(), a.end(), b.begin(), b.end(), same);
        });
}

bool dashRatiosIdenticalAcrossWeights(const ShapeModel& shape)
{
    // Dash ratios sit in the stroke, three per segment, and not in the per-weight overrides. So
    // this test compares the members of each segment and never asks the shape for a weight's
    // value.
    const StrokeStyle stroke = shape.stroke();
    if (!stroke.dash())
        return true;
    const auto& segments = stroke.dash()->segments();
    return std::all_of(segments.begin(), segments.end(), [](const DashSegment& segment) {
        const auto& ratio = segment.ratio();
        return same(ratio.ultralight, ratio.regular) && same(ratio.black, ratio.regular);
    });
}

void storeGeometry(ShapeModel& shape, const ShapeGeometry& geometry, Weight weight)
{
    // Refused before seeding, so that a geometry the model cannot store changes nothing at all.
    if (!hasJSONForm(geometry))
        return;
    if (weight == Weight::regular) {
        // The order matters: seeding copies the current Regular values into the weights that lack
        // an override. Done after setGeometry, it would copy the new geometry and the edit would
        // show at those weights as well.
        shape.seedMissingOverrides();
        shape.setGeometry(geometry);
        return;
    }
    PerWeightShapeValues values = shape.weightValues();
    // An existing override keeps its transform and only its geometry is replaced. A new one starts
    // from Regular's geometry and transform, so from then on this weight no longer follows later
    // changes to Regular's transform either.
    ShapeWeightValue value = values.value(weight).value_or(
        ShapeWeightValue {shape.geometry(), shape.baseTransform(), std::nullopt});
    value.geometry = geometry;
    values.set(std::move(value), weight);
    // The edit is made on a local copy and takes effect only with this call.
    shape.setWeightValues(values);
}

void storeTransform(ShapeModel& shape, const ObjectTransform& transform, Weight weight)
{
    // Tested before any seeding, so a refused transform leaves no new overrides behind.
    if (!std::isfinite(transform.rotation) || !std::isfinite(transform.shearX)
        || !std::isfinite(transform.shearY))
        return;
    ObjectTransform accepted = transform;
    // A non-finite centre does not refuse the whole edit. It is dropped and the transform is
    // stored without one, so the rotation and skew still take effect.
    if (accepted.center && !isFinite(*accepted.center))
        accepted.center.reset();
    if (weight == Weight::regular) {
        // Same order as in storeGeometry: the other weights must capture the old transform before
        // the base is replaced.
        shape.seedMissingOverrides();
        shape.setBaseTransform(accepted);
        return;
    }
    PerWeightShapeValues values = shape.weightValues();
    ShapeWeightValue value = values.value(weight).value_or(
        ShapeWeightValue {shape.geometry(), shape.baseTransform(), std::nullopt});
    // Only the transform is replaced; the geometry already in the override, or the one just copied
    // from Regular, stays with it.
    value.transform = accepted;
    values.set(std::move(value), weight);
    shape.setWeightValues(values);
}

void setPosition(ShapeModel& shape, platform::Point position, Weight weight)
{
    if (!isFinite(position))
        return;
    const ShapeGeometry geometry = geometryAt(shape, weight);
    const platform::Rect frame = frameRectangle(geometry, shape.cornerStyle());
    // The move is the gap between the requested and the present origin. A frame starting at (10,
    // 20) sent to (15, 12) is translated by (5, −8).
    const auto move
        = platform::AffineTransform::translation(position.x - frame.minX(), position.y - frame.minY());
    storeGeometry(shape, geometry.applying(move), weight);
}

void setSize(ShapeModel& shape, platform::Size size, Weight weight)
{
    if (!std::isfinite(size.width) || !std::isfinite(size.height))
        return;
    const ShapeGeometry geometry = geometryAt(shape, weight);
    const platform::Rect frame = frameRectangle(geometry, shape.cornerStyle());
    // Factor 1 is the default for an axis without extent, which would otherwise divide by zero
    // below. A width of 40 with 60 requested gives 1.5; a requested −5 is raised to 0 and gives
    // factor 0.
    double sx = 1;
    double sy = 1;
    if (frame.width() > 0)
        sx = std::max(size.width, 0.0) / frame.width();
    if (frame.height() > 0)
        sy = std::max(size.height, 0.0) / frame.height();
    // Nothing is stored when neither axis changes, so asking for the present size creates no
    // overrides, even at Regular.
    if (sx == 1 && sy == 1)
        return;
    storeGeometry(shape, geometry.applying(scaleAboutOrigin(frame, sx, sy)), weight);
}

void setRotation(ShapeModel& shape, double rotation, Weight weight)
{
    // Starts from the weight's full transform so that its skew and centre survive the write. A
    // non-finite rotation is refused by storeTransform.
    ObjectTransform transform = shape.transform(weight);
    transform.rotation = rotation;
    storeTransform(shape, transform, weight);
}

void setSkew(ShapeModel& shape, double shearX, double shearY, Weight weight)
{
    // Both shears are replaced together while rotation and centre are carried over. If either
    // shear is not finite, storeTransform refuses the pair.
    ObjectTransform transform = shape.transform(weight);
    transform.shearX = shearX;
    transform.shearY = shearY;
    storeTransform(shape, transform, weight);
}

ShapeGeometry applyingUniformCornerRadius(const ShapeGeometry& geometry, double radius)
{
    // The setters already pass an accepted radius, but this function can also be called directly,
    // so it clamps for itself.
    const double r = std::isnan(radius) ? 0.0 : std::max(radius, 0.0);
    if (const auto* polygon = geometry.as<ShapeGeometry::RegularPolygon>()) {
        ShapeGeometry result = geometry;
        // A stored side count is not trusted to be small: the list never outgrows what is drawn.
        const auto count
            = std::clamp<std::int64_t>(polygon->sides, 3, ShapeGeometry::maxDrawnPolygonVertices);
        // One radius per drawn corner, replacing whatever list was there: 5 sides give five
        // entries and a stored count of 2 gives three. The side count itself is not altered.
        result.as<ShapeGeometry::RegularPolygon>()->cornerRadii.assign(static_cast<std::size_t>(count), r);
        return result;
    }
    if (const auto* rounded = geometry.as<ShapeGeometry::RoundedRectangle>()) {
        // A rectangle has no place for corner minimums, so a shape that carries them stays a
        // rounded rectangle even at radius 0. Otherwise they would be lost on the way through 0.
        if (r == 0 && !rounded->corners.minimums)
            return ShapeGeometry::rectangle(rounded->frame);
        return ShapeGeometry::roundedRectangle(
            rounded->frame, CornerRadii::uniform(r, rounded->corners.minimums));
    }
    if (const auto* rectangle = geometry.as<ShapeGeometry::Rectangle>()) {
        // At radius 0 a rectangle drops through to the final return and stays as it is.
        if (r != 0)
            return ShapeGeometry::roundedRectangle(rectangle->frame, CornerRadii::uniform(r));
    }
    return geometry;
}

void setUniformCornerRadius(ShapeModel& shape, double radius, Weight weight)
{
    const auto accepted = acceptedRadius(radius);
    if (!accepted)
        return;
    const ShapeGeometry geometry = geometryAt(shape, weight);
    // Checked on the geometry at this weight, since an override may be of another kind than
    // Regular.
    if (!handlesUniformCornerRadius(geometry))
        return;
    storeGeometry(shape, applyingUniformCornerRadius(geometry, *accepted), weight);
}

void scaleTextOnly(ShapeModel& shape, double x, double y, Weight weight)
{
    if (!positiveFiniteFactors(x, y))
        return;
    ShapeGeometry geometry = geometryAt(shape, weight);
    // The pointer reaches into the local geometry, so the scales are changed there first and the
    // whole geometry is stored afterwards. Working on the copy keeps the shape untouched when the
    // geometry is not text.
    auto* text = geometry.as<TextGeometry>();
    if (!text)
        return;
    text->scaleX *= x;
    text->scaleY *= y;
    storeGeometry(shape, geometry, weight);
}

void setTextScaleOnly(ShapeModel& shape, double x, double y, Weight weight)
{
    if (!positiveFiniteFactors(x, y))
        return;
    ShapeGeometry geometry = geometryAt(shape, weight);
    auto* text = geometry.as<TextGeometry>();
    if (!text)
        return;
    // Replaces where scaleTextOnly multiplies: factors of 2 on a text scaled by 1.5 leave 2 here
    // and 3 there.
    text->scaleX = x;
    text->scaleY = y;
    storeGeometry(shape, geometry, weight);
}

void setTextScaleGoverned(ShapeModel& shape, double x, double y, Weight currentWeight)
{
    if (!positiveFiniteFactors(x, y))
        return;
    // The model calls this for each geometry the edit reaches. The kind is tested inside because
    // weights may differ in kind, and one that is not text is returned unchanged.
    shape.editGeometryPerWeight(currentWeight, [x, y](const ShapeGeometry& geometry) {
        ShapeGeometry result = geometry;
        if (auto* text = result.as<TextGeometry>()) {
            text->scaleX = x;
            text->scaleY = y;
        }
        return result;
    });
}

void scaleBoundsGoverned(ShapeModel& shape, double x, double y, Weight currentWeight)
{
    // Looser than the text test: 0 and 2 is accepted, 0 and 0 is not. The first condition can let
    // a NaN through beside a positive factor, which is why both are then tested for finiteness.
    if (!(x > 0 || y > 0) || !std::isfinite(x) || !std::isfinite(y))
        return;
    const CornerStyle style = shape.cornerStyle();
    shape.editGeometryPerWeight(currentWeight, [x, y, style](const ShapeGeometry& geometry) {
        // The frame is measured inside the callback, so each weight is scaled about its own
        // origin. A frame taken once from the current weight would shift weights that start
        // elsewhere.
        return geometry.applying(scaleAboutOrigin(frameRectangle(geometry, style), x, y));
    });
}

void setCornerRadiusGoverned(ShapeModel& shape, double radius, Weight currentWeight)
{
    const auto accepted = acceptedRadius(radius);
    if (!accepted)
        return;
    shape.editGeometryPerWeight(currentWeight,
        [r = *accepted](const ShapeGeometry& geometry) { return applyingUniformCornerRadius(geometry, r); });
}

void carryTextGestureAcrossWeights(ShapeModel& shape, double ratioX, double ratioY,
    platform::Point baselineDelta, double rotationDelta, double shearXDelta, double shearYDelta)
{
    // Everything is checked before the first write, so one bad number cannot leave the text moved
    // but not rotated.
    if (!positiveFiniteFactors(ratioX, ratioY) || !isFinite(baselineDelta) || !std::isfinite(rotationDelta)
        || !std::isfinite(shearXDelta) || !std::isfinite(shearYDelta))
        return;
    shape.applyToAllWeights([&](const ShapeGeometry& geometry, Weight) {
        ShapeGeometry result = geometry;
        // Deltas and ratios, not final values, are carried, so differences between weights
        // survive: with a ratio of 1.2, scales of 1 and 1.5 become 1.2 and 1.8.
        if (auto* text = result.as<TextGeometry>()) {
            text->baseline = text->baseline + baselineDelta;
            text->scaleX *= ratioX;
            text->scaleY *= ratioY;
        }
        return result;
    });
    // A gesture that only moves or scales ends here, because the loop below would write
    // transforms, and with them overrides, for no change.
    if (rotationDelta == 0 && shearXDelta == 0 && shearYDelta == 0)
        return;
    // Each weight reads its transform only at its turn: writing Regular seeds black from the old
    // Regular transform, which then receives the deltas in its own turn.
    for (Weight weight : allWeights) {
        // With a base rotation of 10, no overrides and a delta of 5, ultralight is stored as 15,
        // Regular seeds black with 10 and becomes 15, and black then goes from 10 to 15. Each
        // weight gets the delta exactly once.
        ObjectTransform transform = shape.transform(weight);
        transform.rotation += rotationDelta;
        transform.shearX += shearXDelta;
        transform.shearY += shearYDelta;
        storeTransform(shape, transform, weight);
    }
}

void resetPositionAcrossWeights(ShapeModel& shape, Weight toCurrent)
{
    // Taken once before the edits, so every weight moves to the same fixed point even while the
    // current weight is itself being rewritten.
    const platform::Point target = position(shape, toCurrent);
    if (!isFinite(target))
        return;
    const CornerStyle style = shape.cornerStyle();
    shape.applyToAllWeights([target, style](const ShapeGeometry& geometry, Weight) {
        const platform::Rect frame = frameRectangle(geometry, style);
        return geometry.applying(
            platform::AffineTransform::translation(target.x - frame.minX(), target.y - frame.minY()));
    });
}

void resetSizeAcrossWeights(ShapeModel& shape, Weight toCurrent)
{
    const platform::Size target = size(shape, toCurrent);
    // Gives up only if neither axis has an extent to pass on. A target of 60 × 0 goes on and
    // resets widths alone.
    if (!(target.width > 0) && !(target.height > 0))
        return;
    // Needed after the test above, which lets a NaN or infinite extent pass when the other one is
    // positive.
    if (!std::isfinite(target.width) || !std::isfinite(target.height))
        return;
    const CornerStyle style = shape.cornerStyle();
    shape.applyToAllWeights([target, style](const ShapeGeometry& geometry, Weight) {
        const platform::Rect frame = frameRectangle(geometry, style);
        // For a target of 60 × 0 and a frame of 40 × 10, sx is 1.5 and sy stays 1, so the height
        // of 10 is kept. Checking both extents avoids a division by zero and a collapse to 0.
        const double sx = frame.width() > 0 && target.width > 0 ? target.width / frame.width() : 1;
        const double sy = frame.height() > 0 && target.height > 0 ? target.height / frame.height() : 1;
        if (sx == 1 && sy == 1)
            return geometry;
        return geometry.applying(scaleAboutOrigin(frame, sx, sy));
    });
}

void resetTextScaleAcrossWeights(ShapeModel& shape, Weight toCurrent)
{
    // Empty when the current weight is not text; there is then no scale to hand out, even if
    // another weight is text.
    const auto scale = textScale(shape, toCurrent);
    if (!scale)
        return;
    shape.applyToAllWeights([scale = *scale](const ShapeGeometry& geometry, Weight) {
        ShapeGeometry result = geometry;
        if (auto* text = result.as<TextGeometry>()) {
            text->scaleX = scale.x;
            text->scaleY = scale.y;
        }
        return result;
    });
}

void resetRotationAcrossWeights(ShapeModel& shape, Weight toCurrent)
{
    // Read before the loop, which overwrites the weight it comes from.
    const double rotation = shape.transform(toCurrent).rotation;
    if (!std::isfinite(rotation))
        return;
    // Writing Regular may seed a weight with the old rotation, but every weight has its own turn
    // in this loop, so all three receive the new one. Skew and centre stay as each weight had
    // them.
    for (Weight weight : allWeights)
        setRotation(shape, rotation, weight);
}

void resetSkewAcrossWeights(ShapeModel& shape, Weight toCurrent)
{
    // A snapshot of both shears, so that the loop below cannot change its own source.
    const ObjectTransform current = shape.transform(toCurrent);
    if (!std::isfinite(current.shearX) || !std::isfinite(current.shearY))
        return;
    for (Weight weight : allWeights)
        setSkew(shape, current.shearX, current.shearY, weight);
}

void resetDashRatiosAcrossWeights(ShapeModel& shape, Weight toCurrent)
{
    StrokeStyle stroke = shape.stroke();
    if (!stroke.dash())
        return;
    // Stroke and dash are both local copies, so the changed dash has to be put into the stroke and
    // the stroke into the shape before anything shows.
    DashPattern dash = *stroke.dash();
    dash.modifySegments([toCurrent](std::vector<DashSegment>& segments) {
        for (DashSegment& segment : segments) {
            // The range takes a non-finite ratio to its lower bound.
            const double accepted = DashSegment::ratioRange.clamp(segment.ratio().value(toCurrent));
            // The same number goes to all three members, with the variable flag off: ratios of
            // 0.2, 0.5 and 0.8 reset to black all become 0.8. Segments are treated one by one and
            // may still differ from each other.
            segment.setRatio(Weighted<double>(false, accepted, accepted, accepted));
        }
    });
    stroke.setDash(dash);
    shape.setStroke(stroke);
}

} // namespace OrvaneCore
