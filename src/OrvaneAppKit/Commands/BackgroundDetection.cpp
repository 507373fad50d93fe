/*
 * Flattens a vector scene into a list of leaves in paint order and decides from that list whether
 * the first leaf is a page background. detect runs the walk and then the test, and both results
 * end up in one Facts value whose pointers refer to nodes of the walked scene. The paint and
 * outline tests know nothing of position; the background test adds the bounds that the walk
 * gathered. HiddenMembership turns the finished lists into a set, so that later lookups go by node
 * address.
 */
#include "OrvaneAppKit/Commands/BackgroundDetection.h"

#include "platform/graphics/HashCombine.h"
#include "vector-scene/VectorGroup.h"
#include "vector-scene/VectorPrimitive.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace OrvaneAppKit::BackgroundDetection {

using KQVectorScene::VectorGraphic;
using KQVectorScene::VectorPaint;
using KQVectorScene::VectorPrimitive;
using KQVectorScene::VectorShape;
using KQVectorScene::VectorStyle;
using platform::Point;
using platform::Rect;

HiddenMembership::HiddenMembership(const Facts& facts)
{
    // Shapes and texts share one set of untyped addresses, since a lookup needs only the identity
    // of the node.
    m_nodes.reserve(facts.shapesUnderHiddenGroups.size() + facts.textsUnderHiddenGroups.size());
    for (const auto* shape : facts.shapesUnderHiddenGroups)
        m_nodes.insert(shape);
    for (const auto* text : facts.textsUnderHiddenGroups)
        m_nodes.insert(text);
}

namespace {

// Whether a mask is set on the element, by its style or an attribute: the import leaves masks out,
// and what a mask shows is no page.
bool masked(const VectorStyle& style, const KQVectorScene::VectorElement& source)
{
    std::optional<std::string> value;
    // The style wins over the attribute, even when it says none; the attribute is read only when
    // the style has no mask entry.
    if (const auto custom = style.custom.find("mask"); custom != style.custom.end())
        value = custom->second;
    else
        value = source.attributes["mask"];
    if (!value)
        return false;
    // Leading white space is skipped and the next four characters are compared, so " none" is no
    // mask and "url(#m)" is one. An empty or blank value is no mask either.
    const auto first = value->find_first_not_of(" \t\n\r");
    return first != std::string::npos && value->compare(first, 4, "none") != 0;
}

} // namespace

void collectLeaves(std::span<const VectorGraphic> graphics, const platform::AffineTransform& transform,
    bool underHiddenGroup, Facts& facts, std::vector<Leaf>& leaves)
{
    for (const auto& graphic : graphics) {
        if (const auto* group = graphic.group()) {
            // Leaves from this index on belong to the group, those of nested groups included,
            // which lets the mask step below find them again.
            const std::size_t first = leaves.size();
            collectLeaves(group->children, group->transform.concatenating(transform),
                underHiddenGroup || group->style.isHidden, facts, leaves);
            // The shapes of a masked group keep their bounds but can be no page background.
            if (masked(group->style, group->source))
                for (std::size_t index = first; index < leaves.size(); ++index)
                    leaves[index].shape = nullptr;
        } else if (const auto* shape = graphic.shape()) {
            if (underHiddenGroup)
                facts.shapesUnderHiddenGroups.push_back(shape);
            // The path is transformed before its bounds are taken, so a turned shape gets the box
            // of its turned outline. A masked shape still has bounds and can therefore rule out a
            // background that it sticks out of.
            leaves.push_back({masked(shape->style, shape->source) ? nullptr : shape,
                shape->path.applying(shape->transform.concatenating(transform)).bounds()});
        } else if (const auto* text = graphic.text()) {
            if (underHiddenGroup)
                facts.textsUnderHiddenGroups.push_back(text);
            // A text holds its place in the paint order without a shape or bounds: as the first
            // leaf it rules out a background, later it counts towards the two leaves needed but is
            // not tested for position.
            leaves.push_back({});
        } else {
            leaves.push_back({});
        }
    }
}

const VectorShape* pageBackground(std::span<const Leaf> leaves, const std::optional<Rect>& page)
{
    if (leaves.size() < 2)
        return nullptr;
    const Leaf& first = leaves.front();
    if (!first.shape || first.shape->style.isHidden || first.bounds.isNull())
        return nullptr;
    const Rect bounds = first.bounds.standardized();
    // Written as a negated comparison so that a size that is not a number is rejected too.
    if (!(bounds.width() > 0 && bounds.height() > 0))
        return nullptr;
    if (!isPageLikePaint(first.shape->style) || !isRectangular(*first.shape))
        return nullptr;
    // The negative inset grows the rectangle: 200 by 100 at the origin gets a margin of 0.005 *
    // 200 = 1 on each side, so content reaching x = 200.5 still counts as inside and content
    // reaching 202 does not.
    const double margin = 0.005 * std::max(bounds.width(), bounds.height());
    const Rect test = bounds.insetBy(-margin, -margin);
    if (page) {
        const Rect drawn = page->standardized();
        if (drawn.minX() < test.minX() || drawn.minY() < test.minY() || drawn.maxX() > test.maxX()
            || drawn.maxY() > test.maxY())
            return nullptr;
    }
    for (const auto& leaf : leaves.subspan(1)) {
        if (leaf.bounds.isNull())
            continue;
        const Rect other = leaf.bounds.standardized();
        if (other.minX() < test.minX() || other.minY() < test.minY() || other.maxX() > test.maxX()
            || other.maxY() > test.maxY())
            return nullptr;
    }
    return first.shape;
}

