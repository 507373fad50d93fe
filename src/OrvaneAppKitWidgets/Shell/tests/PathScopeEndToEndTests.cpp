// Editing a path in the running editor as a person does, with the X server's pointer and keys:
// the hints on the canvas name the keys as this desktop labels them (Ctrl+Alt, which reaches the
// canvas where the window manager takes Alt with the button for itself, as stock openbox does),
// a node added with an Alt-click is what the next drag moves, not its whole contour, and what Alt
// shows on the canvas goes when Alt is let go, whether or not the pointer moves. Under stock
// openbox, Ctrl+Alt adds the node and unlinks one weight's margin, read back from the saved file.
// Runs in a private X server with the other end-to-end tests.
#include "EditorEndToEndFixture.h"
#include "SampleDocumentEndToEndFixture.h"
#include "ScreenReference.h"
#include "ShellTestApplication.h"
#include "support/ui/UiTestDriver.h"

#include "KQCanvasAppKit/CanvasView.h"
#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "KQCanvasCore/Layout/LayoutItem.h"
#include "KQCanvasPaths/PathGeometry.h"
#include "OrvaneAppKit/CanvasItems/ShapeItem.h"
#include "OrvaneAppKit/ViewModel/CanvasPresentation.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneAppKitWidgets/Shell/OrvaneApplication.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Geometry/ShapeGeometry.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Shape/SampleSymbol.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "OrvaneCore/Values/Weighted.h"
#include "platform/foundation/UUID.h"
#include "platform/ui/DocumentContainer.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QThread>
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

using OrvaneAppKitWidgets::ShellWindow;

// Stock openbox managing the test's X server while it lives: its own settings come from an empty
// home, so that it binds the buttons as it ships, Alt with the left button among them.
class StockOpenbox {
public:
    explicit StockOpenbox(const std::filesystem::path& home)
    {
        std::filesystem::create_directories(home / "config");
        auto environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", QString::fromStdString(home.string()));
        environment.insert("XDG_CONFIG_HOME", QString::fromStdString((home / "config").string()));
        m_process.setProcessEnvironment(environment);
        m_process.start("openbox", {"--sm-disable"});
        if (!m_process.waitForStarted(5000))
            return;
        for (int round = 0; round < 150 && !m_running; ++round) {
            QProcess check;
            check.start("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"});
            check.waitForFinished(2000);
            m_running = check.readAllStandardOutput().contains("window id");
            for (int turn = 0; turn < 10 && !m_running; ++turn) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
                QThread::msleep(10);
            }
        }
    }
    ~StockOpenbox()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(3000)) {
            m_process.kill();
            m_process.waitForFinished(3000);
        }
    }
    StockOpenbox(const StockOpenbox&) = delete;
    StockOpenbox& operator=(const StockOpenbox&) = delete;

    bool running() const { return m_running; }

private:
    QProcess m_process;
    bool m_running = false;
};

