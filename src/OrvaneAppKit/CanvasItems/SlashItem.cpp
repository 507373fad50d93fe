/*
 * Presents a slash segment as a layout item and carries edits of its frame and rotation back to
 * the model. setContent takes a baked snapshot of geometry, weight, margin and frame, and later
 * work is measured against it. bakedToFrameTransform expresses the step from the baked frame to
 * another one, and both the live drawing and writeBack build on it. The natural size and position
 * methods edit the model directly and leave the snapshot as it was, so setContent has to run again
 * before the item reflects them. The model is held weakly, so methods lock it and fall back when
 * it is gone.
 */
#include "OrvaneAppKit/CanvasItems/SlashItem.h"

#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "OrvaneAppKit/CanvasItems/AffineSteps.h"
#include "OrvaneAppKit/CanvasItems/CompiledContentDescription.h"
#include "OrvaneAppKit/CanvasItems/ModelObjectItemSteps.h"
#include "OrvaneAppKit/CanvasItems/PresentingEngine.h"
#include "OrvaneAppKit/CanvasItems/UniformResize.h"
#include "OrvaneCore/Compile/SlashCompile.h"
#include "OrvaneCore/Document/SlashModel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace OrvaneAppKit {

using namespace KQCanvasCore;
using OrvaneCore::SlashGeometry;
using OrvaneCore::Weight;
using OrvaneCore::Weighted;
using platform::AffineTransform;
using platform::Point;
using platform::Rect;

namespace {

constexpr double noRotation = 1e-12;
// Ink extents up to this size count as zero, which keeps bakedToFrameTransform from dividing by
// them.
constexpr double noExtent = 1e-9;

// Without a geometry the slash is compiled as the model holds it; renderDescription passes one to
// show a segment not yet written. The warnings stay local to this call.
std::vector<OrvaneCore::CompiledSFLayer> compile(
    const OrvaneCore::SlashModel& slash, const std::optional<Weighted<SlashGeometry>>& geometry)
{
    const OrvaneCore::SFSymbolCompiler compiler(OrvaneCore::FixedSampleStroker(12, 3, 3));
    std::vector<std::string> warnings;
    return OrvaneCore::compileSlash(compiler, slash, geometry, warnings);
}

Rect segmentBox(const SlashGeometry& segment)
{
    return Rect::make(std::min(segment.startX, segment.endX), std::min(segment.startY, segment.endY),
        std::abs(segment.endX - segment.startX), std::abs(segment.endY - segment.startY));
}

// Mapping the two ends is enough, because an affine map keeps a straight segment straight.
SlashGeometry mapped(const SlashGeometry& segment, const AffineTransform& transform)
{
    return SlashGeometry::between(transform.apply(segment.start()), transform.apply(segment.end()));
}

double length(const SlashGeometry& segment)
{
    return std::hypot(segment.endX - segment.startX, segment.endY - segment.startY);
}

Point midpoint(const SlashGeometry& segment)
{
    return {(segment.startX + segment.endX) / 2, (segment.startY + segment.endY) / 2};
}

double direction(const SlashGeometry& segment)
{
    return std::atan2(segment.endY - segment.startY, segment.endX - segment.startX);
}

// Going through sine and cosine wraps the difference into -pi to pi, so directions on either side
// of the seam compare as close: 3.1 and -3.1 differ by about -0.08, not 6.2.
double angleBetween(double a, double b)
{
    const double difference = a - b;
    return std::atan2(std::sin(difference), std::cos(difference));
}

} // namespace

// The frame stays empty and the item unbaked until setContent runs; before that, writeBack can
// store only the z order.
SlashItem::SlashItem(const std::shared_ptr<OrvaneCore::SlashModel>& model, platform::UUID parentContainerID)
    : LayoutItem(model->id().uuid, Rect::make(0, 0, 0, 0), parentContainerID)
    , m_model(model)
{
}

void SlashItem::setContent(Weight weight, std::optional<OrvaneCore::Paint> unitPaint)
{
    const auto model = m_model.lock();
    if (!model)
        return;
    m_unitPaint = std::move(unitPaint);
    m_bakedGeometry = model->geometry();
    m_bakedWeight = weight;
    m_bakedMargin = model->inkMargin(weight);
    // The negative inset grows the box by the margin on each side, so even a horizontal or
    // vertical segment gets a frame with room for its ink.
    const Rect box = segmentBox(m_bakedGeometry.value(weight)).insetBy(-m_bakedMargin, -m_bakedMargin);
    establishGeometry(box);
    // The segment's ends already hold its direction, so the item's rotation stands only for a turn
    // not yet written. Keeping an old angle here would apply it again at the next writeBack.
    setRotation(0);
    // The frame is read back from the item so that renderDescription's exact comparison matches
    // while nothing has moved.
    m_bakedFrame = frame();
    m_isBaked = true;
    m_restCompiled = compile(*model, std::nullopt);
}

