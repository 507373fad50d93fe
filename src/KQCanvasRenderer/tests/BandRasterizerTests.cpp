#include "KQCanvasRenderer/BandRasterizer.h"
#include "KQCanvasRenderer/DisplayList.h"
#include "KQCanvasRenderer/tests/RendererTestSupport.h"

#include <cmath>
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
