// The exporter's walk over canvas items: which items become roots, how containers, clips and path
// items turn into scene graphics and in which coordinates, and what the mapper sees.
#include "CanvasItems.h"

#include "KQCanvasSVG/Canvas/SVGExporter.h"

#include <cmath>
#include <gtest/gtest.h>
#include <map>

using namespace KQCanvasSVG;
using namespace KQCanvasSVGTest;
using namespace KQVectorScene;
using platform::AffineTransform;
using platform::Color;

namespace {

const Color red = Color::sRGB(1, 0, 0);

// Every shape of the tree with the transform from its own coordinates to the scene's.
void collectShapes(const std::vector<VectorGraphic>& graphics, const AffineTransform& toScene,
    std::vector<std::pair<const VectorShape*, AffineTransform>>& shapes)
{
    for (const VectorGraphic& graphic : graphics) {
        if (const VectorGroup* group = graphic.group())
            collectShapes(group->children, group->transform.concatenating(toScene), shapes);
        else if (const VectorShape* shape = graphic.shape())
            shapes.emplace_back(shape, shape->transform.concatenating(toScene));
    }
}

std::vector<std::pair<const VectorShape*, AffineTransform>> shapesOf(const VectorScene& scene)
{
    std::vector<std::pair<const VectorShape*, AffineTransform>> shapes;
    collectShapes(scene.root.children, AffineTransform::identity(), shapes);
    return shapes;
}

void expectSamePoints(const KQCanvasCore::Path& a, const KQCanvasCore::Path& b)
{
    ASSERT_EQ(a.subpaths.size(), b.subpaths.size());
    for (std::size_t s = 0; s < a.subpaths.size(); ++s) {
        ASSERT_EQ(a.subpaths[s].segments.size(), b.subpaths[s].segments.size());
        for (std::size_t i = 0; i < a.subpaths[s].segments.size(); ++i) {
            const auto& p = a.subpaths[s].segments[i];
            const auto& q = b.subpaths[s].segments[i];
            for (const auto& [u, v] : {std::pair {p.start, q.start}, {p.control1, q.control1},
                     {p.control2, q.control2}, {p.end, q.end}}) {
                EXPECT_NEAR(u.x, v.x, 1e-9);
                EXPECT_NEAR(u.y, v.y, 1e-9);
            }
        }
    }
}

// Records the mapper's calls; replaces the conversion of one item and can change the scene.
class RecordingMapper : public VectorExportMapper {
public:
    std::optional<UUID> replaced;
    std::optional<VectorGraphic> replacement;
    std::map<UUID, int> decorations;
    int graphicCalls = 0;
    int serializations = 0;

    std::optional<VectorGraphic> graphic(const LayoutItem& item, BaseLayoutEngine&) override
    {
        ++graphicCalls;
        if (replaced && item.id() == *replaced)
            return replacement;
        return std::nullopt;
    }
    VectorGraphic decorate(VectorGraphic graphic, const LayoutItem& item, BaseLayoutEngine&) override
    {
        ++decorations[item.id()];
        return graphic;
    }
    void willSerialize(VectorScene& scene) override
    {
        ++serializations;
        scene.intrinsicSize = platform::Size {1, 1};
    }
};

} // namespace

