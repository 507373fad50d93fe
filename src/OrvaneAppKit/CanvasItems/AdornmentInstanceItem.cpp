#include "OrvaneAppKit/CanvasItems/AdornmentInstanceItem.h"

#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "KQCanvasCore/Layout/ResizeHandle.h"
#include "OrvaneAppKit/EditorEngine/CompiledContentDescription.h"
#include "OrvaneAppKit/EditorEngine/OrvaneLayoutEngine.h"
#include "OrvaneCore/Compile/InstancePlacementOverrides.h"
#include "OrvaneCore/Stroke/DashLengthScaling.h"

#include <cmath>

namespace OrvaneAppKit {

using OrvaneCore::InstancePlacement;
using OrvaneCore::Weight;

namespace {

platform::AffineTransform rotationAbout(double angle, platform::Point centre)
{
    return platform::AffineTransform::translation(-centre.x, -centre.y)
        .concatenating(platform::AffineTransform::rotation(angle))
        .concatenating(platform::AffineTransform::translation(centre.x, centre.y));
}

// Every outline of the weight, draw and erase steps alike.
std::vector<platform::GraphicsPath> contentPaths(
    const std::vector<OrvaneCore::CompiledSFLayer>& layers, Weight weight)
{
    std::vector<platform::GraphicsPath> paths;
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

platform::Rect unionRect(const platform::Rect& a, const platform::Rect& b)
{
    const double minX = std::min(a.minX(), b.minX());
    const double minY = std::min(a.minY(), b.minY());
    const double maxX = std::max(a.origin.x + a.size.width, b.origin.x + b.size.width);
    const double maxY = std::max(a.origin.y + a.size.height, b.origin.y + b.size.height);
    return platform::Rect::make(minX, minY, maxX - minX, maxY - minY);
}

} // namespace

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
    m_referenceCentre = OrvaneCore::instanceReferenceCentre(m_compiled);
    const auto model = m_model.lock();
    m_bakedPlacement
        = model ? model->placement() : OrvaneCore::Weighted<InstancePlacement>(InstancePlacement::identity());
    m_bakedWeight = weight;
    const platform::AffineTransform place = bakedTransform();
    std::optional<platform::Rect> bounds;
    for (const auto& path : contentPaths(m_compiled, weight)) {
        const platform::Rect box = path.transformed(place).pathBoundingBox();
        bounds = bounds ? unionRect(*bounds, box) : box;
    }
    const platform::Rect frame = bounds.value_or(platform::Rect::make(0, 0, 0, 0));
    setFrame(frame);
    m_bakedOrigin = frame.origin;
    m_bakedSize = frame.size;
    const InstancePlacement& shown = m_bakedPlacement[weight];
    if (std::abs(shown.rotation) > 1e-12) {
        setRotation(shown.rotation);
        auto placement = this->placement();
        placement.pinnedPivot = platform::Point {shown.offsetX + shown.scale * m_referenceCentre.x,
            shown.offsetY + shown.scale * m_referenceCentre.y};
        setPlacement(placement);
    } else {
        setRotation(0);
    }
}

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
    const double k = m_bakedSize.width > 0 ? current.size.width / m_bakedSize.width : 1;
    const platform::AffineTransform toLocal
        = bakedTransform()
              .concatenating(platform::AffineTransform::translation(-m_bakedOrigin.x, -m_bakedOrigin.y))
              .concatenating(platform::AffineTransform::scale(k, k));
    return CompiledContentDescription::forItem(engine, m_compiled, m_unitPaint, toLocal, current.size);
}

bool AdornmentInstanceItem::contains(
    platform::Point point, const KQCanvasCore::BaseLayoutEngine& engine) const
{
    if (m_compiled.empty())
        return frame().contains(point);
    const auto entries = CompiledContentDescription::entries(m_compiled, m_unitPaint,
        editorEngine(engine).resolvedPresentation(), CompiledContentDescription::mapping(bakedTransform()),
        [](const std::optional<KQFile::ModelID>&) { return 1.0; });
    return CompiledContentDescription::contains(entries, point);
}

std::unordered_set<KQCanvasCore::ResizeHandle> AdornmentInstanceItem::supportedResizeHandles() const
{
    using KQCanvasCore::ResizeHandle;
    return {
        ResizeHandle::topLeft, ResizeHandle::topRight, ResizeHandle::bottomLeft, ResizeHandle::bottomRight};
}

std::optional<platform::Rect> AdornmentInstanceItem::proposeResize(
    const platform::Rect& proposed, KQCanvasCore::ResizeHandle handle, KQCanvasCore::BaseLayoutEngine&)
{
    using KQCanvasCore::ResizeHandle;
    const platform::Rect current = frame();
    if (!(current.size.width > 0) || !(current.size.height > 0))
        return proposed;
    const double s = std::max(
        std::max(proposed.size.width / current.size.width, proposed.size.height / current.size.height), 0.01);
    const double width = current.size.width * s;
    const double height = current.size.height * s;
    const double maxX = current.origin.x + current.size.width;
    const double maxY = current.origin.y + current.size.height;
    platform::Point anchor {current.origin.x, current.origin.y};
    if (handle == ResizeHandle::topLeft)
        anchor = {maxX, maxY};
    else if (handle == ResizeHandle::topRight)
        anchor = {current.origin.x, maxY};
    else if (handle == ResizeHandle::bottomLeft)
        anchor = {maxX, current.origin.y};
    const double x = anchor.x == current.origin.x ? anchor.x : anchor.x - width;
    const double y = anchor.y == current.origin.y ? anchor.y : anchor.y - height;
    return platform::Rect::make(x, y, width, height);
}

