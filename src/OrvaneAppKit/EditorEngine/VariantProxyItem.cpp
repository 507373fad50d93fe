/*
 * Shows a placed instance of compiled artwork on the canvas and turns edits of its frame and
 * rotation back into the model's placement. setContent bakes the placement at one weight into a
 * transform, a frame and a rotation; drawing scales from that baked frame to the live one.
 * writeBack works out what changed since the baking and composes it onto the model's placement.
 * The baked state is not renewed there, so setContent has to run before a further writeBack, or
 * the same change would be applied twice. The model is held weakly and locked at each use.
 */
#include "OrvaneAppKit/EditorEngine/VariantProxyItem.h"

#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "OrvaneAppKit/EditorEngine/AffineSteps.h"
#include "OrvaneAppKit/EditorEngine/CompiledContentBounds.h"
#include "OrvaneAppKit/EditorEngine/CompiledContentDescription.h"
#include "OrvaneAppKit/EditorEngine/ExtentScale.h"
#include "OrvaneAppKit/EditorEngine/OrvaneLayoutEngine.h"
#include "OrvaneAppKit/EditorEngine/UniformResize.h"
#include "OrvaneCore/Document/ProxyModel.h"

#include <cmath>

namespace OrvaneAppKit {

using namespace KQCanvasCore;
using OrvaneCore::InstancePlacement;
using OrvaneCore::Weight;
using OrvaneCore::Weighted;
using platform::AffineTransform;
using platform::Point;
using platform::Rect;

namespace {

// Turns smaller than this count as none, so rounding noise neither pins a pivot nor adds a
// rotation step.
constexpr double noRotation = 1e-12;

bool isFinite(Point point)
{
    return std::isfinite(point.x) && std::isfinite(point.y);
}

Point middle(const Rect& rect)
{
    return {rect.minX() + rect.width() / 2, rect.minY() + rect.height() / 2};
}

} // namespace

VariantProxyItem::VariantProxyItem(
    const std::shared_ptr<OrvaneCore::ProxyModel>& model, platform::UUID parentContainerID)
    : LayoutItem(model->id().uuid, Rect::make(0, 0, 0, 0), parentContainerID)
    , m_model(model)
{
}

void VariantProxyItem::setContent(std::vector<OrvaneCore::CompiledSFLayer> compiled,
    std::unordered_set<KQFile::ModelID> dependsOn, Weight weight, Point referenceCentre,
    std::optional<OrvaneCore::Paint> unitPaint)
{
    m_unitPaint = std::move(unitPaint);
    m_compiled = std::move(compiled);
    m_dependsOnVariants = std::move(dependsOn);
    m_contentBounds = compiledContentBounds(m_compiled, weight);
    m_referenceCentre = referenceCentre;
    const auto model = m_model.lock();
    // Without a model the content is baked at the identity placement.
    m_bakedPlacement
        = model ? model->placement() : Weighted<InstancePlacement>(InstancePlacement::identity());
    m_bakedWeight = weight;

    const InstancePlacement placement = m_bakedPlacement.value(weight);
    // The frame is the upright box, and the turn is kept apart as the item's rotation. With the
    // turn in the transform too, it would be applied twice and the bounds would grow.
    InstancePlacement unrotated = placement;
    unrotated.rotation = 0;
    m_bakedTransform = unrotated.transform(referenceCentre);
    establishGeometry(m_contentBounds.applying(m_bakedTransform));
    // Read back from the item, so that an untouched frame later yields a scale of 1 and no shift.
    const Rect baked = frame();
    m_bakedOrigin = baked.origin;
    m_bakedSize = baked.size;
    if (std::abs(placement.rotation) > noRotation) {
        setRotation(placement.rotation);
        Placement pinned = this->placement();
        // The turn goes about the placed reference centre, which need not be the middle of the
        // frame. With scale 2, centre x 50 and offset 10 the pivot is at x 110.
        pinned.pinnedPivot = Point {placement.scale * referenceCentre.x + placement.offsetX,
            placement.scale * referenceCentre.y + placement.offsetY};
        setPlacement(pinned);
    } else {
        setRotation(0);
    }
    m_bakedRotation = rotation();
    m_bakedRotationCentre = m_bakedRotation != 0 ? rotationCenter() : middle(frame());
}

Rect VariantProxyItem::bakedFrame() const
{
    return Rect {m_bakedOrigin, m_bakedSize};
}

RenderDescriptionRef VariantProxyItem::renderDescription(const BaseLayoutEngine& engine) const
{
    const Rect current = frame();
    // During a resize the artwork is stretched from the baked frame instead of being compiled
    // again. With a baked frame 100 wide at x 20 and a live width of 150 the scale is 1.5, and a
    // baked point at x 60 lands at (60 - 20) * 1.5 = 60 in local coordinates.
    const double scale = extentScale(current, bakedFrame()).value_or(1);
    const AffineTransform toLocal
        = m_bakedTransform.concatenating(AffineTransform::translation(-m_bakedOrigin.x, -m_bakedOrigin.y))
              .concatenating(AffineTransform::scale(scale, scale));
    return CompiledContentDescription::forItem(engine, m_compiled, m_unitPaint, toLocal, current.size);
}

bool VariantProxyItem::contains(Point point, const BaseLayoutEngine& engine) const
{
    // With no artwork to test, the whole frame takes the hit.
    if (m_compiled.empty())
        return frame().contains(point);
    const auto entries = CompiledContentDescription::entries(m_compiled, m_unitPaint,
        editorEngine(engine).resolvedPresentation(), CompiledContentDescription::mapping(m_bakedTransform),
        [](const std::optional<KQFile::ModelID>&) { return 1.0; });
    return CompiledContentDescription::contains(entries, point);
}

std::unordered_set<ResizeHandle> VariantProxyItem::supportedResizeHandles() const
{
    // Corners only, because a placement has a single scale and cannot stretch one side alone.
    return {
        ResizeHandle::topLeft, ResizeHandle::topRight, ResizeHandle::bottomLeft, ResizeHandle::bottomRight};
}

std::optional<Rect> VariantProxyItem::proposeResize(
    const Rect& proposed, ResizeHandle handle, BaseLayoutEngine&)
{
    return uniformResize(frame(), proposed, handle, 0).value_or(proposed);
}

void VariantProxyItem::writeBack(BaseLayoutEngine&)
{
    const auto model = m_model.lock();
    if (!model)
        return;
    // Stacking is written before the early returns below, so a reorder is kept even when the
    // geometry has not changed or cannot be measured.
    if (model->zOrder() != zIndex())
        model->setZOrder(zIndex());
    const Rect current = frame();
    const auto scale = extentScale(current, bakedFrame());
    // Without an extent there is no scale to derive, and the placement is left alone.
    if (!hasExtent(m_contentBounds) || !scale)
        return;
    const InstancePlacement baked = m_bakedPlacement.value(m_bakedWeight);
    const Point c = m_referenceCentre;
    const Point pivot {baked.scale * c.x + baked.offsetX, baked.scale * c.y + baked.offsetY};
    // What remains of the move once the scaling about the canvas origin is taken out. With a baked
    // origin of 20, scale 1.5 and a live origin of 50 the shift is 50 - 30 = 20, and 20 * 1.5 + 20
    // gives 50 again.
    const Point shift = current.origin - *scale * m_bakedOrigin;
    Point centre = rotationCenter();
    if (!isFinite(centre))
        centre = middle(current);

    const AffineTransform unturn = std::abs(baked.rotation) > noRotation
        ? rotationAbout(-baked.rotation, pivot)
        : AffineTransform::identity();
    const AffineTransform resize = AffineTransform::scale(*scale, *scale)
                                       .concatenating(AffineTransform::translation(shift.x, shift.y));
    const AffineTransform turn
        = std::abs(rotation()) > noRotation ? rotationAbout(rotation(), centre) : AffineTransform::identity();
    // Steps apply from left to right: undo the baked turn about its old pivot, map the upright
    // baked frame onto the live one, then turn about the live centre. Scaling before the old turn
    // is undone would act on tilted artwork.
    const AffineTransform change = unturn.concatenating(resize).concatenating(turn);
    // An untouched item ends here, so rounding noise does not reach the model.
    if (distanceFromIdentity(change) < 1e-9)
        return;

    const OrvaneCore::AffectedWeights affected = model->linkedAcrossWeights()
        ? OrvaneCore::AffectedWeights::everyWeight()
        : OrvaneCore::AffectedWeights::only(m_bakedWeight);
    Weighted<InstancePlacement> placement = model->placement();
    // Each affected weight gets the same change on top of its own placement, so differences
    // between weights survive. A move by 10 shifts each of them by 10 from where it was.
    placement.update(affected, [&](const InstancePlacement& value) {
        return InstancePlacement::fromMatrix(value.transform(c).concatenating(change), c);
    });
    model->setPlacement(placement);
}

void VariantProxyItem::copyContent(const VariantProxyItem& source)
{
    m_compiled = source.m_compiled;
    m_contentBounds = source.m_contentBounds;
    m_referenceCentre = source.m_referenceCentre;
    m_bakedPlacement = source.m_bakedPlacement;
    m_bakedWeight = source.m_bakedWeight;
    m_bakedTransform = source.m_bakedTransform;
    m_bakedOrigin = source.m_bakedOrigin;
    m_bakedSize = source.m_bakedSize;
    m_bakedRotation = source.m_bakedRotation;
    m_bakedRotationCentre = source.m_bakedRotationCentre;
    m_dependsOnVariants = source.m_dependsOnVariants;
    m_unitPaint = source.m_unitPaint;
    // The live frame is taken over next to the baked one, so a resize not yet written back carries
    // over and is still measured from the same start.
    establishGeometry(source.frame());
    setRotation(source.rotation());
    if (source.rotation() != 0) {
        Placement pinned = placement();
        // Without the pin the copy could turn about another point than its source.
        pinned.pinnedPivot = source.rotationCenter();
        setPlacement(pinned);
    }
}

std::shared_ptr<LayoutItem> VariantProxyItem::duplicate(BaseLayoutEngine& engine)
{
    const auto model = m_model.lock();
    if (!model)
        return nullptr;
    auto clone = model->cloned();
    auto item = std::make_shared<VariantProxyItem>(clone, parentContainerID());
    // The item itself refers to its model weakly, so this strong reference keeps the clone alive
    // while nothing else owns it.
    item->m_ownedClone = clone;
    item->setProvisional(true);
    item->copyContent(*this);
    item->setZIndex(engine.nextZIndex(parentContainerID()));
    engine.add({item});
    return item;
}

bool VariantProxyItem::isAtNaturalSize() const
{
    const auto model = m_model.lock();
    if (!model)
        return true;
    const auto placement = model->placement();
    for (Weight weight : OrvaneCore::allWeights) {
        // One scaled weight is enough to say no. A scale of 1.00005 still counts as natural,
        // 1.0002 does not.
        if (std::abs(placement.value(weight).scale - 1) >= 1e-4)
            return false;
    }
    return true;
}

void VariantProxyItem::resetToNaturalSize()
{
    const auto model = m_model.lock();
    if (!model || !hasExtent(m_contentBounds))
        return;
    const Point c = m_referenceCentre;
    auto placement = model->placement();
    for (Weight weight : OrvaneCore::allWeights) {
        InstancePlacement value = placement.value(weight);
        // Moves the offset so that the reference centre stays in place while the scale drops to 1.
        // With centre x 50, scale 2 and offset 10 it lies at 110; the new offset of 60 gives 50 +
        // 60 = 110. The rotation is kept.
        value.offsetX += (value.scale - 1) * c.x;
        value.offsetY += (value.scale - 1) * c.y;
        value.scale = 1;
        placement.setValue(value, weight);
    }
    model->setPlacement(placement);
}

bool VariantProxyItem::isAtNaturalPosition() const
{
    const auto model = m_model.lock();
    if (!model)
        return true;
    const auto placement = model->placement();
    for (Weight weight : OrvaneCore::allWeights) {
        const InstancePlacement& value = placement.value(weight);
        if (std::abs(value.offsetX) >= 1e-4 || std::abs(value.offsetY) >= 1e-4
            || std::abs(value.rotation) >= 1e-9)
            return false;
    }
    return true;
}

void VariantProxyItem::resetToNaturalPosition()
{
    const auto model = m_model.lock();
    if (!model)
        return;
    auto placement = model->placement();
    for (Weight weight : OrvaneCore::allWeights) {
        InstancePlacement value = placement.value(weight);
        // The scale is left as it is; resetToNaturalSize deals with that.
        value.offsetX = 0;
        value.offsetY = 0;
        value.rotation = 0;
        placement.setValue(value, weight);
    }
    model->setPlacement(placement);
}

std::shared_ptr<OrvaneCore::PlacedInstanceModel> VariantProxyItem::placedModel() const
{
    return m_model.lock();
}

SealedInk VariantProxyItem::sealedOnionInk(Weight weight, OrvaneCore::RenderMode renderMode) const
{
    const auto model = m_model.lock();
    // Uses the model's present placement at the requested weight, which may differ from the baked
    // weight, and falls back to the baked placement once the model is gone.
    const InstancePlacement placement = (model ? model->placement() : m_bakedPlacement).value(weight);
    return OrvaneAppKit::sealedOnionInk(
        m_compiled, weight, renderMode, placement.transform(m_referenceCentre));
}

void VariantProxyItem::translateModel(Point delta)
{
    if (const auto model = m_model.lock())
        model->translateAsObject(delta);
}

} // namespace OrvaneAppKit
