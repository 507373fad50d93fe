#include "KQCanvasCore/Layout/Placement.h"

#include "platform/graphics/GeometryCoding.h"

#include <algorithm>
#include <cmath>

namespace KQCanvasCore {

using platform::AffineTransform;
using platform::Point;
using platform::Rect;

namespace {

bool optionalPointsEqual(const std::optional<Point>& a, const std::optional<Point>& b)
{
    if (a.has_value() != b.has_value())
        return false;
    return !a || (a->x == b->x && a->y == b->y);
}

AffineTransform aboutPoint(const AffineTransform& linear, Point centre)
{
    return AffineTransform::translation(-centre.x, -centre.y)
        .concatenating(linear)
        .concatenating(AffineTransform::translation(centre.x, centre.y));
}

} // namespace

std::optional<Point> TransformPersistable::pinnedCenter() const
{
    if (rotation() == 0 && shearX() == 0 && shearY() == 0)
        return std::nullopt;
    const Point center = rotationCenter();
    if (!std::isfinite(center.x) || !std::isfinite(center.y))
        return std::nullopt;
    return center;
}

Placement::OwnTransform::OwnTransform(const TransformPersistable& persisted)
    : rotation(persisted.rotation())
    , shear {persisted.shearX(), persisted.shearY()}
    , pinnedCenter(persisted.pinnedCenter())
{
}

AffineTransform Placement::OwnTransform::matrix(const Rect& localBounds) const
{
    if (rotation == 0 && shear.x == 0 && shear.y == 0)
        return AffineTransform::identity();
    const Point centre = pinnedCenter.value_or(Point {localBounds.midX(), localBounds.midY()});
    return aboutPoint(Placement::linearPart(rotation, shear), centre);
}

void Placement::OwnTransform::write(TransformPersistable& object) const
{
    // `!(a == b)` so that a NaN on either side is written.
    if (!(object.rotation() == rotation))
        object.setRotation(rotation);
    if (!(object.shearX() == shear.x))
        object.setShearX(shear.x);
    if (!(object.shearY() == shear.y))
        object.setShearY(shear.y);
    if (!pinnedCenter)
        return;
    const Point current = object.rotationCenter();
    if (!(current.x == pinnedCenter->x) || !(current.y == pinnedCenter->y))
        object.setRotationCenter(*pinnedCenter);
}

double Placement::usableScaleComponent(double component)
{
    if (!std::isfinite(component))
        return 1;
    if (std::abs(component) < 1e-6)
        return component < 0 ? -1e-6 : 1e-6;
    return component;
}

AffineTransform Placement::layoutMatrix() const
{
    return {usableScaleComponent(scale.width), 0, 0, usableScaleComponent(scale.height), translation.x,
        translation.y};
}

bool Placement::isTransformed() const
{
    return rotation != 0 || shear.x != 0 || shear.y != 0;
}

std::optional<Point> Placement::effectivePinnedPivot() const
{
    return isTransformed() ? pinnedPivot : std::nullopt;
}

Placement::OwnTransform Placement::ownTransform() const
{
    return OwnTransform(rotation, shear, effectivePinnedPivot());
}

Rect Placement::frame(const Rect& localBounds) const
{
    return localBounds.applying(layoutMatrix()).standardized();
}

Point Placement::footprintCentre(const Rect& localBounds) const
{
    return layoutMatrix().apply(Point {localBounds.midX(), localBounds.midY()});
}

Point Placement::pivot(const Rect& localBounds) const
{
    if (auto pinned = effectivePinnedPivot())
        return *pinned;
    return footprintCentre(localBounds);
}

AffineTransform Placement::linearPart(double rotation, ShearFactors shear)
{
    const AffineTransform shearMatrix = shear.asTransform();
    if (rotation == 0)
        return shearMatrix;
    return shearMatrix.concatenating(AffineTransform::rotation(rotation));
}

AffineTransform Placement::ownMatrix(const Rect& localBounds) const
{
    if (!isTransformed())
        return AffineTransform::identity();
    return aboutPoint(linearPart(rotation, shear), pivot(localBounds));
}

AffineTransform Placement::matrix(const Rect& localBounds) const
{
    return layoutMatrix().concatenating(ownMatrix(localBounds));
}

void Placement::translate(Point offset)
{
    translation = translation + offset;
    if (pinnedPivot)
        pinnedPivot = *pinnedPivot + offset;
}

void Placement::setFrame(const Rect& frame, const Rect& localBounds)
{
    const Rect target = frame.standardized();
    const Rect local = localBounds.standardized();
    if (local.width() != 0) {
        const double magnitude = target.width() / local.width();
        scale.width = scale.width < 0 ? -magnitude : magnitude;
    }
    if (local.height() != 0) {
        const double magnitude = target.height() / local.height();
        scale.height = scale.height < 0 ? -magnitude : magnitude;
    }
    translation.x = target.minX() - std::min(local.maxX() * scale.width, local.minX() * scale.width);
    translation.y = target.minY() - std::min(local.maxY() * scale.height, local.minY() * scale.height);
}

void Placement::flip(bool horizontal, double about, const Rect& localBounds)
{
    const Rect before = frame(localBounds);
    Rect flipped = before;
    if (horizontal) {
        scale.width = -scale.width;
        flipped.origin = {2 * about - before.maxX(), before.minY()};
    } else {
        scale.height = -scale.height;
        flipped.origin = {before.minX(), 2 * about - before.maxY()};
    }
    setFrame(flipped, localBounds);
    if (pinnedPivot) {
        if (horizontal)
            pinnedPivot->x = 2 * about - pinnedPivot->x;
        else
            pinnedPivot->y = 2 * about - pinnedPivot->y;
    }
    rotation = -rotation;
    shear = {-shear.x, -shear.y};
}

void Placement::normalize()
{
    if (!isTransformed())
        pinnedPivot.reset();
}

std::optional<Placement> Placement::decompose(const AffineTransform& m)
{
    const double sx = std::sqrt(m.a * m.a + m.b * m.b);
    if (sx <= 1e-9)
        return std::nullopt;
    const double theta = std::atan2(m.b, m.a);
    const double s = std::sin(theta);
    const double k = std::cos(theta);
    const double sy = k * m.d - s * m.c;
    if (std::abs(sy) <= 1e-9)
        return std::nullopt;
    const double h = (m.c * k + m.d * s) / sy;
    const AffineTransform linear = linearPart(theta, ShearFactors {h, 0});
    Placement result;
    result.translation = linear.inverted().apply(Point {m.tx, m.ty});
    result.scale = {sx, sy};
    result.rotation = theta;
    result.shear = {h, 0};
    if (theta != 0 || h != 0)
        result.pinnedPivot = Point {0, 0};
    return result;
}

bool operator==(const Placement& a, const Placement& b)
{
    return a.translation.x == b.translation.x && a.translation.y == b.translation.y
        && a.scale.width == b.scale.width && a.scale.height == b.scale.height && a.rotation == b.rotation
        && a.shear.x == b.shear.x && a.shear.y == b.shear.y
        && optionalPointsEqual(a.effectivePinnedPivot(), b.effectivePinnedPivot());
}

} // namespace KQCanvasCore

