// The command-line options every Qt program takes (-style, -platform, -display, -reverse and the
// others), which the application object takes out of the arguments when it is made. A program's
// own parser steps over them and their values instead of calling them unknown or opening them as
// files.
#pragma once

#include <string_view>

namespace platform::QtStandardOptions {

// How many arguments the option takes up: 1 for a switch or "-style=…" (the one form with its value
// attached that Qt reads, with -stylesheet=… and -qmljsdebugger=…), 2 for an option whose value is
// the next argument, 0 for what is not one of Qt's. Qt takes "--option" for "-option" too.
int length(std::string_view argument);

} // namespace platform::QtStandardOptions
