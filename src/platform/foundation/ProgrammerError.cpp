#include "platform/foundation/ProgrammerError.h"

#include "platform/foundation/Log.h"

#include <cstdlib>
#include <string>

namespace platform {

void programmerError(std::string_view category, std::string_view reason)
{
    Log(std::string(category)).fault("Programming error: {}", reason);
    std::abort();
}

} // namespace platform
