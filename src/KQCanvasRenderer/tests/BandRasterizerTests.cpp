#include "KQCanvasRenderer/BandRasterizer.h"
#include "KQCanvasRenderer/DisplayList.h"
#include "KQCanvasRenderer/tests/RendererTestSupport.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace RendererTestSupport;

constexpr int width = 240;
constexpr int height = 200;

// A scene that crosses every band boundary and uses what banding could get wrong: strokes
// reaching past their shapes, a translucent group (a layer), a clip, dashes, the chrome, and
// curved shapes whose fills a list reused for the next frame draws from pictures.
struct Scene {
    RenderFixture f;

    Scene()
    {
        for (int i = 0; i < 20; ++i) {
            const double x = 8 + (i % 5) * 38.5;
            const double y = 6 + (i / 5) * 47.25;
            auto shape = f.addShape(rect(x, y, 30, 41), Color::sRGB(0.1 * (i % 7), 0.5, 0.9, 0.8));
            shape->stroke = black;
            shape->lineWidth = 1 + (i % 4) * 3;
            // Curved fills are kept as pictures from one frame to the next.
            if (i % 3 == 1)
                shape->outline = Path(platform::GraphicsPath::ellipse(rect(0, 0, 30, 41)), FillRule::nonZero);
            if (i % 5 == 0)
                shape->dash = std::vector<double> {3, 2};
        }
        auto group = std::make_shared<GroupItem>(f.layer(), 0.5);
        group->setZIndex(f.engine->nextZIndex(f.layer()));
        f.engine->add({group});
        f.addShape(rect(20, 60, 200, 70), red, group->id());
        const Clip clip = addClip(*f.engine, f.layer());
        clip.container->setZIndex(f.engine->nextZIndex(f.layer()));
        f.addShape(rect(100, 20, 60, 160), white, clip.mask->id());
        f.addShape(rect(60, 90, 160, 30), blue, clip.content->id());
        f.engine->selection().select(f.engine->children(f.layer()), false);
        // A wide outline around a thin shape reaches into the band below the shape's own.
        auto outlined = f.addShape(rect(205, 32, 30, 5), std::nullopt);
        outlined->geometryPath = Path(platform::GraphicsPath::rect(outlined->frame()), FillRule::nonZero);
        outlined->outlineAlpha = 1;
        f.renderer.selectionStrokeWidth = 12;
    }

    // The frame as the canvas view draws it: the area in the window colour, then the renderer.
    void draw(platform::GraphicsContext& context, const Rect& area)
    {
        context.saveState();
        context.translate(0, height);
        context.scale(1, -1);
        context.clipToRect(area);
        context.setBlendMode(platform::BlendMode::copy);
        context.setFillColor(Color::sRGB(0.9, 0.9, 0.9));
        context.fillRect(area);
        context.setBlendMode(platform::BlendMode::normal);
        f.renderer.render(CanvasRenderPass::make(context, area, rect(0, 0, width, height), {}, 1));
        context.restoreState();
    }
};

struct Frames {
    std::unique_ptr<platform::CairoGraphicsContext> direct
        = platform::CairoGraphicsContext::createImage(width, height);
    std::unique_ptr<BandRasterizer> bands = BandRasterizer::create(width, height, 5);
    DisplayList list {width, height};
    std::vector<std::uint8_t> banded = std::vector<std::uint8_t>(std::size_t {width} * height * 4);

    void draw(Scene& scene, const Rect& area)
    {
        scene.draw(*direct, area);
        list.reset();
        scene.draw(list, area);
        bands->draw(list, static_cast<int>(area.minY()), static_cast<int>(std::ceil(area.maxY())), banded,
            std::size_t {width} * 4);
    }

    // Rows of the two frames that differ, or none.
    std::vector<int> differingRows() const
    {
        const auto pixels = direct->pixelData();
        std::vector<int> rows;
        for (int row = 0; row < height; ++row) {
            if (std::memcmp(pixels.data() + static_cast<std::size_t>(row) * direct->stride(),
                    banded.data() + static_cast<std::size_t>(row) * width * 4, std::size_t {width} * 4)
                != 0)
                rows.push_back(row);
        }
        return rows;
    }

