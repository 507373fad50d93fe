// The corners of a shape item that take a radius, their handles, their radii in the working
// geometry, and the minimum inner radius the stroke keeps at each of them.
#include "KQCanvasCore/Geometry/CornerRounding.h"
#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "KQCanvasCore/Layout/VertexCornerRadiusHandle.h"
#include "OrvaneAppKit/CanvasItems/PresentingEngine.h"
#include "OrvaneAppKit/CanvasItems/ShapeItem.h"
#include "OrvaneAppKit/CanvasItems/StarInnerRadiusHandle.h"
#include "OrvaneAppKit/Settings/GeneralPreferences.h"
#include "OrvaneCore/Geometry/StarGeometry.h"
#include "OrvaneCore/Shape/ShapeModelCornerMinimums.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace OrvaneAppKit {

using KQCanvasCore::CornerID;
using KQCanvasPaths::PathGeometry;
using OrvaneCore::ShapeGeometry;

namespace {

// The smallest side, in screen points, at which a rectangle still shows its corner handles.
constexpr double minimumCornerHandleSide = 56;
// A corner handle never sits closer to its corner than this, in screen points.
constexpr double minimumCornerHandleOffset = 16;

// Both kinds are handled alike because this item keeps their radii in m_cornerRadii, not in the
// geometry, so callers need a different branch for them than for other shapes.
bool isRectangleKind(const ShapeGeometry& geometry)
{
    return geometry.kind() == ShapeGeometry::Kind::rectangle
        || geometry.kind() == ShapeGeometry::Kind::roundedRectangle;
}

// The sign is tested before the cast, because -1 converted to std::size_t becomes a huge positive
// index. A node corner has no index and also gives nullopt.
std::optional<std::size_t> cornerIndex(const CornerID& corner)
{
    if (!corner.isIndex() || std::get<0>(corner.value) < 0)
        return std::nullopt;
    return static_cast<std::size_t>(std::get<0>(corner.value));
}

// The model's name for a corner of the canvas; none for a negative index.
std::optional<OrvaneCore::CornerID> modelCorner(const CornerID& corner)
{
    if (corner.isNode())
        return OrvaneCore::CornerID::node(std::get<1>(corner.value));
    const auto index = cornerIndex(corner);
    return index ? std::optional(OrvaneCore::CornerID::index(*index)) : std::nullopt;
}

// Treats the points as a closed ring, pairing each one with its neighbours on either side. The id
// is the position in the list, so the caller's point order decides which radius a corner maps to.
template<typename Point> std::vector<ShapeItem::ResolvedCorner> ringCorners(const std::vector<Point>& points)
{
    std::vector<ShapeItem::ResolvedCorner> corners;
    const std::size_t count = points.size();
    for (std::size_t index = 0; index < count; ++index) {
        // Adding count before subtracting 1 keeps the unsigned sum from wrapping: with four
        // points, index 0 gets (0 + 4 - 1) % 4 = 3 as its previous and 1 as its next. An empty
        // list never enters the loop, so there is no modulo by zero.
        corners.push_back({CornerID::index(static_cast<std::int64_t>(index)), points[index],
            points[(index + count - 1) % count], points[(index + 1) % count]});
    }
    return corners;
}

} // namespace

