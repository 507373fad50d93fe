// The editor's help on Linux: its manual page. Where `man` finds it (an installed editor), the
// desktop's help browser shows it from a "man:" address, and an alert names the command where
// nothing opens one; where `man` does not (an editor run from its build folder), the page the
// build made beside the program is shown in a window of the editor's own.
#pragma once

#include "OrvaneAppKitWidgets/Namespace.h"

#include <filesystem>
#include <optional>

class QWidget;

namespace OrvaneAppKitWidgets {

struct ProgramManual {
    ProgramManual() = delete;

    static constexpr const char* address = "man:orvane";

    static void show(QWidget* parent);
    // The page beside the program: the build folder's, or the installed prefix's.
    static std::optional<std::filesystem::path> pageBesideTheProgram();
};

} // namespace OrvaneAppKitWidgets
