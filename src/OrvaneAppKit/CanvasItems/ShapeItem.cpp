/*
 * Keeps a shape on the canvas and its model object in step. The model's geometry at one weight is
 * read into a base geometry with its bounds; edits on the canvas then change the frame, the corner
 * radii or the line ends, and geometryPlacedAt combines these with the base. Writing back stores
 * that result in the model and makes it the new base, so the next edit starts from what is shown.
 * A geometry revision ties the cached outline to the state it was made from: replacing the base or
 * reshaping a line takes a new number, a plain move does not.
 */
#include "OrvaneAppKit/CanvasItems/ShapeItem.h"

#include "KQCanvasCore/Interaction/VertexCornerRadiusContext.h"
#include "KQCanvasCore/Layout/Placement.h"
#include "KQCanvasCore/Layout/ResizeHandle.h"
#include "KQCanvasCore/Layout/VertexCornerRadiusHandle.h"
#include "KQCanvasPaths/PathHandleDragContexts.h"
#include "OrvaneAppKit/CanvasItems/InvertibleShear.h"
#include "OrvaneAppKit/CanvasItems/LineEndpointHandle.h"
#include "OrvaneAppKit/CanvasItems/ModelObjectItemSteps.h"
#include "OrvaneAppKit/CanvasItems/PathNodeHandles.h"
#include "OrvaneAppKit/CanvasItems/PresentingEngine.h"
#include "OrvaneAppKit/CanvasItems/StarInnerRadiusContext.h"
#include "OrvaneAppKit/CanvasItems/StarInnerRadiusHandle.h"
#include "OrvaneAppKit/CanvasItems/ToolKinds.h"
#include "OrvaneAppKit/CanvasItems/TurnAndShearFields.h"
#include "OrvaneAppKit/CanvasItems/UndoStepNaming.h"
#include "OrvaneCore/Document/ClipMaskModel.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Shape/ShapeModelWeightEdit.h"
#include "platform/foundation/UndoManager.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <optional>
#include <utility>

