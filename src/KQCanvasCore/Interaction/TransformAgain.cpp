/*
 * Applies the engine's recorded translation or rotation again to the selected items, through the
 * same propose and commit calls that let an item refuse a change. Items that lack the capability
 * or refuse the proposal are skipped. A refused commit undoes a translation for all items, but a
 * rotation only for the item that refused. When something was kept, the engine is told once, with
 * the list of changed items.
 */
#include "KQCanvasCore/Interaction/TransformAgain.h"

#include "KQCanvasCore/Interaction/MoveDelta.h"
#include "KQCanvasCore/Interaction/SelectionRotateContext.h"
#include "KQCanvasCore/Layout/BaseLayoutEngine.h"

namespace KQCanvasCore::TransformAgain {

using platform::AffineTransform;
using platform::Point;

namespace {

bool repeatTranslation(BaseLayoutEngine& engine, Point delta)
{
    struct Moved {
        LayoutItemRef item;
        Movable* movable;
        Point origin;
    };
    std::vector<Moved> moved;
    for (const LayoutItemRef& item : engine.selection().selectedItems()) {
        auto* movable = dynamic_cast<Movable*>(item.get());
        if (!movable)
            continue;
        // The recorded delta is in canvas units, while items move in their parent's space: under a
        // parent that scales by 2, a delta of 10 becomes 5.
        const Point local = inverseLinearPart(engine.parentTransform(*item)).apply(delta);
        const std::optional<Point> accepted = movable->proposeMove(local, engine);
        if (!accepted)
            continue;
        // The origin has to be read before applyMove, because a rollback returns to it.
        moved.push_back({item, movable, movable->moveOrigin()});
        movable->applyMove(*accepted);
    }
    if (moved.empty())
        return false;
    // Commits start only after every item has moved. One refusal sends all of them back, including
    // those that had already committed, so the selection keeps its arrangement.
    for (const Moved& entry : moved) {
        if (entry.movable->commitMove(engine))
            continue;
        for (const Moved& back : moved)
            back.movable->revertMove(back.origin, engine);
        engine.itemsDidChange();
        return false;
    }
    LayoutItems items;
    for (const Moved& entry : moved)
        items.push_back(entry.item);
    engine.finishedModifying(items);
    return true;
}

// An item that refuses to keep its rotation goes back to where it was and is not reported as
// modified.
bool keepOrRevert(LayoutItem& item, Rotatable& rotatable, const Placement& before, BaseLayoutEngine& engine)
{
    if (rotatable.commitRotation(engine))
        return true;
    rotatable.revertRotation(before.rotation, engine);
    // Restores the whole placement, since the frame or the rotation centre may have changed along
    // with the angle.
    item.setPlacement(before);
    engine.itemsDidChange();
    return false;
}

bool repeatRotationAboutEachCentre(BaseLayoutEngine& engine, double angle)
{
    LayoutItems rotated;
    for (const LayoutItemRef& item : engine.selection().selectedItems()) {
        auto* rotatable = dynamic_cast<Rotatable*>(item.get());
        if (!rotatable)
            continue;
        const std::optional<double> accepted = rotatable->proposeRotation(item->rotation() + angle, engine);
        if (!accepted)
            continue;
        // Taken before the centre is touched, so that a refusal also brings back the old centre.
        const Placement before = item->placement();
        // An unrotated item turns about the middle of its frame; one already rotated keeps the
        // centre it has.
        if (item->rotation() == 0) {
            const platform::Rect frame = item->frame();
            item->setRotationCenter({frame.midX(), frame.midY()});
        }
        item->setRotation(*accepted);
        if (keepOrRevert(*item, *rotatable, before, engine))
            rotated.push_back(item);
    }
    if (rotated.empty())
        return false;
    engine.finishedModifying(rotated);
    return true;
}

bool repeatRotationAbout(BaseLayoutEngine& engine, double angle, Point pivot)
{
    // Moves the pivot to the origin, turns, and moves back. With the pivot at (10, 0) and a
    // quarter turn from x to y, the point (20, 0) goes to (10, 0), then (0, 10), then (10, 10).
    const AffineTransform change = AffineTransform::translation(-pivot.x, -pivot.y)
                                       .concatenating(AffineTransform::rotation(angle))
                                       .concatenating(AffineTransform::translation(pivot.x, pivot.y));
    LayoutItems rotated;
    for (const LayoutItemRef& item : engine.selection().selectedItems()) {
        auto* rotatable = dynamic_cast<Rotatable*>(item.get());
        if (!rotatable)
            continue;
        const Placement before = item->placement();
        if (!rotatePlacement(
                *item, *rotatable, item->frame(), engine.effectiveTransform(*item), change, engine))
            continue;
        if (keepOrRevert(*item, *rotatable, before, engine))
            rotated.push_back(item);
    }
    if (rotated.empty())
        return false;
    // Runs only when at least one item kept its rotation, so the box does not turn away from an
    // unchanged selection.
    engine.selection().setSelectionBoxRotation(engine.selection().selectionBoxRotation() + angle);
    engine.finishedModifying(rotated);
    return true;
}

} // namespace

bool canPerform(const BaseLayoutEngine& engine, bool canDuplicate)
{
    const std::optional<RecordedTransform>& recorded = engine.lastRecordedTransform();
    if (!recorded || engine.selection().selectedItems().empty())
        return false;
    // Only a translation looks at the copies flag; a rotation can be repeated whatever
    // canDuplicate says.
    if (recorded->kind == RecordedTransform::Kind::translate && recorded->copies)
        return canDuplicate;
    return true;
}

bool perform(BaseLayoutEngine& engine, const std::function<bool()>& duplicateSelection)
{
    // Held by value, so the record in use stays the same whatever the closure and the engine calls
    // below do.
    const std::optional<RecordedTransform> recorded = engine.lastRecordedTransform();
    if (!recorded || engine.selection().selectedItems().empty())
        return false;
    if (recorded->kind == RecordedTransform::Kind::translate) {
        // Duplication comes first because repeatTranslation reads the selection, which by then
        // holds the copies; the originals stay in place.
        if (recorded->copies && (!duplicateSelection || !duplicateSelection()))
            return false;
        return repeatTranslation(engine, recorded->delta);
    }
    switch (recorded->pivot.kind) {
    case TransformPivot::Kind::eachItemCenter:
        return repeatRotationAboutEachCentre(engine, recorded->angle);
    case TransformPivot::Kind::canvasPoint:
        return repeatRotationAbout(engine, recorded->angle, recorded->pivot.point);
    // Uses the centre of the present selection's box, not a recorded point; without a box nothing
    // turns.
    case TransformPivot::Kind::selectionCenter: {
        const std::optional<OrientedBox> box = engine.selection().selectionOrientedBox();
        return box && repeatRotationAbout(engine, recorded->angle, box->center);
    }
    }
    return false;
}

} // namespace KQCanvasCore::TransformAgain
