// The one application object of the previewer window's tests, on the Qt main queue; offscreen
// unless the run chooses a platform (an X server).
#pragma once

#include "platform/ui-qt/QtMainQueue.h"

#include <QApplication>
#include <cstdlib>
#include <memory>

namespace PeekPreviewTests {

inline QApplication& previewTestApplication()
{
    static QApplication* instance = [] {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        static int argc = 1;
        static char name[] = "PeekPreviewWindow_tests";
        static char* argv[] = {name, nullptr};
        auto* made = new QApplication(argc, argv);
        platform::MainQueue::install(std::make_shared<platform::QtMainQueue>());
        return made;
    }();
    return *instance;
}

} // namespace PeekPreviewTests
