// The command-line options every Qt program takes (-style, -platform, -display, -reverse and the
// others), which the application object takes out of the arguments when it is made. A program's
// command line keeps them and their values for it instead of calling them unknown or opening them
// as files.
#pragma once

#include <span>
#include <string_view>

namespace platform::QtStandardOptions {

struct Option {
    std::string_view name;
    bool takesValue = false;
    // Qt reads the value only attached, "-qmljsdebugger=…".
    bool onlyAttached = false;
};

// Those of QGuiApplication, QApplication and the X11 platform plugin. Qt takes "--option" for
// "-option" too.
std::span<const Option> all();

} // namespace platform::QtStandardOptions