class EditorEndToEndPathScopeTest : public OrvaneShellTests::SampleDocumentEndToEndFixture {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != "xcb" || QStandardPaths::findExecutable("xdotool").isEmpty())
            GTEST_SKIP() << "needs an X server and xdotool";
    }

    static void clickAt(
        QPoint at, const QStringList& before = {}, const QStringList& after = {}, int clicks = 1)
    {
        QStringList arguments {
            "mousemove", "--sync", QString::number(at.x()), QString::number(at.y()), "sleep", "0.1"};
        arguments << before << "click"
                  << "--repeat" << QString::number(clicks) << "--delay"
                  << "120"
                  << "1" << after;
        runXdotool(arguments, 300);
    }

    // The shown hint on the window's canvas with the text; none when no such hint is up.
    static QLabel* shownHint(ShellWindow& window, const QString& text)
    {
        for (auto* label : window.mainWindow()->findChildren<QLabel*>())
            if (label->isVisible() && label->text() == text)
                return label;
        return nullptr;
    }

    // The canvas around a canvas point, as drawn now.
    static QImage canvasAround(ShellWindow& window, platform::Point canvasPoint, int half = 24)
    {
        auto& view = canvasOf(window);
        const auto point = view.widgetPoint(view.viewPoint(canvasPoint));
        return view
            .grab(
                QRect(static_cast<int>(point.x) - half, static_cast<int>(point.y) - half, 2 * half, 2 * half))
            .toImage();
    }

    static std::shared_ptr<OrvaneCore::ShapeModel> shapeNamed(
        OrvaneCore::OrvaneModelController& controller, const std::string& name)
    {
        for (const auto& shape : controller.shapes()->all())
            if (shape->name() == name)
                return shape;
        return nullptr;
    }

    // The sample with its frame a square path of four corners, being edited after a double click
    // on the path's left edge.
    std::unique_ptr<OrvaneAppKitWidgets::OrvaneApplication> editingTheFramesPath()
    {
        const auto path = folder / "Paths.orv";
        auto controller = OrvaneCore::OrvaneModelController::create();
        OrvaneCore::SampleSymbol::populate(*controller, "sample");
        KQCanvasPaths::PathSubpath square {platform::UUID::random(), {}, true};
        for (const platform::Point corner : {platform::Point {5, 5}, platform::Point {65, 5},
                 platform::Point {65, 65}, platform::Point {5, 65}}) {
            KQCanvasPaths::PathNode node;
            node.id = platform::UUID::random();
            node.point = corner;
            square.nodes.push_back(node);
        }
        shapeNamed(*controller, "Frame")
            ->setGeometry(OrvaneCore::ShapeGeometry::path(KQCanvasPaths::PathGeometry {{square}}));
        platform::DocumentContainer::write(
            *controller->makeFileWrapper(), path, platform::DocumentContainer::Format::singleFile);
        auto application = start({path});
        auto& window = shown(*application);
        window.mainWindow()->setGeometry(40, 40, 1000, 720);
        settle(300);
        clickAt(screenPointOf(window, {5, 22}), {}, {}, 2);
        settle(300);
        return application;
    }
};

TEST_F(EditorEndToEndPathScopeTest, TheHintsNameCtrlAltTheKeysThatAddANodeAndUnlinkAMargin)
{
    auto application = editingTheFramesPath();
    auto& window = *application->frontmostWindow();
    const auto host = std::dynamic_pointer_cast<OrvaneAppKit::ShapeItem>(
        window.viewModel()->engine()->selection().activeElementHost());
    ASSERT_TRUE(host) << "the double click edits the frame's path";

    const QString addNodes = QString::fromUtf8(OrvaneAppKit::CanvasPresentation::addNodesHint.data(),
        qsizetype(OrvaneAppKit::CanvasPresentation::addNodesHint.size()));
    EXPECT_EQ(addNodes, QStringLiteral("Ctrl+Alt-click the path to add nodes"));
    auto* hint = shownHint(window, addNodes);
    ASSERT_NE(hint, nullptr) << "the path's hint names Ctrl+Alt";
    for (const char* unreachable : {"Option-click the path to add nodes", "Alt-click the path to add nodes"})
        EXPECT_FALSE(shownHint(window, QString::fromUtf8(unreachable))) << unreachable;
    EXPECT_TRUE(OrvaneShellTests::matchesReference(
        hint->parentWidget()->grab().toImage(), "pathscope-add-nodes-hint"));

    // Out of the path, a double click on the left margin guide selects it: its hint names Ctrl+Alt
    // too.
    runXdotool({"key", "Escape"}, 300);
    runXdotool({"key", "Escape"}, 300);
    const auto guides = window.viewModel()->presentation().displayGuides();
    ASSERT_TRUE(guides);
    const QPoint onMargin
        = screenPointOf(window, {guides->leftX, (guides->capline + guides->baseline) / 2 + 30});
    clickAt(onMargin, {}, {}, 2);
    settle(300);
    // At once, with the pointer still on the guide, and after it moves on.
    EXPECT_TRUE(shownHint(window, QStringLiteral("Ctrl+Alt-drag to adjust only for the Regular weight")))
        << "the margin's hint waits for the pointer to move";
    runXdotool({"mousemove", QString::number(onMargin.x() + 40), QString::number(onMargin.y())}, 300);
    auto* margin = shownHint(window, QStringLiteral("Ctrl+Alt-drag to adjust only for the Regular weight"));
    ASSERT_NE(margin, nullptr) << "the margin's hint names Ctrl+Alt";
    EXPECT_TRUE(OrvaneShellTests::matchesReference(
        margin->parentWidget()->grab().toImage(), "pathscope-margin-hint"));
}

