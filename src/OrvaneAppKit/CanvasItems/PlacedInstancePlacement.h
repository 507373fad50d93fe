// How the items that place an instance (a proxy, an adornment) bake the placement of the shown
// weight into their frame and rotation, follow where the frame and rotation move since, and
// write that change back into the model's placements.
#pragma once

#include "KQCanvasCore/Layout/LayoutItem.h"
#include "OrvaneCore/Document/InstancePlacement.h"
#include "OrvaneCore/Document/PlacedInstanceModel.h"
#include "platform/graphics/AffineTransform.h"
#include "platform/graphics/Point.h"
#include "platform/graphics/Rect.h"

#include <optional>

namespace OrvaneAppKit {

// Where the placement puts the reference centre, leaving its rotation aside: the point the
// rotation turns about.
platform::Point placedPivot(const OrvaneCore::InstancePlacement& placement, platform::Point referenceCentre);

// Turns the item by the placement's rotation, pinned about the placed pivot; a rotation too small
// to see leaves the item unturned.
void bakePlacementRotation(KQCanvasCore::LayoutItem& item, const OrvaneCore::InstancePlacement& placement,
    platform::Point referenceCentre);

// Turns a duplicate as the source is turned, about the same pinned centre.
void copyPinnedRotation(KQCanvasCore::LayoutItem& copy, const KQCanvasCore::LayoutItem& source);

// The change from the baked content to where the item's frame and rotation put it now: undo the
// baked rotation, grow uniformly from the baked frame to the frame, then turn by the item's
// rotation about its centre (the frame's middle when it has none). None when the baked frame has
// no extent to grow from.
std::optional<platform::AffineTransform> placementChange(const KQCanvasCore::LayoutItem& item,
    const OrvaneCore::InstancePlacement& baked, platform::Point referenceCentre,
    const platform::Rect& bakedFrame);

// Composes the change into the placement of the baked weight, or of every weight while the model
// is linked across weights, in one write; a change too small to see writes nothing.
void composePlacementChange(OrvaneCore::PlacedInstanceModel& model, const platform::AffineTransform& change,
    OrvaneCore::Weight bakedWeight, platform::Point referenceCentre);

// Whether no weight's placement moves or turns the content (scale and mirroring aside).
bool hasNaturalPlacementPosition(const OrvaneCore::PlacedInstanceModel& model);
// Clears every weight's offset and rotation, in one write.
void resetPlacementPosition(OrvaneCore::PlacedInstanceModel& model);

} // namespace OrvaneAppKit