// Corners come from the resolved geometry, whereas the radius accessors use m_baseGeometry. Ids
// tie the two together: an index for rectangles, polygons and stars, a node id for paths. Kinds
// with no branch here yield an empty list.
std::vector<ShapeItem::ResolvedCorner> ShapeItem::resolvedCorners() const
{
    const ShapeGeometry resolved = resolvedGeometry();
    if (isRectangleKind(resolved)) {
        const auto* plain = resolved.as<ShapeGeometry::Rectangle>();
        // The rectangle is standardized because the corners below are origin plus size, which
        // gives the far edges only when width and height are not negative.
        const platform::Rect rect
            = (plain ? plain->frame : resolved.as<ShapeGeometry::RoundedRectangle>()->frame).standardized();
        const double minX = rect.origin.x;
        const double minY = rect.origin.y;
        const double maxX = minX + rect.size.width;
        const double maxY = minY + rect.size.height;
        // This order must match the fields array in setCornerRadius: 0 is topLeft, 1 topRight, 2
        // bottomRight, 3 bottomLeft.
        return ringCorners(
            std::vector<platform::Point> {{minX, minY}, {maxX, minY}, {maxX, maxY}, {minX, maxY}});
    }
    if (const auto* polygon = resolved.as<ShapeGeometry::RegularPolygon>()) {
        // The lower bound of 3 also protects the division by sides below; the upper bound limits
        // how many vertices are built.
        const std::int64_t sides
            = std::clamp<std::int64_t>(polygon->sides, 3, ShapeGeometry::maxDrawnPolygonVertices);
        std::vector<platform::Point> vertices;
        for (std::int64_t k = 0; k < sides; ++k) {
            // Subtracting a quarter turn puts vertex 0 at centre.y - radii.height when rotation is
            // 0. With four sides, vertex 1 then has angle 0 and lies at centre.x + radii.width.
            const double angle = static_cast<double>(k) * 2 * std::numbers::pi / static_cast<double>(sides)
                + polygon->rotation - std::numbers::pi / 2;
            vertices.push_back({polygon->center.x + polygon->radii.width * std::cos(angle),
                polygon->center.y + polygon->radii.height * std::sin(angle)});
        }
        return ringCorners(vertices);
    }
    if (const auto* star = resolved.as<OrvaneCore::StarGeometry>())
        return ringCorners(star->vertices());
    std::vector<ResolvedCorner> corners;
    if (const auto* path = resolved.as<PathGeometry>()) {
        for (const auto& subpath : path->subpaths) {
            const std::size_t count = subpath.nodes.size();
            // A lone node would be its own previous and next neighbour, leaving no angle to round.
            if (count < 2)
                continue;
            for (std::size_t index = 0; index < count; ++index) {
                const auto& node = subpath.nodes[index];
                if (!node.isSharpCorner())
                    continue;
                // The ends of an open subpath have one real neighbour; the wrap-around below would
                // otherwise join them to the opposite end.
                if (!subpath.isClosed && (index == 0 || index == count - 1))
                    continue;
                corners.push_back(
                    {CornerID::node(node.id), node.point, subpath.nodes[(index + count - 1) % count].point,
                        subpath.nodes[(index + 1) % count].point});
            }
        }
    }
    return corners;
}

std::vector<KQCanvasCore::RoundableVertex> ShapeItem::roundableVertices() const
{
    std::vector<KQCanvasCore::RoundableVertex> vertices;
    for (const auto& corner : resolvedCorners()) {
        // The id is carried through unchanged, so cornerHandles can look up the radius and the
        // maximum for the same corner.
        vertices.push_back({corner.id, corner.position,
            KQCanvasCore::RoundableVertex::inwardBisector(corner.prev, corner.position, corner.next)});
    }
    return vertices;
}

// Reads the stored radius without limiting it to maxCornerRadius. Ids that match nothing in the
// base geometry give 0.
double ShapeItem::cornerRadius(const CornerID& corner) const
{
    if (corner.isNode()) {
        const auto* path = m_baseGeometry.as<PathGeometry>();
        const auto found = path ? path->locate(std::get<1>(corner.value)) : std::nullopt;
        if (!found)
            return 0;
        // path cannot be null here, since found stays empty without one.
        return path->subpaths[static_cast<std::size_t>(found->sub)]
            .nodes[static_cast<std::size_t>(found->node)]
            .cornerRadius;
    }
    const auto index = cornerIndex(corner);
    if (!index)
        return 0;
    if (isRectangleKind(m_baseGeometry)) {
        if (*index >= 4)
            return 0;
        return m_cornerRadii.inJoinOrder()[*index];
    }
    if (const auto* star = m_baseGeometry.as<OrvaneCore::StarGeometry>())
        return star->radius(*index);
    // The radius list may be shorter than the number of sides; a missing entry counts as 0.
    if (const auto* polygon = m_baseGeometry.as<ShapeGeometry::RegularPolygon>())
        return *index < polygon->cornerRadii.size() ? polygon->cornerRadii[*index] : 0;
    return 0;
}

