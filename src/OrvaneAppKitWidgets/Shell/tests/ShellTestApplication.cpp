#include "ShellTestApplication.h"

#include <QMenu>
#include <QMenuBar>
#include <cstdlib>

namespace OrvaneShellTests {

QApplication& testApplication()
{
    static QApplication* application = [] {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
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
    auto folder = std::filesystem::current_path() / "shell-screenshots";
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