void AdornmentInstanceItem::writeBack(KQCanvasCore::BaseLayoutEngine&)
{
    const auto model = m_model.lock();
    if (!model)
        return;
    if (model->zOrder() != zIndex())
        model->setZOrder(zIndex());
    if (!(m_bakedSize.width > 0))
        return;
    const InstancePlacement& baked = m_bakedPlacement[m_bakedWeight];
    const platform::Point pivot {
        baked.offsetX + baked.scale * m_referenceCentre.x, baked.offsetY + baked.scale * m_referenceCentre.y};
    const platform::AffineTransform unturn = std::abs(baked.rotation) > 1e-12
        ? rotationAbout(-baked.rotation, pivot)
        : platform::AffineTransform::identity();
    const platform::Rect current = frame();
    const double k = current.size.width / m_bakedSize.width;
    const platform::AffineTransform resize {
        k, 0, 0, k, current.origin.x - k * m_bakedOrigin.x, current.origin.y - k * m_bakedOrigin.y};
    const platform::Point centre = rotationCenter();
    const platform::Point itemPivot = std::isfinite(centre.x) && std::isfinite(centre.y)
        ? centre
        : platform::Point {
            current.origin.x + current.size.width / 2, current.origin.y + current.size.height / 2};
    const platform::AffineTransform turn = std::abs(rotation()) > 1e-12
        ? rotationAbout(rotation(), itemPivot)
        : platform::AffineTransform::identity();
    const platform::AffineTransform delta = unturn.concatenating(resize).concatenating(turn);
    const double change = std::abs(delta.a - 1) + std::abs(delta.b) + std::abs(delta.c)
        + std::abs(delta.d - 1) + std::abs(delta.tx) + std::abs(delta.ty);
    if (change < 1e-9)
        return;
    auto placement = model->placement();
    const auto affected = model->linkedAcrossWeights() ? OrvaneCore::AffectedWeights::everyWeight()
                                                       : OrvaneCore::AffectedWeights::only(m_bakedWeight);
    placement.update(affected, [&](const InstancePlacement& each) {
        return InstancePlacement::fromMatrix(
            each.transform(m_referenceCentre).concatenating(delta), m_referenceCentre);
    });
    model->setPlacement(placement);
}

std::shared_ptr<KQCanvasCore::LayoutItem> AdornmentInstanceItem::duplicate(
    KQCanvasCore::BaseLayoutEngine& engine)
{
    const auto model = m_model.lock();
    if (!model)
        return nullptr;
    auto clone = model->cloned();
    auto copy = std::make_shared<AdornmentInstanceItem>(clone, parentContainerID());
    copy->m_ownedClone = clone;
    copy->m_sourceInstanceID = model->id();
    copy->setProvisional(true);
    copy->m_compiled = m_compiled;
    copy->m_referenceCentre = m_referenceCentre;
    copy->m_unitPaint = m_unitPaint;
    copy->m_bakedPlacement = m_bakedPlacement;
    copy->m_bakedWeight = m_bakedWeight;
    copy->m_bakedOrigin = m_bakedOrigin;
    copy->m_bakedSize = m_bakedSize;
    copy->setFrame(frame());
    copy->setRotation(rotation());
    if (rotation() != 0) {
        auto placement = copy->placement();
        placement.pinnedPivot = rotationCenter();
        copy->setPlacement(placement);
    }
    copy->setZIndex(engine.nextZIndex(parentContainerID()));
    engine.add({copy});
    return copy;
}

bool AdornmentInstanceItem::isAtNaturalSize() const
{
    const auto model = m_model.lock();
    if (!model)
        return true;
    const auto placement = model->placement();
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
    if (!model)
        return true;
    const auto placement = model->placement();
    for (const Weight weight : OrvaneCore::allWeights) {
        const auto& value = placement[weight];
        if (std::abs(value.offsetX) >= 1e-4 || std::abs(value.offsetY) >= 1e-4
            || std::abs(value.rotation) >= 1e-9)
            return false;
    }
    return true;
}

void AdornmentInstanceItem::resetToNaturalPosition()
{
    const auto model = m_model.lock();
    if (!model)
        return;
    auto placement = model->placement();
    for (const Weight weight : OrvaneCore::allWeights) {
        InstancePlacement value = placement[weight];
        value.offsetX = 0;
        value.offsetY = 0;
        value.rotation = 0;
        placement.setValue(value, weight);
    }
    model->setPlacement(placement);
}

SealedInk AdornmentInstanceItem::sealedOnionInk(Weight weight, OrvaneCore::RenderMode renderMode) const
{
    const auto model = m_model.lock();
    const InstancePlacement placement = (model ? model->placement() : m_bakedPlacement)[weight];
    const bool unplaced = placement.scale == 1 && !placement.flippedH && placement.offsetX == 0
        && placement.offsetY == 0 && placement.rotation == 0;
    return OrvaneAppKit::sealedOnionInk(m_compiled, weight, renderMode,
        unplaced ? platform::AffineTransform::identity() : placement.transform(m_referenceCentre));
}

void AdornmentInstanceItem::translateModel(platform::Point delta)
{
    if (const auto model = m_model.lock())
        model->translateAsObject(delta);
}

} // namespace OrvaneAppKit
