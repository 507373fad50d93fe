// The window's status over the canvas as the user meets it: editing one weight of a shape alone
// shows the weight-edit status at the bottom centre of the canvas, drawn on screen, and linking the
// weights again takes it away; a drag that snaps names what it snaps to beside the pointer.
#include "EditorEndToEndFixture.h"
#include "ShellTestApplication.h"
#include "support/ui/UiTestDriver.h"

#include "KQCanvasAppKit/CanvasView.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneAppKitWidgets/Shell/OrvaneApplication.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Shape/SampleSymbol.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QLabel>
#include <QMainWindow>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

using OrvaneTestSupport::UiTestDriver;

// Drives the running editor through two statuses shown over the canvas, both found as visible
// QLabel widgets by their text. Each test opens a freshly written sample document, fixes the
// window's geometry, confirms that no status is showing, and only then acts. The first test clicks
// widgets inside the process and compares screenshots. The second moves the X server's own pointer
// with an external program, so it is skipped where that is not possible. Waits after each action
// let the editor catch up before its widgets are read.
class EditorEndToEndCanvasStatusTest : public OrvaneShellTests::EditorEndToEndFixture {
protected:
    // Builds the document in memory and writes it as a single file in the fixture's folder; the
    // returned path goes to start(), so the editor opens it from disk. The name is fixed, so two
    // calls in one test give the same path.
    std::filesystem::path sampleCopy()
    {
        const auto path = folder / "Sample.orv";
        auto controller = OrvaneCore::OrvaneModelController::create();
        OrvaneCore::SampleSymbol::populate(*controller, "sample");
        platform::DocumentContainer::write(
            *controller->makeFileWrapper(), path, platform::DocumentContainer::Format::singleFile);
        return path;
    }

    // The text must match exactly, and a hidden label counts as absent even if it still holds the
    // text. Null is therefore how the tests see that a status has gone.
    static QLabel* shownLabel(QWidget& window, const QString& text)
    {
        for (auto* label : window.findChildren<QLabel*>())
            if (label->isVisible() && label->text() == text)
                return label;
        return nullptr;
    }

    // Buttons are told apart by their exact tool tip, so rewording one makes this return null.
    static QAbstractButton* shownButton(QWidget& window, const QString& toolTip)
    {
        for (auto* button : window.findChildren<QAbstractButton*>())
            if (button->isVisible() && button->toolTip() == toolTip)
                return button;
        return nullptr;
    }
};

TEST_F(EditorEndToEndCanvasStatusTest, EditingOneWeightAloneShowsItsStatusAtTheBottomOfTheCanvas)
{
    auto application = start({sampleCopy()});
    auto& window = shown(*application);
    QMainWindow& main = *window.mainWindow();
    main.setGeometry(0, 0, 1000, 700);
    settle(300);
    auto& view = canvasOf(window);
    const auto guides = window.viewModel()->presentation().displayGuides();
    ASSERT_TRUE(guides);
    const QString status = QStringLiteral("Editing only the Regular weight variant");
    ASSERT_EQ(shownLabel(main, status), nullptr);

    // The sample's dot sits in the middle of the symbol; a click selects it.
    const auto middle = view.widgetPoint(
        view.viewPoint({(guides->leftX + guides->rightX) / 2, (guides->capline + guides->baseline) / 2}));
    UiTestDriver::click(view, QPoint(static_cast<int>(middle.x), static_cast<int>(middle.y)));
    settle(300);
    QAbstractButton* unlink = shownButton(main, QStringLiteral("Edit only this weight"));
    ASSERT_NE(unlink, nullptr) << "no weight link display beside the selection";
    // Taken after the selection and before the unlinking, so that the selection's own drawing is
    // in both pictures and does not count as a change.
    const QImage before = UiTestDriver::screenshot(main);
    unlink->click();
    settle(300);

    QLabel* label = shownLabel(main, status);
    ASSERT_NE(label, nullptr) << "the weight-edit status is not shown";
    // The status floats over the canvas, beside it in the window.
    const QRect shownAt(view.mapFrom(&main, label->mapTo(&main, QPoint(0, 0))), label->size());
    // The label's rectangle was mapped through the window into the canvas's coordinates, so it can
    // be compared with view.rect() whichever widget is the label's parent.
    EXPECT_TRUE(view.rect().contains(shownAt)) << "outside the canvas";
    EXPECT_NEAR(shownAt.center().x(), view.rect().center().x(), 20) << "not centred on the canvas";
    // The label's top must lie in the lowest quarter: in a canvas 600 high, below 450.
    EXPECT_GT(shownAt.top(), view.height() * 3 / 4) << "not at the bottom";
    // It is drawn: the pixels where it stands changed.
    const QRect inWindow(label->mapTo(&main, QPoint(0, 0)), label->size());
    const QImage after = UiTestDriver::screenshot(main);
    // Widget positions are in logical units but copy() cuts in image pixels. At a ratio of 2, a
    // 200 by 24 label at (400, 600) becomes 400 by 48 pixels at (800, 1200).
    const double ratio = after.devicePixelRatio();
    const QRect pixels(
        QPoint(static_cast<int>(inWindow.left() * ratio), static_cast<int>(inWindow.top() * ratio)),
        QSize(static_cast<int>(inWindow.width() * ratio), static_cast<int>(inWindow.height() * ratio)));
    // More than half of the label's area must differ; for 400 by 48 pixels that is over 9600.
    EXPECT_GT(UiTestDriver::differingPixels(after.copy(pixels), before.copy(pixels)),
        pixels.width() * pixels.height() / 2);
    UiTestDriver::saveScreenshot(
        main, OrvaneShellTests::screenshotFolder() / "canvas-status-1-weight-edit.png");

    // Linked again, the status goes.
    QAbstractButton* link = shownButton(main, QStringLiteral("Link geometry across weights"));
    ASSERT_NE(link, nullptr);
    link->click();
    settle(300);
    EXPECT_EQ(shownLabel(main, status), nullptr);
}

