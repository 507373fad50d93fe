/*
 * Keeps the stored placement of an instance and the frame and rotation of its canvas item in step.
 * bakePlacementRotation turns the item when the content is baked; later placementChange compares
 * the item with that baked state and yields one matrix, which composePlacementChange appends to
 * the stored placement. The placement, reference centre and frame given to placementChange must be
 * those of the bake, or the matrix holds more than the edit made since. The position test and
 * reset work on the model alone, over all weights.
 */
#include "OrvaneAppKit/CanvasItems/PlacedInstancePlacement.h"

#include "OrvaneAppKit/CanvasItems/AffineSteps.h"
#include "OrvaneAppKit/CanvasItems/ExtentScale.h"
#include "platform/graphics/Finite.h"

#include <cmath>

namespace OrvaneAppKit {

using OrvaneCore::InstancePlacement;
using OrvaneCore::Weight;
using OrvaneCore::Weighted;
using platform::AffineTransform;
using platform::Point;
using platform::Rect;

namespace {

// Angles up to this size count as no turn, so rounding residue neither pins a pivot nor adds a
// rotation matrix.
constexpr double noRotation = 1e-12;

} // namespace

Point placedPivot(const InstancePlacement& placement, Point referenceCentre)
{
    return {placement.scale * referenceCentre.x + placement.offsetX,
        placement.scale * referenceCentre.y + placement.offsetY};
}

void bakePlacementRotation(
    KQCanvasCore::LayoutItem& item, const InstancePlacement& placement, Point referenceCentre)
{
    if (std::abs(placement.rotation) <= noRotation) {
        item.setRotation(0);
        return;
    }
    item.setRotation(placement.rotation);
    // Reading the placement, changing one field and setting it again keeps its other fields.
    KQCanvasCore::Placement pinned = item.placement();
    pinned.pinnedPivot = placedPivot(placement, referenceCentre);
    item.setPlacement(pinned);
}

void copyPinnedRotation(KQCanvasCore::LayoutItem& copy, const KQCanvasCore::LayoutItem& source)
{
    copy.setRotation(source.rotation());
    if (source.rotation() == 0)
        return;
    KQCanvasCore::Placement pinned = copy.placement();
    pinned.pinnedPivot = source.rotationCenter();
    copy.setPlacement(pinned);
}

std::optional<AffineTransform> placementChange(const KQCanvasCore::LayoutItem& item,
    const InstancePlacement& baked, Point referenceCentre, const Rect& bakedFrame)
{
    const Rect current = item.frame();
    const auto scale = extentScale(current, bakedFrame);
    if (!scale)
        return std::nullopt;
    // Chosen so that the baked origin lands on the current one: with scale 2, baked origin (10,
    // 10) and current origin (30, 10) the shift is (10, -10), and 2 * 10 + 10 gives 30 again.
    const Point shift = current.origin - *scale * bakedFrame.origin;
    Point centre = item.rotationCenter();
    if (!platform::isFinite(centre))
        centre = {current.minX() + current.width() / 2, current.minY() + current.height() / 2};

    // Both frames describe unturned content, so the baked turn comes off before the resize and the
    // item's own turn goes on after it.
    const AffineTransform unturn = std::abs(baked.rotation) > noRotation
        ? rotationAbout(-baked.rotation, placedPivot(baked, referenceCentre))
        : AffineTransform::identity();
    const AffineTransform resize = AffineTransform::scale(*scale, *scale)
                                       .concatenating(AffineTransform::translation(shift.x, shift.y));
    const AffineTransform turn = std::abs(item.rotation()) > noRotation
        ? rotationAbout(item.rotation(), centre)
        : AffineTransform::identity();
    return unturn.concatenating(resize).concatenating(turn);
}

void composePlacementChange(OrvaneCore::PlacedInstanceModel& model, const AffineTransform& change,
    Weight bakedWeight, Point referenceCentre)
{
    if (distanceFromIdentity(change) < 1e-9)
        return;
    Weighted<InstancePlacement> placement = model.placement();
    placement.update(OrvaneCore::AffectedWeights::forEdit(model.linkedAcrossWeights(), bakedWeight),
        [&](const InstancePlacement& value) {
            // The change is in canvas space, so it applies after the stored placement; the result
            // is split up again about the same reference centre.
            return InstancePlacement::fromMatrix(
                value.transform(referenceCentre).concatenating(change), referenceCentre);
        });
    model.setPlacement(placement);
}

bool hasNaturalPlacementPosition(const OrvaneCore::PlacedInstanceModel& model)
{
    const auto placement = model.placement();
    for (Weight weight : OrvaneCore::allWeights) {
        const InstancePlacement& value = placement.value(weight);
        // The bounds themselves count as moved: an offset of 0.0001 fails the test, 0.00005
        // passes.
        if (std::abs(value.offsetX) >= 1e-4 || std::abs(value.offsetY) >= 1e-4
            || std::abs(value.rotation) >= 1e-9)
            return false;
    }
    return true;
}

void resetPlacementPosition(OrvaneCore::PlacedInstanceModel& model)
{
    auto placement = model.placement();
    for (Weight weight : OrvaneCore::allWeights) {
        // Starting from the stored value carries its scale through the reset.
        InstancePlacement value = placement.value(weight);
        value.offsetX = 0;
        value.offsetY = 0;
        value.rotation = 0;
        placement.setValue(value, weight);
    }
    model.setPlacement(placement);
}

} // namespace OrvaneAppKit
