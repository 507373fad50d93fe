// The canvas of the running editor as its window changes size, as a person changes it (a smaller
// window, two windows side by side, a window the screen made smaller): the part of the drawing that
// was in view stays whole in view, and growing the window again never zooms in. Runs in a private
// X server with the other end-to-end tests.
#include "SampleDocumentEndToEndFixture.h"
#include "ScreenReference.h"
#include "ShellTestApplication.h"

#include "KQCanvasAppKit/CanvasScrollView.h"
#include "KQCanvasAppKit/CanvasView.h"
#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneAppKitWidgets/Shell/OrvaneApplication.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

using OrvaneAppKitWidgets::ShellWindow;

std::string describedCanvasRect(const platform::Rect& rect)
{
    return std::to_string(rect.minX()) + "," + std::to_string(rect.minY()) + " to "
        + std::to_string(rect.maxX()) + "," + std::to_string(rect.maxY());
}

class EditorEndToEndCanvasResizeTest : public OrvaneShellTests::SampleDocumentEndToEndFixture {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != "xcb")
            GTEST_SKIP() << "needs an X server";
    }

    static ::testing::AssertionResult wholeInView(ShellWindow& window)
    {
        const auto& engine = *window.viewModel()->engine();
        const auto content = engine.contentBounds();
        if (!content)
            return ::testing::AssertionFailure() << "no drawing";
        const platform::Rect& visible = engine.visibleCanvasRect();
        constexpr double slack = 0.5;
        if (visible.minX() <= content->minX() + slack && visible.minY() <= content->minY() + slack
            && visible.maxX() >= content->maxX() - slack && visible.maxY() >= content->maxY() - slack)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the drawing " << describedCanvasRect(*content)
                                             << " is cut by the view " << describedCanvasRect(visible);
    }
};

TEST_F(EditorEndToEndCanvasResizeTest, ADrawingInViewStaysWholeInViewAsTheWindowShrinksAndGrows)
{
    auto application = start({sampleCopy()});
    auto& window = shown(*application);
    QMainWindow& main = *window.mainWindow();
    main.setGeometry(30, 30, 1100, 760);
    settle(400);
    ASSERT_TRUE(wholeInView(window)) << "as the window opened";
    auto& scroll = *canvasOf(window).scrollView();
    const double opened = scroll.magnification();

    // An 800×600 desktop, a window beside another on it, and a window a smaller screen shrank further.
    struct Size {
        int width;
        int height;
        const char* name;
    };
    for (const Size size :
        {Size {800, 600, "800x600"}, Size {640, 600, "640x600"}, Size {520, 430, "520x430"}}) {
        SCOPED_TRACE(size.name);
        main.resize(size.width, size.height);
        settle(400);
        EXPECT_TRUE(wholeInView(window));
        EXPECT_LE(scroll.magnification(), opened + 1e-9);
        auto& view = canvasOf(window);
        EXPECT_TRUE(OrvaneShellTests::matchesReference(
            view.grab().toImage(), std::string("canvas-resize-") + size.name, 48, 0.01));
    }
    // Back to the first size: still whole, and no closer than it was made to be.
    const double smallest = scroll.magnification();
    main.resize(1100, 760);
    settle(400);
    EXPECT_TRUE(wholeInView(window)) << "grown again";
    EXPECT_DOUBLE_EQ(scroll.magnification(), smallest) << "growing zoomed";
}

} // namespace