namespace OrvaneAppKit {

using OrvaneCore::ObjectTransform;
using OrvaneCore::ShapeGeometry;
using OrvaneCore::ShapeModel;
using OrvaneCore::Weight;

namespace {

// Dragging a control point back this close to its node takes it away.
constexpr double controlRetractRadius = 6;
// A damaged document can nest a container in itself; the walk outwards stops after this many.
constexpr int maxContainerDepth = 64;

// The container's own rotation and shear as a matrix, about its centre or, without one, about the
// placement's footprint centre.
platform::AffineTransform containerOwnMatrix(
    const KQCanvasCore::Placement& layout, const ObjectTransform& own)
{
    // With no rotation or shear the centre has no influence, so it need not be worked out.
    if (own.rotation == 0 && own.shearX == 0 && own.shearY == 0)
        return platform::AffineTransform::identity();
    const platform::Rect none = platform::Rect::make(0, 0, 0, 0);
    const platform::Point centre = own.center.value_or(layout.footprintCentre(none));
    return KQCanvasCore::Placement::OwnTransform(own.rotation, {own.shearX, own.shearY}, centre).matrix(none);
}

// A centre with an infinite or NaN coordinate counts as none. containerOwnMatrix then falls back
// to the footprint centre, where a NaN would spread through the whole accumulated matrix.
std::optional<platform::Point> finitePoint(platform::Point point)
{
    if (!std::isfinite(point.x) || !std::isfinite(point.y))
        return std::nullopt;
    return point;
}

} // namespace

ShapeItem::ShapeItem(
    const std::shared_ptr<ShapeModel>& model, platform::UUID parentContainerID, Weight weight)
    : LayoutItem(model->id().uuid, model->geometry(weight).bounds(), parentContainerID)
    , m_model(model)
    , m_baseGeometry(model->geometry(weight))
{
    m_cornerStyle = model->cornerStyle();
    m_baseBounds = m_baseGeometry.bounds(m_cornerStyle);
    // Kept from the moment of reading, because writeGeometry hands it to the weight edit later on.
    m_storedGeometryReading = model->storedGeometryReading(m_baseBounds);
    m_cornersLinked = model->cornersLinked();
    if (const auto* rounded = m_baseGeometry.as<ShapeGeometry::RoundedRectangle>()) {
        m_cornerRadii = rounded->corners;
    } else if (const auto* line = m_baseGeometry.as<ShapeGeometry::Line>()) {
        m_lineStart = line->start;
        m_lineEnd = line->end;
    }
    setLocked(model->isLocked());
    setHidden(!model->isVisible());
    setZIndex(model->zOrder());
    readObjectTransform(*this, model->transform(weight));
}

std::uint64_t ShapeItem::freshGeometryRevision()
{
    // Shared by all items, so that a number names one state of one item only.
    static std::atomic<std::uint64_t> next {1};
    // Relaxed order is enough: the number has to be unique, but no other memory is published
    // through it.
    return next.fetch_add(1, std::memory_order_relaxed);
}

// Makes the cached outline stale without touching it: localCGPath compares the number stored with
// the outline to the present one and builds anew when they differ.
void ShapeItem::reviseGeometry()
{
    m_geometryRevision = freshGeometryRevision();
}

void ShapeItem::update(const ShapeModel& model, Weight weight)
{
    reviseGeometry();
    setLocked(model.isLocked());
    setHidden(!model.isVisible());
    m_baseGeometry = model.geometry(weight);
    m_cornerStyle = model.cornerStyle();
    m_baseBounds = m_baseGeometry.bounds(m_cornerStyle);
    m_storedGeometryReading = model.storedGeometryReading(m_baseBounds);
    m_cornersLinked = model.cornersLinked();
    // Cleared first, since the item may still hold the radii of an earlier geometry. A shape that
    // has become a plain rectangle would otherwise be drawn with its old rounding, because
    // geometryPlacedAt goes by the radii and not by the kind.
    m_cornerRadii = OrvaneCore::CornerRadii::zero();
    if (const auto* rounded = m_baseGeometry.as<ShapeGeometry::RoundedRectangle>()) {
        m_cornerRadii = rounded->corners;
    } else if (const auto* line = m_baseGeometry.as<ShapeGeometry::Line>()) {
        m_lineStart = line->start;
        m_lineEnd = line->end;
    }
    establishGeometry(m_baseBounds);
    setZIndex(model.zOrder());
    readObjectTransform(*this, model.transform(weight));
}

// Replaces what the item shows without touching the model; the new base gets there with the next
// write back. The corner style stays, and the bounds are measured with it.
void ShapeItem::setBaseGeometry(const ShapeGeometry& geometry)
{
    reviseGeometry();
    m_baseGeometry = geometry;
    m_baseBounds = geometry.bounds(m_cornerStyle);
    m_cornerRadii = OrvaneCore::CornerRadii::zero();
    if (const auto* rounded = geometry.as<ShapeGeometry::RoundedRectangle>()) {
        m_cornerRadii = rounded->corners;
    } else if (const auto* line = geometry.as<ShapeGeometry::Line>()) {
        m_lineStart = line->start;
        m_lineEnd = line->end;
    }
    // The new geometry is taken as it stands, so a rotation or shear left from the old one must
    // not turn it again.
    setRotation(0);
    setShear({0, 0});
    establishGeometry(m_baseBounds);
}

void ShapeItem::setLineEndpoints(platform::Point start, platform::Point end)
{
    m_lineStart = start;
    m_lineEnd = end;
    reviseGeometry();
    spanLineFrame();
}

// The frame follows from the ends and loses the line's direction: ends (10, 40) and (30, 20) give
// (10, 20, 20, 20), just as (10, 20) and (30, 40) do. That is why the ends are kept beside it. A
// horizontal line gives a frame of zero height.
void ShapeItem::spanLineFrame()
{
    setFrame(platform::Rect::make(std::min(m_lineStart.x, m_lineEnd.x), std::min(m_lineStart.y, m_lineEnd.y),
        std::abs(m_lineEnd.x - m_lineStart.x), std::abs(m_lineEnd.y - m_lineStart.y)));
}

ShapeGeometry ShapeItem::resolvedGeometry() const
{
    return geometryPlacedAt(frame(), m_lineStart, m_lineEnd);
}

// A line is made from its ends and ignores the box. Rectangles are made from the box and the
// radii, so a resize leaves the corner radii alone instead of stretching them. Other kinds are
// stretched from the base bounds onto the box: with bounds (0, 0, 10, 10) and box (5, 5, 20, 10),
// a point at x 4 lands at 5 + 4 * 2 = 13.
ShapeGeometry ShapeItem::geometryPlacedAt(
    const platform::Rect& box, platform::Point lineStart, platform::Point lineEnd) const
{
    switch (m_baseGeometry.kind()) {
    case ShapeGeometry::Kind::line:
        return ShapeGeometry::line(lineStart, lineEnd);
    case ShapeGeometry::Kind::rectangle:
    case ShapeGeometry::Kind::roundedRectangle:
        // The radii decide, not the base kind: a rounded rectangle whose radii have gone to zero
        // comes out plain, and a plain one that has gained radii comes out rounded.
        if (m_cornerRadii == OrvaneCore::CornerRadii::zero())
            return ShapeGeometry::rectangle(box);
        return ShapeGeometry::roundedRectangle(box, m_cornerRadii);
    default:
        return m_baseGeometry.applying(OrvaneCore::mappingRect(m_baseBounds, box));
    }
}

// Walks from the shape's direct container outwards and appends each step after those gathered so
// far, so a point passes through the innermost container first. A container that is neither a
// group nor a clip mask ends the walk, and what was gathered up to there is returned. A shape
// without a container gets the identity.
platform::AffineTransform ShapeItem::containerTransform(const ShapeModel& model, Weight weight)
{
    platform::AffineTransform accumulated = platform::AffineTransform::identity();
    std::shared_ptr<KQFile::CollectableModelObject> container = model.parentContainer();
    for (int depth = 0; container && depth < maxContainerDepth; ++depth) {
        KQCanvasCore::Placement layout;
        ObjectTransform own;
        if (const auto group = std::dynamic_pointer_cast<OrvaneCore::GroupModel>(container)) {
            layout.translation = group->offset(weight);
            layout.scale = group->scale(weight);
            own = group->transform(weight);
            container = group->parentContainer();
        } else if (const auto clip = std::dynamic_pointer_cast<OrvaneCore::ClipMaskModel>(container)) {
            layout.translation = clip->offset();
            layout.scale = clip->scale();
            own = {clip->rotation(), clip->shearX(), clip->shearY(), finitePoint(clip->rotationCenter())};
            container = clip->parentContainer();
        } else {
            break;
        }
        // Offset and scale apply first, then rotation and shear, so the centre is a point in the
        // space where the container already has its place.
        const platform::AffineTransform step
            = layout.layoutMatrix().concatenating(containerOwnMatrix(layout, own));
        accumulated = accumulated.concatenating(step);
    }
    return accumulated;
}

platform::GraphicsPath ShapeItem::localCGPath() const
{
    // Made in the frame's own coordinates rather than placed and moved back, so that a shape that
    // only moved has the very same outline, bit for bit: the stroke outlines and fill pictures
    // cached by path then keep serving it while it is dragged, and the corners are not rounded
    // again for every frame.
    const platform::Rect bounds = frame();
    // Only a line is made from its ends; other kinds leave them as they were, wherever they lie.
    const bool line = isLine();
    const platform::Point lineStart = line
        ? platform::Point {m_lineStart.x - bounds.origin.x, m_lineStart.y - bounds.origin.y}
        : platform::Point {};
    const platform::Point lineEnd = line
        ? platform::Point {m_lineEnd.x - bounds.origin.x, m_lineEnd.y - bounds.origin.y}
        : platform::Point {};
    // The frame's size and a line's ends relative to it come from places on the canvas, so a move
    // can change them in their last bits: within rounding of the kept ones they are the same.
    const auto sameLength = [](double kept, double now, double at) {
        // The allowance grows with the distance from the origin, as rounding errors do: at x 1000
        // with width 200 it is 1.2e-8, and near the origin it stays at 1e-11. A hit leaves the
        // kept values as they are, so tiny differences cannot add up over a long drag.
        return std::abs(kept - now) <= 1e-11 * std::max(1.0, std::abs(at) + std::abs(now));
    };
    if (m_localOutline && m_localOutline->geometryRevision == m_geometryRevision
        && sameLength(m_localOutline->size.width, bounds.size.width, bounds.origin.x)
        && sameLength(m_localOutline->size.height, bounds.size.height, bounds.origin.y)
        && sameLength(m_localOutline->lineStart.x, lineStart.x, bounds.origin.x)
        && sameLength(m_localOutline->lineStart.y, lineStart.y, bounds.origin.y)
        && sameLength(m_localOutline->lineEnd.x, lineEnd.x, bounds.origin.x)
        && sameLength(m_localOutline->lineEnd.y, lineEnd.y, bounds.origin.y))
        return m_localOutline->path;
    const platform::Rect box = platform::Rect::make(0, 0, bounds.width(), bounds.height());
    platform::GraphicsPath path = geometryPlacedAt(box, lineStart, lineEnd).graphicsPath(m_cornerStyle);
    m_localOutline = LocalOutline {m_geometryRevision, bounds.size, lineStart, lineEnd, path};
    return path;
}

KQCanvasCore::PathConversion ShapeItem::pathConversion() const
{
    return m_baseGeometry.kind() == ShapeGeometry::Kind::text ? KQCanvasCore::PathConversion::unsupported
                                                              : KQCanvasCore::PathConversion::free;
}

KQCanvasCore::Path ShapeItem::path() const
{
    return KQCanvasCore::Path(localCGPath(), KQCanvasCore::FillRule::nonZero);
}

ObjectTransform ShapeItem::currentTransform() const
{
    const auto placement = this->placement();
    ObjectTransform transform {
        placement.rotation, placement.shear.x, placement.shear.y, placement.pinnedPivot};
    // An unturned, unsheared shape carries no centre, so a pivot left behind by an earlier turn is
    // not written to the model.
    if (transform.rotation == 0 && transform.shearX == 0 && transform.shearY == 0)
        transform.center = std::nullopt;
    return transform;
}

std::optional<std::string> ShapeItem::provisionalActionName() const
{
    // An item made by duplicate wraps a cloned model, so a model here stands for a copy. Without
    // one the step is named after the creation kind, or "Shape" when none is set.
    if (model())
        return "Duplicate";
    return "Add " + std::string(m_creationKind ? creationName(*m_creationKind) : "Shape");
}

bool ShapeItem::restoreIfFrozen(Weight weight)
{
    // Asked alone, a memo of its own walks the chain above the shape as isFrozen does.
    FrozenContainers alone;
    return restoreIfFrozen(weight, alone);
}

// Discards what was changed on the canvas by reading the model again. False also covers an item
// whose model is gone, so it does not prove that the shape may be edited. Passing one memo for
// many shapes lets them share the walk up their containers.
bool ShapeItem::restoreIfFrozen(Weight weight, FrozenContainers& frozen)
{
    const auto model = m_model.lock();
    if (!model || !frozen.isFrozen(*model))
        return false;
    update(*model, weight);
    return true;
}

void ShapeItem::writeBack(KQCanvasCore::BaseLayoutEngine& engine)
{
    const auto model = m_model.lock();
    if (!model)
        return;
    const Weight weight = PresentingEngine::of(engine).presentation().weight;
    // Comes before resolvedGeometry is asked for, so the geometry written is the one that holds
    // after the pending edit.
    applyPendingMinimumEdit(*model, weight);
    writeResolved(*model, weight, resolvedGeometry(), {});
}

// Hands out what geometryPlacedAt needs, so that the geometry can be worked out apart from the
// write itself. An item with a pending minimum edit gives none, because writeBack applies that
// edit and writeBackEncoded does not.
std::optional<ShapeItem::WriteBackPlace> ShapeItem::placeToWriteBack() const
{
    if (m_pendingMinimumEdit || m_model.expired())
        return std::nullopt;
    return WriteBackPlace {frame(), m_lineStart, m_lineEnd};
}

// The geometry must be the one the item shows now: rebase takes it as the new base and the present
// frame as its bounds, so a geometry for another place would be mapped wrongly from then on.
void ShapeItem::writeBackEncoded(ShapeModel& model, Weight presentedWeight, ShapeGeometry geometry,
    const OrvaneCore::EncodedGeometry& encoded,
    const std::optional<OrvaneCore::GeometryStoreReading>& storeReading)
{
    writeResolved(model, presentedWeight, std::move(geometry), encoded, storeReading);
}

void ShapeItem::writeResolved(ShapeModel& model, Weight weight, ShapeGeometry geometry,
    const OrvaneCore::EncodedGeometry& encoded,
    const std::optional<OrvaneCore::GeometryStoreReading>& storeReading)
{
    const ObjectTransform transform = currentTransform();
    writeGeometry(model, weight, geometry, transform, encoded, storeReading);
    // Links and stacking order are compared first, so an unchanged value causes no write to the
    // model.
    if (model.cornersLinked() != m_cornersLinked)
        model.setCornersLinked(m_cornersLinked);
    if (model.zOrder() != zIndex())
        model.setZOrder(zIndex());
    // Last, because it moves the geometry away that writeGeometry has just read.
    rebase(std::move(geometry));
}

void ShapeItem::writeGeometry(ShapeModel& model, Weight weight, const ShapeGeometry& geometry,
    const ObjectTransform& transform, const OrvaneCore::EncodedGeometry& encoded,
    const std::optional<OrvaneCore::GeometryStoreReading>& storeReading)
{
    // The result tells what the edit did to the other weights. Following a link leaves the undo
    // step's name alone; replacing every weight or unlinking them gives the step a name that says
    // so.
    const auto reach = OrvaneCore::applyEditAtWeight(
        model, weight, geometry, transform, encoded, m_storedGeometryReading, storeReading);
    // The undo manager is looked up only for an edit that names its step: the thousands of shapes
    // a drop writes back follow their link.
    const auto undo = [&model]() -> platform::UndoManager* {
        const auto controller = model.modelController();
        return controller ? controller->undoManager() : nullptr;
    };
    switch (reach) {
    case OrvaneCore::WeightEditReach::followedLink:
        return;
    case OrvaneCore::WeightEditReach::replacedEveryWeight:
        nameUndoStep(undo(), replacedWeightsActionName);
        return;
    case OrvaneCore::WeightEditReach::unlinkedWeights:
        nameUndoStep(undo(), unlinkedWeightsActionName);
        return;
    }
}

void ShapeItem::rebase(ShapeGeometry geometry)
{
    // The geometry is what the item shows, so its outline in its frame's own space is the one
    // already made: kept, it spares the next frame rounding every corner of every shape a drop
    // has written back. A frame of another size or line is still told apart by localCGPath.
    const bool outlineShown = m_localOutline && m_localOutline->geometryRevision == m_geometryRevision;
    m_baseGeometry = std::move(geometry);
    // With the frame as the base bounds, the mapping in geometryPlacedAt changes nothing until the
    // next resize.
    m_baseBounds = frame();
    reviseGeometry();
    establishGeometry(frame());
    // Stamps the kept outline with the new number, so localCGPath goes on accepting it.
    if (outlineShown)
        m_localOutline->geometryRevision = m_geometryRevision;
}

std::shared_ptr<KQCanvasCore::LayoutItem> ShapeItem::duplicate(KQCanvasCore::BaseLayoutEngine& engine)
{
    const auto model = m_model.lock();
    if (!model)
        return nullptr;
    const Weight weight = PresentingEngine::of(engine).presentation().weight;
    auto clone = model->cloned();
    auto item = std::make_shared<ShapeItem>(clone, parentContainerID(), weight);
    // The item's own model pointer is weak, so without this owner the clone would be gone as soon
    // as the function returns.
    item->m_ownedClone = clone;
    addProvisionalCopy(engine, item);
    return item;
}

void ShapeItem::applyMove(platform::Point offset)
{
    // The ends are stored as places of their own, not relative to the frame, and have to travel
    // with it. No new revision is taken: localCGPath looks at the ends relative to the frame,
    // which a move leaves alone apart from rounding.
    if (isLine()) {
        m_lineStart = {m_lineStart.x + offset.x, m_lineStart.y + offset.y};
        m_lineEnd = {m_lineEnd.x + offset.x, m_lineEnd.y + offset.y};
    }
    Movable::applyMove(offset);
}

void ShapeItem::revertMove(platform::Point origin, KQCanvasCore::BaseLayoutEngine&)
{
    const platform::Point current = frame().origin;
    // Goes through applyMove rather than setting the frame, so that a line's ends return together
    // with it.
    applyMove({origin.x - current.x, origin.y - current.y});
}

std::unordered_set<KQCanvasCore::ResizeHandle> ShapeItem::supportedResizeHandles() const
{
    // A line is reshaped by its two end handles instead, which handles supplies.
    if (isLine())
        return {};
    return {KQCanvasCore::allResizeHandles.begin(), KQCanvasCore::allResizeHandles.end()};
}

std::optional<platform::Rect> ShapeItem::proposeResize(
    const platform::Rect& frame, KQCanvasCore::ResizeHandle, KQCanvasCore::BaseLayoutEngine&)
{
    return frame;
}

std::optional<KQCanvasCore::ShearFactors> ShapeItem::proposeShear(
    KQCanvasCore::ShearFactors shear, KQCanvasCore::BaseLayoutEngine&)
{
    return invertibleShear(shear);
}

std::vector<KQCanvasCore::HandleRef> ShapeItem::handles(const KQCanvasCore::BaseLayoutEngine& engine) const
{
    std::vector<KQCanvasCore::HandleRef> all;
    const auto append = [&](std::vector<KQCanvasCore::HandleRef> more) {
        all.insert(all.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    };
    // The three cases exclude each other: an active element host offers its path and path corner
    // handles, a line just its two ends, and any other shape the provider's own handles plus those
    // for corners and star notches.
    if (isActiveElementHost(engine)) {
        append(pathEditingHandles(engine));
        append(pathCornerHandles(engine));
        return all;
    }
    if (isLine()) {
        all.push_back(std::make_shared<LineEndpointHandle>(LineEndpointHandle::End::start, m_lineStart));
        all.push_back(std::make_shared<LineEndpointHandle>(LineEndpointHandle::End::end, m_lineEnd));
        return all;
    }
    append(HandleProvider::handles(engine));
    append(shapeCornerHandles(engine));
    append(starInnerRadiusHandles());
    return all;
}

std::unique_ptr<KQCanvasCore::MouseEventContext> ShapeItem::dragContext(
    const KQCanvasCore::Handle& handle, KQCanvasCore::BaseLayoutEngine& engine)
{
    // The identifier is returned by value: keep it while pointers into it are used.
    const KQCanvasCore::HandleID handleID = handle.id();
    // Handles that are told apart by their identifier are tried first, then those known by their
    // type; whatever is left goes to the base provider.
    if (const auto* end = handleID.as<LineEndpointHandle::End>())
        return std::make_unique<LineEndpointContext>(shared_from_this(), *end);
    if (const auto* control = handleID.as<ControlHandleKey>()) {
        return std::make_unique<KQCanvasPaths::ControlHandleDragContext>(
            std::const_pointer_cast<ShapeItem>(shared_from_this()), control->anchorID, control->side,
            controlRetractRadius);
    }
    if (const auto* notch = dynamic_cast<const StarInnerRadiusHandle*>(&handle))
        return std::make_unique<StarInnerRadiusContext>(
            std::const_pointer_cast<ShapeItem>(shared_from_this()), notch->vertex);
    if (const auto* corner = dynamic_cast<const KQCanvasCore::VertexCornerRadiusHandle*>(&handle)) {
        return std::make_unique<KQCanvasCore::VertexCornerRadiusContext>(
            std::const_pointer_cast<ShapeItem>(shared_from_this()), corner->corner);
    }
    return HandleProvider::dragContext(handle, engine);
}

void ShapeItem::beginSelectionTransform(KQCanvasCore::BaseLayoutEngine&)
{
    // applySelectionTransform starts from these ends every time, so a transform replaces the
    // previous one: a rotation by 10 degrees followed by one by 20 ends at 20, not at 30.
    m_capturedLineEndpoints = LineEndpoints {m_lineStart, m_lineEnd};
}

void ShapeItem::applySelectionTransform(
    const platform::AffineTransform& transform, KQCanvasCore::BaseLayoutEngine& engine)
{
    // Without a capture from beginSelectionTransform there is nothing to start from, and the call
    // does nothing.
    if (!m_capturedLineEndpoints)
        return;
    const platform::AffineTransform toCanvas = engine.effectiveTransform(*this);
    // The transform is given in canvas space, the ends in the item's. A point is taken out to the
    // canvas, transformed there and brought back: where toCanvas scales by 2, a canvas move by 10
    // shifts the ends by 5.
    const platform::AffineTransform map
        = toCanvas.concatenating(transform).concatenating(toCanvas.inverted());
    m_lineStart = map.apply(m_capturedLineEndpoints->start);
    m_lineEnd = map.apply(m_capturedLineEndpoints->end);
    reviseGeometry();
    spanLineFrame();
}

void ShapeItem::endSelectionTransform(bool commit, KQCanvasCore::BaseLayoutEngine&)
{
    // A cancelled gesture puts the captured ends back and derives the frame from them again; a
    // committed one keeps the ends that were applied last.
    if (!commit && m_capturedLineEndpoints) {
        m_lineStart = m_capturedLineEndpoints->start;
        m_lineEnd = m_capturedLineEndpoints->end;
        reviseGeometry();
        spanLineFrame();
    }
    // Cleared in both cases, so a later gesture cannot start from the ends of this one.
    m_capturedLineEndpoints.reset();
}

} // namespace OrvaneAppKit