TEST_F(EditorEndToEndCanvasStatusTest, ADragThatSnapsNamesWhatItSnapsToBesideThePointer)
{
    if (QGuiApplication::platformName() != "xcb" || QStandardPaths::findExecutable("xdotool").isEmpty())
        GTEST_SKIP() << "needs an X server and xdotool";
    auto application = start({sampleCopy()});
    auto& window = shown(*application);
    QMainWindow& main = *window.mainWindow();
    main.setGeometry(0, 0, 1000, 700);
    settle(300);
    auto& view = canvasOf(window);
    // Gathers whatever text the canvas's labels show, at any depth, so the test does not depend on
    // the wording of the snap.
    const auto shownPills = [&view] {
        QStringList texts;
        for (auto* label : view.findChildren<QLabel*>())
            if (label->isVisible() && !label->text().isEmpty())
                texts << label->text();
        return texts;
    };
    ASSERT_TRUE(shownPills().isEmpty());

    // The rectangle tool pressed on the corner of the margin and the cap line, moved, held.
    UiTestDriver::pressKey(view, Qt::Key_R, {}, "r");
    settle(50);
    const auto guides = window.viewModel()->presentation().displayGuides();
    ASSERT_TRUE(guides);
    const auto corner = view.widgetPoint(view.viewPoint({guides->leftX, guides->capline}));
    // xdotool moves the pointer in screen coordinates, hence the last step from widget to global.
    const QPoint from = view.mapToGlobal(QPoint(static_cast<int>(corner.x), static_cast<int>(corner.y)));
    QProcess xdotool;
    // There is no mouseup in this sequence: the button stays down after xdotool exits, which keeps
    // the drag in progress while the labels are read.
    xdotool.start("xdotool",
        {"mousemove", QString::number(from.x()), QString::number(from.y()), "mousedown", "1", "mousemove",
            QString::number(from.x() + 30), QString::number(from.y() + 20), "sleep", "0.1", "mousemove",
            QString::number(from.x() + 90), QString::number(from.y() + 60)});
    xdotool.waitForStarted();
    // Waits in short turns, because the editor runs on this same thread and must handle the
    // pointer's events while xdotool is still sending them. If xdotool fails to start, the loop
    // ends at once.
    while (xdotool.state() != QProcess::NotRunning) {
        xdotool.waitForFinished(10);
        settle(10);
    }
    settle(300);
    // Read while the button is held and checked only after its release, since the labels are
    // expected to vanish with the drag.
    const QStringList during = shownPills();
    UiTestDriver::saveScreenshot(main, OrvaneShellTests::screenshotFolder() / "canvas-status-2-snap.png");
    // The X server keeps the button pressed until told otherwise, so a new xdotool process can
    // release it.
    QProcess::execute("xdotool", {"mouseup", "1"});
    settle(300);
    EXPECT_FALSE(during.isEmpty()) << "no status label beside the drag";
    EXPECT_TRUE(shownPills().isEmpty()) << "the labels stay after the drag";
}

} // namespace
