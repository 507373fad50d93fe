// The path menu's booleans in the running editor, reached as a person reaches them: two
// overlapping rectangles drawn with the rectangle tool, both selected from the Edit menu, united
// through the Path menu; the canvas shows one outline, undo brings the two back, Minus Front cuts
// the front one out of the back one, and the saved file holds that. Runs on the offscreen platform
// and, registered again, in a private X server, where the canvas is held against its references.
#include "EditorEndToEndFixture.h"
#include "ScreenReference.h"
#include "ShellTestApplication.h"
#include "support/ui/UiTestDriver.h"

#include "KQCanvasAppKit/CanvasView.h"
#include "KQCanvasPaths/PathGeometry.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneAppKitWidgets/Shell/OrvaneApplication.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "platform/ui/DocumentContainer.h"

#include <QAction>
#include <QDialog>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMainWindow>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

using OrvaneAppKitWidgets::OrvaneApplication;
using OrvaneAppKitWidgets::ShellWindow;
using OrvaneTestSupport::UiTestDriver;

class EditorEndToEndBooleansTest : public OrvaneShellTests::EditorEndToEndFixture {
protected:
    // Chooses a menu bar item from the event loop, as a click on the open menu fires it, so that
    // its change lands in an event's undo group; false when it is missing or disabled.
    static bool choose(ShellWindow& window, const QString& menu, const QString& item)
    {
        QAction* action = OrvaneShellTests::menuItem(*window.mainWindow(), menu, item);
        if (!action || !action->isEnabled())
            return false;
        QMetaObject::invokeMethod(action, &QAction::trigger, Qt::QueuedConnection);
        settle(300);
        return true;
    }

    // The one shape of the document that is not among those named.
    static std::shared_ptr<OrvaneCore::ShapeModel> newShape(
        OrvaneApplication& application, const std::set<std::string>& known)
    {
        std::shared_ptr<OrvaneCore::ShapeModel> found;
        for (const auto& shape : shapes(application))
            if (!known.contains(shape->id().stringValue())) {
                EXPECT_FALSE(found) << "more than one new shape";
                found = shape;
            }
        return found;
    }

    static KQCanvasPaths::PathGeometry regularPath(const OrvaneCore::ShapeModel& shape)
    {
        const auto geometry = shape.geometry(OrvaneCore::Weight::regular);
        const auto* path = geometry.as<KQCanvasPaths::PathGeometry>();
        return path ? *path : KQCanvasPaths::PathGeometry {};
    }

    // The canvas held against its reference, in the X server the references were taken in (the
    // grab is kept beside the test for a look).
    static void expectCanvasLike(ShellWindow& window, const std::string& name)
    {
        if (QGuiApplication::platformName() == "xcb") {
            EXPECT_TRUE(
                OrvaneShellTests::matchesReference(canvasOf(window).grab().toImage(), name, 48, 0.01));
        }
    }
};

