/*
 * Creates the application in a static initialiser and never deletes it.
 */
#include "TestApplication.h"

#include <QApplication>
#include <cstdlib>

namespace platform::testing {

QApplication& testApplication()
{
    static QApplication* application = [] {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        // QApplication keeps referring to argc and argv, so they must outlive this call.
        static int argc = 1;
        static char name[] = "platform_ui_qt_tests";
        static char* argv[] = {name, nullptr};
        return new QApplication(argc, argv);
    }();
    return *application;
}

} // namespace platform::testing
