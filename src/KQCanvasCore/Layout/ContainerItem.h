// Canvas items that group other items. Children keep their geometry in the container's content
// space; the container's local bounds follow the children and its placement carries them along,
// so moving or resizing a container never touches a child.
#pragma once

#include "KQCanvasCore/Layout/Container.h"
#include "KQCanvasCore/Layout/LayoutDependent.h"
#include "KQCanvasCore/Layout/LayoutItem.h"

#include <string>

namespace KQCanvasCore {

class ContainerItem : public LayoutItem, public Container, public LayoutDependent {
public:
    using LayoutItem::LayoutItem;

    const platform::UUID& id() const override { return LayoutItem::id(); }

    // Whether the local bounds are derived from the children.
    virtual bool hasComputedBounds() const = 0;
    virtual void updateLocalBounds(BaseLayoutEngine& engine) = 0;
    // Whether any child, with its rotation and shear undone, holds the content-space point.
    virtual bool containsPointInLocalSpace(platform::Point point, const BaseLayoutEngine& engine) const;
    // A container is hit through its children, each asked on its own.
    std::optional<double> hitReach(const BaseLayoutEngine&) const final { return std::nullopt; }

    // The local bounds under the layout part of the placement, standardised.
    platform::Rect computedFrame() const;
    void setFrameOrigin(platform::Point origin);

    UUIDSet layoutDependencies() const override { return {}; }
    void layoutDependenciesDidUpdate(BaseLayoutEngine& engine) override;
    void layoutDependencyRemoved(const UUIDSet& removed, BaseLayoutEngine& engine) override;

    std::string scopeDisplayName() const { return "Group"; }
};

using ContainerItemRef = std::shared_ptr<ContainerItem>;

class BaseContainerItem : public ContainerItem {
public:
    // Containers start empty, with the zero frame, and take their bounds from their children.
    BaseContainerItem(platform::UUID id, platform::UUID parentContainerID);

    bool hasComputedBounds() const override { return true; }
    platform::Point layoutOffset() const { return placement().translation; }
    platform::Size layoutScale() const { return placement().scale; }
    virtual void setLayout(platform::Point offset, platform::Size scale);
    // Lands the current local bounds on the target; an empty container only moves its origin.
    virtual void setLayout(const platform::Rect& mappingLocalBoundsTo);
    void updateLocalBounds(BaseLayoutEngine& engine) override;

    platform::Rect frame() const override { return computedFrame(); }
    void setFrame(const platform::Rect& frame) override { setLayout(frame); }

    // The union of the children's boxes, or the zero rectangle without children.
    static platform::Rect childrenBounds(const platform::UUID& containerID, const BaseLayoutEngine& engine);
    // The child's frame, or the box of its turned and sheared frame.
    static platform::Rect childBoundingBox(const LayoutItem& item, const BaseLayoutEngine& engine);
};

} // namespace KQCanvasCore
