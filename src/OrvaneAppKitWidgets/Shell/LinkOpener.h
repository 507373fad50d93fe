// Hands an address (a web page, a mail, a manual page) to the desktop's opener and hears its
// answer, so that a link nothing could open is said to the user instead of going nowhere.
#pragma once

#include "OrvaneAppKitWidgets/Namespace.h"

#include <QString>
#include <functional>

class QWidget;

namespace OrvaneAppKitWidgets {

struct LinkOpener {
    LinkOpener() = delete;

    // Runs the desktop's opener on the address; `failed` runs when the opener is missing, fails or
    // finds nothing that opens the address.
    static void open(const QString& address, std::function<void()> failed);
    // The same, with an alert naming the address (to be copied from it) when nothing opened it.
    static void openOrSay(const QString& address, QWidget* parent);
};

} // namespace OrvaneAppKitWidgets
