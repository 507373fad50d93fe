/*
 * Keeps a canvas item and an image model in step. Loading copies the model's flags, stacking, turn
 * and shear to the item, and writeBack returns the frame, turn, shear and stacking. The model is
 * held weakly, so code that reaches it through the member has to cope with its being gone. The
 * picture is decoded when first drawn and kept until the next update. Baking a container's
 * transform runs the other way round from a gesture: it writes the model first, then reloads the
 * item from it.
 */
#include "OrvaneAppKit/CanvasItems/OrvaneImageItem.h"

#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "KQCanvasCore/Layout/ResizeHandle.h"
#include "KQCanvasCore/Render/ImageDescription.h"
#include "KQCanvasCore/Render/PathDescription.h"
#include "OrvaneAppKit/CanvasItems/FrozenObject.h"
#include "OrvaneAppKit/CanvasItems/InvertibleShear.h"
#include "OrvaneAppKit/CanvasItems/ModelObjectItemSteps.h"
#include "OrvaneAppKit/CanvasItems/TurnAndShearFields.h"

#include <cmath>
#include <limits>

namespace OrvaneAppKit {

using OrvaneCore::ImageModel;

OrvaneImageItem::OrvaneImageItem(const std::shared_ptr<ImageModel>& model, platform::UUID parentContainerID)
    : LayoutItem(model->id().uuid, model->frame(), parentContainerID)
    , m_model(model)
{
    load(*model);
}

// Leaves the frame alone: the constructor hands it to the base class, while update and
// bakeContainerTransform set it just before calling here.
void OrvaneImageItem::load(const ImageModel& model)
{
    setLocked(model.isLocked());
    setHidden(!model.isVisible());
    setZIndex(model.zOrder());
    readTurnAndShear(*this, model);
}

void OrvaneImageItem::update(const ImageModel& model)
{
    setFrame(model.frame());
    load(model);
    // Both are reset together. With the flag still true, decodedImage would go on returning the
    // emptied cache and the placeholder would stay.
    m_cachedImage.reset();
    m_didAttemptDecode = false;
}

const std::optional<platform::Image>& OrvaneImageItem::decodedImage() const
{
    if (m_didAttemptDecode)
        return m_cachedImage;
    // Set before the attempt, so that a missing file or a failed decode is remembered too and not
    // tried again at each drawing.
    m_didAttemptDecode = true;
    const auto model = m_model.lock();
    if (model && model->imageFile() && model->imageFile()->data)
        m_cachedImage = platform::Image::decode(*model->imageFile()->data);
    return m_cachedImage;
}

KQCanvasCore::RenderDescriptionRef OrvaneImageItem::renderDescription(
    const KQCanvasCore::BaseLayoutEngine&) const
{
    // The description is in the item's own space, starting at zero; the frame's origin plays no
    // part in it.
    const platform::Rect rect = platform::Rect::make(0, 0, frame().size.width, frame().size.height);
    if (const auto& image = decodedImage())
        return std::make_shared<KQCanvasCore::ImageDescription>(
            *image, rect, platform::AffineTransform::identity());
    return std::make_shared<KQCanvasCore::PathDescription>(KQCanvasCore::PathDescription::withColours(
        platform::GraphicsPath::rect(rect), platform::Color::genericGray(0.85),
        platform::Color::genericGray(0.5), 1, platform::LineCap::butt, platform::LineJoin::miter, 10,
        std::nullopt, 0, KQCanvasCore::StrokeAlignment::center, false, KQCanvasCore::FillRule::nonZero));
}

std::unordered_set<KQCanvasCore::ResizeHandle> OrvaneImageItem::supportedResizeHandles() const
{
    return {KQCanvasCore::allResizeHandles.begin(), KQCanvasCore::allResizeHandles.end()};
}

// Adjusts a size and never refuses one: a proposed -30 by 2 becomes 30 by 4, with the origin
// passed through unchanged.
std::optional<platform::Rect> OrvaneImageItem::proposeResize(
    const platform::Rect& frame, KQCanvasCore::ResizeHandle, KQCanvasCore::BaseLayoutEngine&)
{
    return platform::Rect::make(frame.origin.x, frame.origin.y,
        std::max(std::abs(frame.size.width), minimumSide),
        std::max(std::abs(frame.size.height), minimumSide));
}

std::optional<KQCanvasCore::ShearFactors> OrvaneImageItem::proposeShear(
    KQCanvasCore::ShearFactors shear, KQCanvasCore::BaseLayoutEngine&)
{
    return invertibleShear(shear);
}

std::optional<std::string> OrvaneImageItem::provisionalActionName() const
{
    return "Duplicate";
}

bool OrvaneImageItem::restoreIfFrozen(OrvaneCore::Weight)
{
    const auto model = m_model.lock();
    if (!model || !isFrozen(*model))
        return false;
    // The reload drops what a gesture did to the item, and true tells the caller that this
    // happened.
    update(*model);
    return true;
}

void OrvaneImageItem::writeBack(KQCanvasCore::BaseLayoutEngine&)
{
    const auto model = m_model.lock();
    if (!model)
        return;
    // Compared first, so that an image that has not moved leaves its model's frame unwritten.
    if (model->frame() != frame())
        model->setFrame(frame());
    writeTurnAndShear(*model, placement());
    if (model->zOrder() != zIndex())
        model->setZOrder(zIndex());
}

std::shared_ptr<KQCanvasCore::LayoutItem> OrvaneImageItem::duplicate(KQCanvasCore::BaseLayoutEngine& engine)
{
    const auto model = m_model.lock();
    if (!model)
        return nullptr;
    return addProvisionalDuplicate(*model, engine, [&](const std::shared_ptr<ImageModel>& clone) {
        auto copy = std::make_shared<OrvaneImageItem>(clone, parentContainerID());
        // The copy's link to its model is weak, so it also takes a strong reference that keeps the
        // clone alive.
        copy->m_ownedClone = clone;
        return copy;
    });
}

void OrvaneImageItem::prepareForDeletion(KQCanvasCore::BaseLayoutEngine&)
{
    deleteFromItsCollection(m_model);
}

// A negative determinant means a mirror: scaling by (-1, 1) gives -1 and is refused, while a half
// turn, (-1, -1), gives 1 and passes. Zero passes as well; bakeContainerTransform deals with
// collapsed shapes by their side lengths.
bool OrvaneImageItem::canBakeContainerTransform(const platform::AffineTransform& transform) const
{
    return transform.determinant() >= 0;
}

bool OrvaneImageItem::bakeContainerTransform(const platform::AffineTransform& transform)
{
    const auto model = m_model.lock();
    // A missing model counts as done, as a collapsed result does below; false is kept for a
    // mirroring transform.
    if (!model)
        return true;
    if (!canBakeContainerTransform(transform))
        return false;
    const platform::Rect bounds = frame();
    // The item's own turn and shear apply first, then the container's transform. An affine map
    // makes a parallelogram of the frame, so three mapped corners are enough to describe it.
    const platform::AffineTransform m = placement().ownMatrix(localBounds()).concatenating(transform);
    const platform::Point o = m.apply(bounds.origin);
    const platform::Point x = m.apply(platform::Point {bounds.origin.x + bounds.size.width, bounds.origin.y});
    const platform::Point y
        = m.apply(platform::Point {bounds.origin.x, bounds.origin.y + bounds.size.height});
    const platform::Point u {x.x - o.x, x.y - o.y};
    const double w = std::hypot(u.x, u.y);
    // A side of no length has no direction, and dividing by it would fail, so the image stays as
    // it was.
    if (w <= 1e-9)
        return true;
    const platform::Point unit {u.x / w, u.y / w};
    const platform::Point v {y.x - o.x, y.y - o.y};
    // The part of the second side that stands at right angles to the first is the height; the part
    // that runs along it, divided by the height, is the shear. A 100 by 50 frame at the origin
    // under x + 0.5y gives sides (100, 0) and (25, 50), so height 50, shear 0.5 and angle 0.
    const double h = unit.x * v.y - unit.y * v.x;
    if (std::abs(h) <= 1e-9)
        return true;
    const double shear = (unit.x * v.x + unit.y * v.y) / h;
    const double theta = std::atan2(u.y, u.x);
    const platform::Point centre {o.x + (u.x + v.x) / 2, o.y + (u.y + v.y) / 2};
    // The upright frame is laid around the parallelogram's centre. In the example above the centre
    // is (62.5, 25), so the frame starts at (12.5, 0) and keeps its 100 by 50 size.
    model->setFrame(platform::Rect::make(centre.x - w / 2, centre.y - std::abs(h) / 2, w, std::abs(h)));
    model->setRotation(theta);
    model->setShearX(shear);
    // Width, height, angle and one shear already describe any parallelogram that is not mirrored,
    // so an old vertical shear must be cleared or it would count twice.
    model->setShearY(0);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    model->setRotationCenter(theta == 0 && shear == 0 ? platform::Point {nan, nan} : centre);
    // The item takes its values back from the model, so the two agree and a later writeBack does
    // not restore the old placement.
    setFrame(model->frame());
    load(*model);
    return true;
}

} // namespace OrvaneAppKit
