// Drawing in the running editor: pick a tool by its key, drag on the canvas, find the new shape in
// the document and in the saved file, undo it; and a first move right after a document opens.
// Runs on the offscreen platform and, registered again, in a private X server.
#include "EditorEndToEndFixture.h"
#include "ShellTestApplication.h"
#include "support/TemporaryDirectory.h"
#include "support/ui/UiTestDriver.h"

#include "KQCanvasAppKit/CanvasView.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneAppKitWidgets/Shell/OrvaneApplication.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Shape/SampleSymbol.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/DocumentContainer.h"

#include <QElapsedTimer>
#include <QFileDialog>
#include <QMainWindow>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

using OrvaneAppKitWidgets::OrvaneApplication;
using OrvaneAppKitWidgets::ShellWindow;
using OrvaneTestSupport::UiTestDriver;

class EditorEndToEndDrawingTest : public OrvaneShellTests::EditorEndToEndFixture {
protected:
    static platform::Point canvasPoint(ShellWindow& window, QPoint widget)
    {
        auto& view = canvasOf(window);
        return view.canvasPoint(view.viewPointFromWidget(
            platform::Point {static_cast<double>(widget.x()), static_cast<double>(widget.y())}));
    }

    std::filesystem::path sampleCopy()
    {
        const auto path = folder / "Sample.orv";
        auto controller = OrvaneCore::OrvaneModelController::create();
        OrvaneCore::SampleSymbol::populate(*controller, "sample");
        platform::DocumentContainer::write(
            *controller->makeFileWrapper(), path, platform::DocumentContainer::Format::singleFile);
        return path;
    }
};

TEST_F(EditorEndToEndDrawingTest, DragOutARectangleUndoItAndSaveIt)
{
    auto application = start({});
    auto& window = shown(*application);
    const std::size_t before = shapes(*application).size();

    UiTestDriver::pressKey(canvasOf(window), Qt::Key_R, {}, "r");
    settle(30);
    ASSERT_EQ(window.viewModel()->tools().currentTool(), OrvaneAppKit::ToolKind::rectangle);
    const QPoint from = widgetPoint(window, {8, 12});
    const QPoint to = from + QPoint(120, 70);
    const QImage empty = UiTestDriver::screenshot(*window.mainWindow());
    UiTestDriver::drag(canvasOf(window), from, to, 8);
    settle();
    // The rectangle shows: its outline and its selection cover many pixels of the canvas.
    const qsizetype drawnPixels
        = UiTestDriver::differingPixels(UiTestDriver::screenshot(*window.mainWindow()), empty);
    EXPECT_GT(drawnPixels, 1000);

    ASSERT_EQ(shapes(*application).size(), before + 1);
    std::shared_ptr<OrvaneCore::ShapeModel> drawn;
    for (const auto& shape : shapes(*application))
        if (shape->name() == "Rectangle")
            drawn = shape;
    ASSERT_TRUE(drawn);
    const OrvaneCore::ShapeGeometry geometry = drawn->geometry();
    const auto* rectangle = geometry.as<OrvaneCore::ShapeGeometry::Rectangle>();
    ASSERT_TRUE(rectangle);
    const platform::Point start = canvasPoint(window, from);
    const platform::Point end = canvasPoint(window, to);
    // Snapping may pull the corners to the grid or the guides by a few units.
    EXPECT_NEAR(rectangle->frame.width(), end.x - start.x, 10);
    EXPECT_NEAR(rectangle->frame.height(), end.y - start.y, 10);
    EXPECT_EQ(window.viewModel()->tools().currentTool(), OrvaneAppKit::ToolKind::select);
    EXPECT_EQ(document(*application).undoManager().undoActionName(), "Add Rectangle");
    UiTestDriver::saveScreenshot(
        *window.mainWindow(), OrvaneShellTests::screenshotFolder() / "8-rectangle.png");

    // Undo takes the rectangle away, redo brings it back.
    UiTestDriver::pressKey(canvasOf(window), Qt::Key_Z, Qt::ControlModifier, "z");
    // Long enough for the link display to finish fading out with the selection.
    settle(400);
    EXPECT_EQ(shapes(*application).size(), before);
    EXPECT_LT(UiTestDriver::differingPixels(UiTestDriver::screenshot(*window.mainWindow()), empty),
        drawnPixels / 10);
    UiTestDriver::pressKey(canvasOf(window), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, "Z");
    settle();
    ASSERT_EQ(shapes(*application).size(), before + 1);

    UiTestDriver::pressKey(canvasOf(window), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier, "S");
    QFileDialog* panel = shownFilePanel();
    ASSERT_NE(panel, nullptr);
    panel->setDirectory(QString::fromStdString(folder.path().string()));
    panel->selectFile(QString::fromStdString((folder / "Drawn.orv").string()));
    static_cast<QDialog*>(panel)->accept();
    settle();
    // Wherever the panel put it: the document now names its file.
    const auto fileURL = document(*application).fileURL();
    ASSERT_TRUE(fileURL);
    const std::filesystem::path saved = *fileURL;
    ASSERT_TRUE(std::filesystem::exists(saved));

    auto reread = OrvaneCore::OrvaneModelController::create();
    ASSERT_TRUE(reread->read(platform::DocumentContainer::read(saved).package));
    ASSERT_EQ(reread->shapes()->count(), before + 1);
    bool found = false;
    for (const auto& shape : reread->shapes()->all())
        if (shape->name() == "Rectangle") {
            found = true;
            EXPECT_EQ(shape->geometry(), geometry);
            EXPECT_TRUE(shape->parentLayerID());
        }
    EXPECT_TRUE(found);
}

TEST_F(EditorEndToEndDrawingTest, TheFirstDragAfterOpeningMovesTheShapeAtTheRegularWeight)
{
    auto application = start({sampleCopy()});
    auto& window = shown(*application);
    ASSERT_EQ(window.viewModel()->presentation().presentation().weight, OrvaneCore::Weight::regular);
    std::shared_ptr<OrvaneCore::ShapeModel> dot;
    for (const auto& shape : shapes(*application))
        if (shape->name() == "Dot")
            dot = shape;
    ASSERT_TRUE(dot);
    const OrvaneCore::ShapeGeometry before = dot->geometry(OrvaneCore::Weight::regular);
    const auto item = window.viewModel()->items().item(*dot);
    ASSERT_TRUE(item);
    const platform::Rect frame = item->frame();
    const QPoint from = widgetPoint(window, {frame.midX(), frame.midY()});
    UiTestDriver::drag(canvasOf(window), from, from + QPoint(50, 20), 8);
    settle();
    EXPECT_NE(dot->geometry(OrvaneCore::Weight::regular), before);
}

} // namespace
