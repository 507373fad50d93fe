#pragma once

// The bridge every scripting entry point runs its work through: scripts arrive on the main thread,
// and the model, the editor and the registry live there. It only checks that this is so and runs
// the body; a call from any other thread is a programming error and stops the program.

#include "platform/foundation/MainQueue.h"

#include <cstdio>
#include <cstdlib>
#include <source_location>
#include <utility>

namespace OrvaneAppKit {

[[noreturn]] inline void mainActorBridgeOffMainThread(const std::source_location& where)
{
    std::fprintf(stderr, "Scripting entry point called off the main thread (%s:%u)\n", where.file_name(),
        static_cast<unsigned>(where.line()));
    std::abort();
}

template<class Body>
decltype(auto) mainActorSync(Body&& body, const std::source_location where = std::source_location::current())
{
    if (!platform::MainQueue::isOnMainThread())
        mainActorBridgeOffMainThread(where);
    return std::forward<Body>(body)();
}

} // namespace OrvaneAppKit