    // The largest difference of one channel of one pixel between the two frames: pictures laid
    // over the frame may round once more than the fills they show, a band left stale differs
    // by far more.
    int largestDifference() const
    {
        const auto pixels = direct->pixelData();
        int largest = 0;
        for (int row = 0; row < height; ++row)
            for (std::size_t i = 0; i < std::size_t {width} * 4; ++i)
                largest = std::max(largest,
                    std::abs(int(pixels[static_cast<std::size_t>(row) * direct->stride() + i])
                        - int(banded[static_cast<std::size_t>(row) * width * 4 + i])));
        return largest;
    }
};

TEST(BandRasterizer, BandedFramesMatchTheFrameDrawnInOneBitmap)
{
    Scene scene;
    Frames frames;
    ASSERT_TRUE(frames.bands);
    EXPECT_EQ(frames.bands->bandCount(), 5u);
    frames.draw(scene, rect(0, 0, width, height));
    EXPECT_EQ(frames.differingRows(), std::vector<int> {});

    // Redrawing some rows only leaves the others as they were, in the bands as in the image.
    auto moved = std::dynamic_pointer_cast<ShapeItem>(scene.f.engine->children(scene.f.layer()).front());
    Rect frame = moved->frame();
    frame.origin.y += 37;
    moved->setFrame(frame);
    scene.f.engine->modified({moved});
    frames.draw(scene, rect(0, 30, width, 75));
    EXPECT_EQ(frames.differingRows(), std::vector<int> {});
    frames.draw(scene, rect(0, 0, width, height));
    EXPECT_EQ(frames.differingRows(), std::vector<int> {});
}

// A dragged shape keeps its fill's picture while it moves by whole pixels and gets a new one
// when it moves by part of a pixel; either way the banded frame is the one drawn directly.
TEST(BandRasterizer, CurvedShapesDraggedAcrossBandsAreDrawnWhereTheyNowAre)
{
    Scene scene;
    Frames frames;
    const Rect all = rect(0, 0, width, height);
    LayoutItems curved;
    for (const LayoutItemRef& item : scene.f.engine->children(scene.f.layer()))
        if (const auto shape = std::dynamic_pointer_cast<ShapeItem>(item);
            shape && shape->outline.graphicsPath().elementCount() > 5)
            curved.push_back(item);
    ASSERT_GE(curved.size(), 2u);
    frames.draw(scene, all);
    for (const Point step : {Point {3, 41}, Point {-3, 1}, Point {0.5, 0.25}, Point {-17, -30}}) {
        // Two frames in a row make the pictures of the fills where the shapes now are.
        frames.draw(scene, all);
        for (const LayoutItemRef& item : curved) {
            Rect frame = item->frame();
            frame.origin.x += step.x;
            frame.origin.y += step.y;
            item->setFrame(frame);
        }
        scene.f.engine->modified(curved);
        frames.draw(scene, all);
        EXPECT_EQ(frames.differingRows(), std::vector<int> {}) << step.x << ", " << step.y;
    }
}

