// The link switch of the running editor, the two-segment switch the document window puts beside
// the selected object, as a person moves the canvas under it: panned with the space bar held, the
// switch keeps to its object rather than trailing a step behind. Runs in a private X server with
// the other end-to-end tests.
#include "SampleDocumentEndToEndFixture.h"
#include "ScreenReference.h"
#include "ShellTestApplication.h"

#include "KQCanvasAppKit/CanvasView.h"
#include "KQCanvasCore/Layout/LayoutItem.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneAppKitWidgets/Shell/OrvaneApplication.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Shape/ShapeModel.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QStandardPaths>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

using OrvaneAppKitWidgets::ShellWindow;

class EditorEndToEndLinkSwitchTest : public OrvaneShellTests::SampleDocumentEndToEndFixture {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != "xcb" || QStandardPaths::findExecutable("xdotool").isEmpty())
            GTEST_SKIP() << "needs an X server and xdotool";
    }

    // The switch's first segment, shown; none while the switch is away.
    static QToolButton* shownSwitch(ShellWindow& window)
    {
        for (auto* button : window.mainWindow()->findChildren<QToolButton*>())
            if (button->isVisible() && button->toolTip() == QStringLiteral("Link geometry across weights"))
                return button;
        return nullptr;
    }

    // The pane the switch floats over, which holds the canvas as well.
    static QWidget* paneUnder(QWidget& overlay, ShellWindow& window)
    {
        QWidget* pane = overlay.parentWidget();
        while (pane && !pane->isAncestorOf(&canvasOf(window)))
            pane = pane->parentWidget();
        return pane;
    }
};

TEST_F(EditorEndToEndLinkSwitchTest, TheSwitchKeepsToItsObjectAsTheSpaceBarPansTheCanvas)
{
    auto application = start({sampleCopy()});
    auto& window = shown(*application);
    window.mainWindow()->setGeometry(40, 40, 1000, 720);
    settle(300);
    std::shared_ptr<OrvaneCore::ShapeModel> frame;
    for (const auto& shape : document(*application).modelController()->shapes()->all())
        if (shape->name() == "Frame")
            frame = shape;
    ASSERT_TRUE(frame);
    const auto corner
        = [&] { return screenPointOf(window, window.viewModel()->items().item(*frame)->frame().origin); };

    const QPoint onTheEdge = screenPointOf(window, {5, 22});
    runXdotool(
        {"mousemove", "--sync", QString::number(onTheEdge.x()), QString::number(onTheEdge.y()), "click", "1"},
        500);
    QToolButton* link = shownSwitch(window);
    ASSERT_NE(link, nullptr) << "the selected frame shows no link switch";
    const QPoint cornerBefore = corner();
    const QPoint besideBefore = link->mapToGlobal(QPoint()) - cornerBefore;

    // Space held, a drag up and to the left through the server, as a hand moves the canvas.
    const QPoint from = screenPointOf(window, {35, 35});
    runXdotool(
        {"mousemove", "--sync", QString::number(from.x()), QString::number(from.y()), "keydown", "space"},
        200);
    dragThroughTheServer(from, from + QPoint(-70, -50), 8, "0.03");
    runXdotool({"keyup", "space"}, 500);
    ASSERT_GT((corner() - cornerBefore).manhattanLength(), 60) << "the canvas did not pan";

    link = shownSwitch(window);
    ASSERT_NE(link, nullptr) << "the switch went away with the pan";
    const QPoint besideAfter = link->mapToGlobal(QPoint()) - corner();
    EXPECT_LE((besideAfter - besideBefore).manhattanLength(), 1)
        << "the switch trails its object: it was " << besideBefore.x() << "," << besideBefore.y()
        << " from the corner and is " << besideAfter.x() << "," << besideAfter.y();
    QWidget* pane = paneUnder(*link, window);
    ASSERT_NE(pane, nullptr);
    EXPECT_TRUE(OrvaneShellTests::matchesReference(pane->grab().toImage(), "linkswitch-after-pan"));
}

} // namespace
