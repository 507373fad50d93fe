#include "ui/UiTestDriver.h"

#include "OrvaneAppKit/Window/tests/WindowTestSupport.h"

#include <QGuiApplication>
#include <QImage>
#include <QSet>
#include <gtest/gtest.h>

namespace {

using namespace OrvaneAppKit;
using OrvaneAppKit::Testing::WindowFixture;
using OrvaneTestSupport::UiTestDriver;

// How many pixels of the image are not the colour of its top-left corner.
qsizetype inkedPixels(const QImage& image)
{
    const QImage flat = image.convertToFormat(QImage::Format_RGB32);
    const QRgb background = flat.pixel(0, 0);
    qsizetype count = 0;
    for (int y = 0; y < flat.height(); ++y) {
        for (int x = 0; x < flat.width(); ++x)
            count += flat.pixel(x, y) != background ? 1 : 0;
    }
    return count;
}

// The document window with the sample symbol at each master weight, as a user sees it. With
// ORVANE_SCREENSHOT_DIR set the window images are kept there for looking at them.
TEST(OrvaneWindowScreenshot, SampleSymbolAtEachMasterWeight)
{
    WindowFixture f;
    f.controller->present();
    f.settle();
    const char* keep = std::getenv("ORVANE_SCREENSHOT_DIR");
    std::vector<QImage> canvases;
    for (const auto weight : OrvaneCore::allWeights) {
        f.viewModel->presentation().modifyPresentation(
            [weight](OrvaneCore::PresentationContext& p) { p.weight = weight; });
        f.settle();
        QWidget& window = *f.controller->window();
        const QImage shot = UiTestDriver::screenshot(window);
        ASSERT_FALSE(shot.isNull());
        const QImage canvas = UiTestDriver::screenshot(f.controller->scrollView().canvasView());
        EXPECT_GT(inkedPixels(canvas), canvas.width() * canvas.height() / 200) << "a blank canvas";
        const int index = static_cast<int>(canvases.size());
        EXPECT_EQ(f.controller->weightControl().selectedSegment(), index);
        canvases.push_back(canvas);
        if (keep) {
            shot.save(QString::fromUtf8(keep) + QStringLiteral("/document-window-")
                + QGuiApplication::platformName() + QStringLiteral("-weight-") + QString::number(index)
                + QStringLiteral(".png"));
        }
    }
    ASSERT_EQ(canvases.size(), 3U);
    EXPECT_GT(UiTestDriver::differingPixels(canvases[0], canvases[2], 8), 50)
        << "ultralight and black draw the same";
}

} // namespace
