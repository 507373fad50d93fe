/*
 * Shows an adornment on the canvas as an item whose frame is the box around its compiled outlines.
 * setContent records the placement, weight, centre and frame the outlines were laid out with.
 * Drawing maps from that record to the current frame, and writeBack compares the item with it to
 * find what an edit changed and puts the change on the model. So setContent, or duplicate copying
 * the record, has to come before either. The model is held weakly, and methods that need it do
 * nothing or fall back once it is gone.
 */
#include "OrvaneAppKit/CanvasItems/AdornmentInstanceItem.h"

#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "KQCanvasCore/Layout/ResizeHandle.h"
#include "OrvaneAppKit/CanvasItems/CompiledContentDescription.h"
#include "OrvaneAppKit/CanvasItems/ExtentScale.h"
#include "OrvaneAppKit/CanvasItems/ModelObjectItemSteps.h"
#include "OrvaneAppKit/CanvasItems/PlacedInstancePlacement.h"
#include "OrvaneAppKit/CanvasItems/UniformResize.h"
#include "OrvaneCore/Compile/InstancePlacementOverrides.h"
#include "OrvaneCore/Stroke/DashLengthScaling.h"

#include <cmath>

namespace OrvaneAppKit {

using OrvaneCore::InstancePlacement;
using OrvaneCore::Weight;

namespace {

// Every outline of the weight, draw and erase steps alike.
std::vector<platform::GraphicsPath> contentPaths(
    const std::vector<OrvaneCore::CompiledSFLayer>& layers, Weight weight)
{
    std::vector<platform::GraphicsPath> paths;
    // Takes the outline nearest to the weight, so a layer need not have that very weight. Empty
    // paths are dropped, as they have no ink to add to the frame.
    auto take = [&](const OrvaneCore::OutlinesByWeight& outlines) {
        if (auto path = OrvaneCore::pathClosestTo(outlines, weight); path && !path->isEmpty())
            paths.push_back(std::move(*path));
    };
    for (const auto& layer : layers) {
        if (const auto* simple = std::get_if<OrvaneCore::CompiledLayer>(&layer)) {
            take(simple->pathsByWeight);
        } else {
            for (const auto& step : std::get<OrvaneCore::CompositeLayer>(layer).steps)
                take(step.pathsByWeight);
        }
    }
    return paths;
}

// Boxes without width or height still count, so a thin line is not lost: one at x 10 with width 0,
// joined to one from 0 to 4, gives 0 to 10.
platform::Rect unionRect(const platform::Rect& a, const platform::Rect& b)
{
    const double minX = std::min(a.minX(), b.minX());
    const double minY = std::min(a.minY(), b.minY());
    const double maxX = std::max(a.origin.x + a.size.width, b.origin.x + b.size.width);
    const double maxY = std::max(a.origin.y + a.size.height, b.origin.y + b.size.height);
    return platform::Rect::make(minX, minY, maxX - minX, maxY - minY);
}

} // namespace

// The frame is empty until setContent measures the outlines.
AdornmentInstanceItem::AdornmentInstanceItem(
    const std::shared_ptr<OrvaneCore::AdornmentModel>& model, platform::UUID parentContainerID)
    : LayoutItem(model->id().uuid, platform::Rect::make(0, 0, 0, 0), parentContainerID)
    , m_model(model)
{
}

void AdornmentInstanceItem::setContent(std::vector<OrvaneCore::CompiledSFLayer> layers, Weight weight,
    std::optional<OrvaneCore::Paint> unitPaint)
{
    m_compiled = std::move(layers);
    m_unitPaint = std::move(unitPaint);
    // Centre, placement and weight are all stored before bakedTransform is called below, because
    // it reads them from the members.
    m_referenceCentre = OrvaneCore::instanceReferenceCentre(m_compiled);
    const auto model = m_model.lock();
    m_bakedPlacement
        = model ? model->placement() : OrvaneCore::Weighted<InstancePlacement>(InstancePlacement::identity());
    m_bakedWeight = weight;
    const platform::AffineTransform place = bakedTransform();
    std::optional<platform::Rect> bounds;
    // Each path is moved into place before it is measured, so scale, flip and offset are already
    // in the frame. Rotation is not: the box is that of the upright content.
    for (const auto& path : contentPaths(m_compiled, weight)) {
        const platform::Rect box = path.transformed(place).pathBoundingBox();
        bounds = bounds ? unionRect(*bounds, box) : box;
    }
    const platform::Rect frame = bounds.value_or(platform::Rect::make(0, 0, 0, 0));
    setFrame(frame);
    // Kept apart from the frame, which later edits move; the baked origin and size stay as the
    // base that a change is measured from.
    m_bakedOrigin = frame.origin;
    m_bakedSize = frame.size;
    // The turn left out of the frame is given to the item here, so that it is applied once and not
    // twice.
    bakePlacementRotation(*this, m_bakedPlacement[weight], m_referenceCentre);
}

// Uses the recorded placement and not the model's present one, so a change to the model does not
// shift the mapping until setContent runs again. Rotation is cleared on a copy; the record keeps
// it.
platform::AffineTransform AdornmentInstanceItem::bakedTransform() const
{
    InstancePlacement unturned = m_bakedPlacement[m_bakedWeight];
    unturned.rotation = 0;
    return unturned.transform(m_referenceCentre);
}

KQCanvasCore::RenderDescriptionRef AdornmentInstanceItem::renderDescription(
    const KQCanvasCore::BaseLayoutEngine& engine) const
{
    const platform::Rect current = frame();
    // The baked and the current frame together give the mapping, so a resize in progress is drawn
    // from the same outlines without compiling again.
    return CompiledContentDescription::forItem(engine, m_compiled, m_unitPaint,
        bakedContentToLocal(bakedTransform(), current, platform::Rect {m_bakedOrigin, m_bakedSize}),
        current.size);
}

bool AdornmentInstanceItem::contains(
    platform::Point point, const KQCanvasCore::BaseLayoutEngine& engine) const
{
    // With no outlines there is no ink to test against, so the frame decides.
    if (m_compiled.empty())
        return frame().contains(point);
    return CompiledContentDescription::itemContains(engine, m_compiled, m_unitPaint, bakedTransform(), point);
}

std::unordered_set<KQCanvasCore::ResizeHandle> AdornmentInstanceItem::supportedResizeHandles() const
{
    return cornerResizeHandles();
}

std::optional<platform::Rect> AdornmentInstanceItem::proposeResize(
    const platform::Rect& proposed, KQCanvasCore::ResizeHandle handle, KQCanvasCore::BaseLayoutEngine&)
{
    const platform::Rect current = frame();
    // Content with only a height (a vertical line) grows by its height alone and stays on its
    // line; content with only a width is left to the proposed frame.
    if (current.size.width > 0 && !(current.size.height > 0))
        return proposed;
    // Where no uniform size can be worked out, the proposed frame is used as it is.
    return uniformResize(current, proposed, handle, 0).value_or(proposed);
}

void AdornmentInstanceItem::writeBack(KQCanvasCore::BaseLayoutEngine&)
{
    const auto model = m_model.lock();
    if (!model)
        return;
    // Compared first, so an unchanged order causes no write to the model. This comes before the
    // extent check, so content without extent still gets its new order.
    if (model->zOrder() != zIndex())
        model->setZOrder(zIndex());
    // Without a baked extent there is no size to compare the frame with, so the placement is left
    // alone.
    if (!hasExtent(platform::Rect {m_bakedOrigin, m_bakedSize}))
        return;
    // The change is taken against the baked placement and frame, and an item that was not edited
    // gives none, so nothing is written.
    if (const auto change = placementChange(*this, m_bakedPlacement[m_bakedWeight], m_referenceCentre,
            platform::Rect {m_bakedOrigin, m_bakedSize}))
        composePlacementChange(*model, *change, m_bakedWeight, m_referenceCentre);
}

std::shared_ptr<KQCanvasCore::LayoutItem> AdornmentInstanceItem::duplicate(
    KQCanvasCore::BaseLayoutEngine& engine)
{
    const auto model = m_model.lock();
    if (!model)
        return nullptr;
    auto clone = model->cloned();
    auto copy = std::make_shared<AdornmentInstanceItem>(clone, parentContainerID());
    // The item's main reference to its model is weak, so this one keeps the clone alive after the
    // local pointer is gone.
    copy->m_ownedClone = clone;
    copy->m_sourceInstanceID = model->id();
    // The baked record is copied instead of rebuilt with setContent, so a copy made in the middle
    // of an edit has the same base and the same unsaved difference as its source.
    copy->m_compiled = m_compiled;
    copy->m_referenceCentre = m_referenceCentre;
    copy->m_unitPaint = m_unitPaint;
    copy->m_bakedPlacement = m_bakedPlacement;
    copy->m_bakedWeight = m_bakedWeight;
    copy->m_bakedOrigin = m_bakedOrigin;
    copy->m_bakedSize = m_bakedSize;
    copy->setFrame(frame());
    copyPinnedRotation(*copy, *this);
    // Comes last, so the engine receives a copy that is already complete.
    addProvisionalCopy(engine, copy);
    return copy;
}

bool AdornmentInstanceItem::isAtNaturalSize() const
{
    const auto model = m_model.lock();
    if (!model)
        return true;
    const auto placement = model->placement();
    // Every weight must be within the tolerance: a scale of 1.00005 passes as natural, while 1.001
    // in a single weight does not.
    for (const Weight weight : OrvaneCore::allWeights) {
        if (std::abs(placement[weight].scale - 1) > 1e-4)
            return false;
    }
    return true;
}

void AdornmentInstanceItem::resetToNaturalSize()
{
    const auto model = m_model.lock();
    if (!model)
        return;
    // Edits a copy and sets it once after the loop, so the model changes in one step. Offset, flip
    // and rotation are kept.
    auto placement = model->placement();
    for (const Weight weight : OrvaneCore::allWeights) {
        InstancePlacement value = placement[weight];
        value.scale = 1;
        placement.setValue(value, weight);
    }
    model->setPlacement(placement);
}

bool AdornmentInstanceItem::isAtNaturalPosition() const
{
    const auto model = m_model.lock();
    // Without a model there is nothing to reset, so the position counts as natural.
    return !model || hasNaturalPlacementPosition(*model);
}

void AdornmentInstanceItem::resetToNaturalPosition()
{
    if (const auto model = m_model.lock())
        resetPlacementPosition(*model);
}

SealedInk AdornmentInstanceItem::sealedOnionInk(Weight weight, OrvaneCore::RenderMode renderMode) const
{
    const auto model = m_model.lock();
    // Prefers the model's present placement over the baked one, which serves only when the model
    // is gone.
    const InstancePlacement placement = (model ? model->placement() : m_bakedPlacement)[weight];
    // The comparison is exact, so even a tiny offset takes the full transform, and only an
    // untouched placement gets the plain identity.
    const bool unplaced = placement.scale == 1 && !placement.flippedH && placement.offsetX == 0
        && placement.offsetY == 0 && placement.rotation == 0;
    return OrvaneAppKit::sealedOnionInk(m_compiled, weight, renderMode,
        unplaced ? platform::AffineTransform::identity() : placement.transform(m_referenceCentre));
}

// Acts on the model alone; the frame and the baked record are not touched here.
void AdornmentInstanceItem::translateModel(platform::Point delta)
{
    if (const auto model = m_model.lock())
        model->translateAsObject(delta);
}

} // namespace OrvaneAppKit
