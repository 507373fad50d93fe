#include "KQCanvasCore/Layout/ItemCapabilities.h"

#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "KQCanvasCore/Layout/LayoutItem.h"
#include "platform/foundation/ProgrammerError.h"

namespace KQCanvasCore {

using platform::Point;
using platform::Rect;

namespace {

template<typename Capability> LayoutItem& adoptingItem(Capability* capability)
{
    auto* item = dynamic_cast<LayoutItem*>(capability);
    if (!item)
        platform::programmerError(
            "KQCanvasCore", "capability default used by an adopter that is not a layout item");
    return *item;
}

template<typename Capability> const LayoutItem& adoptingItem(const Capability* capability)
{
    return adoptingItem(const_cast<Capability*>(capability));
}

} // namespace

Point Movable::moveOrigin() const
{
    return adoptingItem(this).frame().origin;
}

std::optional<Point> Movable::proposeMove(Point offset, BaseLayoutEngine&)
{
    return offset;
}

std::optional<Point> Movable::proposeMoveTo(Point point, BaseLayoutEngine&)
{
    return point;
}

void Movable::applyMove(Point offset)
{
    LayoutItem& item = adoptingItem(this);
    Placement placement = item.placement();
    placement.translate(offset);
    item.setPlacement(placement);
}

bool Movable::commitMove(BaseLayoutEngine&)
{
    return true;
}

void Movable::revertMove(Point origin, BaseLayoutEngine&)
{
    const Point current = moveOrigin();
    applyMove({origin.x - current.x, origin.y - current.y});
}

std::unordered_set<ResizeHandle> Resizable::supportedResizeHandles() const
{
    return {ResizeHandle::topLeft, ResizeHandle::top, ResizeHandle::topRight, ResizeHandle::left,
        ResizeHandle::right, ResizeHandle::bottomLeft, ResizeHandle::bottom, ResizeHandle::bottomRight};
}

std::optional<Rect> Resizable::proposeResize(const Rect& frame, ResizeHandle, BaseLayoutEngine&)
{
    return frame;
}

bool Resizable::commitResize(BaseLayoutEngine&)
{
    return true;
}

void Resizable::revertResize(const Rect& frame, BaseLayoutEngine&)
{
    adoptingItem(this).setFrame(frame);
}

std::optional<double> Rotatable::proposeRotation(double angle, BaseLayoutEngine&)
{
    return angle;
}

bool Rotatable::commitRotation(BaseLayoutEngine&)
{
    return true;
}

void Rotatable::revertRotation(double angle, BaseLayoutEngine&)
{
    adoptingItem(this).setRotation(angle);
}

std::optional<ShearFactors> Shearable::proposeShear(ShearFactors shear, BaseLayoutEngine&)
{
    if (!shear.isInvertible())
        return std::nullopt;
    return shear;
}

bool Shearable::commitShear(BaseLayoutEngine&)
{
    return true;
}

void Shearable::revertShear(ShearFactors shear, BaseLayoutEngine&)
{
    adoptingItem(this).setShear(shear);
}

void Flippable::flip(bool horizontal, Point about, BaseLayoutEngine& engine)
{
    LayoutItem& item = adoptingItem(this);
    const Point inParent = engine.parentTransform(item).inverted().apply(about);
    const double axis = horizontal ? inParent.x : inParent.y;
    const Rect bounds = item.localBounds();
    Placement placement = item.placement();
    placement.flip(horizontal, axis, bounds);
    item.setPlacement(placement);
}

} // namespace KQCanvasCore
