#pragma once

// Runs JavaScript against a document's scripting kernel. Every scriptable class of the scripting
// dictionary becomes a prototype whose properties are the dictionary's terms and whose element
// terms answer collections (item(n) counts from 1, as the object model does; byId, named, all,
// length, remove). Object references are specifiers, found anew on every use; an error the object
// model reports is thrown as an Error with its number and message.
//
// The JavaScript runs in a worker process of the engine's own; every object-model request it
// makes comes back to the thread that called evaluate() and runs there, between the script's
// steps. A script that runs past its time, holds more than its memory, makes the editor hold more
// than its bound or is interrupted has its worker killed, which nothing in the script can catch or
// delay; what its finished requests did stays done. The worker is not trusted: nothing it sends or
// fails to read can keep the editor waiting past the run's deadline. The next evaluation starts a fresh
// worker, so the script's globals are gone. Main thread only, except interrupt().

#include "OrvaneAppKitWidgets/Namespace.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace KQFileScripting {
class ScriptKernel;
struct ScriptVerb;
} // namespace KQFileScripting

namespace OrvaneAppKit {
struct ScriptingDictionary;
} // namespace OrvaneAppKit

namespace OrvaneAppKitWidgets {

class ScriptEngine {
public:
    // The number a stopped script ends with, whether the user or the time limit stopped it.
    static constexpr int stoppedErrorNumber = -128;
    // The number of a script stopped for the memory it took.
    static constexpr int outOfMemoryErrorNumber = -108;
    // The number of a run the engine could not finish: the worker could not start or ended.
    static constexpr int engineFailedErrorNumber = -2705;
    // The memory a script's worker may hold.
    static constexpr std::size_t defaultMemoryLimit = std::size_t(1) << 30;
    // How much more memory the editor itself may come to hold while one script runs: what the
    // values a script hands the document, the objects it makes and their undo cost.
    static constexpr std::size_t editorMemoryLimit = std::size_t(256) << 20;

    struct Outcome {
        bool succeeded = false;
        int errorNumber = 0;
        std::string errorMessage;
        // The script's last value as text.
        std::string result;
        // Whether that value was a string, one the script means as its answer.
        bool resultIsString = false;
    };

    explicit ScriptEngine(KQFileScripting::ScriptKernel& kernel);
    ScriptEngine(KQFileScripting::ScriptKernel& kernel, const ScriptingDictionary& dictionary);
    // With the verbs as methods of their receiving classes; the list must outlive the engine.
    ScriptEngine(KQFileScripting::ScriptKernel& kernel, const ScriptingDictionary& dictionary,
        const std::vector<KQFileScripting::ScriptVerb>& verbs);
    ~ScriptEngine();
    ScriptEngine(const ScriptEngine&) = delete;
    ScriptEngine& operator=(const ScriptEngine&) = delete;

    Outcome evaluate(std::string_view source, std::string_view fileName = "script.js",
        std::chrono::milliseconds timeLimit = std::chrono::seconds(30));
    // Stops the running script within a few hundredths of a second; safe from any thread.
    void interrupt();

    void setMemoryLimit(std::size_t bytes);
    // Called on evaluate()'s thread about every 20 ms while a script runs, with the time it has
    // run: the caller's chance to show progress and to take a click on Stop. It may call
    // interrupt().
    void setWhileRunning(std::function<void(std::chrono::milliseconds)> whileRunning);

private:
    class Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace OrvaneAppKitWidgets
