#include "OrvaneAppKit/CanvasItems/OnionSkinItem.h"

#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "KQCanvasCore/Render/PathDescription.h"
#include "OrvaneAppKit/CanvasItems/ShapeItem.h"
#include "OrvaneAppKit/CanvasItems/WeightLiveGeometryProviding.h"
#include "OrvaneCore/Geometry/ShapeGeometryMatching.h"
#include "OrvaneCore/Geometry/WeightGestureDelta.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "OrvaneCore/Shape/ShapeModelPathWeights.h"
#include "OrvaneCore/Stroke/DashLengthScaling.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numeric>
#include <vector>

namespace OrvaneAppKit {

using namespace KQCanvasCore;
using OrvaneCore::ObjectTransform;
using OrvaneCore::ShapeGeometry;
using OrvaneCore::Weight;
using platform::AffineTransform;
using platform::GraphicsPath;
using platform::Rect;

namespace {

// Made on the main thread with the canvas's items; atomic so that any thread may read it.
std::atomic<std::uint64_t> inkJobsMadeCount {0};

// The band cut against its own box, which leaves only the edge the user sees. Subpaths whose boxes
// are apart can neither cross nor hold one another, so each cluster of touching boxes is cut on its
// own: a dashed band of thousands of dashes then costs thousands of small cuts instead of one cut
// whose cost grows with the square of the dashes.
Path visibleEdge(const Path& band)
{
    const auto& subpaths = band.subpaths;
    std::vector<Rect> boxes;
    std::vector<std::size_t> order;
    boxes.reserve(subpaths.size());
    for (std::size_t index = 0; index < subpaths.size(); ++index) {
        boxes.push_back(subpaths[index].bounds());
        if (!boxes.back().isNull())
            order.push_back(index);
    }
    std::vector<std::size_t> leader(subpaths.size());
    std::iota(leader.begin(), leader.end(), std::size_t {0});
    const auto find = [&](std::size_t index) {
        while (leader[index] != index)
            index = leader[index] = leader[leader[index]];
        return index;
    };
    std::ranges::sort(order, [&](std::size_t a, std::size_t b) { return boxes[a].minX() < boxes[b].minX(); });
    std::vector<std::size_t> open;
    for (const std::size_t index : order) {
        const Rect& box = boxes[index];
        std::erase_if(open, [&](std::size_t other) { return boxes[other].maxX() < box.minX(); });
        for (const std::size_t other : open) {
            if (boxes[other].minY() <= box.maxY() && box.minY() <= boxes[other].maxY())
                leader[find(index)] = find(other);
        }
        open.push_back(index);
    }
    std::vector<std::vector<Subpath>> clusters;
    std::vector<std::optional<std::size_t>> clusterOf(subpaths.size());
    for (std::size_t index = 0; index < subpaths.size(); ++index) {
        if (boxes[index].isNull())
            continue;
        auto& slot = clusterOf[find(index)];
        if (!slot) {
            slot = clusters.size();
            clusters.emplace_back();
        }
        clusters[*slot].push_back(subpaths[index]);
    }
    if (clusters.size() <= 1) {
        const Rect box = band.bounds().insetBy(-1, -1);
        return band.intersection(Path(GraphicsPath::rect(box), FillRule::nonZero));
    }
    Path edge({}, FillRule::nonZero);
    for (auto& cluster : clusters) {
        const Path part(std::move(cluster), FillRule::nonZero);
        const Rect box = part.bounds().insetBy(-1, -1);
        auto cut = part.intersection(Path(GraphicsPath::rect(box), FillRule::nonZero)).subpaths;
        edge.subpaths.insert(
            edge.subpaths.end(), std::make_move_iterator(cut.begin()), std::make_move_iterator(cut.end()));
    }
    return edge;
}

// The offset that moves `from` onto `to` when `to` is `from` moved (each point within a
// millionth of a unit of the one offset, which is far below what a ghost's outline shows), else
// none. Both must have the same elements in the same order.
std::optional<platform::Point> translationBetween(const GraphicsPath& from, const GraphicsPath& to)
{
    const auto a = from.elements();
    const auto b = to.elements();
    if (a.size() != b.size() || a.empty())
        return std::nullopt;
    std::optional<platform::Point> offset;
    constexpr double tolerance = 1e-6;
    for (std::size_t index = 0; index < a.size(); ++index) {
        if (a[index].type != b[index].type)
            return std::nullopt;
        const auto fromPoints = a[index].usedPoints();
        const auto toPoints = b[index].usedPoints();
        for (std::size_t point = 0; point < fromPoints.size(); ++point) {
            const platform::Point step {
                toPoints[point].x - fromPoints[point].x, toPoints[point].y - fromPoints[point].y};
            if (!std::isfinite(step.x) || !std::isfinite(step.y))
                return std::nullopt;
            if (!offset)
                offset = step;
            else if (std::abs(step.x - offset->x) > tolerance || std::abs(step.y - offset->y) > tolerance)
                return std::nullopt;
        }
    }
    return offset.value_or(platform::Point {0, 0});
}

Path shifted(Path path, platform::Point offset)
{
    if (offset.x == 0 && offset.y == 0)
        return path;
    for (Subpath& subpath : path.subpaths) {
        for (CubicSegment& segment : subpath.segments) {
            for (platform::Point* point :
                {&segment.start, &segment.control1, &segment.control2, &segment.end}) {
                point->x += offset.x;
                point->y += offset.y;
            }
        }
    }
    return path;
}

bool near(double a, double b, double tolerance)
{
    return std::abs(a - b) <= tolerance;
}

AffineTransform placementMatrix(const ObjectTransform& transform, const Rect& bounds)
{
    Placement placement;
    placement.translation = bounds.origin;
    placement.rotation = transform.rotation;
    placement.shear = {transform.shearX, transform.shearY};
    placement.pinnedPivot = transform.center;
    return placement.matrix(Rect::make(0, 0, bounds.width(), bounds.height()));
}

std::optional<ObjectTransform> liveTransformOf(const LayoutItem& item)
{
    const Placement placement = item.placement();
    ObjectTransform transform {placement.rotation, placement.shear.x, placement.shear.y, std::nullopt};
    if (placement.rotation != 0 || placement.shear.x != 0 || placement.shear.y != 0)
        transform.center = placement.pinnedPivot;
    return transform;
}

} // namespace

bool approximatelyEqual(const AffineTransform& a, const AffineTransform& b)
{
    return std::abs(a.a - b.a) < 1e-6 && std::abs(a.b - b.b) < 1e-6 && std::abs(a.c - b.c) < 1e-6
        && std::abs(a.d - b.d) < 1e-6 && std::abs(a.tx - b.tx) < 1e-4 && std::abs(a.ty - b.ty) < 1e-4;
}

OnionSkinItem::OnionSkinItem(Setup setup)
    : LayoutItem(platform::UUID::random(), Rect::make(0, 0, 0, 0), setup.parentContainerID)
    , m_setup(std::move(setup))
    , m_localOutline(GraphicsPath::rect(Rect::make(0, 0, 0, 0)))
{
}

OnionSkinItem::~OnionSkinItem()
{
    dropPendingInk();
}

bool OnionSkinItem::setupsMatch(const Setup& a, const Setup& b)
{
    return a.tint == b.tint && a.targetID == b.targetID && a.weight == b.weight
        && a.currentWeight == b.currentWeight && a.model == b.model && a.pathHost == b.pathHost
        && a.fillColour == b.fillColour && a.strokeColour == b.strokeColour && a.strokeWidth == b.strokeWidth
        && a.lineCap == b.lineCap && a.lineJoin == b.lineJoin && a.miterLimit == b.miterLimit
        && a.dashPattern == b.dashPattern && a.dashPhase == b.dashPhase && a.stroke == b.stroke
        && a.strokeWeight == b.strokeWeight && a.ancestorByWeight == b.ancestorByWeight
        && a.ancestorDiverges == b.ancestorDiverges && a.divergingGeometry == b.divergingGeometry
        && a.nonGeometricDifference == b.nonGeometricDifference && a.parentContainerID == b.parentContainerID
        && static_cast<bool>(a.textOutline) == static_cast<bool>(b.textOutline)
        && a.inkInBackground == b.inkInBackground;
}

Weight OnionSkinItem::geometryWeight() const
{
    return m_setup.divergingGeometry ? m_setup.weight : m_setup.currentWeight;
}

StrokeAttributes OnionSkinItem::strokeAttributes() const
{
    StrokeAttributes attributes;
    attributes.lineWidth = m_setup.strokeWidth;
    attributes.lineCap = m_setup.lineCap;
    attributes.lineJoin = m_setup.lineJoin;
    attributes.miterLimit = m_setup.miterLimit;
    attributes.dashPattern = m_setup.dashPattern;
    attributes.dashPhase = m_setup.dashPhase;
    attributes.alignment = m_setup.stroke ? m_setup.stroke->alignment : StrokeAlignment::center;
    // Closed outlines dash from their start like open ones, as the compile and every renderer of
    // the exported files do: fitted periods would drift away from theirs along the outline.
    attributes.dashFitsClosedSubpaths = false;
    attributes.dashSubpathScales = m_dashSubpathScales;
    attributes.dashDropsLeadingPartial = m_setup.stroke && m_setup.stroke->dash()
        && OrvaneCore::dropsLeadingPartialDash(*m_setup.stroke->dash());
    return attributes;
}

AffineTransform OnionSkinItem::ancestorTransform(Weight weight) const
{
    auto ancestor = [&](Weight each) {
        const auto found = m_setup.ancestorByWeight.find(each);
        return found == m_setup.ancestorByWeight.end() ? AffineTransform::identity() : found->second;
    };
    if (!m_liveAncestor)
        return ancestor(weight);
    if (weight == m_setup.currentWeight)
        return *m_liveAncestor;
    const AffineTransform current = ancestor(m_setup.currentWeight);
    if (std::abs(current.determinant()) > 1e-9)
        return ancestor(weight).concatenating(current.inverted()).concatenating(*m_liveAncestor);
    return ancestor(weight);
}

GraphicsPath OnionSkinItem::outline(const ShapeGeometry& geometry, Weight weight) const
{
    const auto& model = m_setup.model;
    if (geometry.kind() == ShapeGeometry::Kind::text && model && m_setup.textOutline)
        return m_setup.textOutline(*model, weight, geometry);
    return geometry.graphicsPath(model ? model->cornerStyle() : OrvaneCore::CornerStyle::circular);
}

void OnionSkinItem::reapply(const ShapeGeometry& geometry, const ObjectTransform& transform,
    const ShapeGeometry& currentGeometry, const ObjectTransform& currentTransform, InkTiming timing)
{
    m_liveAncestor.reset();
    apply(geometry, transform, currentGeometry, currentTransform, timing);
}

bool OnionSkinItem::shows(const ShapeGeometry& geometry, const ObjectTransform& transform,
    const ShapeGeometry& currentGeometry, const ObjectTransform& currentTransform) const
{
    return m_applied && m_showsApplied && m_applied->geometry == geometry && m_applied->transform == transform
        && m_applied->currentGeometry == currentGeometry && m_applied->currentTransform == currentTransform;
}

void OnionSkinItem::apply(const ShapeGeometry& geometry, const ObjectTransform& transform,
    const ShapeGeometry& currentGeometry, const ObjectTransform& currentTransform, InkTiming timing)
{
    if (m_applied) {
        // Copied over the last values, whose storage the same kinds of geometry reuse.
        m_applied->geometry = geometry;
        m_applied->transform = transform;
        m_applied->currentGeometry = currentGeometry;
        m_applied->currentTransform = currentTransform;
    } else {
        m_applied = Applied {geometry, transform, currentGeometry, currentTransform};
    }
    m_showsApplied = true;
    const Weight weight = geometryWeight();
    m_ancestorTransform = ancestorTransform(weight);
    const GraphicsPath path = outline(geometry, weight);
    Rect bounds = path.pathBoundingBox();
    if (bounds.isNull())
        bounds = geometry.bounds();
    // Whoever calls apply decides afresh what the ghost follows.
    m_followed.reset();

    const AffineTransform toOrigin = AffineTransform::translation(-bounds.minX(), -bounds.minY());
    const AffineTransform own = placementMatrix(transform, bounds);
    if (m_setup.dashPattern && m_setup.model) {
        m_dashSubpathScales = ShapeItem::dashSubpathScales(
            path.transformed(toOrigin.concatenating(own).concatenating(m_ancestorTransform)), *m_setup.model,
            weight);
    }

    GraphicsPath drawn = path;
    if (m_ancestorTransform.isIdentity()) {
        establishGeometry(bounds);
        setRotation(transform.rotation);
        setShear({transform.shearX, transform.shearY});
        if (transform.center) {
            Placement pinned = placement();
            pinned.pinnedPivot = transform.center;
            setPlacement(pinned);
        }
    } else {
        const AffineTransform baked = toOrigin.concatenating(own).concatenating(m_ancestorTransform);
        drawn = path.transformed(baked);
        Rect frameBox = drawn.pathBoundingBox();
        if (frameBox.isNull())
            frameBox = bounds.applying(baked);
        establishGeometry(frameBox);
        setRotation(0);
        setShear({});
    }

    bool hidden = false;
    if (!m_setup.nonGeometricDifference && !m_setup.ancestorDiverges
        && near(transform.rotation, currentTransform.rotation, 0.0001)
        && near(transform.shearX, currentTransform.shearX, 0.0001)
        && near(transform.shearY, currentTransform.shearY, 0.0001)) {
        if (geometry.kind() == ShapeGeometry::Kind::text) {
            const Rect current = outline(currentGeometry, m_setup.currentWeight).pathBoundingBox();
            hidden = near(current.minX(), bounds.minX(), 0.1) && near(current.minY(), bounds.minY(), 0.1)
                && near(current.width(), bounds.width(), 0.1) && near(current.height(), bounds.height(), 0.1);
        } else {
            hidden = OrvaneCore::matches(geometry, currentGeometry, 0.001);
        }
    }
    if (hidden) {
        m_localOutline = GraphicsPath();
        m_edge.reset();
        dropPendingInk();
        return;
    }
    const Rect placed = frame();
    m_localOutline = drawn.transformed(AffineTransform::translation(-placed.minX(), -placed.minY()));
    if (drawn.isEmpty()) {
        m_edge.reset();
        dropPendingInk();
        return;
    }
    setInkedArea(drawn, timing);
}

void OnionSkinItem::dropPendingInk()
{
    if (m_pendingInk && m_pendingInk->stale)
        m_pendingInk->stale->store(true, std::memory_order_relaxed);
    m_pendingInk.reset();
}

std::uint64_t OnionSkinItem::inkJobsMade()
{
    return inkJobsMadeCount.load(std::memory_order_relaxed);
}

std::optional<OnionSkinItem::InkJob> OnionSkinItem::takeInkJob()
{
    if (!m_pendingInk || m_pendingInk->handedOut)
        return std::nullopt;
    m_pendingInk->handedOut = true;
    return InkJob {m_pendingInk->revision, m_pendingInk->source, m_pendingInk->filled, m_pendingInk->stroke,
        m_pendingInk->stale};
}

bool OnionSkinItem::acceptInkedArea(
    std::uint64_t revision, std::shared_ptr<const Path> area, std::optional<GraphicsPath> outline)
{
    if (!m_pendingInk || m_pendingInk->revision != revision || !area)
        return false;
    m_edge = std::move(area);
    if (outline) {
        m_edgeOutline = std::move(*outline);
        m_edgeOutlineSource = m_edge;
    }
    m_inkMemo = InkMemo {m_pendingInk->source, m_pendingInk->filled, m_pendingInk->stroke, m_edge};
    m_pendingInk.reset();
    return true;
}

void OnionSkinItem::setInkedArea(const GraphicsPath& drawn, InkTiming timing)
{
    m_edge.reset();
    m_edgeOffset = {0, 0};
    const bool filled = m_setup.fillColour.has_value();
    std::optional<StrokeAttributes> centred;
    if (m_setup.strokeColour && m_setup.strokeWidth > 0) {
        centred = strokeAttributes();
        centred->alignment = StrokeAlignment::center;
    }
    if (!filled && !centred) {
        dropPendingInk();
        return;
    }
    if (m_inkMemo && m_inkMemo->inked && m_inkMemo->filled == filled && m_inkMemo->stroke == centred) {
        // Measured from the outline the area was worked out from, so that steps add no drift.
        if (const auto offset = translationBetween(m_inkMemo->source, drawn)) {
            dropPendingInk();
            m_edge = m_inkMemo->inked;
            m_edgeOffset = *offset;
            return;
        }
    }
    // An area still being worked out for an outline this one only moves keeps coming, and is
    // placed by the move when it arrives.
    if (m_pendingInk && m_pendingInk->filled == filled && m_pendingInk->stroke == centred) {
        if (const auto offset = translationBetween(m_pendingInk->source, drawn)) {
            m_edgeOffset = *offset;
            return;
        }
    }
    dropPendingInk();
    if (timing == InkTiming::later) {
        m_pendingInk
            = PendingInk {++m_inkRevision, drawn, filled, centred, std::make_shared<std::atomic<bool>>(false),
                false, std::make_shared<const Path>(drawn, FillRule::nonZero)};
        inkJobsMadeCount.fetch_add(1, std::memory_order_relaxed);
        return;
    }
    m_edge = std::make_shared<const Path>(inkedArea(drawn, filled, centred));
    m_inkMemo = InkMemo {drawn, filled, centred, m_edge};
}

Path OnionSkinItem::inkedArea(
    const GraphicsPath& drawn, bool filled, const std::optional<StrokeAttributes>& centred)
{
    std::optional<Path> inked;
    if (filled)
        inked = Path(drawn, FillRule::nonZero);
    if (centred) {
        const Path band(centred->outline(drawn, std::nullopt), FillRule::nonZero);
        if (inked) {
            inked = inked->unionWith(band);
        } else {
            // The stroker's band overlaps itself where it turns a corner; what the cut leaves is
            // only the band's edge, the outline the user sees.
            inked = visibleEdge(band);
        }
    }
    return inked ? std::move(*inked) : Path({}, FillRule::nonZero);
}

std::optional<Path> OnionSkinItem::edgePath() const
{
    if (m_edge)
        return shifted(*m_edge, m_edgeOffset);
    // Until its area arrives the ghost's edge is its outline, which costs nothing to work out.
    if (m_pendingInk)
        return shifted(*m_pendingInk->standIn, m_edgeOffset);
    return std::nullopt;
}

std::optional<platform::GraphicsPath> OnionSkinItem::selectionGeometryOutline(
    const BaseLayoutEngine& engine) const
{
    const auto placed = placedSelectionOutline(engine);
    if (!placed)
        return std::nullopt;
    if (placed->placement.isIdentity())
        return placed->elements;
    return placed->elements.transformed(placed->placement);
}

std::optional<OnionSkinItem::PlacedOutline> OnionSkinItem::placedSelectionOutline(
    const BaseLayoutEngine&) const
{
    // The stand-in is drawn as kept too: a drop after a select-all finds most areas still on
    // their way.
    const std::shared_ptr<const Path>& area = m_edge || !m_pendingInk ? m_edge : m_pendingInk->standIn;
    if (!area)
        return std::nullopt;
    if (m_edgeOutlineSource.lock() != area) {
        m_edgeOutline = area->graphicsPath();
        m_edgeOutlineSource = area;
    }
    return PlacedOutline {
        m_edgeOutline, platform::AffineTransform::translation(m_edgeOffset.x, m_edgeOffset.y)};
}

double OnionSkinItem::renderOutset(const BaseLayoutEngine&) const
{
    double factor = m_setup.lineCap == platform::LineCap::square ? std::sqrt(2.0) : 1.0;
    if (m_setup.lineJoin == platform::LineJoin::miter && m_setup.miterLimit > factor)
        factor = m_setup.miterLimit;
    return m_setup.strokeWidth / 2 * factor;
}

RenderDescriptionRef OnionSkinItem::renderDescription(const BaseLayoutEngine&) const
{
    std::optional<Paint> fill;
    std::optional<Paint> stroke;
    if (m_setup.fillColour)
        fill = Paint::colour(*m_setup.fillColour);
    if (m_setup.strokeColour)
        stroke = Paint::colour(*m_setup.strokeColour);
    return std::make_shared<PathDescription>(
        m_localOutline, fill, stroke, strokeAttributes(), FillRule::nonZero);
}

std::optional<double> OnionSkinItem::persistentOutlineAlpha(const BaseLayoutEngine&) const
{
    if (m_edge || m_pendingInk)
        return 0.6;
    return std::nullopt;
}

void OnionSkinItem::layoutDependenciesDidUpdate(BaseLayoutEngine& engine)
{
    // Every dependent hears of every change, and a drag moves thousands of targets at once: a
    // ghost whose target only moved moves as a whole instead of being worked out again. While no
    // item came or went since the target was last found registered, it is still the engine's item
    // under its id, and the step reads it without looking it up.
    const std::uint64_t generation = engine.itemsGeneration();
    if (m_followed && m_followed->registeredIn == &engine && m_followed->registeredGeneration == generation) {
        const LayoutItem& followed = *m_followed->address;
        if (const std::optional<platform::Point> offset
            = followMove(followed, engine.steppedParentTransform(followed), true)) {
            engine.dependentMovedAlong(*this, *offset);
            return;
        }
    }
    const auto& model = m_setup.model;
    const auto target = engine.itemWithID(m_setup.targetID);
    if (!model || !target)
        return;
    const AffineTransform ancestor = engine.steppedParentTransform(*target);
    if (const std::optional<platform::Point> offset = followMove(*target, ancestor, false)) {
        m_followed->registeredIn = &engine;
        m_followed->registeredGeneration = generation;
        engine.dependentMovedAlong(*this, *offset);
        return;
    }
    std::optional<ShapeGeometry> live;
    if (const auto* providing = dynamic_cast<const WeightLiveGeometryProviding*>(target.get()))
        live = providing->liveGeometry();
    else if (const auto* shape = dynamic_cast<const ShapeItem*>(target.get()))
        live = shape->resolvedGeometry();
    if (!live)
        return;
    const ObjectTransform liveTransform = *liveTransformOf(*target);
    m_liveAncestor = ancestor;

    const Weight weight = geometryWeight();
    ShapeGeometry geometry;
    ObjectTransform transform;
    // Whether a move of the target moves this ghost by the same offset and changes nothing else.
    bool movesAlong = false;
    if (m_setup.pathHost) {
        geometry = OrvaneCore::displayedPathGeometry(*model, weight, *live, m_setup.currentWeight);
        transform = model->transform(weight);
    } else {
        const auto delta = OrvaneCore::WeightGestureDelta::between(model->geometry(m_setup.currentWeight),
            model->transform(m_setup.currentWeight), *live, liveTransform);
        const auto displayed = model->displayedValue(weight, delta);
        geometry = displayed.geometry;
        transform = displayed.transform;
        // Unscaled, the delta's translation is the live bounds' offset from the stored ones, so
        // the ghost of a linked shape moves exactly as far as its target; an unlinked ghost stays.
        movesAlong = delta.scaleX == 1 && delta.scaleY == 1 && model->linkGeometryAcrossWeights();
    }
    // A drag keeps the area in step with the pointer; an edit leaves it to the background.
    const bool later = m_setup.inkInBackground && !engine.hasActiveDrag();
    apply(geometry, transform, *live, liveTransform, later ? InkTiming::later : InkTiming::now);
    if (movesAlong)
        followTarget(target, ancestor);
}

void OnionSkinItem::followTarget(const LayoutItemRef& target, const AffineTransform& ancestor)
{
    const auto& model = m_setup.model;
    const auto* shape = dynamic_cast<const ShapeItem*>(target.get());
    // A path host's ghost shows the points being edited, and an unlinked shape's ghost stays.
    if (!model || !shape || m_setup.pathHost || !model->linkGeometryAcrossWeights() || shape->isLine()
        || model->isTextShape() || !m_ancestorTransform.isIdentity())
        return;
    m_followed = Followed {target, target.get(), shape, target->placement(), target->frame(),
        target->localBounds(), ancestor, shape->geometryRevision(), nullptr, std::nullopt};
}

void OnionSkinItem::findFollowedTarget(const BaseLayoutEngine& engine)
{
    if (!m_followed)
        return;
    const auto target = engine.itemWithID(m_setup.targetID);
    if (!target || target.get() != m_followed->address || m_followed->target.lock() != target)
        return;
    m_followed->registeredIn = &engine;
    m_followed->registeredGeneration = engine.itemsGeneration();
}

std::optional<platform::Point> OnionSkinItem::followMove(
    const LayoutItem& target, const AffineTransform& ancestor, bool registered)
{
    // While the reference lives, no other item can have the target's address.
    if (!m_followed || m_followed->address != &target || (!registered && m_followed->target.expired())
        || !(m_followed->ancestor == ancestor))
        return std::nullopt;
    const ShapeItem& shape = *m_followed->shape;
    // A node edit keeps the frame: only the revision tells it from a move.
    if (shape.geometryRevision() != m_followed->geometryRevision)
        return std::nullopt;
    const Placement now = target.placement();
    const Placement& then = m_followed->placement;
    const Rect frame = target.frame();
    // The local bounds, not the frame's size: a frame worked out from a moved placement may
    // differ in its last bits of size from the one before, though nothing but the place changed.
    if (!(target.localBounds() == m_followed->localBounds) || !(now.scale == then.scale)
        || now.rotation != then.rotation || !(now.shear == then.shear)
        || now.pinnedPivot.has_value() != then.pinnedPivot.has_value())
        return std::nullopt;
    const platform::Point offset {
        frame.minX() - m_followed->frame.minX(), frame.minY() - m_followed->frame.minY()};
    if (!std::isfinite(offset.x) || !std::isfinite(offset.y))
        return std::nullopt;
    if (now.pinnedPivot
        && (!near(now.pinnedPivot->x, then.pinnedPivot->x + offset.x, 1e-9)
            || !near(now.pinnedPivot->y, then.pinnedPivot->y + offset.y, 1e-9)))
        return std::nullopt;
    moveBy(offset);
    m_followed->placement = now;
    m_followed->frame = frame;
    return offset;
}

void OnionSkinItem::moveBy(platform::Point offset)
{
    if (offset.x == 0 && offset.y == 0)
        return;
    Placement moved = placement();
    moved.translate(offset);
    setPlacement(moved);
    m_showsApplied = false;
    m_edgeOffset = {m_edgeOffset.x + offset.x, m_edgeOffset.y + offset.y};
}

} // namespace OrvaneAppKit
