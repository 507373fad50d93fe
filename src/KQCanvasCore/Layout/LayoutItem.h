// The root class of every canvas item: identity, local bounds and a placement into the parent's
// coordinates, the parent's identifier, the stacking position and the item's flags. Items hold no
// reference to their engine; operations that need it receive it as an argument.
#pragma once

#include "KQCanvasCore/Layout/Placement.h"
#include "KQCanvasCore/Values/SelectionID.h"
#include "platform/foundation/UUID.h"
#include "platform/graphics/Point.h"
#include "platform/graphics/Rect.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace KQCanvasCore {

class BaseLayoutEngine;

class LayoutItem : public virtual Selectable {
public:
    LayoutItem(platform::UUID id, const platform::Rect& frame, platform::UUID parentContainerID);
    ~LayoutItem() override = default;
    LayoutItem(const LayoutItem&) = delete;
    LayoutItem& operator=(const LayoutItem&) = delete;

    const platform::UUID& id() const { return m_id; }
    SelectionID selectionID() const override { return SelectionID::item(m_id); }

    virtual Placement placement() const { return m_placement; }
    virtual void setPlacement(const Placement& placement) { m_placement = placement; }
    virtual platform::Rect localBounds() const { return m_localBounds; }
    virtual void setLocalBounds(const platform::Rect& bounds) { m_localBounds = bounds; }
    // The footprint of the local bounds under the layout part of the placement, in parent space.
    virtual platform::Rect frame() const;
    virtual void setFrame(const platform::Rect& frame);
    // Resets local bounds to the frame's size and places them on it.
    virtual void establishGeometry(const platform::Rect& frame);
    virtual bool selected() const { return m_selected; }
    virtual void setSelected(bool selected) { m_selected = selected; }
    virtual double rotation() const;
    virtual void setRotation(double rotation);
    virtual platform::Point rotationCenter() const;
    virtual void setRotationCenter(platform::Point center);
    virtual ShearFactors shear() const;
    virtual void setShear(ShearFactors shear);
    virtual platform::UUID parentContainerID() const { return m_parentContainerID; }
    virtual void setParentContainerID(platform::UUID id) { m_parentContainerID = id; }
    virtual std::int64_t zIndex() const { return m_zIndex; }
    virtual void setZIndex(std::int64_t zIndex) { m_zIndex = zIndex; }
    virtual bool isProvisional() const { return m_isProvisional; }
    virtual void setProvisional(bool provisional) { m_isProvisional = provisional; }
    virtual bool isLocked() const { return m_isLocked; }
    virtual void setLocked(bool locked) { m_isLocked = locked; }
    virtual bool isHidden() const { return m_isHidden; }
    virtual void setHidden(bool hidden) { m_isHidden = hidden; }
    virtual bool drawsSelectionOutline() const { return true; }
    // How far the drawing reaches beyond the visual bounds.
    virtual double renderOutset(const BaseLayoutEngine& engine) const;
    // A point in parent coordinates against the unrotated frame.
    virtual bool contains(platform::Point point, const BaseLayoutEngine& engine) const;
    // A bound, told without the work of contains, on how far beyond the frame (in the same
    // coordinates) a point the item contains may lie; none where there is no such bound, or it
    // costs what contains costs. The engine's hit test does not ask contains of an item whose
    // frame grown by this misses the point, so an item whose contains reaches farther must say
    // so here. Containers are found by their children and tell none.
    virtual std::optional<double> hitReach(const BaseLayoutEngine& engine) const;
    virtual bool intersects(const platform::Rect& rect) const;

private:
    // The first rotation or shear pins the pivot where the footprint centre is at that moment, so
    // later frame changes do not move it; returning to untransformed forgets the pin.
    void updateTransformCentrePin();

    platform::UUID m_id;
    Placement m_placement;
    platform::Rect m_localBounds;
    bool m_selected = false;
    platform::UUID m_parentContainerID;
    std::int64_t m_zIndex = 0;
    bool m_isProvisional = false;
    bool m_isLocked = false;
    bool m_isHidden = false;
};

using LayoutItemRef = std::shared_ptr<LayoutItem>;
using LayoutItems = std::vector<LayoutItemRef>;

} // namespace KQCanvasCore
