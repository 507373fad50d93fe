#include "KQCanvasSVG/Canvas/SVGExporter.h"

#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "KQCanvasCore/Layout/ClippingContainer.h"
#include "KQCanvasCore/Layout/ContainerItem.h"
#include "KQCanvasCore/Layout/PathRepresentable.h"
#include "KQCanvasSVG/Canvas/ExportStyleMapping.h"
#include "KQCanvasSVG/SVGSceneWriter.h"
#include "KQCanvasSVG/SVGSerializer.h"
#include "platform/graphics/Finite.h"
#include "platform/graphics/GraphicsPath.h"
#include "platform/graphics/StrokeStyle.h"
#include "vector-scene/VectorPaint.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>
#include <set>

namespace KQCanvasSVG {

using namespace KQVectorScene;
using KQCanvasCore::BaseLayoutEngine;
using KQCanvasCore::LayoutItem;
using KQCanvasCore::LayoutItems;
using platform::AffineTransform;
using platform::Rect;
using platform::UUID;

namespace {

// One walk over canvas items for makeScene: the engine and mapper of the call, and the containers
// being converted, so that an item tree that leads back into itself ends instead of recursing.
class ItemConversion {
public:
    ItemConversion(BaseLayoutEngine& engine, VectorExportMapper* mapper)
        : m_engine(engine)
        , m_mapper(mapper)
    {
    }

    // parent: the transform from the content coordinates the graphic is made in to the canvas.
    std::optional<VectorGraphic> convert(const LayoutItem& item, const AffineTransform& parent)
    {
        if (const auto* representable = dynamic_cast<const VectorRepresentable*>(&item)) {
            if (std::optional<VectorGraphic> graphic = representable->vectorGraphic(m_engine))
                return decorated(std::move(*graphic), item);
        }
        if (m_mapper) {
            if (std::optional<VectorGraphic> graphic = m_mapper->graphic(item, m_engine))
                return decorated(std::move(*graphic), item);
        }
        if (const auto* container = dynamic_cast<const KQCanvasCore::ContainerItem*>(&item)) {
            if (!m_open.insert(item.id()).second)
                return std::nullopt;
            const AffineTransform content = m_engine.contentTransform(*container);
            const AffineTransform transform = content.concatenating(parent.inverted());
            std::optional<VectorGraphic> group;
            if (const auto* clip = dynamic_cast<const KQCanvasCore::ClippingContainer*>(&item)) {
                std::vector<VectorGraphic> children = slotChildren(clip->contentSlotID(), content);
                const std::vector<VectorGraphic> mask = slotChildren(clip->maskSlotID(), content);
                group = SVGExporter::group(std::move(children), transform,
                    SVGExporter::flattenedClip(mask, AffineTransform::identity()));
            } else {
                group = SVGExporter::group(slotChildren(item.id(), content), transform);
            }
            m_open.erase(item.id());
            return decorated(std::move(*group), item);
        }
        if (const auto* representable = dynamic_cast<const KQCanvasCore::PathRepresentable*>(&item)) {
            if (representable->pathConversion() == KQCanvasCore::PathConversion::unsupported)
                return std::nullopt;
            KQCanvasCore::Path path = m_engine.canvasPath(*representable).applying(parent.inverted());
            if (path.isEmpty())
                return std::nullopt;
            const auto* styled = dynamic_cast<const KQCanvasCore::StyledShape*>(&item);
            VectorStyle style = styled ? svgStyle(styled->style()) : VectorStyle();
            VectorGraphic graphic
                = decorated(SVGExporter::pathShape(std::move(path), std::move(style)), item);
            // The canvas strokes the canvas path, so the widths and dashes of the style are canvas
            // lengths; the path is written in its container's content coordinates, where the
            // container's transform would scale those lengths a second time.
            const double scale = std::sqrt(std::abs(parent.determinant()));
            if (std::isfinite(scale) && scale > 0 && scale != 1)
                return strokeLengthsScaled(graphic, 1 / scale);
            return graphic;
        }
        return std::nullopt;
    }

private:
    // The graphic with the stroke widths and dashes of a shape, or of the shapes a decoration
    // grouped in place of it, scaled.
    static VectorGraphic strokeLengthsScaled(const VectorGraphic& graphic, double factor)
    {
        if (const VectorShape* shape = graphic.shape()) {
            VectorShape copy = *shape;
            VectorStyle& style = copy.style;
            if (style.strokeWidth)
                *style.strokeWidth *= factor;
            if (style.dashPhase)
                *style.dashPhase *= factor;
            if (style.dashPattern) {
                for (double& length : *style.dashPattern)
                    length *= factor;
            }
            return copy;
        }
        if (const VectorGroup* group = graphic.group()) {
            VectorGroup copy = *group;
            for (VectorGraphic& child : copy.children)
                child = strokeLengthsScaled(child, factor);
            return copy;
        }
        return graphic;
    }

