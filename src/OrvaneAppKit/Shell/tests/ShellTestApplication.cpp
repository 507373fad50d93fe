/*
 * Makes the one QApplication that the shell's tests share, on first use, and gives them a
 * screenshot folder and menu titles as displayed.
 */
#include "ShellTestApplication.h"

#include <cstdlib>

namespace OrvaneShellTests {

QApplication& testApplication()
{
    static QApplication* application = [] {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        // QApplication keeps referring to argc and argv for as long as it lives, so they must
        // outlive this lambda.
        static int argc = 1;
        static char name[] = "OrvaneAppKitShell_tests";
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
    // A doubled ampersand is parked as U+FFFF while the single access-key marks are removed:
    // "&Save && Quit" becomes "Save & Quit".
    text.replace("&&", QString(QChar(0xFFFF)));
    text.remove('&');
    return text.replace(QChar(0xFFFF), '&');
}

} // namespace OrvaneShellTests
