// What the end-to-end tests of the running editor share: the program started on a private
// defaults file in a temporary folder, event turns run for a while, the front window once it is on
// screen with its canvas focused, and the front document.
#pragma once

#include "ShellTestApplication.h"
#include "support/TemporaryDirectory.h"

#include "KQCanvasAppKit/CanvasView.h"
#include "OrvaneAppKit/Document/OrvaneDocument.h"
#include "OrvaneAppKitWidgets/Shell/OrvaneApplication.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/DocumentContainer.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QMainWindow>
#include <QPoint>
#include <QProcess>
#include <QStringList>
#include <QWidget>
#include <QWindow>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

KQCanvasAppKit::CanvasView& canvasOf(OrvaneAppKitWidgets::ShellWindow& window);

namespace OrvaneShellTests {

class EditorEndToEndFixture : public ::testing::Test {
protected:
    EditorEndToEndFixture() { testApplication(); }

    std::unique_ptr<OrvaneAppKitWidgets::OrvaneApplication> start(const std::vector<std::filesystem::path>& files)
    {
        OrvaneAppKitWidgets::OrvaneApplication::Options options;
        options.defaults = &defaults;
        options.quit = [this] { ++quits; };
        options.stateFolder = folder / "state";
        auto application = std::make_unique<OrvaneAppKitWidgets::OrvaneApplication>(options);
        application->launch(files);
        settle();
        return application;
    }

    static void settle(int milliseconds = 150)
    {
        QElapsedTimer timer;
        timer.start();
        do {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        } while (timer.elapsed() < milliseconds);
    }

    // A press, moves in even steps with a pause after each, and a release, through the X server
    // (screen coordinates), so that Qt runs its own drag and drop as it does for a person's pointer.
    // The event loop runs meanwhile, so the widgets read the events as they come.
    static void dragThroughTheServer(QPoint from, QPoint to, int steps, const char* pause)
    {
        QStringList arguments {
            "mousemove", QString::number(from.x()), QString::number(from.y()), "mousedown", "1"};
        for (int step = 1; step <= steps; ++step) {
            const QPoint at = from + (to - from) * step / steps;
            arguments << "mousemove" << QString::number(at.x()) << QString::number(at.y()) << "sleep"
                      << pause;
        }
        arguments << "mouseup"
                  << "1";
        runXdotool(arguments, 0);
    }

    // Runs xdotool to its end while the event loop turns, so the widgets read the events as they
    // come, then lets what they started settle for the time given (none for 0).
    static void runXdotool(const QStringList& arguments, int settleMilliseconds)
    {
        QProcess process;
        process.start("xdotool", arguments);
        process.waitForStarted();
        while (process.state() != QProcess::NotRunning) {
            process.waitForFinished(10);
            settle(10);
        }
        if (settleMilliseconds > 0)
            settle(settleMilliseconds);
    }

    static OrvaneAppKitWidgets::ShellWindow& shown(OrvaneAppKitWidgets::OrvaneApplication& application)
    {
        auto* window = application.frontmostWindow();
        EXPECT_NE(window, nullptr);
        QWidget& main = *window->mainWindow();
        for (int attempt = 0; attempt < 100 && !(main.windowHandle() && main.windowHandle()->isExposed());
             ++attempt)
            settle(20);
        canvasOf(*window).setFocus();
        settle();
        return *window;
    }

    static OrvaneAppKit::OrvaneDocument& document(OrvaneAppKitWidgets::OrvaneApplication& application)
    {
        return static_cast<OrvaneAppKit::OrvaneDocument&>(
            *application.documentController().documents().front());
    }

    // The front document's shapes.
    static std::vector<std::shared_ptr<OrvaneCore::ShapeModel>> shapes(
        OrvaneAppKitWidgets::OrvaneApplication& application)
    {
        return document(application).modelController()->shapes()->all();
    }

    // Where a canvas point shows in the window's canvas widget.
    static QPoint widgetPoint(OrvaneAppKitWidgets::ShellWindow& window, platform::Point canvasPoint)
    {
        auto& view = canvasOf(window);
        const auto point = view.widgetPoint(view.viewPoint(canvasPoint));
        return {static_cast<int>(point.x), static_cast<int>(point.y)};
    }

    // The file panel the program has opened, once it shows; null when none does within a second.
    static QFileDialog* shownFilePanel()
    {
        for (int attempt = 0; attempt < 50; ++attempt) {
            for (auto* widget : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog && dialog->isVisible())
                    return dialog;
            settle(20);
        }
        return nullptr;
    }

    OrvaneTestSupport::TemporaryDirectory folder;
    platform::UserDefaults defaults {folder / "defaults.json"};
    // How many times the program asked to quit.
    int quits = 0;
};

} // namespace OrvaneShellTests