    VectorGraphic decorated(VectorGraphic graphic, const LayoutItem& item)
    {
        if (!m_mapper)
            return graphic;
        return m_mapper->decorate(std::move(graphic), item, m_engine);
    }

    // The converted children of a container or slot, painted bottom to top.
    std::vector<VectorGraphic> slotChildren(const UUID& containerID, const AffineTransform& content)
    {
        LayoutItems children = m_engine.children(containerID);
        std::stable_sort(children.begin(), children.end(),
            [](const auto& a, const auto& b) { return a->zIndex() < b->zIndex(); });
        std::vector<VectorGraphic> graphics;
        for (const auto& child : children) {
            if (std::optional<VectorGraphic> graphic = convert(*child, content))
                graphics.push_back(std::move(*graphic));
        }
        return graphics;
    }

    BaseLayoutEngine& m_engine;
    VectorExportMapper* m_mapper;
    std::set<UUID> m_open;
};

bool paintIsNone(const std::optional<VectorPaint>& paint)
{
    return paint && paint->kind() == VectorPaint::Kind::none;
}

// A shape that is explicitly neither filled nor stroked shows nothing.
bool paintsNothing(const VectorStyle& style)
{
    return paintIsNone(style.fill) && (!style.stroke || paintIsNone(style.stroke));
}

// The stroke a shape paints with, when it paints one: a stroke paint other than none, a path, and
// a positive finite width.
std::optional<platform::StrokeStyle> paintedStroke(const VectorShape& shape)
{
    const VectorStyle& style = shape.style;
    if (!style.stroke || paintIsNone(style.stroke) || shape.path.isEmpty())
        return std::nullopt;
    const double width = style.strokeWidth.value_or(1);
    if (!(width > 0) || !std::isfinite(width))
        return std::nullopt;
    platform::StrokeStyle stroke;
    stroke.width = width;
    stroke.cap = style.lineCap.value_or(platform::LineCap::butt);
    stroke.join = style.lineJoin.value_or(platform::LineJoin::miter);
    stroke.miterLimit = style.miterLimit.value_or(4);
    return stroke;
}

// The box of what the stroke paints, in the shape's own coordinates (strokes are drawn before
// the transform): the outline with its caps, joins and miters, so a thick stroke on the edge of
// the artwork is not cut off by the view box.
std::optional<Rect> strokeBounds(const VectorShape& shape, const platform::StrokeStyle& stroke)
{
    const VectorStyle& style = shape.style;
    platform::GraphicsPath outline = shape.path.graphicsPath();
    if (style.dashPattern && !style.dashPattern->empty())
        outline = outline.dashed(style.dashPhase.value_or(0), *style.dashPattern);
    const std::optional<platform::GraphicsPath> stroked = outline.stroked(stroke);
    if (!stroked)
        return std::nullopt;
    const Rect box = KQCanvasCore::Path(*stroked, KQCanvasCore::FillRule::nonZero).bounds();
    if (box.isNull() || !isFinite(box))
        return std::nullopt;
    return box;
}

// How far the painted stroke can reach past the path's box: half the width, times what a square
// cap (half the diagonal) or a miter join adds. A miter longer than the limit is bevelled;
// sqrt(1 + limit^2) holds the tip whether the limit is measured from the corner or from the end of
// the offset edge. Dashes only take away, and their caps are caps. The stroker's offset curves
// stray past the true outline (by up to a thousandth of the width, its tolerance; icons show
// strays of a few millionths), and so does its drawing of round caps and joins: the 5% added here
// covers that many times over. The part in a million of the coordinates covers the stroker moving
// the end of a subpath that returns to its start, and the rounding of the boxes. None when the
// limit is not finite.
std::optional<double> strokeReach(const platform::StrokeStyle& stroke, const Rect& pathBox)
{
    double factor = stroke.cap == platform::LineCap::square ? std::numbers::sqrt2 : 1.0;
    if (stroke.join == platform::LineJoin::miter) {
        if (!std::isfinite(stroke.miterLimit))
            return std::nullopt;
        factor = std::max(factor, std::hypot(1.0, stroke.miterLimit));
    }
    const double magnitude = std::max({std::abs(pathBox.minX()), std::abs(pathBox.maxX()),
        std::abs(pathBox.minY()), std::abs(pathBox.maxY()), stroke.width});
    return stroke.width / 2 * factor * 1.05 + magnitude * 1e-6;
}

// Whether inner lies inside outer with room to spare on every side: room for the last bit a
// rectangle's maximum loses when it is kept as origin and size.
bool liesWellInside(const Rect& inner, const Rect& outer)
{
    const double slack = 1e-9
        * std::max({std::abs(inner.minX()), std::abs(inner.maxX()), std::abs(inner.minY()),
            std::abs(inner.maxY()), std::abs(outer.minX()), std::abs(outer.maxX()), std::abs(outer.minY()),
            std::abs(outer.maxY())});
    return inner.minX() - slack >= outer.minX() && inner.maxX() + slack <= outer.maxX()
        && inner.minY() - slack >= outer.minY() && inner.maxY() + slack <= outer.maxY();
}

// SVGExporter::bounds of a shape. Stroking is by far the dearest part, so when the box is taken
// to be joined to siblings' boxes (soFar, their union up to here, in the parent's coordinates),
// the path's box grown by the stroke's reach is tried first: when even that lies well inside
// soFar, the stroke cannot move the union, and the path's own box (also inside soFar) joins it to
// exactly the same rectangle as the stroked box would.
std::optional<Rect> shapeBounds(const VectorShape& shape, const Rect& soFar)
{
    if (paintsNothing(shape.style))
        return std::nullopt;
    Rect box = shape.path.bounds();
    if (const std::optional<platform::StrokeStyle> stroke = paintedStroke(shape)) {
        if (!soFar.isNull()) {
            const Rect pathOnly = box.applying(shape.transform);
            const std::optional<double> reach = strokeReach(*stroke, box);
            if (reach && isFinite(pathOnly) && liesWellInside(pathOnly, soFar)
                && liesWellInside(box.insetBy(-*reach, -*reach).applying(shape.transform), soFar))
                return pathOnly;
        }
        if (const std::optional<Rect> stroked = strokeBounds(shape, *stroke))
            box = box.unionWith(*stroked);
    }
    const Rect result = box.applying(shape.transform);
    if (!isFinite(result))
        return std::nullopt;
    return result;
}

// The union of the graphics' bounds, taken in order; null when none has bounds.
Rect unionOfBounds(const std::vector<VectorGraphic>& graphics)
{
    Rect box = Rect::null();
    for (const VectorGraphic& graphic : graphics) {
        const VectorShape* shape = graphic.shape();
        if (const std::optional<Rect> graphicBox
            = shape ? shapeBounds(*shape, box) : SVGExporter::bounds(graphic))
            box = box.unionWith(*graphicBox);
    }
    return box;
}

} // namespace

std::vector<std::size_t> SVGExporter::rootOrder(
    std::span<const ItemPlacement> items, const ChildIDs& childIDs)
{
    // Everything below the exported containers, found by walking down from them. Walking down
    // rather than testing only the direct container keeps a grandchild from being written twice.
    std::set<UUID> below;
    std::vector<UUID> pending;
    for (const ItemPlacement& item : items) {
        if (item.isContainer)
            pending.push_back(item.id);
    }
    std::set<UUID> visited;
    while (!pending.empty()) {
        const UUID container = pending.back();
        pending.pop_back();
        if (!visited.insert(container).second)
            continue;
        for (const UUID& child : childIDs(container)) {
            below.insert(child);
            pending.push_back(child);
        }
    }
    std::vector<std::size_t> roots;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!below.contains(items[i].id))
            roots.push_back(i);
    }
    std::stable_sort(roots.begin(), roots.end(),
        [&](std::size_t a, std::size_t b) { return items[a].zIndex < items[b].zIndex; });
    return roots;
}

