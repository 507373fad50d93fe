// How a concern of the document window hands its menu actions to the window, which performs and
// validates them as the responder of its menu items.
#pragma once

#include "OrvaneAppKitWidgets/Namespace.h"
#include "platform/ui/Responder.h"

#include <functional>
#include <string>

namespace OrvaneAppKitWidgets {

using AddWindowAction = std::function<void(std::string action, platform::Responder::Handler handler)>;

} // namespace OrvaneAppKitWidgets
