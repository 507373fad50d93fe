/*
 * Shows a proxy's compiled content and carries edits of the item's geometry back to the model.
 * setContent() records a baseline of placement, weight, transform and frame; rendering, hit
 * testing and write-back work from it, so it has to run first. duplicate() copies that baseline
 * along with the current geometry. The model is held weakly: once it is gone, write-back and
 * resets do nothing, and the item counts as being at its natural size and position.
 */
#include "OrvaneAppKit/CanvasItems/VariantProxyItem.h"

#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "OrvaneAppKit/CanvasItems/CompiledContentBounds.h"
#include "OrvaneAppKit/CanvasItems/CompiledContentDescription.h"
#include "OrvaneAppKit/CanvasItems/ExtentScale.h"
#include "OrvaneAppKit/CanvasItems/ModelObjectItemSteps.h"
#include "OrvaneAppKit/CanvasItems/PlacedInstancePlacement.h"
#include "OrvaneAppKit/CanvasItems/UniformResize.h"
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

Point middle(const Rect& rect)
{
    return {rect.minX() + rect.width() / 2, rect.minY() + rect.height() / 2};
}

} // namespace

// The frame stays empty until setContent() supplies something to measure.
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
    // Measured from the member, as the parameter has been moved from by now.
    m_contentBounds = compiledContentBounds(m_compiled, weight);
    m_referenceCentre = referenceCentre;
    const auto model = m_model.lock();
    m_bakedPlacement
        = model ? model->placement() : Weighted<InstancePlacement>(InstancePlacement::identity());
    m_bakedWeight = weight;

    const InstancePlacement placement = m_bakedPlacement.value(weight);
    // The item carries its rotation separately, so leaving it in the transform that makes the
    // frame would count it twice.
    InstancePlacement unrotated = placement;
    unrotated.rotation = 0;
    m_bakedTransform = unrotated.transform(referenceCentre);
    establishGeometry(m_contentBounds.applying(m_bakedTransform));
    // Read back once the geometry is set, so later changes are compared with the frame the item
    // really took.
    const Rect baked = frame();
    m_bakedOrigin = baked.origin;
    m_bakedSize = baked.size;
    bakePlacementRotation(*this, placement, referenceCentre);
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
    return CompiledContentDescription::forItem(engine, m_compiled, m_unitPaint,
        bakedContentToLocal(m_bakedTransform, current, bakedFrame()), current.size);
}

bool VariantProxyItem::contains(Point point, const BaseLayoutEngine& engine) const
{
    // Without layers there is no ink to hit, so the whole frame stands in.
    if (m_compiled.empty())
        return frame().contains(point);
    return CompiledContentDescription::itemContains(engine, m_compiled, m_unitPaint, m_bakedTransform, point);
}

std::unordered_set<ResizeHandle> VariantProxyItem::supportedResizeHandles() const
{
    return cornerResizeHandles();
}

std::optional<Rect> VariantProxyItem::proposeResize(
    const Rect& proposed, ResizeHandle handle, BaseLayoutEngine&)
{
    // With margin 0 the whole frame scales; when neither axis has an extent there is no ratio, and
    // the proposal is taken as it is.
    return uniformResize(frame(), proposed, handle, 0).value_or(proposed);
}

void VariantProxyItem::writeBack(BaseLayoutEngine&)
{
    const auto model = m_model.lock();
    if (!model)
        return;
    if (model->zOrder() != zIndex())
        model->setZOrder(zIndex());
    // The stacking order is written before this test because it applies to empty content too,
    // whereas a box without extent gives no scale to derive.
    if (!hasExtent(m_contentBounds))
        return;
    // Uses the weight of the bake, as the frame compared against belongs to that weight.
    if (const auto change
        = placementChange(*this, m_bakedPlacement.value(m_bakedWeight), m_referenceCentre, bakedFrame()))
        composePlacementChange(*model, *change, m_bakedWeight, m_referenceCentre);
}

// Keeps the source's bake beside its current frame, so a move not yet written back still counts as
// a change when the copy is written.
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
    establishGeometry(source.frame());
    copyPinnedRotation(*this, source);
}

std::shared_ptr<LayoutItem> VariantProxyItem::duplicate(BaseLayoutEngine& engine)
{
    const auto model = m_model.lock();
    if (!model)
        return nullptr;
    auto clone = model->cloned();
    auto item = std::make_shared<VariantProxyItem>(clone, parentContainerID());
    // m_model is weak, so without this owner the clone could expire as soon as the function
    // returns.
    item->m_ownedClone = clone;
    item->copyContent(*this);
    addProvisionalCopy(engine, item);
    return item;
}

bool VariantProxyItem::isAtNaturalSize() const
{
    const auto model = m_model.lock();
    if (!model)
        return true;
    const auto placement = model->placement();
    for (Weight weight : OrvaneCore::allWeights) {
        // A scale of 1.00005 still counts as natural and 1.0002 does not; one weight that is off
        // is enough to fail.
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
        // Scaling by s about the origin shifts the centre c by (s - 1) * c, and moving that shift
        // into the offset makes up for its loss when the scale becomes 1. With scale 2 and centre
        // (10, 20) the offset grows by (10, 20). The scale is reset last because both sums read
        // it.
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
    return !model || hasNaturalPlacementPosition(*model);
}

void VariantProxyItem::resetToNaturalPosition()
{
    if (const auto model = m_model.lock())
        resetPlacementPosition(*model);
}

std::shared_ptr<OrvaneCore::PlacedInstanceModel> VariantProxyItem::placedModel() const
{
    return m_model.lock();
}

SealedInk VariantProxyItem::sealedOnionInk(Weight weight, OrvaneCore::RenderMode renderMode) const
{
    const auto model = m_model.lock();
    // The model's present placement is preferred; the baked one serves only once the model is
    // gone.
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