// With unchanged bands kept, every edit still shows, wherever it is, and the bands it does not
// reach are left as they were.
TEST(BandRasterizer, BandsKeepTheirPixelsOnlyWhileTheirPartOfTheFrameIsUnchanged)
{
    Scene scene;
    Frames frames;
    frames.bands->setKeepsUnchangedBands(true);
    const Rect all = rect(0, 0, width, height);
    const LayoutItems shapes = scene.f.engine->children(scene.f.layer());
    const auto shape = [&](std::size_t i) { return std::dynamic_pointer_cast<ShapeItem>(shapes.at(i)); };
    ASSERT_TRUE(shape(1) && shape(2) && shape(16));
    // The first frames draw every band: the second makes pictures of the curved fills.
    for (int i = 0; i < 3; ++i)
        frames.draw(scene, all);
    frames.draw(scene, all);
    EXPECT_EQ(frames.bands->bandsKeptByLastDraw(), frames.bands->bandCount());
    EXPECT_LE(frames.largestDifference(), 1);

    struct Edit {
        const char* name;
        std::function<void()> apply;
    };
    const auto move = [&](std::size_t i, double dx, double dy) {
        Rect frame = shape(i)->frame();
        frame.origin.x += dx;
        frame.origin.y += dy;
        shape(i)->setFrame(frame);
    };
    const Edit edits[] {
        {"a curved shape moved by whole pixels", [&] { move(1, 2, 1); }},
        {"a curved shape moved back", [&] { move(1, -2, -1); }},
        {"a curved fill's colour", [&] { shape(1)->fill = Color::sRGB(0.3, 0.2, 0.1); }},
        {"another curved fill's colour", [&] { shape(2)->fill = Color::sRGB(0.3, 0.2, 0.1); }},
        {"the background's colour", [&] { scene.f.renderer.backgroundColor = Color::sRGB(1, 1, 0.8); }},
        {"a stroke's width", [&] { shape(16)->lineWidth = 2.5; }},
        {"a dash",
            [&] {
                shape(16)->dash = std::vector<double> {1, 1};
            }},
        {"the selection", [&] { scene.f.engine->selection().select({shapes.at(16)}, false); }},
    };
    std::size_t kept = 0;
    for (const Edit& edit : edits) {
        edit.apply();
        scene.f.engine->modified(shapes);
        frames.draw(scene, all);
        EXPECT_LE(frames.largestDifference(), 1) << edit.name;
        EXPECT_LT(frames.bands->bandsKeptByLastDraw(), frames.bands->bandCount()) << edit.name;
        kept += frames.bands->bandsKeptByLastDraw();
        // Drawn again unchanged, the frame is kept whole and stays right.
        frames.draw(scene, all);
        EXPECT_LE(frames.largestDifference(), 1) << edit.name;
    }
    // Edits within the top or the bottom rows leave other bands alone.
    EXPECT_GT(kept, 0u);

    // A band that drew an edit in some of its rows only is drawn whole again when the frame
    // asks for it, even once the frame is back to what the band showed before.
    move(0, 0, 3);
    scene.f.engine->modified(shapes);
    frames.draw(scene, rect(0, 10, width, 12));
    move(0, 0, -3);
    scene.f.engine->modified(shapes);
    frames.draw(scene, all);
    EXPECT_LT(frames.bands->bandsKeptByLastDraw(), frames.bands->bandCount());
    EXPECT_LE(frames.largestDifference(), 1);
}

TEST(BandRasterizer, SizesAndBandCounts)
{
    EXPECT_EQ(BandRasterizer::create(0, 10, 4), nullptr);
    EXPECT_EQ(BandRasterizer::create(10, 0, 4), nullptr);
    // Bands are never thinner than the minimum, and there is always one.
    EXPECT_EQ(BandRasterizer::create(10, 40, 8)->bandCount(), 1u);
    EXPECT_EQ(BandRasterizer::create(10, 100, 0)->bandCount(), 1u);
    EXPECT_EQ(BandRasterizer::create(10, 100, 8)->bandCount(), 3u);
    EXPECT_GE(BandRasterizer::defaultBandCount(), 2u);
}

