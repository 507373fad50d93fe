// What the end-to-end tests of the running editor share: the program started on a private
// defaults file in a temporary folder, event turns run for a while, the front window once it is on
// screen with its canvas focused, and the front document.
#pragma once

#include "ShellTestApplication.h"
#include "support/TemporaryDirectory.h"

#include "KQCanvasAppKit/CanvasView.h"
#include "OrvaneAppKit/Document/OrvaneDocument.h"
#include "OrvaneAppKit/Shell/OrvaneApplication.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/DocumentContainer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QWidget>
#include <QWindow>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

KQCanvasAppKit::CanvasView& canvasOf(OrvaneAppKit::ShellWindow& window);

namespace OrvaneShellTests {

class EditorEndToEndFixture : public ::testing::Test {
protected:
    EditorEndToEndFixture() { testApplication(); }

    std::unique_ptr<OrvaneAppKit::OrvaneApplication> start(const std::vector<std::filesystem::path>& files)
    {
        OrvaneAppKit::OrvaneApplication::Options options;
        options.defaults = &defaults;
        options.quit = [this] { ++quits; };
        options.stateFolder = folder / "state";
        auto application = std::make_unique<OrvaneAppKit::OrvaneApplication>(options);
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

    static OrvaneAppKit::ShellWindow& shown(OrvaneAppKit::OrvaneApplication& application)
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

    static OrvaneAppKit::OrvaneDocument& document(OrvaneAppKit::OrvaneApplication& application)
    {
        return static_cast<OrvaneAppKit::OrvaneDocument&>(
            *application.documentController().documents().front());
    }

    OrvaneTestSupport::TemporaryDirectory folder;
    platform::UserDefaults defaults {folder / "defaults.json"};
    // How many times the program asked to quit.
    int quits = 0;
};

} // namespace OrvaneShellTests