TEST_F(EditorEndToEndPathScopeTest, ANodeAddedWithAnAltClickIsWhatTheNextDragMoves)
{
    auto application = editingTheFramesPath();
    auto& window = *application->frontmostWindow();
    auto& engine = *window.viewModel()->engine();
    const auto host
        = std::dynamic_pointer_cast<OrvaneAppKit::ShapeItem>(engine.selection().activeElementHost());
    ASSERT_TRUE(host) << "the double click edits the frame's path";
    auto& controller = *document(*application).modelController();
    const auto frame = shapeNamed(controller, "Frame");
    ASSERT_TRUE(frame);
    const auto bounds = [&] { return window.viewModel()->items().item(*frame)->frame(); };
    const platform::Rect before = bounds();

    // A click on the right edge picks up the contour; an Alt-click on the middle of the top edge
    // then adds a node there, and that node, not the contour, is the selection.
    clickAt(screenPointOf(window, {65, 22}));
    ASSERT_EQ(engine.selection().selectedSelectionIDs().size(), 1u) << "the click picked up nothing";
    clickAt(screenPointOf(window, {35, 5}), {"keydown", "alt"}, {"keyup", "alt"});
    settle(300);
    const auto selected = engine.selection().selectedSelectionIDs();
    ASSERT_EQ(selected.size(), 1u);
    ASSERT_TRUE(selected.front().isElement());
    const auto* path
        = window.viewModel()->items().item(*frame)->baseGeometry().as<KQCanvasPaths::PathGeometry>();
    ASSERT_TRUE(path);
    for (const auto& subpath : path->subpaths)
        EXPECT_NE(selected.front().element, subpath.id) << "the whole contour is still selected";

    // The next drag pulls that node up and to the right: the rest of the contour stays.
    dragThroughTheServer(screenPointOf(window, {35, 5}), screenPointOf(window, {50, -6}), 8, "0.03");
    settle(500);
    const platform::Rect after = bounds();
    EXPECT_NEAR(after.minX(), before.minX(), 0.5) << "the left edge moved with the node";
    EXPECT_NEAR(after.maxY(), before.maxY(), 0.5) << "the bottom edge moved with the node";
    EXPECT_LT(after.minY(), before.minY() - 8) << "the node did not move up";
    EXPECT_TRUE(OrvaneShellTests::matchesReference(
        canvasOf(window).grab().toImage(), "pathscope-node-dragged", 48, 0.01));
}

