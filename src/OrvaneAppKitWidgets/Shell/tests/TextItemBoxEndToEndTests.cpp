// A text typed with the text tool, as drawn on screen: its glyphs lie inside its selection box and
// start at the box's left edge, at every weight; the box is the text's line, so it reaches above
// the capitals and below the baseline.
#include "EditorEndToEndFixture.h"
#include "ShellTestApplication.h"
#include "support/ui/UiTestDriver.h"

#include "KQCanvasAppKit/CanvasView.h"
#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "OrvaneAppKit/CanvasItems/OrvaneTextItem.h"
#include "OrvaneAppKit/EditorEngine/OrvaneLayoutEngine.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneAppKitWidgets/Shell/OrvaneApplication.h"

#include <QMainWindow>
#include <gtest/gtest.h>

namespace {

using OrvaneTestSupport::UiTestDriver;

class EditorEndToEndTextItemBoxTest : public OrvaneShellTests::EditorEndToEndFixture {
protected:
    // The canvas rectangle of the dark pixels on the canvas (the text is the only black there).
    static platform::Rect inkOnCanvas(KQCanvasAppKit::CanvasView& view)
    {
        const QImage image = view.grab().toImage();
        const double ratio = image.devicePixelRatio();
        int left = image.width(), right = -1, top = image.height(), bottom = -1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor colour = image.pixelColor(x, y);
                if (colour.red() < 60 && colour.green() < 60 && colour.blue() < 60) {
                    left = std::min(left, x);
                    right = std::max(right, x + 1);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y + 1);
                }
            }
        if (right < 0)
            return platform::Rect::make(0, 0, 0, 0);
        const auto from = view.canvasPoint(view.viewPointFromWidget({left / ratio, top / ratio}));
        const auto to = view.canvasPoint(view.viewPointFromWidget({right / ratio, bottom / ratio}));
        return platform::Rect::make(from.x, from.y, to.x - from.x, to.y - from.y);
    }
};

TEST_F(EditorEndToEndTextItemBoxTest, TheGlyphsOfATypedTextStartAtItsBoxAndLieInside)
{
    auto application = start({});
    auto& window = shown(*application);
    window.mainWindow()->setGeometry(0, 0, 1000, 700);
    settle(300);
    auto& view = canvasOf(window);
    UiTestDriver::pressKey(view, Qt::Key_T, {}, "t");
    settle(50);
    const auto at = view.widgetPoint(view.viewPoint({10, 40}));
    UiTestDriver::click(view, QPoint(static_cast<int>(at.x), static_cast<int>(at.y)));
    settle(100);
    UiTestDriver::typeText(view, "Ab");
    settle(100);
    UiTestDriver::pressKey(view, Qt::Key_Escape, {}, "\x1b");
    settle(300);

    auto& engine = *window.viewModel()->engine();
    std::shared_ptr<OrvaneAppKit::OrvaneTextItem> text;
    for (const auto& item : engine.selection().selectedItems())
        if (auto typed = std::dynamic_pointer_cast<OrvaneAppKit::OrvaneTextItem>(item))
            text = typed;
    ASSERT_TRUE(text) << "the typed text is not selected";
    UiTestDriver::saveScreenshot(
        *window.mainWindow(), OrvaneShellTests::screenshotFolder() / "text-box-1-selected.png");
    // Unselected, so that only the glyphs are black, and all of the text on screen.
    engine.selection().select(KQCanvasCore::LayoutItems {}, false);
    QAction* fit = OrvaneShellTests::menuItem(*window.mainWindow(), "View", "Zoom to Fit");
    ASSERT_NE(fit, nullptr);
    fit->trigger();
    settle(300);

    for (const auto& [key, weight] : {std::pair {Qt::Key_2, "regular"}, std::pair {Qt::Key_1, "ultralight"},
             std::pair {Qt::Key_3, "black"}}) {
        SCOPED_TRACE(weight);
        UiTestDriver::pressKey(view, key, {}, QString(QChar(u'0' + (key - Qt::Key_0))));
        settle(300);
        std::shared_ptr<OrvaneAppKit::OrvaneTextItem> shown;
        for (const auto& item : engine.items())
            if (auto typed = std::dynamic_pointer_cast<OrvaneAppKit::OrvaneTextItem>(item))
                shown = typed;
        ASSERT_TRUE(shown);
        const platform::Rect box = shown->frame();
        const auto topLeft = view.canvasPoint(view.viewPointFromWidget({0, 0}));
        const auto bottomRight = view.canvasPoint(view.viewPointFromWidget(
            {static_cast<double>(view.width()), static_cast<double>(view.height())}));
        ASSERT_TRUE(topLeft.x < box.minX() && topLeft.y < box.minY() && bottomRight.x > box.maxX()
            && bottomRight.y > box.maxY())
            << "the text is not all on screen";
        const platform::Rect ink = inkOnCanvas(view);
        ASSERT_GT(ink.width(), 0) << "no glyphs drawn";
        // The capital's side bearing is a point or two at this size.
        EXPECT_NEAR(ink.minX(), box.minX(), 3) << "the glyphs do not start at the box";
        EXPECT_LE(ink.maxX(), box.maxX() + 1);
        EXPECT_GE(ink.minY(), box.minY() - 1);
        EXPECT_LE(ink.maxY(), box.maxY() + 1);
        // Capitals and ascenders stand on the box's baseline.
        const double baseline = shown->liveTextGeometry().baseline.y;
        EXPECT_NEAR(ink.maxY(), baseline, 1.5);
    }
}

} // namespace
