// Qt's network access needs an application object; test programs without a user interface make
// a bare one on first use, on the main thread, and keep it for the run.
#pragma once

#include <QCoreApplication>

namespace OrvaneTestSupport {

inline void ensureQtCoreApplication()
{
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "orvane-tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* application = new QCoreApplication(argc, argv);
    (void)application;
}

// A first base class of a fixture whose members make sessions, so that the application exists
// before they are made.
struct QtCoreApplicationForTests {
    QtCoreApplicationForTests() { ensureQtCoreApplication(); }
};

} // namespace OrvaneTestSupport
