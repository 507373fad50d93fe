// What a canvas item can do beyond being placed and hit-tested. The engine and the interaction
// contexts test an item for a capability at run time and call it through the interface. A gesture
// offers a change through a propose operation, which answers the change accepted (possibly
// altered) or nothing to refuse it, and ends with a commit, or a revert to a recorded state.
//
// Except for Movable, these are adopted by LayoutItem subclasses only; their defaults work on the
// adopting item and stop the process (a programming error) when the adopter is not an item.
#pragma once

#include "KQCanvasCore/Geometry/ShearFactors.h"
#include "KQCanvasCore/Layout/CursorType.h"
#include "KQCanvasCore/Values/SelectionID.h"
#include "platform/graphics/AffineTransform.h"
#include "platform/graphics/Point.h"
#include "platform/graphics/Rect.h"

#include <memory>
#include <optional>
#include <unordered_set>

namespace KQCanvasCore {

class BaseLayoutEngine;
class LayoutItem;

// Things that move by a displacement: items, and elements inside items such as anchor points.
class Movable : public virtual Selectable {
public:
    // The origin of the frame for items; non-item adopters provide their own.
    virtual platform::Point moveOrigin() const;
    virtual std::optional<platform::Point> proposeMove(platform::Point offset, BaseLayoutEngine& engine);
    virtual std::optional<platform::Point> proposeMoveTo(platform::Point point, BaseLayoutEngine& engine);
    // Moves the placement, and a pinned pivot with it, for items; non-item adopters provide their own.
    virtual void applyMove(platform::Point offset);
    virtual bool commitMove(BaseLayoutEngine& engine);
    // Moves back so that moveOrigin() becomes the given origin, through this adopter's own
    // moveOrigin() and applyMove().
    virtual void revertMove(platform::Point origin, BaseLayoutEngine& engine);
};

class Resizable {
public:
    virtual ~Resizable() = default;
    virtual std::unordered_set<ResizeHandle> supportedResizeHandles() const;
    virtual std::optional<platform::Rect> proposeResize(
        const platform::Rect& frame, ResizeHandle handle, BaseLayoutEngine& engine);
    virtual bool commitResize(BaseLayoutEngine& engine);
    // Sets the item's frame.
    virtual void revertResize(const platform::Rect& frame, BaseLayoutEngine& engine);
};

class Rotatable {
public:
    virtual ~Rotatable() = default;
    virtual std::optional<double> proposeRotation(double angle, BaseLayoutEngine& engine);
    virtual bool commitRotation(BaseLayoutEngine& engine);
    virtual void revertRotation(double angle, BaseLayoutEngine& engine);
};

class Shearable {
public:
    virtual ~Shearable() = default;
    // Refuses a shear that would flatten the item (not invertible).
    virtual std::optional<ShearFactors> proposeShear(ShearFactors shear, BaseLayoutEngine& engine);
    virtual bool commitShear(BaseLayoutEngine& engine);
    virtual void revertShear(ShearFactors shear, BaseLayoutEngine& engine);
};

class Flippable {
public:
    virtual ~Flippable() = default;
    // Mirrors the item about the vertical (horizontal flag) or horizontal line through a canvas
    // point.
    virtual void flip(bool horizontal, platform::Point about, BaseLayoutEngine& engine);
};

class GroupableItem {
public:
    virtual ~GroupableItem() = default;
    // Folds the container's transform into the item's own geometry.
    virtual bool bakeContainerTransform(const platform::AffineTransform& transform) = 0;
    virtual bool canBakeContainerTransform(const platform::AffineTransform&) const { return true; }
};

class Deletable {
public:
    virtual ~Deletable() = default;
    // Runs before the item is removed.
    virtual void prepareForDeletion(BaseLayoutEngine& engine) = 0;
};

class Duplicatable {
public:
    virtual ~Duplicatable() = default;
    // A new item copying this one, or nothing when it cannot be copied.
    virtual std::shared_ptr<LayoutItem> duplicate(BaseLayoutEngine& engine) = 0;
};

class NaturalSizable {
public:
    virtual ~NaturalSizable() = default;
    virtual bool isAtNaturalSize() const = 0;
    virtual void resetToNaturalSize() = 0;
};

} // namespace KQCanvasCore