// Negative radii are stored as 0. There is no upper limit here, and an id that doesn't fit the
// current geometry leaves the radii unchanged.
void ShapeItem::setCornerRadius(double radius, const CornerID& corner)
{
    const double value = std::max(radius, 0.0);
    reviseGeometry();
    if (corner.isNode()) {
        auto* path = std::get_if<PathGeometry>(&m_baseGeometry.payload);
        const auto found = path ? path->locate(std::get<1>(corner.value)) : std::nullopt;
        if (found)
            path->subpaths[static_cast<std::size_t>(found->sub)]
                .nodes[static_cast<std::size_t>(found->node)]
                .cornerRadius
                = value;
        return;
    }
    const auto index = cornerIndex(corner);
    if (!index)
        return;
    // A star holds one radius for its points and one for its notches, so a single edit changes
    // every second corner: index 3 is odd and sets notchRadius for all notches.
    if (auto* star = std::get_if<OrvaneCore::StarGeometry>(&m_baseGeometry.payload)) {
        (*index % 2 == 0 ? star->pointRadius : star->notchRadius) = value;
    } else if (auto* polygon = std::get_if<ShapeGeometry::RegularPolygon>(&m_baseGeometry.payload)) {
        const auto sides = static_cast<std::size_t>(
            std::clamp<std::int64_t>(polygon->sides, 3, ShapeGeometry::maxPolygonSides));
        // The list grows only when an edit needs it, and existing entries are kept. Setting corner
        // 2 of a five-sided polygon to 8 with an empty list gives 0, 0, 8, 0, 0.
        if (polygon->cornerRadii.size() < sides)
            polygon->cornerRadii.resize(sides, 0);
        if (*index < sides)
            polygon->cornerRadii[*index] = value;
    } else if (isRectangleKind(m_baseGeometry)) {
        double* fields[] = {&m_cornerRadii.topLeft, &m_cornerRadii.topRight, &m_cornerRadii.bottomRight,
            &m_cornerRadii.bottomLeft};
        if (*index < 4)
            *fields[*index] = value;
    }
}

// Finds the corner by id among the resolved corners and measures it against its two neighbours and
// the corner style. An unknown id gives 0, which makes cornerHandles put the handle on the vertex
// itself.
double ShapeItem::maxCornerRadius(const CornerID& corner) const
{
    for (const auto& resolved : resolvedCorners()) {
        if (resolved.id == corner)
            return KQCanvasCore::CornerRounding::maximumRadius(
                resolved.prev, resolved.position, resolved.next, m_cornerStyle);
    }
    return 0;
}

// Does nothing without a ratio, for NaN, or when the base geometry is not a star. NaN has to be
// refused here because std::clamp would pass it through.
void ShapeItem::setStarInnerRatio(std::optional<double> ratio)
{
    auto* star = std::get_if<OrvaneCore::StarGeometry>(&m_baseGeometry.payload);
    if (!ratio || !star || std::isnan(*ratio))
        return;
    reviseGeometry();
    star->innerRatio = std::clamp(
        *ratio, OrvaneCore::StarGeometry::minInnerRatio, OrvaneCore::StarGeometry::maxInnerRatio);
}

std::vector<KQCanvasCore::HandleRef> ShapeItem::cornerHandles(
    const std::vector<KQCanvasCore::RoundableVertex>& vertices, const KQCanvasCore::BaseLayoutEngine& engine,
    KQCanvasCore::HandleVisibility visibility) const
{
    // The floor keeps the division by scale below finite when the view scale is zero or negative.
    const double scale = std::max(engine.viewScale(), 0.0001);
    platform::AffineTransform linear = engine.effectiveTransform(*this);
    // Only directions are mapped through this matrix. A translation left in would be added to the
    // vector and distort its measured length.
    linear.tx = 0;
    linear.ty = 0;
    const double offset = minimumCornerHandleOffset / scale;
    std::vector<KQCanvasCore::HandleRef> handles;
    for (const auto& vertex : vertices) {
        const double maximum = maxCornerRadius(vertex.id);
        const platform::Point direction = vertex.inwardDirection;
        const double length = std::hypot(direction.x, direction.y);
        double reach = offset;
        if (length > 1e-9) {
            // The stretch along this direction converts the offset into the item's own units. At
            // view scale 2 the offset is 16 / 2 = 8, and a transform that doubles lengths brings
            // the reach down to 4. The 1e-6 floor covers a transform that flattens the direction;
            // the reach then becomes very large and the maximum limits it.
            const platform::Point mapped = linear.apply(direction);
            const double ratio = std::hypot(mapped.x, mapped.y) / length;
            reach = ratio <= 1e-6 ? offset / 1e-6 : offset / ratio;
        }
        // The handle follows the radius but stays at least reach away from the corner, and never
        // goes past the maximum. With a reach of 16 and a maximum of 50, radius 0 gives 16 and
        // radius 30 gives 30; with a maximum of 10, both give 10.
        const double distance
            = std::min(maximum, std::max(cornerRadius(vertex.id), std::min(maximum, reach)));
        handles.push_back(std::make_shared<KQCanvasCore::VertexCornerRadiusHandle>(vertex.id,
            platform::Point {
                vertex.position.x + direction.x * distance, vertex.position.y + direction.y * distance},
            visibility));
    }
    return handles;
}