TEST_F(EditorEndToEndBooleansTest, UniteAndMinusFrontFromThePathMenuAndTheSavedResult)
{
    auto application = start({});
    auto& window = shown(*application);
    window.mainWindow()->setGeometry(30, 30, 1100, 760);
    settle(400);
    const std::size_t before = shapes(*application).size();

    // Two rectangles, the second drawn over the first's lower right quarter.
    const QPoint from = widgetPoint(window, {8, 12});
    for (const QPoint offset : {QPoint(0, 0), QPoint(60, 36)}) {
        UiTestDriver::pressKey(canvasOf(window), Qt::Key_R, {}, "r");
        settle(30);
        UiTestDriver::drag(canvasOf(window), from + offset, from + offset + QPoint(120, 72), 8);
        settle();
    }
    ASSERT_EQ(shapes(*application).size(), before + 2);
    std::set<std::string> drawn;
    std::vector<platform::Rect> frames;
    for (const auto& shape : shapes(*application)) {
        drawn.insert(shape->id().stringValue());
        if (shape->name() == "Rectangle")
            frames.push_back(shape->geometry().bounds());
    }
    ASSERT_EQ(frames.size(), 2U);
    const platform::Rect back = frames[0].minX() < frames[1].minX() ? frames[0] : frames[1];
    const platform::Rect front = frames[0].minX() < frames[1].minX() ? frames[1] : frames[0];
    ASSERT_LT(front.minX(), back.maxX());
    ASSERT_LT(front.minY(), back.maxY());
    const platform::Rect both = back.unionWith(front);
    const QImage twoRectangles = canvasOf(window).grab().toImage();

    ASSERT_TRUE(choose(window, "Edit", "Select All"));
    ASSERT_TRUE(choose(window, "Path", "Unite"));
    ASSERT_EQ(shapes(*application).size(), before + 1);
    EXPECT_EQ(document(*application).undoManager().undoActionName(), "Unite");
    {
        const auto united = newShape(*application, drawn);
        ASSERT_TRUE(united);
        const KQCanvasPaths::PathGeometry path = regularPath(*united);
        // One outline round both: the two corners where the edges cross, and the six outer ones.
        ASSERT_EQ(path.subpaths.size(), 1U);
        EXPECT_EQ(path.subpaths[0].nodes.size(), 8U);
        const platform::Rect bounds = united->geometry().bounds();
        EXPECT_NEAR(bounds.minX(), both.minX(), 1e-6);
        EXPECT_NEAR(bounds.maxX(), both.maxX(), 1e-6);
        EXPECT_NEAR(bounds.minY(), both.minY(), 1e-6);
        EXPECT_NEAR(bounds.maxY(), both.maxY(), 1e-6);
    }
    // The outline shows: the inner edges of the two rectangles are gone.
    EXPECT_GT(UiTestDriver::differingPixels(canvasOf(window).grab().toImage(), twoRectangles), 50);
    expectCanvasLike(window, "booleans-1-united");

    UiTestDriver::pressKey(canvasOf(window), Qt::Key_Z, Qt::ControlModifier, "z");
    settle(400);
    ASSERT_EQ(shapes(*application).size(), before + 2);

    ASSERT_TRUE(choose(window, "Edit", "Select All"));
    ASSERT_TRUE(choose(window, "Path", "Minus Front"));
    ASSERT_EQ(shapes(*application).size(), before + 1);
    EXPECT_EQ(document(*application).undoManager().undoActionName(), "Minus Front");
    const auto cut = newShape(*application, drawn);
    ASSERT_TRUE(cut);
    const OrvaneCore::ShapeGeometry cutGeometry = cut->geometry();
    {
        // The back rectangle with its lower right corner taken out: six corners.
        const KQCanvasPaths::PathGeometry path = regularPath(*cut);
        ASSERT_EQ(path.subpaths.size(), 1U);
        EXPECT_EQ(path.subpaths[0].nodes.size(), 6U);
        const platform::Rect bounds = cutGeometry.bounds();
        EXPECT_NEAR(bounds.minX(), back.minX(), 1e-6);
        EXPECT_NEAR(bounds.maxX(), back.maxX(), 1e-6);
        EXPECT_NEAR(bounds.minY(), back.minY(), 1e-6);
        EXPECT_NEAR(bounds.maxY(), back.maxY(), 1e-6);
    }
    expectCanvasLike(window, "booleans-2-minus-front");

    UiTestDriver::pressKey(canvasOf(window), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier, "S");
    QFileDialog* panel = shownFilePanel();
    ASSERT_NE(panel, nullptr);
    panel->setDirectory(QString::fromStdString(folder.path().string()));
    panel->selectFile(QString::fromStdString((folder / "Cut.orv").string()));
    static_cast<QDialog*>(panel)->accept();
    settle();
    const auto fileURL = document(*application).fileURL();
    ASSERT_TRUE(fileURL);
    auto reread = OrvaneCore::OrvaneModelController::create();
    ASSERT_TRUE(reread->read(platform::DocumentContainer::read(*fileURL).package));
    ASSERT_EQ(reread->shapes()->count(), before + 1);
    bool found = false;
    for (const auto& shape : reread->shapes()->all())
        if (shape->id() == cut->id()) {
            found = true;
            for (const auto weight :
                {OrvaneCore::Weight::ultralight, OrvaneCore::Weight::regular, OrvaneCore::Weight::black})
                EXPECT_EQ(shape->geometry(weight), cut->geometry(weight));
        }
    EXPECT_TRUE(found);
}

} // namespace
