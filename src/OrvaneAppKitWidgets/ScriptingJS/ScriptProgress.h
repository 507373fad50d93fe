#pragma once

// What the user sees of a script while it runs: the shell shows the run's progress with a Stop
// that the user can click or reach with Escape. Called on the main thread only.

#include "OrvaneAppKitWidgets/Namespace.h"

#include <chrono>
#include <string>

namespace OrvaneAppKitWidgets {

class ScriptProgress {
public:
    virtual ~ScriptProgress() = default;
    // A run of the named script begins.
    virtual void begin(const std::string& scriptName) = 0;
    // Called about every 20 ms while it runs, with the time it has run; true when the user asked
    // to stop it. May deliver the program's pending events.
    virtual bool update(std::chrono::milliseconds elapsed) = 0;
    // The run has ended, however it ended.
    virtual void end() = 0;
};

} // namespace OrvaneAppKitWidgets