bool isPageLikePaint(const VectorStyle& style)
{
    // A stroke that would show is a drawn frame, so the shape is artwork. Kind none and an opacity
    // of zero or less paint nothing and pass.
    if (style.stroke && style.stroke->kind() != VectorPaint::Kind::none
        && !(style.strokeOpacity && *style.strokeOpacity <= 0))
        return false;
    // An unset fill is not the same as none: SVG paints it black by default, so it is rejected
    // here while an explicit none is accepted below.
    if (!style.fill)
        return false;
    switch (style.fill->kind()) {
    case VectorPaint::Kind::none:
        return true;
    case VectorPaint::Kind::reference:
    case VectorPaint::Kind::currentColor:
        return false;
    case VectorPaint::Kind::color:
        break;
    }
    const auto& color = *style.fill->colorValue();
    // The opacities multiply: a black fill of alpha 1 with fill opacity 0.5 and opacity 0.001 ends
    // at 0.0005 and passes as invisible.
    double alpha = color.alpha * style.fillOpacity.value_or(1);
    if (style.opacity)
        alpha *= *style.opacity;
    if (alpha <= 0.001)
        return true;
    // The darkest channel decides: (0.95, 0.92, 0.9) is near white, (1, 1, 0.8) is not.
    return std::min({color.red, color.green, color.blue}) >= 0.9;
}

namespace {

// The cross product equals the distance times the length of the line, so dividing by that length
// leaves the distance. The two line points must differ, or the divisor is zero.
double distanceFromLine(Point point, Point start, Point end)
{
    const double dx = end.x - start.x;
    const double dy = end.y - start.y;
    const double cross = (point.x - start.x) * dy - (point.y - start.y) * dx;
    return std::abs(cross) / std::hypot(dx, dy);
}

} // namespace

bool isRectangular(const VectorShape& shape)
{
    if (shape.primitive.kind() == VectorPrimitive::Kind::rect)
        return true;
    if (shape.path.subpaths.size() != 1)
        return false;
    const auto& segments = shape.path.subpaths.front().segments;
    std::vector<Point> corners;
    corners.reserve(segments.size());
    for (const auto& segment : segments)
        corners.push_back(segment.start);
    // When five segments end where the first began, the last start point is dropped. For a closing
    // segment of no length it merely repeats the first corner.
    if (corners.size() == 5 && segments.back().end == corners.front())
        corners.pop_back();
    if (corners.size() != 4)
        return false;
    for (const auto& segment : segments) {
        // A segment of no length has no line to measure against.
        if (segment.start == segment.end)
            continue;
        // Edges are stored with control points, so an edge is straight while both of them stay
        // within 0.01 of its chord, measured in the path's own coordinates before the shape's
        // transform.
        if (distanceFromLine(segment.control1, segment.start, segment.end) >= 0.01
            || distanceFromLine(segment.control2, segment.start, segment.end) >= 0.01)
            return false;
    }
    const Rect bounds = shape.path.bounds().standardized();
    if (!(bounds.width() > 0 && bounds.height() > 0))
        return false;
    // The shoelace sum gives twice the signed area, and the absolute value makes the drawing
    // direction irrelevant. Corners (0,0), (10,0), (10,10), (0,10) sum to 200, so the area of 100
    // fills its bounds; a diamond in the same box has an area of 50 and fails.
    double twiceArea = 0;
    for (std::size_t index = 0; index < 4; ++index) {
        const Point a = corners[index];
        const Point b = corners[(index + 1) % 4];
        twiceArea += a.x * b.y - b.x * a.y;
    }
    return std::abs(twiceArea) / 2 >= 0.98 * bounds.width() * bounds.height();
}

Facts detect(const std::vector<VectorGraphic>& rootChildren, const std::optional<Rect>& page)
{
    Facts facts;
    std::vector<Leaf> leaves;
    collectLeaves(rootChildren, platform::AffineTransform::identity(), false, facts, leaves);
    facts.background = pageBackground(leaves, page);
    return facts;
}

std::optional<Rect> scenePage(const KQVectorScene::VectorScene& scene)
{
    // Either a view box that is not empty or an intrinsic size is enough to ask the scene for its
    // drawing box.
    if (scene.viewBox.isEmpty() && !scene.intrinsicSize)
        return std::nullopt;
    return scene.drawingBox();
}

} // namespace OrvaneAppKit::BackgroundDetection

std::size_t std::hash<OrvaneAppKit::BackgroundDetection::Facts>::operator()(
    const OrvaneAppKit::BackgroundDetection::Facts& facts) const noexcept
{
    // Hashes addresses, not contents, in step with the defaulted comparison, which compares the
    // pointers themselves.
    std::size_t seed = std::hash<const void*> {}(facts.background);
    for (const auto* shape : facts.shapesUnderHiddenGroups)
        platform::hashCombine(seed, std::hash<const void*> {}(shape));
    for (const auto* text : facts.textsUnderHiddenGroups)
        platform::hashCombine(seed, std::hash<const void*> {}(text));
    return seed;
}

std::size_t std::hash<OrvaneAppKit::BackgroundDetection::Leaf>::operator()(
    const OrvaneAppKit::BackgroundDetection::Leaf& leaf) const noexcept
{
    std::size_t seed = std::hash<const void*> {}(leaf.shape);
    platform::hashCombine(seed, std::hash<platform::Rect> {}(leaf.bounds));
    return seed;
}
