#include "vector-scene/VectorGroup.h"
#include "vector-scene/VectorImage.h"
#include "vector-scene/VectorSceneRasterizer.h"
#include "vector-scene/VectorShape.h"
#include "vector-scene/VectorText.h"

#include <gtest/gtest.h>

using namespace KQVectorScene;

namespace {

VectorShape rectangle(double x, double y, double width, double height)
{
    VectorShape shape;
    shape.primitive = VectorPrimitive {VectorPrimitive::Rect {{x, y}, {width, height}, std::nullopt}};
    shape.path = shape.primitive.path();
    return shape;
}

VectorScene sceneOf(
    std::vector<VectorGraphic> children, platform::Rect viewBox = platform::Rect::make(0, 0, 10, 10))
{
    VectorScene scene;
    scene.root.children = std::move(children);
    scene.viewBox = viewBox;
    return scene;
}

VectorSceneRasterizer::RenderedImage render(const VectorScene& scene, platform::Size size = {10, 10})
{
    auto rendered = VectorSceneRasterizer().makeImage(scene, size);
    EXPECT_TRUE(rendered);
    return rendered ? *rendered
                    : VectorSceneRasterizer::RenderedImage {
                        *platform::Image::fromPremultipliedARGB32(1, 1, std::vector<std::uint8_t>(4), 4), {}};
}

} // namespace

TEST(VectorSceneRasterizer, RoundsAndBoundsThePixelSize)
{
    VectorSceneRasterizer rasterizer;
    auto scene = sceneOf({});
    EXPECT_FALSE(rasterizer.makeImage(scene, {0.4, 10}));
    auto rounded = rasterizer.makeImage(scene, {2.5, 2.5});
    ASSERT_TRUE(rounded);
    EXPECT_EQ(rounded->image.width(), 3);
    EXPECT_FALSE(rasterizer.makeImage(scene, {1e6, 1e6}));
    EXPECT_FALSE(rasterizer.makeImage(scene, {std::numeric_limits<double>::infinity(), 10}));
    EXPECT_FALSE(rasterizer.makeImage(scene, {std::nan(""), 10}));
}

TEST(VectorSceneRasterizer, FitsTheIntrinsicSizeWhenThereIsNoViewBox)
{
    auto shape = rectangle(0, 0, 20, 10);
    auto scene = sceneOf({shape}, platform::Rect::make(0, 0, 0, 0));
    scene.intrinsicSize = platform::Size {20, 10};
    auto rendered = render(scene, {100, 100});
    EXPECT_EQ(rendered.image.pixel(50, 24).alpha, 0);
    EXPECT_EQ(rendered.image.pixel(50, 26).alpha, 255);
    EXPECT_EQ(rendered.image.pixel(50, 74).alpha, 255);
    EXPECT_EQ(rendered.image.pixel(50, 76).alpha, 0);
    EXPECT_EQ(rendered.image.pixel(50, 50), (platform::PixelRGBA8 {0, 0, 0, 255}));
}

TEST(VectorSceneRasterizer, CountsWhatItCannotDraw)
{
    VectorText text;
    VectorImage image;
    auto scene = sceneOf({text, text, image});
    EXPECT_EQ(render(scene).result.skippedNodeCount, 3);

    VectorGroup hidden;
    hidden.children = {text, text, image};
    hidden.style.isHidden = true;
    EXPECT_EQ(render(sceneOf({hidden})).result, VectorSceneRasterizer::Result {});

    auto missing = rectangle(0, 0, 10, 10);
    missing.style.fill = VectorPaint::reference("nowhere");
    missing.style.stroke = VectorPaint::color({1, 0, 0, 1});
    missing.style.strokeWidth = 2;
    auto rendered = render(sceneOf({missing}));
    EXPECT_EQ(rendered.result.skippedNodeCount, 1);
    EXPECT_EQ(rendered.image.pixel(5, 5).alpha, 0);
    EXPECT_EQ(rendered.image.pixel(0, 5), (platform::PixelRGBA8 {255, 0, 0, 255}));

    missing.style.fill = VectorPaint::reference("nowhere", VectorColor {0, 0, 1, 1});
    rendered = render(sceneOf({missing}));
    EXPECT_EQ(rendered.result.skippedNodeCount, 0);
    EXPECT_EQ(rendered.image.pixel(5, 5), (platform::PixelRGBA8 {0, 0, 255, 255}));
}