VectorScene SVGExporter::makeScene(
    const LayoutItems& items, BaseLayoutEngine& engine, VectorExportMapper* mapper) const
{
    std::vector<const LayoutItem*> given;
    std::vector<ItemPlacement> placements;
    std::set<UUID> seen;
    for (const auto& item : items) {
        if (!item || !seen.insert(item->id()).second)
            continue;
        given.push_back(item.get());
        placements.push_back({item->id(), item->parentContainerID(), item->zIndex(),
            dynamic_cast<const KQCanvasCore::ContainerItem*>(item.get()) != nullptr});
    }
    const ChildIDs childIDs = [&engine](const UUID& containerID) {
        std::vector<UUID> ids;
        for (const auto& child : engine.children(containerID))
            ids.push_back(child->id());
        return ids;
    };
    ItemConversion conversion(engine, mapper);
    std::vector<VectorGraphic> graphics;
    for (std::size_t index : rootOrder(placements, childIDs)) {
        if (std::optional<VectorGraphic> graphic
            = conversion.convert(*given[index], AffineTransform::identity()))
            graphics.push_back(std::move(*graphic));
    }
    VectorScene result = scene(std::move(graphics));
    if (mapper)
        mapper->willSerialize(result);
    return result;
}

platform::Data SVGExporter::exportData(
    const LayoutItems& items, BaseLayoutEngine& engine, VectorExportMapper* mapper) const
{
    return data(makeScene(items, engine, mapper));
}