TEST_F(EditorEndToEndPathScopeTest, WhatAltShowsGoesWithTheKeyAndTheDragAfterDoesWhatIsShown)
{
    auto application = editingTheFramesPath();
    auto& window = *application->frontmostWindow();
    ASSERT_TRUE(window.viewModel()->engine()->selection().activeElementHost())
        << "the double click edits the frame's path";
    auto& controller = *document(*application).modelController();
    const auto frame = shapeNamed(controller, "Frame");
    ASSERT_TRUE(frame);
    const OrvaneCore::ShapeGeometry opened = frame->geometry();
    const auto* square = opened.as<KQCanvasPaths::PathGeometry>();
    ASSERT_TRUE(square);
    const KQCanvasPaths::PathGeometry before = *square;

    // Over the middle of the top edge, Alt shows where a click would add a node.
    const platform::Point onTheEdge {35, 5};
    runXdotool({"mousemove", "--sync", QString::number(screenPointOf(window, onTheEdge).x()),
                   QString::number(screenPointOf(window, onTheEdge).y())},
        300);
    const QImage plain = canvasAround(window, onTheEdge);
    runXdotool({"keydown", "alt"}, 300);
    const QImage held = canvasAround(window, onTheEdge);
    EXPECT_GT(OrvaneTestSupport::UiTestDriver::differingPixels(held, plain, 48), 40)
        << "holding Alt shows nothing where the node would go";
    EXPECT_TRUE(OrvaneShellTests::matchesReference(held, "pathscope-alt-held", 48, 0.01));

    // Let go with the pointer still: the key's release goes to the menu bar, which takes the focus
    // for its Alt navigation, and the canvas must still drop what it showed for the key.
    runXdotool({"keyup", "alt"}, 300);
    const QImage letGo = canvasAround(window, onTheEdge);
    EXPECT_LT(OrvaneTestSupport::UiTestDriver::differingPixels(letGo, plain, 48), 8)
        << "the canvas still shows a node to be added with Alt let go";
    EXPECT_TRUE(OrvaneShellTests::matchesReference(letGo, "pathscope-alt-let-go", 48, 0.01));

    // A plain drag from there picks up the contour as the canvas now shows it: no node is added,
    // and every corner moves by the same step, in the saved file too.
    dragThroughTheServer(screenPointOf(window, onTheEdge), screenPointOf(window, {45, -5}), 8, "0.03");
    settle(500);
    runXdotool({"key", "ctrl+s"}, 800);
    const auto file = document(*application).fileURL();
    ASSERT_TRUE(file);
    auto reread = OrvaneCore::OrvaneModelController::create();
    ASSERT_TRUE(reread->read(platform::DocumentContainer::read(*file).package));
    const auto savedFrame = shapeNamed(*reread, "Frame");
    ASSERT_TRUE(savedFrame);
    const OrvaneCore::ShapeGeometry saved = savedFrame->geometry();
    const auto* moved = saved.as<KQCanvasPaths::PathGeometry>();
    ASSERT_TRUE(moved);
    ASSERT_EQ(moved->subpaths.size(), 1u);
    ASSERT_EQ(moved->subpaths.front().nodes.size(), 4u) << "a node was added without Alt";
    const auto& was = before.subpaths.front().nodes;
    const auto& now = moved->subpaths.front().nodes;
    const platform::Point step {now[0].point.x - was[0].point.x, now[0].point.y - was[0].point.y};
    EXPECT_GT(step.x, 5);
    EXPECT_LT(step.y, -5);
    for (std::size_t index = 1; index < now.size(); ++index) {
        EXPECT_NEAR(now[index].point.x - was[index].point.x, step.x, 1e-6) << "corner " << index;
        EXPECT_NEAR(now[index].point.y - was[index].point.y, step.y, 1e-6) << "corner " << index;
    }
}

