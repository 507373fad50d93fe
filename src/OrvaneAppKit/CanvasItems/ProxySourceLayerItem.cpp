/*
 * Shows one source layer of a proxy on the canvas and turns edits of it into changes of the
 * proxy's override for that layer. setContent bakes compiled content into a frame, a rotation and
 * a remembered baseline; writeBack measures how far the item has left that baseline, while flip
 * builds its change directly. Both go through applyToOverride, the one place that composes a
 * change into the stored overrides. The baseline moves only in setContent, so a new bake has to
 * follow a write before the next writeBack, or the same change is composed twice. The proxy is
 * held weakly, and without it reads fall back to the identity and writes do nothing.
 */
#include "OrvaneAppKit/CanvasItems/ProxySourceLayerItem.h"

#include "OrvaneAppKit/CanvasItems/AffineSteps.h"
#include "OrvaneAppKit/CanvasItems/CompiledContentBounds.h"
#include "OrvaneAppKit/CanvasItems/CompiledContentDescription.h"
#include "OrvaneAppKit/CanvasItems/ExtentScale.h"
#include "OrvaneCore/Compile/InstancePlacementOverrides.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Document/ProxyModel.h"
#include "OrvaneCore/Document/VariantModel.h"

#include <cmath>
#include <unordered_set>