std::string SVGExporter::exportString(
    const LayoutItems& items, BaseLayoutEngine& engine, VectorExportMapper* mapper) const
{
    return string(makeScene(items, engine, mapper));
}

VectorScene SVGExporter::scene(std::vector<VectorGraphic> graphics)
{
    Rect viewBox = unionOfBounds(graphics);
    if (viewBox.isNull())
        viewBox = Rect::zero();
    VectorGroup root {std::move(graphics), AffineTransform::identity(), VectorStyle(), std::nullopt,
        VectorElement {"svg", {}, {}}, std::nullopt};
    return VectorScene {std::move(root), viewBox, std::nullopt, VectorDefs {}};
}

VectorGraphic SVGExporter::group(std::vector<VectorGraphic> children, const AffineTransform& transform,
    std::optional<std::vector<VectorGraphic>> clipPath)
{
    return VectorGroup {std::move(children), transform, VectorStyle(), std::nullopt,
        VectorElement {"g", {}, {}}, std::move(clipPath)};
}

VectorGraphic SVGExporter::pathShape(KQCanvasCore::Path path, VectorStyle style)
{
    VectorShape shape;
    shape.primitive.value.emplace<VectorPrimitive::PathData>(VectorPrimitive::PathData {path});
    shape.path = std::move(path);
    shape.style = std::move(style);
    shape.source = VectorElement {"path", {}, {}};
    return shape;
}

std::vector<VectorGraphic> SVGExporter::flattenedClip(
    const std::vector<VectorGraphic>& graphics, const AffineTransform& transform)
{
    std::vector<VectorGraphic> shapes;
    for (const VectorGraphic& graphic : graphics) {
        if (const VectorGroup* group = graphic.group()) {
            std::vector<VectorGraphic> inner
                = flattenedClip(group->children, group->transform.concatenating(transform));
            shapes.insert(shapes.end(), inner.begin(), inner.end());
        } else if (const VectorShape* shape = graphic.shape()) {
            VectorShape copy = *shape;
            copy.transform = shape->transform.concatenating(transform);
            shapes.push_back(std::move(copy));
        }
    }
    return shapes;
}

std::optional<Rect> SVGExporter::bounds(const VectorGraphic& graphic)
{
    if (const VectorShape* shape = graphic.shape())
        return shapeBounds(*shape, Rect::null());
    const VectorGroup* group = graphic.group();
    if (!group)
        return std::nullopt;
    const Rect box = unionOfBounds(group->children);
    if (box.isNull())
        return std::nullopt;
    const Rect result = box.applying(group->transform);
    if (!isFinite(result))
        return std::nullopt;
    return result;
}

std::string SVGExporter::string(const VectorScene& scene) const
{
    return SVGSerializer::serialize(SVGSceneWriter::document(scene));
}

platform::Data SVGExporter::data(const VectorScene& scene) const
{
    return platform::dataFromString(string(scene));
}

} // namespace KQCanvasSVG
