// How the program starts: the command line read (files, developer settings, Qt's own options,
// --help and --version), the display checked, the Qt application made, and the files handed to an
// editor already running; else the editor runs.
#pragma once

#include "OrvaneAppKitWidgets/Namespace.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

namespace OrvaneAppKitWidgets {

struct ProgramStart {
    // What the editor starts with.
    struct Launch {
        // The files named, as named.
        std::vector<std::filesystem::path> files;
        // A developer self-test runs on its own, whatever else runs.
        bool selfTest = false;
        // Where this editor listens for the files later runs hand over; none for a self-test.
        std::optional<std::filesystem::path> socket;
    };

    // --help and --version without a display, a clear message when none can be opened, the files
    // handed over when an editor already runs; else `editor` with the Qt application made, until it
    // quits. Answers the exit status.
    static int run(
        int argc, char** argv, const char* version, const std::function<int(const Launch&)>& editor);
};

} // namespace OrvaneAppKitWidgets
