// Programming errors: a contract of the code broken in a way no input, file or event order can
// cause (a capability adopted by a type it cannot serve, model work off the main thread). They
// stop the process with the reason in the log, so the fault shows where it happens instead of
// corrupting a document later. Misuse that input can reach throws a typed error instead.
#pragma once

#include <string_view>

namespace platform {

[[noreturn]] void programmerError(std::string_view category, std::string_view reason);

} // namespace platform
