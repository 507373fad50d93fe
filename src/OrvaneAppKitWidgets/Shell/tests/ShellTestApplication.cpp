#include "ShellTestApplication.h"

#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace OrvaneShellTests {

QApplication& testApplication()
{
    static QApplication* application = [] {
        // The offscreen platform's own screen is 800×600, smaller than the windows the tests
        // open, which the editor fits to the screen when it shows them: give it the size of the
        // private X server's screen, so that a test draws the same on both and shares its
        // references.
        if (!std::getenv("QT_QPA_PLATFORM")) {
            const auto config = std::filesystem::temp_directory_path()
                / ("orvane-shell-tests-screen-" + std::to_string(::getpid()) + ".json");
            std::ofstream(config) << R"({"screens": [{"name": "OffscreenScreen", "x": 0, "y": 0,)"
                                     R"( "width": 1280, "height": 800, "logicalDpi": 96,)"
                                     R"( "logicalBaseDpi": 96, "dpr": 1}]})";
            ::setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config.string()).c_str(), 1);
        }
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        static int argc = 1;
        static char name[] = "OrvaneAppKitWidgetsShell_tests";
        static char* argv[] = {name, nullptr};
        return new QApplication(argc, argv);
    }();
    return *application;
}

std::filesystem::path screenshotFolder()
{
    // Beside the test program, so that a run from the source tree leaves nothing in it.
    auto folder = std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()) /
                  "shell-screenshots";
    std::filesystem::create_directories(folder);
    return folder;
}

QString shownTitle(QString text)
{
    text.replace("&&", QString(QChar(0xFFFF)));
    text.remove('&');
    return text.replace(QChar(0xFFFF), '&');
}

QAction* menuItem(QMainWindow& window, const QString& menuTitle, const QString& itemTitle)
{
    for (QAction* top : window.menuBar()->actions()) {
        if (shownTitle(top->text()) != menuTitle || !top->menu())
            continue;
        top->menu()->aboutToShow();
        for (QAction* item : top->menu()->actions())
            if (shownTitle(item->text()) == itemTitle)
                return item;
    }
    return nullptr;
}

} // namespace OrvaneShellTests
