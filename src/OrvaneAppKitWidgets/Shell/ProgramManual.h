// The editor's help on Linux: its manual page, which the desktop's help browser shows from a
// "man:" address; where nothing opens one, an alert names the command that shows it.
#pragma once

#include "OrvaneAppKitWidgets/Namespace.h"

class QWidget;

namespace OrvaneAppKitWidgets {

struct ProgramManual {
    ProgramManual() = delete;

    static constexpr const char* address = "man:orvane";

    static void show(QWidget* parent);
};

} // namespace OrvaneAppKitWidgets
