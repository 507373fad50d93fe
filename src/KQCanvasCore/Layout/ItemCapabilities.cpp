#include "KQCanvasCore/Layout/ItemCapabilities.h"

#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "KQCanvasCore/Layout/LayoutItem.h"
#include "platform/foundation/ProgrammerError.h"

#include <cstddef>
#include <typeinfo>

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

// The item adopting Movable, found at every step of a drag for every moved item: a cast across
// an item's many capabilities compares type names all the way down its bases, so the way from a
// Movable part to its item is found once per kind of item (its dynamic type, and which Movable
// part of it this is) and taken by offset from then on.
LayoutItem& adoptingItem(Movable* movable)
{
    struct Route {
        const std::type_info* type = nullptr;
        std::ptrdiff_t fromTop = 0;
        std::ptrdiff_t toItem = 0;
    };
    thread_local Route known;
    auto* bytes = reinterpret_cast<char*>(movable);
    const std::type_info* type = &typeid(*movable);
    const std::ptrdiff_t fromTop = bytes - static_cast<char*>(dynamic_cast<void*>(movable));
    if (known.type == type && known.fromTop == fromTop)
        return *reinterpret_cast<LayoutItem*>(bytes + known.toItem);
    auto* item = dynamic_cast<LayoutItem*>(movable);
    if (!item)
        platform::programmerError(
            "KQCanvasCore", "capability default used by an adopter that is not a layout item");
    known = {type, fromTop, reinterpret_cast<char*>(item) - bytes};
    return *item;
}

const LayoutItem& adoptingItem(const Movable* movable)
{
    return adoptingItem(const_cast<Movable*>(movable));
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
