// Turning placement into geometry: a container transform baked into the shape when it changes
// container, and a mirror about a canvas point.
#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "KQCanvasCore/Layout/Placement.h"
#include "OrvaneAppKit/CanvasItems/ShapeItem.h"

#include <cmath>
#include <limits>

namespace OrvaneAppKit {

using OrvaneCore::ObjectTransform;
using OrvaneCore::ShapeGeometry;

namespace {

bool isAxisAligned(const platform::AffineTransform& transform)
{
    return transform.b == 0 && transform.c == 0;
}

bool hasOwnTransform(const ObjectTransform& transform)
{
    return transform.rotation != 0 || transform.shearX != 0 || transform.shearY != 0;
}

// Lines and paths take the transform as they are; every other kind becomes the path of its
// transformed outline.
ShapeGeometry bakedGeometry(const ShapeGeometry& geometry, const platform::AffineTransform& transform,
    OrvaneCore::CornerStyle cornerStyle)
{
    if (geometry.kind() == ShapeGeometry::Kind::line || geometry.kind() == ShapeGeometry::Kind::path)
        return geometry.applying(transform);
    const platform::GraphicsPath outline = geometry.graphicsPath(cornerStyle).transformed(transform);
    return ShapeGeometry::path(
        OrvaneCore::pathGeometryFromKQPath(KQCanvasCore::Path(outline, KQCanvasCore::FillRule::nonZero)));
}

// A weight's own rotation and shear as a matrix, about its centre or, without one, the centre of
// its geometry.
platform::AffineTransform ownMatrix(const ObjectTransform& own, const ShapeGeometry& geometry)
{
    if (!hasOwnTransform(own))
        return platform::AffineTransform::identity();
    const platform::Rect bounds = geometry.bounds();
    const platform::Point centre = own.center.value_or(
        platform::Point {bounds.origin.x + bounds.size.width / 2, bounds.origin.y + bounds.size.height / 2});
    const platform::Rect none = platform::Rect::make(0, 0, 0, 0);
    return KQCanvasCore::Placement::OwnTransform(own.rotation, {own.shearX, own.shearY}, centre).matrix(none);
}

} // namespace

bool ShapeItem::bakeContainerTransform(const platform::AffineTransform& transform)
{
    const auto model = m_model.lock();
    if (!model)
        return true;
    const auto placement = this->placement();
    bool turned = placement.rotation != 0 || placement.shear.x != 0 || placement.shear.y != 0;
    for (const auto weight : OrvaneCore::allWeights)
        turned = turned || hasOwnTransform(model->transform(weight));
    if (isAxisAligned(transform) && !turned) {
        model->applyToAllWeights(
            [&](const ShapeGeometry& geometry, OrvaneCore::Weight) { return geometry.applying(transform); });
        return true;
    }
    // Each weight's geometry is baked with its own rotation and shear, so that a shape whose
    // weights differ keeps every weight's drawing rather than collapsing onto one of them.
    const OrvaneCore::CornerStyle cornerStyle = m_cornerStyle;
    model->applyToAllWeights([&](const ShapeGeometry& geometry, OrvaneCore::Weight weight) {
        const platform::AffineTransform own = ownMatrix(model->transform(weight), geometry);
        return bakedGeometry(geometry, own.concatenating(transform), cornerStyle);
    });
    const double none = std::numeric_limits<double>::quiet_NaN();
    model->setRotation(0);
    model->setShearX(0);
    model->setShearY(0);
    model->setRotationCenter({none, none});
    for (const auto weight : OrvaneCore::allWeights) {
        if (hasOwnTransform(model->transform(weight)))
            model->setTransform(ObjectTransform::identity(), weight);
    }
    return true;
}

void ShapeItem::flip(bool horizontal, platform::Point about, KQCanvasCore::BaseLayoutEngine& engine)
{
    platform::AffineTransform mirror = platform::AffineTransform::identity();
    if (horizontal) {
        mirror.a = -1;
        mirror.tx = 2 * about.x;
    } else {
        mirror.d = -1;
        mirror.ty = 2 * about.y;
    }
    const platform::AffineTransform parent = engine.parentTransform(*this);
    const platform::AffineTransform local = parent.concatenating(mirror).concatenating(parent.inverted());
    const auto placement = this->placement();
    const bool turned = placement.rotation != 0 || placement.shear.x != 0 || placement.shear.y != 0;
    if (!turned && std::abs(local.b) < 1e-9 && std::abs(local.c) < 1e-9) {
        setBaseGeometry(resolvedGeometry().applying(local));
        return;
    }
    const platform::AffineTransform own = placement.ownMatrix(localBounds()).concatenating(local);
    setBaseGeometry(bakedGeometry(resolvedGeometry(), own, m_cornerStyle));
}

} // namespace OrvaneAppKit
