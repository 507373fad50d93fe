#include "CanvasTestSupport.h"
#include "ui/UiTestDriver.h"

#include "KQCanvasAppKit/CanvasScrollView.h"
#include "KQCanvasCore/Layout/BoundingBoxHandle.h"
#include "KQCanvasRenderer/ImmediateModeRenderer.h"

#include <QPaintEvent>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace CanvasTestSupport {
namespace {

using OrvaneTestSupport::UiTestDriver;

// The colour of the frame's pixel under a widget point.
QColor frameColor(const KQCanvasAppKit::CanvasView& view, double x, double y)
{
    const double scale = view.frameImage().devicePixelRatio();
    return view.frameImage().pixelColor(static_cast<int>(x * scale), static_cast<int>(y * scale));
}

class CanvasViewDrawingTest : public ::testing::Test, protected CanvasFixture { };

// Also run with QT_SCALE_FACTOR=2, where the frame has two pixels per point.
TEST_F(CanvasViewDrawingTest, DrawsTheFrameAtTheDevicePixelRatioAndMagnification)
{
    engine->setCanvasBounds(rect(-50, -20, 1000, 800));
    addShape(rect(-30, 0, 40, 40), platform::Color::sRGB(1, 0, 0));
    view->setVisibleArea({0, 0}, 2);
    engine->setViewScale(2);
    UiTestDriver::screenshot(*view);
    const double scale = view->devicePixelRatioF();
    ASSERT_FALSE(view->frameImage().isNull());
    EXPECT_EQ(view->frameImage().width(), static_cast<int>(std::ceil(400 * scale)));
    EXPECT_EQ(view->frameImage().height(), static_cast<int>(std::ceil(300 * scale)));
    // Canvas (-30, 0) is view (20, 20), widget (40, 40) at zoom 2; the square spans 80 points.
    EXPECT_EQ(frameColor(*view, 41, 41), QColor(255, 0, 0));
    EXPECT_EQ(frameColor(*view, 119, 119), QColor(255, 0, 0));
    EXPECT_EQ(frameColor(*view, 121, 80), QColor(255, 255, 255));
    EXPECT_EQ(frameColor(*view, 39, 80), QColor(255, 255, 255));
    if (scale >= 2) {
        const QImage& image = view->frameImage();
        EXPECT_EQ(image.pixelColor(79, 80), QColor(255, 255, 255)) << "the edge falls on a device pixel";
        EXPECT_EQ(image.pixelColor(80, 80), QColor(255, 0, 0));
    }
    const QImage shown = UiTestDriver::screenshot(*view);
    EXPECT_EQ(
        shown.pixelColor(static_cast<int>(80 * scale), static_cast<int>(80 * scale)), QColor(255, 0, 0));
}

TEST_F(CanvasViewDrawingTest, RepaintsOnlyTheDirtyRectangles)
{
    auto shape = addShape(rect(0, 0, 400, 300), platform::Color::sRGB(1, 0, 0));
    UiTestDriver::screenshot(*view);
    ASSERT_EQ(frameColor(*view, 10, 10), QColor(255, 0, 0));
    // Change the colour behind the engine's back and repaint one corner only.
    QPixmap scratch(400, 300);
    shape->fill = platform::Color::sRGB(0, 0, 1);
    view->render(&scratch, QPoint(), QRegion(0, 0, 50, 50));
    EXPECT_EQ(frameColor(*view, 10, 10), QColor(0, 0, 255));
    EXPECT_EQ(frameColor(*view, 200, 200), QColor(255, 0, 0)) << "outside the dirty rectangle";
    // Every engine change redraws the whole view.
    engine->itemsDidChange();
    UiTestDriver::screenshot(*view);
    EXPECT_EQ(frameColor(*view, 200, 200), QColor(0, 0, 255));
}

// The view keeps the parts of its frame a change does not reach; a dragged shape still leaves
// no trace where it was, across the bands the frame is drawn in, and what it passes shows again.
TEST_F(CanvasViewDrawingTest, AShapeDraggedAcrossTheViewIsDrawnWhereItIsAndNowhereElse)
{
    const platform::Color red = platform::Color::sRGB(1, 0, 0);
    auto moving = addShape(rect(10, 10, 40, 30), red);
    addShape(rect(200, 200, 40, 30), platform::Color::sRGB(0, 0, 1));
    UiTestDriver::screenshot(*view);
    Point centre {30, 25};
    for (const Point step : {Point {60, 0}, Point {0, 150}, Point {120, -100}, Point {-180, -50}}) {
        Rect frame = moving->frame();
        frame.origin.x += step.x;
        frame.origin.y += step.y;
        moving->setFrame(frame);
        engine->modified({moving});
        UiTestDriver::screenshot(*view);
        EXPECT_EQ(frameColor(*view, centre.x, centre.y), QColor(255, 255, 255)) << "where it was";
        centre = {centre.x + step.x, centre.y + step.y};
        EXPECT_EQ(frameColor(*view, centre.x, centre.y), QColor(255, 0, 0)) << "where it is";
        EXPECT_EQ(frameColor(*view, 220, 215), QColor(0, 0, 255)) << "the shape it passed";
    }
}

// A canvas with a few shapes, the grid and a selection, as a user sees it, compared with the stored
// image. Run under a real X server as well; ORVANE_UPDATE_GOLDENS=1 writes the image instead.
TEST(CanvasViewScreenshot, ShapesGridAndSelection)
{
    WithApplication app;
    auto engine = std::make_shared<BaseLayoutEngine>();
    engine->setCanvasBounds(rect(0, 0, 600, 400));
    engine->snapping().setGrid(GridSnap(20, {0, 0}, GridSnap::OverridePolicy::hardQuantize));
    engine->setGridVisible(true);
    const UUID layer = engine->defaultLayer()->id();
    auto red
        = std::make_shared<ShapeItem>(rect(40, 40, 120, 80), layer, platform::Color::sRGB(0.9, 0.2, 0.2));
    auto green
        = std::make_shared<ShapeItem>(rect(200, 60, 80, 140), layer, platform::Color::sRGB(0.2, 0.7, 0.3));
    green->stroke = platform::Color::sRGB(0.1, 0.3, 0.1);
    for (const ResizeHandle position :
        {ResizeHandle::topLeft, ResizeHandle::top, ResizeHandle::topRight, ResizeHandle::left,
            ResizeHandle::right, ResizeHandle::bottomLeft, ResizeHandle::bottom, ResizeHandle::bottomRight})
        green->handleList.push_back(
            std::make_shared<BoundingBoxHandle>(position, green->frame(), HandleStyle::square));
    auto blue
        = std::make_shared<ShapeItem>(rect(120, 160, 100, 60), layer, platform::Color::sRGB(0.2, 0.4, 0.9));
    blue->setZIndex(1);
    engine->add({red, green, blue});
    engine->selection().select(LayoutItems {green}, false);

    KQCanvasAppKit::CanvasScrollView scroll;
    scroll.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll.resize(320, 240);
    scroll.setEngine(engine);
    scroll.show();
    scroll.setMagnification(1);
    scroll.scrollClipTo({20, 20});
    QApplication::processEvents();
    const QImage shot = UiTestDriver::screenshot(scroll.canvasView());

    const std::filesystem::path golden
        = std::filesystem::path(ORVANE_MODULE_TEST_DIR) / "golden" / "canvas-view.png";
    if (std::getenv("ORVANE_UPDATE_GOLDENS")) {
        std::filesystem::create_directories(golden.parent_path());
        ASSERT_TRUE(shot.save(QString::fromStdString(golden.string())));
        GTEST_SKIP() << "wrote " << golden;
    }
    // ORVANE_SCREENSHOT_DIR keeps what was shown, for looking at it.
    if (const char* keep = std::getenv("ORVANE_SCREENSHOT_DIR"))
        shot.save(QString::fromUtf8(keep) + QStringLiteral("/canvas-view-") + QGuiApplication::platformName()
            + QStringLiteral("-") + QString::number(shot.devicePixelRatio()) + QStringLiteral(".png"));
    if (const char* keep = std::getenv("ORVANE_SCREENSHOT_DIR")) {
        scroll.setShowsRulers(true);
        QApplication::processEvents();
        UiTestDriver::screenshot(scroll).save(QString::fromUtf8(keep) + QStringLiteral("/canvas-with-rulers-")
            + QGuiApplication::platformName() + QStringLiteral(".png"));
        scroll.setShowsRulers(false);
    }
    const QImage expected(QString::fromStdString(golden.string()));
    ASSERT_FALSE(expected.isNull()) << golden;
    const QImage scaled = shot.size() == expected.size()
        ? shot
        : shot.scaled(expected.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Anti-aliased edges may differ by a few levels between Cairo builds; shapes may not.
    EXPECT_LE(UiTestDriver::differingPixels(scaled, expected, 24), scaled.width() * scaled.height() / 200);
    // Spot checks that a blank or garbled frame cannot pass.
    const auto near = [&scaled](int x, int y, QRgb wanted) {
        const QRgb found = scaled.pixel(x, y);
        return std::abs(qRed(found) - qRed(wanted)) <= 2 && std::abs(qGreen(found) - qGreen(wanted)) <= 2
            && std::abs(qBlue(found) - qBlue(wanted)) <= 2;
    };
    EXPECT_TRUE(near(60, 60, qRgb(230, 51, 51))) << "the red shape";
    EXPECT_TRUE(near(140, 190, qRgb(51, 102, 230))) << "the blue shape over the green one";
    EXPECT_TRUE(near(305, 225, qRgb(255, 255, 255))) << "the canvas";
}

} // namespace
} // namespace CanvasTestSupport
