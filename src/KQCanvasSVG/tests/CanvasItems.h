// Canvas items for the exporter tests: styled rectangles and ellipses filling their frame, bare
// outlines, items that describe themselves, and an engine with containers and clips to put them in.
#pragma once

#include "KQCanvasCore/Layout/BaseClippingContainerItem.h"
#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "KQCanvasCore/Layout/PathRepresentable.h"
#include "KQCanvasSVG/Canvas/VectorExportMapper.h"
#include "vector-scene/VectorPrimitive.h"

#include <memory>
#include <optional>
#include <utility>

namespace KQCanvasSVGTest {

using KQCanvasCore::BaseLayoutEngine;
using KQCanvasCore::LayoutItem;
using KQCanvasCore::LayoutItems;
using KQCanvasCore::PathConversion;
using KQCanvasCore::ShapeStyle;
using platform::Rect;
using platform::UUID;

inline ShapeStyle fillStyle(
    const platform::Color& fill, KQCanvasCore::FillRule rule = KQCanvasCore::FillRule::nonZero)
{
    return ShapeStyle(fill, std::nullopt, 1, platform::LineCap::butt, platform::LineJoin::miter, 10,
        std::nullopt, 0, KQCanvasCore::StrokeAlignment::center, rule);
}

inline ShapeStyle strokeStyle(const platform::Color& stroke, double width)
{
    return ShapeStyle(std::nullopt, stroke, width, platform::LineCap::round, platform::LineJoin::round, 10,
        std::vector<double> {8, 4}, 0, KQCanvasCore::StrokeAlignment::center,
        KQCanvasCore::FillRule::nonZero);
}

// A rectangle, an ellipse or a square ring (two nested rectangles drawn the same way round, so
// that only the even-odd rule makes a hole) filling the frame, drawn with a canvas style.
class ShapeItem : public LayoutItem, public KQCanvasCore::StyledShape {
public:
    enum class Outline { rectangle, ellipse, ring };

    ShapeItem(const Rect& frame, const UUID& parent, ShapeStyle style, Outline outline = Outline::rectangle)
        : LayoutItem(UUID::random(), frame, parent)
        , m_style(std::move(style))
        , m_outline(outline)
    {
    }

    PathConversion pathConversion() const override { return PathConversion::free; }
    KQCanvasCore::Path path() const override
    {
        const platform::Size size = frame().size;
        if (m_outline == Outline::ellipse) {
            const platform::Size radii {size.width / 2, size.height / 2};
            return KQVectorScene::VectorPrimitive {
                KQVectorScene::VectorPrimitive::Ellipse {{radii.width, radii.height}, radii}}
                .path();
        }
        if (m_outline == Outline::ring) {
            KQCanvasCore::Path ring = rectangle({0, 0}, size);
            const platform::Size inset {size.width / 4, size.height / 4};
            ring.subpaths.push_back(
                rectangle({inset.width, inset.height}, {size.width / 2, size.height / 2}).subpaths[0]);
            return ring;
        }
        return rectangle({0, 0}, size);
    }
    ShapeStyle style() const override { return m_style; }
    void setStyle(const ShapeStyle& style) override { m_style = style; }

private:
    static KQCanvasCore::Path rectangle(platform::Point origin, platform::Size size)
    {
        return KQVectorScene::VectorPrimitive {
            KQVectorScene::VectorPrimitive::Rect {origin, size, std::nullopt}}
            .path();
    }

    ShapeStyle m_style;
    Outline m_outline;
};

// An outline without a canvas style, in render space (origin at the frame's origin).
class OutlineItem : public LayoutItem, public KQCanvasCore::PathRepresentable {
public:
    OutlineItem(const Rect& frame, const UUID& parent, KQCanvasCore::Path path,
        PathConversion conversion = PathConversion::free)
        : LayoutItem(UUID::random(), frame, parent)
        , m_path(std::move(path))
        , m_conversion(conversion)
    {
    }

    PathConversion pathConversion() const override { return m_conversion; }
    KQCanvasCore::Path path() const override { return m_path; }

private:
    KQCanvasCore::Path m_path;
    PathConversion m_conversion;
};

// An item that gives its own graphic, or none.
class DescribedItem : public LayoutItem, public KQCanvasSVG::VectorRepresentable {
public:
    DescribedItem(const UUID& parent, std::optional<KQVectorScene::VectorGraphic> graphic)
        : LayoutItem(UUID::random(), Rect::make(0, 0, 1, 1), parent)
        , m_graphic(std::move(graphic))
    {
    }

    std::optional<KQVectorScene::VectorGraphic> vectorGraphic(BaseLayoutEngine&) const override
    {
        return m_graphic;
    }

private:
    std::optional<KQVectorScene::VectorGraphic> m_graphic;
};

template<typename Item> std::shared_ptr<Item> withZ(std::shared_ptr<Item> item, std::int64_t zIndex)
{
    item->setZIndex(zIndex);
    return item;
}

// An engine with helpers that build the tree the way the editor does: items first, then the
// containers' bounds bottom-up.
struct Canvas {
    BaseLayoutEngine engine;

    UUID layer() const { return engine.defaultLayer()->id(); }

    std::shared_ptr<ShapeItem> shape(const Rect& frame, const UUID& parent, ShapeStyle style,
        ShapeItem::Outline outline = ShapeItem::Outline::rectangle)
    {
        auto item = std::make_shared<ShapeItem>(frame, parent, std::move(style), outline);
        engine.add({item});
        return item;
    }

    std::shared_ptr<KQCanvasCore::BaseContainerItem> group(const UUID& parent)
    {
        auto item = std::make_shared<KQCanvasCore::BaseContainerItem>(UUID::random(), parent);
        engine.add({item});
        return item;
    }

    struct Clip {
        std::shared_ptr<KQCanvasCore::BaseClippingContainerItem> container;
        std::shared_ptr<KQCanvasCore::ClipSlotItem> mask;
        std::shared_ptr<KQCanvasCore::ClipSlotItem> content;
    };
    Clip clip(const UUID& parent)
    {
        Clip clip;
        clip.container = std::make_shared<KQCanvasCore::BaseClippingContainerItem>(
            UUID::random(), parent, UUID::random(), UUID::random());
        engine.add({clip.container});
        clip.mask = std::make_shared<KQCanvasCore::ClipSlotItem>(
            clip.container->maskSlotID(), clip.container->id());
        clip.content = std::make_shared<KQCanvasCore::ClipSlotItem>(
            clip.container->contentSlotID(), clip.container->id());
        engine.add({clip.mask, clip.content});
        return clip;
    }

    void add(const LayoutItems& items) { engine.add(items); }

    // Brings the bounds of the containers up to date, innermost first.
    void updateBounds(const std::vector<std::shared_ptr<KQCanvasCore::ContainerItem>>& innermostFirst)
    {
        for (const auto& container : innermostFirst)
            container->updateLocalBounds(engine);
    }
};

} // namespace KQCanvasSVGTest