std::vector<KQCanvasCore::HandleRef> ShapeItem::shapeCornerHandles(
    const KQCanvasCore::BaseLayoutEngine& engine) const
{
    if (isRectangleKind(m_baseGeometry)) {
        const platform::Rect rect = frame().standardized();
        // The shorter side is compared at view scale, so a side of 40 hides the handles at scale 1
        // and shows them at scale 2, where it measures 80.
        const double side
            = std::min(rect.size.width, rect.size.height) * std::max(engine.viewScale(), 0.0001);
        if (!GeneralPreferences::showRectangleCornerHandles() || side < minimumCornerHandleSide)
            return {};
    } else if (m_baseGeometry.kind() == ShapeGeometry::Kind::regularPolygon) {
        if (!GeneralPreferences::showPolygonCornerHandles())
            return {};
    } else {
        return {};
    }
    return cornerHandles(roundableVertices(), engine, KQCanvasCore::HandleVisibility::whenSelected);
}

std::vector<KQCanvasCore::HandleRef> ShapeItem::pathCornerHandles(
    const KQCanvasCore::BaseLayoutEngine& engine) const
{
    // The base geometry must itself be a path, because cornerRadius looks nodes up there.
    if (!GeneralPreferences::showPathCornerHandles() || !m_baseGeometry.as<PathGeometry>())
        return {};
    std::vector<KQCanvasCore::RoundableVertex> selected;
    for (const auto& vertex : roundableVertices()) {
        if (vertex.id.isNode()
            && engine.selection().isSelected(
                KQCanvasCore::SelectionID::makeElement(id(), std::get<1>(vertex.id.value))))
            selected.push_back(vertex);
    }
    // The loop has already kept only selected nodes, so the handles need no visibility condition
    // of their own.
    return cornerHandles(selected, engine, KQCanvasCore::HandleVisibility::always);
}

std::vector<KQCanvasCore::HandleRef> ShapeItem::starInnerRadiusHandles() const
{
    std::vector<KQCanvasCore::HandleRef> handles;
    // Held in a local because star points into it and is used until the loop ends.
    const ShapeGeometry resolved = resolvedGeometry();
    const auto* star = resolved.as<OrvaneCore::StarGeometry>();
    if (!star)
        return handles;
    const auto vertices = star->vertices();
    // Odd vertices are the notches, the same parity that setCornerRadius uses for notchRadius.
    for (std::size_t index = 1; index < vertices.size(); index += 2)
        handles.push_back(
            std::make_shared<StarInnerRadiusHandle>(static_cast<std::int64_t>(index), vertices[index]));
    return handles;
}

// Rectangle kinds are wrapped as a rounded rectangle so that m_cornerRadii can be read and edited
// through the same corner minimum calls as other geometries. setMinimumGeometry is the way back.
ShapeGeometry ShapeItem::minimumGeometry() const
{
    return isRectangleKind(m_baseGeometry) ? ShapeGeometry::roundedRectangle(m_baseBounds, m_cornerRadii)
                                           : m_baseGeometry;
}

void ShapeItem::setMinimumGeometry(const ShapeGeometry& geometry)
{
    reviseGeometry();
    if (!isRectangleKind(m_baseGeometry)) {
        m_baseGeometry = geometry;
        return;
    }
    // For rectangles only the corners are taken back and the frame is ignored, so editing a
    // minimum cannot move or resize the shape.
    const auto* rounded = geometry.as<ShapeGeometry::RoundedRectangle>();
    m_cornerRadii = rounded ? rounded->corners : OrvaneCore::CornerRadii::zero();
}

// Needs a live model whose stroke has a minimum inner radius, has no dash and is not aligned
// outside.
bool ShapeItem::cornerMinimumsAvailable(const KQCanvasCore::BaseLayoutEngine&) const
{
    const auto model = m_model.lock();
    if (!model)
        return false;
    const OrvaneCore::StrokeStyle stroke = model->stroke();
    return stroke.minimumInnerRadius().has_value() && !stroke.dash()
        && stroke.alignment != OrvaneCore::StrokeAlignment::outside;
}