// The margin keeps its size while the ink inside it scales. With margin 2, a baked frame 24 wide
// at x 0 and a target 44 wide at x 10, the scale is 40 / 20 = 2 and tx is 12 - 2 * 2 = 8, which
// takes the ink's left edge from 2 to 12.
AffineTransform SlashItem::bakedToFrameTransform(const Rect& target) const
{
    const double m = m_bakedMargin;
    const double bakedWidth = m_bakedFrame.width() - 2 * m;
    const double bakedHeight = m_bakedFrame.height() - 2 * m;
    double scale = 1;
    // The larger extent sets the scale because the smaller one may be zero, as the height of a
    // horizontal slash is.
    if (bakedWidth >= bakedHeight && bakedWidth > noExtent)
        scale = (target.width() - 2 * m) / bakedWidth;
    else if (bakedHeight > noExtent)
        scale = (target.height() - 2 * m) / bakedHeight;
    const double tx = (target.minX() + m) - scale * (m_bakedFrame.minX() + m);
    const double ty = (target.minY() + m) - scale * (m_bakedFrame.minY() + m);
    return {scale, 0, 0, scale, tx, ty};
}

SlashGeometry SlashItem::liveSegment() const
{
    return mapped(m_bakedGeometry.value(m_bakedWeight), bakedToFrameTransform(frame()));
}

RenderDescriptionRef SlashItem::renderDescription(const BaseLayoutEngine& engine) const
{
    const auto model = m_model.lock();
    const Rect current = frame();
    if (!model)
        return CompiledContentDescription::forItem(
            engine, {}, std::nullopt, AffineTransform::identity(), current.size);
    const AffineTransform toLocal = AffineTransform::translation(-current.minX(), -current.minY());
    // An unmoved frame reuses the layers from setContent; any other frame costs a fresh compile on
    // each call.
    if (current == m_bakedFrame)
        return CompiledContentDescription::forItem(
            engine, m_restCompiled, m_unitPaint, toLocal, current.size);
    // The live segment goes into a copy of the geometry, so drawing during a drag leaves the model
    // unchanged until writeBack.
    Weighted<SlashGeometry> live = model->geometry();
    live.storedValue(PresentingEngine::of(engine).resolvedPresentation().weight) = liveSegment();
    live = Weighted<SlashGeometry>(true, live.ultralight, live.regular, live.black);
    return CompiledContentDescription::forItem(
        engine, compile(*model, live), m_unitPaint, toLocal, current.size);
}

// Tests against the layers compiled in setContent; once the model is gone, the frame alone
// decides.
bool SlashItem::contains(Point point, const BaseLayoutEngine& engine) const
{
    if (!m_model.lock())
        return frame().contains(point);
    return CompiledContentDescription::itemContains(
        engine, m_restCompiled, m_unitPaint, AffineTransform::identity(), point);
}

// Only corners are offered, in keeping with the single scale factor of bakedToFrameTransform.
std::unordered_set<ResizeHandle> SlashItem::supportedResizeHandles() const
{
    return cornerResizeHandles();
}

std::optional<Rect> SlashItem::proposeResize(const Rect& proposed, ResizeHandle handle, BaseLayoutEngine&)
{
    return uniformResize(frame(), proposed, handle, m_bakedMargin).value_or(proposed);
}

// The baked frame is not updated here, so setContent must bake the new geometry before another
// write, or the same change would be applied twice.
void SlashItem::writeBack(BaseLayoutEngine&)
{
    const auto model = m_model.lock();
    if (!model)
        return;
    // The z order comes before the baked check, so an item without content still stores it.
    if (model->zOrder() != zIndex())
        model->setZOrder(zIndex());
    if (!m_isBaked)
        return;
    const Rect current = frame();
    AffineTransform change = bakedToFrameTransform(current);
    const double angle = placement().rotation;
    if (std::abs(angle) > noRotation) {
        Point centre = rotationCenter();
        // A rotation centre that is not finite would spoil both ends of the segment, so the middle
        // of the frame takes its place.
        if (!std::isfinite(centre.x) || !std::isfinite(centre.y))
            centre = {current.midX(), current.midY()};
        change = change.concatenating(rotationAbout(angle, centre));
    }
    // A change this close to identity is no edit, and the model's geometry is left untouched.
    if (distanceFromIdentity(change) < 1e-9)
        return;
    const auto affected = OrvaneCore::AffectedWeights::forEdit(model->linkedAcrossWeights(), m_bakedWeight);
    Weighted<SlashGeometry> geometry = model->geometry();
    geometry.update(affected, [&](const SlashGeometry& segment) { return mapped(segment, change); });
    model->setGeometry(geometry);
}

