#include "KQCanvasCore/Layout/LayoutItem.h"

#include <cmath>

namespace KQCanvasCore {

using platform::Point;
using platform::Rect;

namespace {

// NaN counts as not zero.
bool isNonZero(double value)
{
    return !(value == 0);
}

} // namespace

LayoutItem::LayoutItem(platform::UUID id, const Rect& frame, platform::UUID parentContainerID)
    : m_id(id)
    , m_localBounds(Rect::make(0, 0, frame.size.width, frame.size.height))
    , m_parentContainerID(parentContainerID)
{
    m_placement.translation = frame.origin;
}

Rect LayoutItem::frame() const
{
    return placement().frame(localBounds());
}

void LayoutItem::setFrame(const Rect& frame)
{
    const Rect bounds = localBounds();
    if ((bounds.size.width == 0 && isNonZero(frame.size.width))
        || (bounds.size.height == 0 && isNonZero(frame.size.height))) {
        establishGeometry(frame);
        return;
    }
    if (bounds.size.width == 0 && bounds.size.height == 0) {
        establishGeometry(frame);
        return;
    }
    Placement updated = placement();
    updated.setFrame(frame, localBounds());
    setPlacement(updated);
}

void LayoutItem::establishGeometry(const Rect& frame)
{
    setLocalBounds(Rect::make(0, 0, frame.size.width, frame.size.height));
    const Rect standard = frame.standardized();
    Placement updated = placement();
    if (standard.width() == 0 || standard.height() == 0) {
        updated.translation = frame.origin;
        setPlacement(updated);
        return;
    }
    updated.scale = {updated.scale.width < 0 ? -1.0 : 1.0, updated.scale.height < 0 ? -1.0 : 1.0};
    updated.setFrame(frame, localBounds());
    setPlacement(updated);
}

double LayoutItem::rotation() const
{
    return placement().rotation;
}

void LayoutItem::setRotation(double rotation)
{
    Placement updated = placement();
    updated.rotation = rotation;
    setPlacement(updated);
    updateTransformCentrePin();
}

Point LayoutItem::rotationCenter() const
{
    const Placement current = placement();
    if (auto pinned = current.effectivePinnedPivot())
        return *pinned;
    return current.footprintCentre(localBounds());
}

void LayoutItem::setRotationCenter(Point center)
{
    Placement updated = placement();
    updated.pinnedPivot = center;
    setPlacement(updated);
}

ShearFactors LayoutItem::shear() const
{
    return placement().shear;
}

void LayoutItem::setShear(ShearFactors shear)
{
    Placement updated = placement();
    updated.shear = shear;
    setPlacement(updated);
    updateTransformCentrePin();
}

void LayoutItem::updateTransformCentrePin()
{
    Placement updated = placement();
    if (updated.rotation == 0 && updated.shear.x == 0 && updated.shear.y == 0) {
        updated.normalize();
        setPlacement(updated);
        return;
    }
    if (!updated.pinnedPivot) {
        updated.pinnedPivot = updated.footprintCentre(localBounds());
        setPlacement(updated);
    }
}

double LayoutItem::renderOutset(const BaseLayoutEngine&) const
{
    return 0;
}

bool LayoutItem::contains(Point point, const BaseLayoutEngine&) const
{
    return frame().contains(point);
}

std::optional<double> LayoutItem::hitReach(const BaseLayoutEngine&) const
{
    return std::nullopt;
}

bool LayoutItem::intersects(const Rect& rect) const
{
    return frame().intersects(rect);
}

} // namespace KQCanvasCore
