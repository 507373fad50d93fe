/*
 * Ties a group in the document to its container on the canvas at one weight. Placement is loaded
 * from the model for that weight, changed live by resizing, shearing or flipping, and stored by
 * writeBack(), which picks its way by whether the group links its geometry across weights and
 * whether it has geometry per weight. The local bounds come from the children and enter both the
 * placement matrix and the write-back, so they must be current before either is used. The model is
 * held weakly; a duplicate owns its cloned model.
 */
#include "OrvaneAppKit/CanvasItems/OrvaneGroupItem.h"

#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "OrvaneAppKit/CanvasItems/ContainerPlacementStore.h"
#include "OrvaneAppKit/CanvasItems/FrozenObject.h"
#include "OrvaneAppKit/CanvasItems/InvertibleShear.h"
#include "OrvaneAppKit/CanvasItems/ModelObjectItemSteps.h"
#include "OrvaneAppKit/CanvasItems/PresentingEngine.h"
#include "OrvaneAppKit/CanvasItems/TurnAndShearFields.h"
#include "OrvaneAppKit/CanvasItems/UnitOverridePlan.h"
#include "OrvaneCore/Geometry/ShapeGeometry.h"
#include "OrvaneCore/Geometry/WeightGestureDelta.h"

#include <cmath>

