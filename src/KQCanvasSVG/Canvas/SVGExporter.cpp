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
            return decorated(SVGExporter::pathShape(std::move(path), std::move(style)), item);
        }
        return std::nullopt;
    }

private:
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

// The box of what the stroke paints, in the shape's own coordinates (strokes are drawn before
// the transform): the outline with its caps, joins and miters, so a thick stroke on the edge of
// the artwork is not cut off by the view box.
std::optional<Rect> strokeBounds(const VectorShape& shape)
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
    Rect viewBox = Rect::null();
    for (const VectorGraphic& graphic : graphics) {
        if (const std::optional<Rect> box = bounds(graphic))
            viewBox = viewBox.unionWith(*box);
    }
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
    std::optional<Rect> result;
    if (const VectorGroup* group = graphic.group()) {
        Rect box = Rect::null();
        for (const VectorGraphic& child : group->children) {
            if (const std::optional<Rect> childBox = bounds(child))
                box = box.unionWith(*childBox);
        }
        if (!box.isNull())
            result = box.applying(group->transform);
    } else if (const VectorShape* shape = graphic.shape()) {
        if (paintsNothing(shape->style))
            return std::nullopt;
        Rect box = shape->path.bounds();
        if (const std::optional<Rect> stroked = strokeBounds(*shape))
            box = box.unionWith(*stroked);
        result = box.applying(shape->transform);
    }
    if (result && !isFinite(*result))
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
