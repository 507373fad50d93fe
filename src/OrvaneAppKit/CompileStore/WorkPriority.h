// The priorities background work of the editor is started at, with the platform's numeric levels,
// and how each maps onto the pool's three queues.
#pragma once

#include "platform/foundation/TaskPool.h"

namespace OrvaneAppKit {

enum class WorkPriority : int {
    background = 9,
    // The background compile and the fillet warm-up.
    low = 17,
    // Exports and syncs the user started.
    medium = 21,
    // Masters written because something on screen waits for them.
    userInitiated = 25,
};

// 25 and above run first; 17 to 24 with the pool's utility work; below 17 last. The pool has no
// level between user-initiated and utility, so medium shares utility's queue.
platform::TaskPriority qualityOfService(int priority);
inline platform::TaskPriority qualityOfService(WorkPriority priority)
{
    return qualityOfService(static_cast<int>(priority));
}

} // namespace OrvaneAppKit