std::shared_ptr<LayoutItem> SlashItem::duplicate(BaseLayoutEngine& engine)
{
    const auto model = m_model.lock();
    if (!model)
        return nullptr;
    auto clone = model->cloned();
    auto item = std::make_shared<SlashItem>(clone, parentContainerID());
    // The item refers to its model only weakly, so m_ownedClone is what keeps the cloned model
    // alive from here.
    item->m_ownedClone = clone;
    item->m_unitPaint = m_unitPaint;
    item->m_bakedGeometry = m_bakedGeometry;
    item->m_bakedWeight = m_bakedWeight;
    item->m_bakedFrame = m_bakedFrame;
    item->m_bakedMargin = m_bakedMargin;
    item->m_isBaked = m_isBaked;
    item->m_restCompiled = m_restCompiled;
    // The copy gets the current frame but the original's baked frame, so a move or resize still
    // under way carries over as the same difference.
    item->establishGeometry(frame());
    addProvisionalCopy(engine, item);
    return item;
}

// Compares lengths alone, at each weight and to within 0.01; a slash without a natural geometry
// counts as being at its natural size.
bool SlashItem::isAtNaturalSize() const
{
    const auto model = m_model.lock();
    const auto natural = model ? model->naturalGeometry() : std::nullopt;
    if (!natural)
        return true;
    const Weighted<SlashGeometry> geometry = model->geometry();
    for (Weight weight : OrvaneCore::allWeights) {
        if (std::abs(length(geometry.value(weight)) - length(natural->value(weight))) >= 0.01)
            return false;
    }
    return true;
}

// Scales each weight about its own midpoint, keeping place and direction: (0, 0) to (6, 8) with
// natural length 5 gets factor 0.5 and becomes (1.5, 2) to (4.5, 6).
void SlashItem::resetToNaturalSize()
{
    const auto model = m_model.lock();
    const auto natural = model ? model->naturalGeometry() : std::nullopt;
    if (!natural)
        return;
    Weighted<SlashGeometry> geometry = model->geometry();
    for (Weight weight : OrvaneCore::allWeights) {
        SlashGeometry& segment = geometry.storedValue(weight);
        const double current = length(segment);
        // A segment this short has no usable direction to stretch along, and dividing by its
        // length would blow up the factor.
        if (current <= 0.0001)
            continue;
        const double factor = length(natural->value(weight)) / current;
        const Point centre = midpoint(segment);
        segment = SlashGeometry::between(
            centre + (segment.start() - centre) * factor, centre + (segment.end() - centre) * factor);
    }
    model->setGeometry(Weighted<SlashGeometry>(true, geometry.ultralight, geometry.regular, geometry.black));
}

// Length is ignored here. Direction runs from start to end, so a segment with swapped ends differs
// by pi and does not count as natural.
bool SlashItem::isAtNaturalPosition() const
{
    const auto model = m_model.lock();
    const auto natural = model ? model->naturalGeometry() : std::nullopt;
    if (!natural)
        return true;
    const Weighted<SlashGeometry> geometry = model->geometry();
    for (Weight weight : OrvaneCore::allWeights) {
        const SlashGeometry& current = geometry.value(weight);
        const SlashGeometry& reference = natural->value(weight);
        const Point a = midpoint(current);
        const Point b = midpoint(reference);
        if (std::abs(a.x - b.x) >= 0.01 || std::abs(a.y - b.y) >= 0.01
            || std::abs(angleBetween(direction(current), direction(reference))) >= 1e-6)
            return false;
    }
    return true;
}

// Takes midpoint and direction from the natural segment but keeps the current length: length 10
// around (50, 50) at angle 0 becomes (45, 50) to (55, 50).
void SlashItem::resetToNaturalPosition()
{
    const auto model = m_model.lock();
    const auto natural = model ? model->naturalGeometry() : std::nullopt;
    if (!natural)
        return;
    Weighted<SlashGeometry> geometry = model->geometry();
    for (Weight weight : OrvaneCore::allWeights) {
        SlashGeometry& segment = geometry.storedValue(weight);
        const SlashGeometry& reference = natural->value(weight);
        const double half = length(segment) / 2;
        const Point centre = midpoint(reference);
        const double angle = direction(reference);
        const Point along {std::cos(angle) * half, std::sin(angle) * half};
        segment = SlashGeometry::between(centre - along, centre + along);
    }
    model->setGeometry(Weighted<SlashGeometry>(true, geometry.ultralight, geometry.regular, geometry.black));
}

void SlashItem::translateModel(Point delta)
{
    if (const auto model = m_model.lock())
        model->translateAsObject(delta);
}

SealedInk SlashItem::sealedOnionInk(Weight weight, OrvaneCore::RenderMode renderMode) const
{
    if (!m_model.lock())
        return {};
    return OrvaneAppKit::sealedOnionInk(m_restCompiled, weight, renderMode, AffineTransform::identity());
}

} // namespace OrvaneAppKit
