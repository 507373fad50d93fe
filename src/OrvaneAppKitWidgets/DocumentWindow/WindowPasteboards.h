// Where a document window's commands find the general pasteboard and the pasteboard of Copy Style
// and Paste Style, asked afresh each time so that the window's replacement of either reaches them.
#pragma once

#include "OrvaneAppKitWidgets/Namespace.h"

#include <functional>

namespace platform {
class Pasteboard;
}

namespace OrvaneAppKitWidgets {

struct WindowPasteboards {
    std::function<platform::Pasteboard&()> general;
    std::function<platform::Pasteboard&()> style;
};

} // namespace OrvaneAppKitWidgets
