// What the browser says of a provider call that failed: the failure's own message, and whether
// it was only given up on.
#pragma once

#include "OrvaneAppKitWidgets/Namespace.h"

#include <exception>
#include <string>

namespace OrvaneAppKitWidgets {

struct ProviderFailure {
    // The failure's message, a plain one when it gave none.
    static std::string message(std::exception_ptr error);
    // Whether the call was cancelled rather than failed: nothing is to be shown.
    static bool isCancellation(std::exception_ptr error);
};

} // namespace OrvaneAppKitWidgets