std::size_t std::hash<KQCanvasCore::Placement>::operator()(
    const KQCanvasCore::Placement& placement) const noexcept
{
    std::size_t seed = 0;
    for (double value : {placement.translation.x, placement.translation.y, placement.scale.width,
             placement.scale.height, placement.rotation, placement.shear.x, placement.shear.y})
        platform::hashCombineDouble(seed, value);
    if (auto pivot = placement.effectivePinnedPivot()) {
        platform::hashCombineDouble(seed, pivot->x);
        platform::hashCombineDouble(seed, pivot->y);
    }
    return seed;
}

namespace platform {

void Coding<KQCanvasCore::ShearFactors>::encode(Encoder& encoder, const KQCanvasCore::ShearFactors& shear)
{
    KeyedEncodingContainer container = encoder.keyed();
    container.encode("x", shear.x);
    container.encode("y", shear.y);
}

KQCanvasCore::ShearFactors Coding<KQCanvasCore::ShearFactors>::decode(const Decoder& decoder)
{
    KeyedDecodingContainer container = decoder.keyed();
    const double x = container.decode<double>("x");
    const double y = container.decode<double>("y");
    return {x, y};
}

void Coding<KQCanvasCore::Placement>::encode(Encoder& encoder, const KQCanvasCore::Placement& placement)
{
    KeyedEncodingContainer container = encoder.keyed();
    container.encode("translation", placement.translation);
    container.encode("scale", placement.scale);
    container.encode("rotation", placement.rotation);
    container.encode("shear", placement.shear);
    // A pin kept on an untransformed placement has no effect and is not written.
    container.encodeIfPresent("pinnedPivot", placement.effectivePinnedPivot());
}

KQCanvasCore::Placement Coding<KQCanvasCore::Placement>::decode(const Decoder& decoder)
{
    KeyedDecodingContainer container = decoder.keyed();
    KQCanvasCore::Placement placement;
    placement.translation = container.decode<Point>("translation");
    placement.scale = container.decode<Size>("scale");
    placement.rotation = container.decode<double>("rotation");
    placement.shear = container.decode<KQCanvasCore::ShearFactors>("shear");
    placement.pinnedPivot = container.decodeIfPresent<Point>("pinnedPivot");
    return placement;
}

} // namespace platform
