#include "ui/UiTestDriver.h"

#include "KQCanvasAppKit/GuideRulerView.h"
#include "OrvaneAppKitWidgets/DocumentWindow/tests/WindowTestSupport.h"

#include <QGuiApplication>
#include <QImage>
#include <QSet>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

using namespace OrvaneAppKitWidgets;
using OrvaneAppKitWidgets::Testing::WindowFixture;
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

// A guide pulled out of the top ruler shows on the canvas as a thin line across it, not as the
// band eight points thick that the pointer can hit it in.
TEST(OrvaneWindowScreenshot, AGuidePulledFromTheRulerIsAThinLine)
{
    WindowFixture f;
    f.controller->present();
    f.settle();
    QWidget& canvas = f.controller->scrollView().canvasView();
    KQCanvasAppKit::GuideRulerView* ruler = f.controller->scrollView().horizontalRuler();
    ASSERT_NE(ruler, nullptr);
    const QImage before = UiTestDriver::screenshot(canvas);
    // Drop the guide a little above the middle, away from the margins' and baseline's own lines.
    const QPoint release
        = ruler->mapFromGlobal(canvas.mapToGlobal(QPoint(canvas.width() / 2, canvas.height() / 3)));
    UiTestDriver::drag(*ruler, QPoint(release.x(), ruler->height() / 2), release, 6);
    f.settle();
    ASSERT_EQ(f.viewModel->activeAlternate()->customGuides().size(), 1U);
    const QImage after = UiTestDriver::screenshot(canvas);
    ASSERT_EQ(after.size(), before.size());

    // The rows that changed across most of the canvas's width: the guide's line, one or two rows
    // where it is smoothed.
    const QImage was = before.convertToFormat(QImage::Format_RGB32);
    const QImage now = after.convertToFormat(QImage::Format_RGB32);
    int changedRows = 0;
    for (int y = 0; y < now.height(); ++y) {
        int changed = 0;
        for (int x = 0; x < now.width(); ++x) {
            const QRgb a = was.pixel(x, y);
            const QRgb b = now.pixel(x, y);
            changed += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b))
                        + std::abs(qBlue(a) - qBlue(b))
                    > 24
                ? 1
                : 0;
        }
        changedRows += changed > now.width() / 2 ? 1 : 0;
    }
    EXPECT_GE(changedRows, 1) << "the guide is not drawn";
    EXPECT_LE(changedRows, 3) << "the guide is drawn as a band " << changedRows << " pixels thick";
    if (const char* keep = std::getenv("ORVANE_SCREENSHOT_DIR"))
        after.save(QString::fromUtf8(keep) + QStringLiteral("/guide-from-ruler.png"));
}

} // namespace