TEST(VectorSceneRasterizer, ReportsCurrentColourOnlyWhenDrawn)
{
    auto shape = rectangle(0, 0, 10, 10);
    shape.style.fill = VectorPaint::currentColor();
    shape.style.fillOpacity = 0;
    EXPECT_FALSE(render(sceneOf({shape})).result.usedCurrentColor);
    shape.style.fillOpacity = 0.5;
    auto rendered = render(sceneOf({shape}));
    EXPECT_TRUE(rendered.result.usedCurrentColor);
    EXPECT_NEAR(rendered.image.pixel(5, 5).alpha, 128, 1);
}

TEST(VectorSceneRasterizer, DrawsGradientsFromTheirStops)
{
    VectorGradient gradient;
    gradient.id = "g";
    gradient.stops = {{0, {1, 0, 0, 1}, std::nullopt}, {1, {0, 0, 1, 1}, std::nullopt}};
    auto shape = rectangle(0, 0, 10, 10);
    shape.style.fill = VectorPaint::reference("g");
    shape.style.stroke = VectorPaint::reference("g");
    auto scene = sceneOf({shape});
    scene.defs.gradients["g"] = gradient;
    auto rendered = render(scene, {100, 100});
    // Left to right across the bounding box; the stroke takes the first stop's colour.
    EXPECT_GT(rendered.image.pixel(10, 50).red, 200);
    EXPECT_GT(rendered.image.pixel(90, 50).blue, 200);
    EXPECT_EQ(rendered.image.pixel(99, 50), (platform::PixelRGBA8 {255, 0, 0, 255}));

    scene.defs.gradients["g"].stops.clear();
    rendered = render(scene, {100, 100});
    EXPECT_EQ(rendered.image.pixel(50, 50).alpha, 0);
    EXPECT_EQ(rendered.result.skippedNodeCount, 0);
}

TEST(VectorSceneRasterizer, ClipsToVisibleShapesOnlyAndAppliesFillRules)
{
    VectorGroup clipped;
    clipped.children = {rectangle(0, 0, 10, 10)};
    clipped.clipPath = std::vector<VectorGraphic> {rectangle(0, 0, 5, 10)};
    auto rendered = render(sceneOf({clipped}));
    EXPECT_EQ(rendered.image.pixel(2, 5).alpha, 255);
    EXPECT_EQ(rendered.image.pixel(7, 5).alpha, 0);

    // A clip without a visible shape clips everything away.
    clipped.clipPath = std::vector<VectorGraphic> {VectorGroup {}};
    EXPECT_EQ(render(sceneOf({clipped})).image.pixel(2, 5).alpha, 0);
    auto hidden = rectangle(0, 0, 5, 10);
    hidden.style.isHidden = true;
    clipped.clipPath = std::vector<VectorGraphic> {hidden, rectangle(5, 0, 5, 10)};
    rendered = render(sceneOf({clipped}));
    EXPECT_EQ(rendered.image.pixel(2, 5).alpha, 0);
    EXPECT_EQ(rendered.image.pixel(7, 5).alpha, 255);

    VectorShape ring;
    ring.primitive = VectorPrimitive {VectorPrimitive::PathData {}};
    auto outer = rectangle(0, 0, 10, 10).path;
    auto inner = rectangle(3, 3, 4, 4).path;
    auto subpaths = outer.subpaths;
    subpaths.insert(subpaths.end(), inner.subpaths.begin(), inner.subpaths.end());
    ring.path = KQCanvasCore::Path(subpaths, KQCanvasCore::FillRule::nonZero);
    ring.style.fillRule = KQCanvasCore::FillRule::evenOdd;
    rendered = render(sceneOf({ring}));
    EXPECT_EQ(rendered.image.pixel(5, 5).alpha, 0);
    EXPECT_EQ(rendered.image.pixel(1, 1).alpha, 255);
}

TEST(VectorSceneRasterizer, CompositesGroupOpacityOnce)
{
    VectorGroup group;
    group.style.opacity = 0.5;
    group.children = {rectangle(0, 0, 10, 10), rectangle(0, 0, 10, 10)};
    EXPECT_NEAR(render(sceneOf({group})).image.pixel(5, 5).alpha, 128, 1);
}