TEST(SVGExporterItems, ItemsBelowAnExportedContainerAreWrittenOnlyInsideIt)
{
    // layer > outer (moved) > [a, inner > b]
    Canvas canvas;
    auto outer = canvas.group(canvas.layer());
    auto a = canvas.shape(Rect::make(0, 0, 5, 5), outer->id(), fillStyle(red));
    auto inner = canvas.group(outer->id());
    auto b = canvas.shape(Rect::make(10, 10, 5, 5), inner->id(), fillStyle(red));
    inner->setLayout({3, 4}, {1, 1});
    outer->setLayout({100, 50}, {2, 2});
    canvas.updateBounds({inner, outer});

    const SVGExporter exporter;
    struct Case {
        const char* name;
        LayoutItems items;
        std::size_t roots;
        std::size_t shapes;
    };
    const Case cases[] = {
        {"group and direct child", {outer, a}, 1, 2},
        // The grandchild, whose own container is not given, is still written once, inside outer.
        {"group and grandchild", {b, outer}, 1, 2},
        {"group given twice", {outer, outer}, 1, 2},
        {"siblings without their container", {a, inner}, 2, 2},
        {"grandchild alone", {b}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const VectorScene scene = exporter.makeScene(c.items, canvas.engine);
        EXPECT_EQ(scene.root.children.size(), c.roots);
        const auto shapes = shapesOf(scene);
        EXPECT_EQ(shapes.size(), c.shapes);
        // Wherever a shape lands, the scene's top level is in canvas coordinates.
        for (const auto& [shape, toScene] : shapes) {
            const bool isB = shape->path.applying(toScene).bounds().minX() > 100;
            const auto& item = isB ? static_cast<const ShapeItem&>(*b) : static_cast<const ShapeItem&>(*a);
            expectSamePoints(shape->path.applying(toScene), canvas.engine.canvasPath(item));
        }
    }

    // A lone item is written with its canvas path and the identity transform.
    const VectorScene alone = exporter.makeScene({b}, canvas.engine);
    ASSERT_TRUE(alone.root.children[0].shape());
    EXPECT_EQ(alone.root.children[0].transform(), AffineTransform::identity());
    EXPECT_EQ(alone.root.children[0].shape()->path, canvas.engine.canvasPath(*b));
}

TEST(SVGExporterItems, RootsAndChildrenArePaintedByZIndex)
{
    Canvas canvas;
    auto first = withZ(canvas.shape(Rect::make(0, 0, 1, 1), canvas.layer(), fillStyle(red)), 1);
    auto second = withZ(canvas.shape(Rect::make(2, 0, 1, 1), canvas.layer(), fillStyle(red)), 0);
    auto third = withZ(canvas.shape(Rect::make(4, 0, 1, 1), canvas.layer(), fillStyle(red)), 1);
    const VectorScene scene = SVGExporter().makeScene({first, second, third}, canvas.engine);
    ASSERT_EQ(scene.root.children.size(), 3u);
    const auto minX = [&](std::size_t i) { return SVGExporter::bounds(scene.root.children[i])->minX(); };
    EXPECT_EQ(minX(0), 2);
    EXPECT_EQ(minX(1), 0);
    EXPECT_EQ(minX(2), 4);

    auto group = canvas.group(canvas.layer());
    canvas.add({withZ(std::make_shared<ShapeItem>(Rect::make(0, 0, 1, 1), group->id(), fillStyle(red)), 2),
        withZ(std::make_shared<ShapeItem>(Rect::make(5, 0, 1, 1), group->id(), fillStyle(red)), -1)});
    canvas.updateBounds({group});
    const VectorScene grouped = SVGExporter().makeScene({group}, canvas.engine);
    const VectorGroup* written = grouped.root.children.at(0).group();
    ASSERT_TRUE(written);
    ASSERT_EQ(written->children.size(), 2u);
    EXPECT_EQ(SVGExporter::bounds(written->children[0])->minX(), 5);
}

TEST(SVGExporterItems, ClippingContainerBecomesAGroupClippedByItsMaskShapes)
{
    Canvas canvas;
    auto clip = canvas.clip(canvas.layer());
    auto maskGroup = canvas.group(clip.mask->id());
    auto maskShape = canvas.shape(
        Rect::make(0, 0, 10, 10), maskGroup->id(), fillStyle(red), ShapeItem::Outline::ellipse);
    auto maskText
        = std::make_shared<DescribedItem>(clip.mask->id(), VectorText {{"text", {}, {}}, {}, {}, {}});
    canvas.add({maskText});
    auto content = canvas.shape(Rect::make(-5, -5, 30, 30), clip.content->id(), fillStyle(red));
    maskGroup->setLayout({4, 6}, {1, 1});
    canvas.updateBounds({maskGroup, clip.mask, clip.content, clip.container});
    clip.container->setLayout({20, 30}, {1, 1});

    // The slots and their items are given too, as a selection of everything would.
    const VectorScene scene = SVGExporter().makeScene(
        {clip.container, clip.mask, content, maskShape, clip.content}, canvas.engine);
    ASSERT_EQ(scene.root.children.size(), 1u);
    const VectorGroup* group = scene.root.children[0].group();
    ASSERT_TRUE(group);
    EXPECT_EQ(group->transform, canvas.engine.contentTransform(*clip.container));
    ASSERT_EQ(group->children.size(), 1u);
    ASSERT_TRUE(group->clipPath);
    // Only the mask's shape remains, with the mask group's transform folded into it.
    ASSERT_EQ(group->clipPath->size(), 1u);
    const VectorShape* clipShape = (*group->clipPath)[0].shape();
    ASSERT_TRUE(clipShape);
    expectSamePoints(clipShape->path.applying(clipShape->transform.concatenating(group->transform)),
        canvas.engine.canvasPath(*maskShape));
    expectSamePoints(
        group->children[0].shape()->path.applying(group->transform), canvas.engine.canvasPath(*content));

    // A mask that gives no shape still clips (to nothing), rather than leaving the content bare.
    Canvas other;
    auto empty = other.clip(other.layer());
    other.shape(Rect::make(0, 0, 4, 4), empty.content->id(), fillStyle(red));
    other.updateBounds({empty.mask, empty.content, empty.container});
    const VectorScene unclipped = SVGExporter().makeScene({empty.container}, other.engine);
    const VectorGroup* emptyClip = unclipped.root.children.at(0).group();
    ASSERT_TRUE(emptyClip && emptyClip->clipPath);
    EXPECT_TRUE(emptyClip->clipPath->empty());
}

TEST(SVGExporterItems, ItemsWithoutAnOutlineOrWithAnEmptyOneGiveNothing)
{
    Canvas canvas;
    const KQCanvasCore::Path square
        = VectorPrimitive {VectorPrimitive::Rect {{0, 0}, {2, 2}, std::nullopt}}.path();
    auto unsupported = std::make_shared<OutlineItem>(
        Rect::make(0, 0, 2, 2), canvas.layer(), square, PathConversion::unsupported);
    auto emptyPath
        = std::make_shared<OutlineItem>(Rect::make(0, 0, 2, 2), canvas.layer(), KQCanvasCore::Path());
    auto guide = std::make_shared<LayoutItem>(UUID::random(), Rect::make(0, 0, 2, 2), canvas.layer());
    auto undescribed = std::make_shared<DescribedItem>(canvas.layer(), std::nullopt);
    canvas.add({unsupported, emptyPath, guide, undescribed});
    const SVGExporter exporter;
    const std::string nothing
        = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg viewBox=\"0 0 0 0\" "
          "xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\"/>";
    EXPECT_EQ(exporter.exportString({}, canvas.engine), nothing);
    EXPECT_EQ(
        exporter.exportString({unsupported, emptyPath, guide, undescribed, nullptr}, canvas.engine), nothing);

    // An empty container is an empty group, outside the view box.
    auto group = canvas.group(canvas.layer());
    const VectorScene scene = exporter.makeScene({group, guide}, canvas.engine);
    ASSERT_EQ(scene.root.children.size(), 1u);
    EXPECT_TRUE(scene.root.children[0].group()->children.empty());
    EXPECT_EQ(scene.viewBox, Rect::zero());

    // An outline without a canvas style is written with the empty style.
    auto bare = std::make_shared<OutlineItem>(Rect::make(1, 1, 2, 2), canvas.layer(), square);
    canvas.add({bare});
    const VectorScene outlined = exporter.makeScene({bare}, canvas.engine);
    EXPECT_EQ(outlined.root.children.at(0).shape()->style, VectorStyle());
}

TEST(SVGExporterItems, ARectangleItemGivesItsFrameAsViewBox)
{
    Canvas canvas;
    auto item = canvas.shape(Rect::make(10, 20, 30, 40), canvas.layer(), fillStyle(Color::sRGB(0, 0, 1)));
    const SVGExporter exporter;
    const std::string text = exporter.exportString({item}, canvas.engine);
    EXPECT_NE(text.find("viewBox=\"10 20 30 40\""), std::string::npos) << text;
    EXPECT_EQ(text.find("width="), std::string::npos) << text;
    EXPECT_NE(text.find("fill:#0000ff"), std::string::npos) << text;
    const platform::Data data = exporter.exportData({item}, canvas.engine);
    EXPECT_EQ(std::string(data.begin(), data.end()), text);
}

TEST(SVGExporterItems, MapperSuppliesDecoratesAndFinishes)
{
    Canvas canvas;
    auto group = canvas.group(canvas.layer());
    auto child = canvas.shape(Rect::make(0, 0, 5, 5), group->id(), fillStyle(red));
    canvas.updateBounds({group});
    auto loose = canvas.shape(Rect::make(8, 8, 2, 2), canvas.layer(), fillStyle(red));
    auto described = std::make_shared<DescribedItem>(
        canvas.layer(), SVGExporter::pathShape(KQCanvasCore::Path(), VectorStyle()));
    canvas.add({described});

    RecordingMapper mapper;
    mapper.replaced = group->id();
    mapper.replacement = SVGExporter::pathShape(
        VectorPrimitive {VectorPrimitive::Rect {{20, 20}, {1, 1}, std::nullopt}}.path(), VectorStyle());
    const VectorScene scene = SVGExporter().makeScene({group, loose, described}, canvas.engine, &mapper);

    // The mapper's graphic stands for the whole group: its child is not converted.
    ASSERT_EQ(scene.root.children.size(), 3u);
    EXPECT_EQ(scene.root.children[0], *mapper.replacement);
    EXPECT_EQ(
        mapper.decorations, (std::map<UUID, int> {{group->id(), 1}, {loose->id(), 1}, {described->id(), 1}}));
    EXPECT_FALSE(mapper.decorations.contains(child->id()));
    // The item that describes itself is not offered to the mapper; its empty path adds the origin.
    EXPECT_EQ(mapper.graphicCalls, 2);
    EXPECT_EQ(scene.viewBox, Rect::make(0, 0, 21, 21));
    EXPECT_EQ(mapper.serializations, 1);
    EXPECT_EQ(scene.intrinsicSize, (platform::Size {1, 1}));

    // Children the exporter converts itself are decorated once each, inside their group.
    RecordingMapper watcher;
    SVGExporter().makeScene({group, child}, canvas.engine, &watcher);
    EXPECT_EQ(watcher.decorations, (std::map<UUID, int> {{group->id(), 1}, {child->id(), 1}}));
}

TEST(SVGExporterItems, ColoursOutsideSRGBAreWrittenAsTheirSRGBEquivalent)
{
    Canvas canvas;
    const auto p3 = Color::create(platform::ColorSpace::displayP3(), {0.2, 0.6, 0.3, 1});
    ASSERT_TRUE(p3);
    auto item = canvas.shape(Rect::make(0, 0, 4, 4), canvas.layer(), fillStyle(*p3));
    const VectorScene scene = SVGExporter().makeScene({item}, canvas.engine);
    const VectorColor* written = scene.root.children.at(0).shape()->style.fill->colorValue();
    ASSERT_TRUE(written);
    const std::vector<double> srgb = p3->convertedToSRGB().components();
    EXPECT_NEAR(written->red, srgb[0], 1e-9);
    EXPECT_NEAR(written->green, srgb[1], 1e-9);
    EXPECT_NEAR(written->blue, srgb[2], 1e-9);
    // The raw components would read #339a4d; the sRGB equivalent is visibly different.
    EXPECT_GT(std::abs(written->red - 0.2), 0.02);
}

TEST(SVGExporterItems, AClipWhoseSlotLeadsBackToItselfEnds)
{
    // A damaged clip names its own layer as mask slot, so the layer's items, the clip among them,
    // would be converted inside the clip again and again.
    Canvas canvas;
    auto clip = std::make_shared<KQCanvasCore::BaseClippingContainerItem>(
        UUID::random(), canvas.layer(), canvas.layer(), UUID::random());
    canvas.add({clip});
    auto shape = canvas.shape(Rect::make(0, 0, 3, 3), canvas.layer(), fillStyle(red));
    const VectorScene scene = SVGExporter().makeScene({clip}, canvas.engine);
    ASSERT_EQ(scene.root.children.size(), 1u);
    const VectorGroup* group = scene.root.children[0].group();
    ASSERT_TRUE(group && group->clipPath);
    // The layer's shape is in the mask once; the clip is not entered a second time.
    EXPECT_EQ(group->clipPath->size(), 1u);
    EXPECT_TRUE(group->children.empty());
}