bool ShapeItem::cornerMinimumsLinked(const KQCanvasCore::BaseLayoutEngine&) const
{
    // An edit waiting for applyPendingMinimumEdit takes precedence over the model, so the answer
    // reflects it at once. A pending shared value implies linked corners.
    if (m_pendingMinimumEdit) {
        if (const auto* link = std::get_if<PendingMinimumLink>(&*m_pendingMinimumEdit))
            return link->linked;
        return true;
    }
    const auto model = m_model.lock();
    return model ? model->stroke().minimumInnerRadiusLinked : true;
}

// Looks in order at a pending shared value, then the corner's own minimum if the corners are
// unlinked, then the stroke's value for the presented weight. Without a model or a stroke minimum
// the result is 0.
double ShapeItem::cornerMinimum(const CornerID& corner, const KQCanvasCore::BaseLayoutEngine& engine) const
{
    const auto model = m_model.lock();
    if (!model)
        return 0;
    const OrvaneCore::StrokeStyle stroke = model->stroke();
    if (!stroke.minimumInnerRadius())
        return 0;
    const auto weight = PresentingEngine::of(engine).presentation().weight;
    if (m_pendingMinimumEdit) {
        if (const auto* shared = std::get_if<double>(&*m_pendingMinimumEdit))
            return *shared;
    }
    if (!cornerMinimumsLinked(engine)) {
        const auto id = modelCorner(corner);
        if (const auto own = id ? minimumGeometry().cornerMinimum(*id) : std::nullopt)
            return *own;
    }
    return (*stroke.minimumInnerRadius())[weight];
}

void ShapeItem::setCornerMinimum(double value, const CornerID& corner, KQCanvasCore::BaseLayoutEngine&)
{
    const auto id = modelCorner(corner);
    // NaN is refused first because std::max(value, 0.0) would return it unchanged.
    if (!id || std::isnan(value))
        return;
    setMinimumGeometry(minimumGeometry().settingCornerMinimum(std::max(value, 0.0), *id));
}

void ShapeItem::setSharedCornerMinimum(double value, KQCanvasCore::BaseLayoutEngine&)
{
    if (std::isnan(value))
        return;
    // The value waits here until applyPendingMinimumEdit gives it to the model, while the next
    // step clears the corners' own minimums in the working geometry.
    m_pendingMinimumEdit = PendingMinimumEdit(std::max(value, 0.0));
    setMinimumGeometry(minimumGeometry().settingAllCornerMinimums(std::nullopt));
}

void ShapeItem::setCornerMinimumsLinked(
    bool linked, const CornerID& from, KQCanvasCore::BaseLayoutEngine& engine)
{
    const auto model = m_model.lock();
    if (!model)
        return;
    const OrvaneCore::StrokeStyle stroke = model->stroke();
    if (!stroke.minimumInnerRadius())
        return;
    const auto weight = PresentingEngine::of(engine).presentation().weight;
    // Unlinking seeds every corner with the shared value of the presented weight, so a shared 6
    // starts each corner at 6 and nothing jumps. Linking passes nullopt, which clears the corners'
    // own values.
    const std::optional<double> seed
        = linked ? std::nullopt : std::optional((*stroke.minimumInnerRadius())[weight]);
    setMinimumGeometry(minimumGeometry().settingAllCornerMinimums(seed));
    m_pendingMinimumEdit = PendingMinimumEdit(PendingMinimumLink {linked, from});
}

// Hands the waiting edit to the model: a shared value is written for the given weight, a link
// change for the corner it started from. Without a pending edit the model is untouched.
void ShapeItem::applyPendingMinimumEdit(OrvaneCore::ShapeModel& model, OrvaneCore::Weight weight)
{
    if (!m_pendingMinimumEdit)
        return;
    // Taking the edit and emptying the member in one step, before the model is changed, means it
    // is applied only once.
    const PendingMinimumEdit edit = *std::exchange(m_pendingMinimumEdit, std::nullopt);
    if (const auto* shared = std::get_if<double>(&edit)) {
        OrvaneCore::setLinkedMinimumInnerRadius(model, *shared, weight, model.linkGeometryAcrossWeights());
        return;
    }
    const auto& link = std::get<PendingMinimumLink>(edit);
    // The variant holds no double at this point, so std::get finds the link. A negative corner
    // index reaches the model as no corner.
    OrvaneCore::setMinimumInnerRadiusLinked(model, link.linked, modelCorner(link.from));
}

} // namespace OrvaneAppKit