namespace OrvaneAppKit {

using namespace KQCanvasCore;
using OrvaneCore::ProxyLayerOverride;
using OrvaneCore::Weight;
using OrvaneCore::Weighted;
using platform::AffineTransform;
using platform::Point;
using platform::Rect;

namespace {

constexpr double noRotation = 1e-12;

Point middle(const Rect& rect)
{
    return {rect.minX() + rect.width() / 2, rect.minY() + rect.height() / 2};
}

} // namespace

// The item takes the source layer's own identifier, and its frame stays empty until setContent
// establishes one.
ProxySourceLayerItem::ProxySourceLayerItem(const std::shared_ptr<OrvaneCore::ProxyModel>& model,
    KQFile::ModelID sourceLayerID, platform::UUID parentContainerID)
    : LayoutItem(sourceLayerID.uuid, Rect::make(0, 0, 0, 0), parentContainerID)
    , m_model(model)
    , m_sourceLayerID(std::move(sourceLayerID))
{
}

// A weight without a known content centre uses the origin.
Point ProxySourceLayerItem::centre(Weight weight) const
{
    const auto found = m_centresByWeight.find(weight);
    return found == m_centresByWeight.end() ? Point {} : found->second;
}

AffineTransform ProxySourceLayerItem::outer(Weight weight) const
{
    const auto found = m_outerByWeight.find(weight);
    return found == m_outerByWeight.end() ? AffineTransform::identity() : found->second;
}

ProxyLayerOverride ProxySourceLayerItem::layerOverride(Weight weight) const
{
    const auto model = m_model.lock();
    if (!model)
        return ProxyLayerOverride::identity();
    const auto overrides = model->layerOverrides();
    const auto found = overrides.find(m_sourceLayerID.stringValue());
    return found == overrides.end() ? ProxyLayerOverride::identity() : found->second.value(weight);
}

void ProxySourceLayerItem::setContent(std::vector<OrvaneCore::CompiledSFLayer> compiled,
    OuterTransforms outerByWeight, Weight weight, std::optional<OrvaneCore::Paint> unitPaint)
{
    m_compiled = std::move(compiled);
    m_unitPaint = std::move(unitPaint);
    m_bakedWeight = weight;
    m_outerByWeight = std::move(outerByWeight);
    // The centres and outer transforms have to be in place before the placement is worked out
    // below, since centre() and outer() read these maps.
    m_centresByWeight = OrvaneCore::contentCentresByWeight(m_compiled);
    m_contentBounds = compiledContentBounds(m_compiled, weight);

    const Point c = centre(weight);
    const AffineTransform placed = layerOverride(weight).transform(c).concatenating(outer(weight));
    // A mirrored matrix has its first axis negated before the angle is read, so a plain horizontal
    // mirror (a = -1, b = 0) gives 0 rather than a half turn. A vertical mirror (a = 1, b = 0)
    // then reads as a half turn, with the mirroring left in the baked transform.
    const double angle
        = placed.determinant() < 0 ? std::atan2(-placed.b, -placed.a) : std::atan2(placed.b, placed.a);
    const Point pivot = placed.apply(c);
    if (std::abs(angle) > noRotation) {
        // The turn is taken out of the baked transform about the same pivot that the item is then
        // pinned to, so the frame encloses unturned content and the item's rotation adds the turn
        // back exactly once.
        m_bakedTransform = placed.concatenating(rotationAbout(-angle, pivot));
        establishGeometry(m_contentBounds.applying(m_bakedTransform));
        // The baseline is read back from the item rather than from the rectangle passed in, so an
        // item nobody touched compares equal to it in writeBack.
        m_bakedOrigin = frame().origin;
        m_bakedSize = frame().size;
        setRotation(angle);
        Placement pinned = placement();
        pinned.pinnedPivot = pivot;
        setPlacement(pinned);
        m_bakedRotation = angle;
        m_bakedRotationCentre = pivot;
        return;
    }
    m_bakedTransform = placed;
    establishGeometry(m_contentBounds.applying(placed));
    m_bakedOrigin = frame().origin;
    m_bakedSize = frame().size;
    setRotation(0);
    m_bakedRotation = 0;
    m_bakedRotationCentre = middle(frame());
}

RenderDescriptionRef ProxySourceLayerItem::renderDescription(const BaseLayoutEngine& engine) const
{
    const Rect current = frame();
    return CompiledContentDescription::forItem(engine, m_compiled, m_unitPaint,
        bakedContentToLocal(m_bakedTransform, current, Rect {m_bakedOrigin, m_bakedSize}), current.size);
}

bool ProxySourceLayerItem::contains(Point point, const BaseLayoutEngine& engine) const
{
    // With no compiled layers there is no shape to test, so the frame decides.
    if (m_compiled.empty())
        return frame().contains(point);
    return CompiledContentDescription::itemContains(engine, m_compiled, m_unitPaint, m_bakedTransform, point);
}

void ProxySourceLayerItem::writeBack(BaseLayoutEngine&)
{
    if (!hasExtent(Rect {m_bakedOrigin, m_bakedSize}))
        return;
    const AffineTransform baked = std::abs(m_bakedRotation) > noRotation
        ? rotationAbout(m_bakedRotation, m_bakedRotationCentre)
        : AffineTransform::identity();
    const Rect current = frame();
    Point centre = rotationCenter();
    // A centre that is not finite would spread through the whole matrix, so the frame's middle
    // stands in for it.
    if (!std::isfinite(centre.x) || !std::isfinite(centre.y))
        centre = middle(current);
    // Only the origin is compared, because this item does not resize. A layer baked unturned at
    // (10, 20) and now at (15, 20) yields a translation by (5, 0).
    AffineTransform now
        = AffineTransform::translation(current.minX() - m_bakedOrigin.x, current.minY() - m_bakedOrigin.y);
    if (std::abs(rotation()) > noRotation)
        now = now.concatenating(rotationAbout(rotation(), centre));
    // Undoing the baked turn before applying the present one leaves just the difference. For a
    // turned layer whose centre moved along with its frame, the two turns cancel and a plain
    // translation remains.
    const AffineTransform change = baked.inverted().concatenating(now);
    if (distanceFromIdentity(change) < 1e-9)
        return;
    applyToOverride(change);
}

void ProxySourceLayerItem::flip(bool horizontal, Point about, BaseLayoutEngine&)
{
    // Mirrors about the given point by moving it to the origin and back: flipping horizontally
    // about x = 10 takes 12 to 2, then -2, then 8.
    applyToOverride(AffineTransform::translation(-about.x, -about.y)
                        .concatenating(AffineTransform::scale(horizontal ? -1 : 1, horizontal ? 1 : -1))
                        .concatenating(AffineTransform::translation(about.x, about.y)));
}

void ProxySourceLayerItem::applyToOverride(const AffineTransform& change)
{
    const auto model = m_model.lock();
    if (!model)
        return;
    auto overrides = model->layerOverrides();
    const std::string key = m_sourceLayerID.stringValue();
    const auto found = overrides.find(key);
    Weighted<ProxyLayerOverride> entry = found == overrides.end()
        ? Weighted<ProxyLayerOverride>(ProxyLayerOverride::identity())
        : found->second;
    const auto affected = OrvaneCore::AffectedWeights::forEdit(model->linkedAcrossWeights(), m_bakedWeight);
    // Each weight has its own centre and outer transform, so the same canvas change gives a
    // different override for each one.
    entry.updatePerWeight(affected, [&](Weight weight, const ProxyLayerOverride& current) {
        const Point c = centre(weight);
        const AffineTransform placedOuter = outer(weight);
        // The override sits inside the outer transform, so the change is carried back through its
        // inverse. With an outer scale of 2, a canvas move by 10 becomes a move by 5 in the
        // override: x goes to 2x, 2x + 10, then x + 5.
        return ProxyLayerOverride::fromMatrix(current.transform(c)
                                                  .concatenating(placedOuter)
                                                  .concatenating(change)
                                                  .concatenating(placedOuter.inverted()),
            c);
    });
    // The entry is dropped only when all three weights are the identity; an override in a single
    // weight keeps it.
    const bool identity
        = entry.ultralight.isIdentity() && entry.regular.isIdentity() && entry.black.isIdentity();
    if (identity)
        overrides.erase(key);
    else
        overrides.insert_or_assign(key, entry);

    auto alternate = model->targetAlternate();
    if (!alternate) {
        if (auto target = model->target())
            alternate = target->primaryAlternate();
    }
    // Entries for layers the alternate no longer has are removed in the same write. Without an
    // alternate to check against, nothing is pruned, so an unresolved target does not cost the
    // proxy its overrides.
    if (alternate) {
        std::unordered_set<std::string> layers;
        for (const auto& layer : alternate->orderedLayers())
            layers.insert(layer->id().stringValue());
        std::erase_if(overrides, [&](const auto& pair) { return !layers.contains(pair.first); });
    }
    model->setLayerOverrides(overrides);
}

bool ProxySourceLayerItem::isAtNaturalPosition() const
{
    const auto model = m_model.lock();
    if (!model)
        return true;
    const auto overrides = model->layerOverrides();
    const auto found = overrides.find(m_sourceLayerID.stringValue());
    if (found == overrides.end())
        return true;
    const auto& entry = found->second;
    return entry.ultralight.isIdentity() && entry.regular.isIdentity() && entry.black.isIdentity();
}

void ProxySourceLayerItem::resetToNaturalPosition()
{
    const auto model = m_model.lock();
    if (!model)
        return;
    auto overrides = model->layerOverrides();
    // Erasing the entry resets all weights at once, linked or not; when there was none, the model
    // is not written.
    if (overrides.erase(m_sourceLayerID.stringValue()) == 0)
        return;
    model->setLayerOverrides(overrides);
}

SealedInk ProxySourceLayerItem::sealedOnionInk(Weight weight, OrvaneCore::RenderMode renderMode) const
{
    // Worked out afresh because the baked transform covers only the baked weight and has its
    // rotation taken out.
    const AffineTransform placed
        = layerOverride(weight).transform(centre(weight)).concatenating(outer(weight));
    return OrvaneAppKit::sealedOnionInk(m_compiled, weight, renderMode, placed);
}

} // namespace OrvaneAppKit