namespace OrvaneAppKit {

using OrvaneCore::GroupModel;
using OrvaneCore::ObjectTransform;
using OrvaneCore::Weight;

namespace {

// Maps two opposite corners and rebuilds the rectangle from them, since a negative scale swaps
// their order. With x 10, width 20, scale -2 and offset 100 the corners land at 80 and 40, giving
// x 40 and width 40.
platform::Rect mapped(const platform::Rect& rect, platform::Size scale, platform::Point offset)
{
    const platform::AffineTransform map {scale.width, 0, 0, scale.height, offset.x, offset.y};
    const platform::Point a = map.apply(rect.origin);
    const platform::Point b
        = map.apply(platform::Point {rect.origin.x + rect.size.width, rect.origin.y + rect.size.height});
    return platform::Rect::make(
        std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

// Rotation and shear where they differ; the centre only when the transform has one.
void writeOwnTransform(GroupModel& model, const ObjectTransform& transform)
{
    if (model.rotation() != transform.rotation)
        model.setRotation(transform.rotation);
    if (model.shearX() != transform.shearX)
        model.setShearX(transform.shearX);
    if (model.shearY() != transform.shearY)
        model.setShearY(transform.shearY);
    // A transform without a centre leaves the model's stored centre as it is rather than clearing
    // it.
    if (transform.center && model.rotationCenter() != *transform.center)
        model.setRotationCenter(*transform.center);
}

} // namespace

OrvaneGroupItem::OrvaneGroupItem(
    const std::shared_ptr<GroupModel>& model, platform::UUID parentContainerID, Weight weight)
    : BaseContainerItem(model->id().uuid, parentContainerID)
    , m_model(model)
{
    update(*model, weight);
}

void OrvaneGroupItem::update(const GroupModel& model, Weight weight)
{
    setLocked(model.isLocked());
    setHidden(!model.isVisible());
    loadPlacement(model, weight);
    setZIndex(model.zOrder());
}

void OrvaneGroupItem::loadPlacement(const GroupModel& model, Weight weight)
{
    // The copy is taken and set before the transform is read into the item; the other way round,
    // its old rotation and shear would overwrite those just read.
    auto placement = this->placement();
    placement.translation = model.offset(weight);
    placement.scale = model.scale(weight);
    setPlacement(placement);
    readObjectTransform(*this, model.transform(weight));
}

void OrvaneGroupItem::updateLocalBounds(KQCanvasCore::BaseLayoutEngine& engine)
{
    if (engine.children(id()).empty())
        return;
    setLocalBounds(childrenBounds(id(), engine));
}

std::optional<std::string> OrvaneGroupItem::provisionalActionName() const
{
    return "Duplicate";
}

bool OrvaneGroupItem::restoreIfFrozen(OrvaneCore::Weight weight)
{
    const auto model = m_model.lock();
    if (!model || !isFrozen(*model))
        return false;
    update(*model, weight);
    return true;
}

void OrvaneGroupItem::writeBack(KQCanvasCore::BaseLayoutEngine& engine)
{
    const auto model = m_model.lock();
    if (!model)
        return;
    const Weight weight = PresentingEngine::of(engine).presentation().weight;
    const auto placement = this->placement();
    // The pivot is carried along only while there is a turn or shear for it to act on; for a plain
    // move or scale it is dropped.
    ObjectTransform live {placement.rotation, placement.shear.x, placement.shear.y, placement.pinnedPivot};
    if (live.rotation == 0 && live.shearX == 0 && live.shearY == 0)
        live.center = std::nullopt;
    if (model->linkGeometryAcrossWeights() && model->hasPerWeightGeometry()) {
        // The edit is expressed as the change from the model's placement at this weight to the
        // live one, both applied to the same local bounds. With bounds from 0 to 100, scale 1, a
        // stored offset of 10 and a live one of 25, the rectangles run from 10 to 110 and from 25
        // to 125: a move by 15. Both must be worked out before the model changes.
        const platform::Rect baked = mapped(localBounds(), model->scale(weight), model->offset(weight));
        const platform::Rect current = mapped(localBounds(), placement.scale, placement.translation);
        const auto delta
            = OrvaneCore::WeightGestureDelta::between(OrvaneCore::ShapeGeometry::rectangle(baked),
                model->transform(weight), OrvaneCore::ShapeGeometry::rectangle(current), live);
        model->apply(delta, weight, localBounds());
    } else if (model->linkGeometryAcrossWeights()) {
        // Linked, with no geometry per weight: the one shared placement is written, and only where
        // it differs.
        if (model->offset() != placement.translation)
            model->setOffset(placement.translation);
        if (model->scale() != placement.scale)
            model->setScale(placement.scale);
        writeOwnTransform(*model, live);
    } else {
        // Unlinked: the edit is stored under the presented weight alone.
        model->setOffset(placement.translation, weight);
        model->setScale(placement.scale, weight);
        model->setTransform(live, weight);
    }
    if (model->zOrder() != zIndex())
        model->setZOrder(zIndex());
}

std::shared_ptr<KQCanvasCore::LayoutItem> OrvaneGroupItem::duplicate(KQCanvasCore::BaseLayoutEngine& engine)
{
    const auto model = m_model.lock();
    if (!model)
        return nullptr;
    const Weight weight = PresentingEngine::of(engine).presentation().weight;
    auto clone = model->cloned();
    auto copy = std::make_shared<OrvaneGroupItem>(clone, parentContainerID(), weight);
    // The item refers to its model weakly, so the copy must hold the clone itself.
    copy->m_ownedClone = clone;
    addProvisionalCopy(engine, copy);
    duplicateMembers(engine, id(), copy->id(),
        [&](OrvaneAppKit::GroupableItem& member) { member.reparentModel(clone, nullptr); });
    // Has to follow the copying of the members, as a group without children skips the calculation.
    copy->updateLocalBounds(engine);
    return copy;
}

std::optional<platform::Rect> OrvaneGroupItem::proposeResize(
    const platform::Rect& frame, KQCanvasCore::ResizeHandle, KQCanvasCore::BaseLayoutEngine&)
{
    // A side of exactly 1 is still accepted: 1 by 40 passes, 0.5 by 40 is refused.
    if (frame.size.width >= 1 && frame.size.height >= 1)
        return frame;
    return std::nullopt;
}

void OrvaneGroupItem::revertResize(const platform::Rect& frame, KQCanvasCore::BaseLayoutEngine&)
{
    setLayout(frame);
}

std::optional<KQCanvasCore::ShearFactors> OrvaneGroupItem::proposeShear(
    KQCanvasCore::ShearFactors shear, KQCanvasCore::BaseLayoutEngine&)
{
    return invertibleShear(shear);
}

void OrvaneGroupItem::flip(bool horizontal, platform::Point about, KQCanvasCore::BaseLayoutEngine& engine)
{
    const platform::AffineTransform mirror = horizontal
        ? platform::AffineTransform {-1, 0, 0, 1, 2 * about.x, 0}
        : platform::AffineTransform {1, 0, 0, -1, 0, 2 * about.y};
    const platform::AffineTransform parent = engine.parentTransform(*this);
    // The mirror is given in the engine's outer space but the placement lives in the parent's.
    // Points therefore go out through the parent, are mirrored, and come back through its inverse.
    const platform::AffineTransform local = parent.concatenating(mirror).concatenating(parent.inverted());
    auto placement = this->placement();
    if (std::abs(local.b) < 1e-9 && std::abs(local.c) < 1e-9) {
        // The sign of a tells which local axis is mirrored, which need not be the one asked for:
        // inside a parent turned by 90 degrees a horizontal flip becomes a vertical one here.
        const bool h = local.a < 0;
        const double g = h ? local.tx : local.ty;
        const bool wasTransformed = placement.rotation != 0 || !placement.shear.isIdentity();
        const platform::Point centre = rotationCenter();
        if (h) {
            // A coordinate p becomes g - p, so the offset is reflected and the scale changes sign.
            // With the axis at 100, g is 200: offset 30 and scale 2 become 170 and -2, and a child
            // at 10, shown at 50 before, is shown at 150.
            placement.translation.x = g - placement.translation.x;
            placement.scale.width = -placement.scale.width;
        } else {
            placement.translation.y = g - placement.translation.y;
            placement.scale.height = -placement.scale.height;
        }
        // Mirroring reverses the sense of a turn and a shear, so both change sign. They also need
        // their pivot reflected: with g 200, a centre at 60 moves to 140. An upright group gets no
        // pinned pivot.
        placement.rotation = -placement.rotation;
        placement.shear = {-placement.shear.x, -placement.shear.y};
        placement.pinnedPivot = wasTransformed ? std::optional(h ? platform::Point {g - centre.x, centre.y}
                                                                 : platform::Point {centre.x, g - centre.y})
                                               : std::nullopt;
        setPlacement(placement);
        return;
    }
    // Under a parent that is turned at an odd angle the mirror mixes both axes, so the whole
    // matrix is rebuilt and split into placement fields again. If it cannot be split, the group
    // stays unflipped.
    if (auto decomposed
        = KQCanvasCore::Placement::decompose(placement.matrix(localBounds()).concatenating(local)))
        setPlacement(*decomposed);
}

bool OrvaneGroupItem::bakeContainerTransform(const platform::AffineTransform& transform)
{
    const auto model = m_model.lock();
    if (!model)
        return true;
    const auto decomposed
        = KQCanvasCore::Placement::decompose(placement().matrix(localBounds()).concatenating(transform));
    // False means the combined matrix has no placement form, and the model is then left untouched.
    // A model that is gone counts as done.
    if (!decomposed)
        return false;
    storeContainerPlacement(*model, *decomposed);
    // The new placement is stored first, and only then are the weights collapsed.
    if (model->hasPerWeightGeometry())
        model->collapseWeights();
    return true;
}

std::optional<std::vector<KQCanvasCore::SubtreeRenderPass>> OrvaneGroupItem::subtreeRenderPlan(
    const KQCanvasCore::BaseLayoutEngine& engine) const
{
    auto model = m_model.lock();
    if (!model)
        return std::nullopt;
    return UnitOverridePlan::plan(
        OrvaneCore::ColorOverrideContainer(std::move(model)), PresentingEngine::of(engine));
}

} // namespace OrvaneAppKit