// Stock openbox takes Alt with the left button (a press raises, a drag moves the window), so the
// hints name Ctrl+Alt: with it a click on a segment adds a node that the next plain drag moves
// alone, and a drag of a margin moves it for the shown weight only, both as the saved file reads.
TEST_F(EditorEndToEndPathScopeTest, UnderStockOpenboxCtrlAltAddsANodeAndUnlinksOneWeightsMargin)
{
    if (QStandardPaths::findExecutable("openbox").isEmpty()
        || QStandardPaths::findExecutable("xprop").isEmpty())
        GTEST_SKIP() << "needs openbox and xprop";
    StockOpenbox openbox(folder / "openbox-home");
    ASSERT_TRUE(openbox.running()) << "openbox did not take the screen";
    auto application = editingTheFramesPath();
    auto& window = *application->frontmostWindow();
    auto& engine = *window.viewModel()->engine();
    ASSERT_TRUE(engine.selection().activeElementHost()) << "the double click edits the frame's path";
    auto& controller = *document(*application).modelController();
    const auto frame = shapeNamed(controller, "Frame");
    ASSERT_TRUE(frame);
    const auto nodesNow = [&] {
        const OrvaneCore::ShapeGeometry geometry = frame->geometry();
        const auto* path = geometry.as<KQCanvasPaths::PathGeometry>();
        return path && path->subpaths.size() == 1 ? path->subpaths.front().nodes
                                                  : std::vector<KQCanvasPaths::PathNode> {};
    };
    const std::vector<KQCanvasPaths::PathNode> corners = nodesNow();
    ASSERT_EQ(corners.size(), 4u);
    const auto saved = [&] {
        runXdotool({"key", "ctrl+s"}, 800);
        auto reread = OrvaneCore::OrvaneModelController::create();
        const auto file = document(*application).fileURL();
        EXPECT_TRUE(file && reread->read(platform::DocumentContainer::read(*file).package));
        return reread;
    };

    // The window manager takes a plain Alt-click for itself: the canvas never sees it.
    const platform::Point onTheEdge {35, 5};
    clickAt(screenPointOf(window, onTheEdge), {"keydown", "alt"}, {"keyup", "alt"});
    settle(300);
    EXPECT_EQ(nodesNow().size(), 4u) << "Alt with the button got through: this openbox is not stock";

    clickAt(screenPointOf(window, onTheEdge), {"keydown", "ctrl+alt"}, {"keyup", "ctrl+alt"});
    settle(300);
    dragThroughTheServer(screenPointOf(window, onTheEdge), screenPointOf(window, {50, -6}), 8, "0.03");
    settle(500);
    {
        const auto reread = saved();
        const auto savedFrame = shapeNamed(*reread, "Frame");
        ASSERT_TRUE(savedFrame);
        const OrvaneCore::ShapeGeometry geometry = savedFrame->geometry();
        const auto* path = geometry.as<KQCanvasPaths::PathGeometry>();
        ASSERT_TRUE(path);
        ASSERT_EQ(path->subpaths.size(), 1u);
        const auto& nodes = path->subpaths.front().nodes;
        ASSERT_EQ(nodes.size(), corners.size() + 1) << "the Ctrl+Alt-click added no node";
        std::size_t kept = 0;
        const KQCanvasPaths::PathNode* added = nullptr;
        for (const auto& node : nodes) {
            const bool corner = std::ranges::any_of(corners, [&](const KQCanvasPaths::PathNode& was) {
                return was.id == node.id && platform::distance(was.point, node.point) < 1e-6;
            });
            kept += corner ? 1 : 0;
            if (!corner)
                added = &node;
        }
        EXPECT_EQ(kept, corners.size()) << "the drag moved more than the added node";
        ASSERT_TRUE(added);
        EXPECT_NEAR(added->point.x, 50, 2);
        EXPECT_NEAR(added->point.y, -6, 2);
    }

    // Out of the path, a Ctrl+Alt-drag of the selected left margin moves it for Regular only.
    runXdotool({"key", "Escape"}, 300);
    runXdotool({"key", "Escape"}, 300);
    const auto guides = window.viewModel()->presentation().displayGuides();
    ASSERT_TRUE(guides);
    const auto alternate = window.viewModel()->activeAlternate();
    ASSERT_TRUE(alternate && alternate->marginsLinkedAcrossWeights());
    const OrvaneCore::Weighted<double> marginBefore = alternate->leftMargin();
    const double marginY = (guides->capline + guides->baseline) / 2 + 30;
    const QPoint onMargin = screenPointOf(window, {guides->leftX, marginY});
    clickAt(onMargin, {}, {}, 2);
    settle(300);
    ASSERT_TRUE(shownHint(window, QStringLiteral("Ctrl+Alt-drag to adjust only for the Regular weight")));
    runXdotool({"keydown", "ctrl+alt"}, 100);
    dragThroughTheServer(onMargin, screenPointOf(window, {guides->leftX + 12, marginY}), 8, "0.03");
    runXdotool({"keyup", "ctrl+alt"}, 500);
    const auto reread = saved();
    const auto savedAlternate = reread->alternates()->objectWithID(alternate->id());
    ASSERT_TRUE(savedAlternate);
    const OrvaneCore::Weighted<double> marginAfter = savedAlternate->leftMargin();
    EXPECT_NEAR(marginAfter.regular, marginBefore.regular + 12, 1) << "the Regular margin did not follow";
    EXPECT_EQ(marginAfter.ultralight, marginBefore.ultralight) << "the drag moved the Ultralight margin";
    EXPECT_EQ(marginAfter.black, marginBefore.black) << "the drag moved the Black margin";
}

} // namespace