// The list must answer drawing code's questions as the bitmap it stands for would.
TEST(DisplayList, AnswersQueriesAsABitmapDoes)
{
    struct Step {
        const char* name;
        std::function<void(platform::GraphicsContext&)> apply;
    };
    const std::vector<Step> steps {
        {"flip",
            [](auto& c) {
                c.translate(0, 100);
                c.scale(1, -1);
            }},
        {"save", [](auto& c) { c.saveState(); }},
        {"clip to a rectangle", [](auto& c) { c.clipToRect(rect(10, 20, 30, 40)); }},
        {"scale", [](auto& c) { c.scale(2, 2); }},
        {"add a path", [](auto& c) { c.addRect(rect(1, 1, 2, 2)); }},
        {"fill it", [](auto& c) { c.fillPath(); }},
        {"restore", [](auto& c) { c.restoreState(); }},
        {"restore too many", [](auto& c) { c.restoreState(); }},
        {"layer with bounds", [](auto& c) { c.beginTransparencyLayer(rect(5, 5, 10, 10)); }},
        {"restore across the layer", [](auto& c) { c.restoreState(); }},
        {"end the layer", [](auto& c) { c.endTransparencyLayer(); }},
        {"end a layer never begun", [](auto& c) { c.endTransparencyLayer(); }},
        {"clip to an empty path",
            [](auto& c) {
                c.saveState();
                c.clip();
            }},
        {"restore the clip", [](auto& c) { c.restoreState(); }},
        {"collapse the transform",
            [](auto& c) {
                c.saveState();
                c.scale(0, 1);
                c.addRect(rect(0, 0, 5, 5));
            }},
        {"restore the transform",
            [](auto& c) {
                c.restoreState();
                c.beginPath();
            }},
        {"add a path with a NaN", [](auto& c) { c.addRect(rect(std::nan(""), 0, 5, 5)); }},
    };
    auto bitmap = platform::CairoGraphicsContext::createImage(100, 100);
    DisplayList list(100, 100);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.apply(*bitmap);
        step.apply(list);
        EXPECT_EQ(list.currentTransform(), bitmap->currentTransform());
        EXPECT_EQ(list.isPathEmpty(), bitmap->isPathEmpty());
        // The list may answer a wider clip box (a path's control points), never a narrower one.
        const Rect listBox = list.clipBoundingBox();
        const Rect bitmapBox = bitmap->clipBoundingBox();
        EXPECT_EQ(listBox.isEmpty(), bitmapBox.isEmpty());
        EXPECT_TRUE(listBox.contains(bitmapBox))
            << listBox.minX() << " " << listBox.minY() << " " << listBox.width() << " " << listBox.height();
    }
}

TEST(DisplayList, PlaybackLeavesOutWhatCannotReachTheWindowAndClosesWhatTheFrameLeftOpen)
{
    DisplayList list(100, 100);
    list.saveState();
    list.setFillColor(red);
    list.fillRect(rect(0, 0, 10, 10));
    list.restoreState();
    list.saveState();
    list.setFillColor(blue);
    list.fillRect(rect(0, 80, 10, 10));
    list.restoreState();
    // A gradient fills its clip, an image its rectangle.
    const std::vector<Color> colours {red, blue};
    list.saveState();
    list.clipToRect(rect(0, 80, 10, 10));
    list.drawLinearGradient(
        *platform::Gradient::create(colours), {0, 80}, {0, 90}, platform::GradientExtension::both);
    list.restoreState();
    const std::vector<std::uint8_t> pixels(4 * 4 * 4, 255);
    list.drawImage(*platform::Image::fromPremultipliedARGB32(4, 4, pixels, 16), rect(90, 0, 4, 4));
    // A wide stroke reaches the window though its path does not.
    list.setLineWidth(20);
    list.addRect(rect(50, 30, 10, 5));
    list.strokePath();
    // Left open by the frame.
    list.saveState();
    list.beginTransparencyLayer();
    list.saveState();

    platform::RecordingGraphicsContext target({100, 100});
    list.replay(target, platform::AffineTransform::translation(0, -40), rect(0, 40, 100, 20));
    const auto& ops = target.operations();
    EXPECT_EQ(count(ops, "setFillColor " + colourText(red)), 0);
    EXPECT_EQ(count(ops, "setFillColor " + colourText(blue)), 0);
    EXPECT_EQ(count(ops, "fillPath"), 0);
    EXPECT_EQ(count(ops, "strokePath"), 1);
    EXPECT_EQ(count(ops, "drawLinearGradient"), 0);
    EXPECT_EQ(count(ops, "drawImage"), 0);
    EXPECT_EQ(target.stateDepth(), 0u);
    EXPECT_EQ(target.layerDepth(), 0u);
    EXPECT_TRUE(target.isPathEmpty());

    // The window the red square lies in gets it, and only it.
    platform::RecordingGraphicsContext bottom({100, 100});
    list.replay(bottom, {}, rect(0, 0, 100, 12));
    EXPECT_EQ(count(bottom.operations(), "fillPath"), 1);
    EXPECT_EQ(count(bottom.operations(), "setFillColor " + colourText(red)), 1);
    EXPECT_EQ(count(bottom.operations(), "drawImage"), 1);
    EXPECT_EQ(bottom.stateDepth(), 0u);
}

} // namespace
