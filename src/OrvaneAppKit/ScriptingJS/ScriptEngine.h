#pragma once

// Runs JavaScript against a document's scripting kernel. Every scriptable class of the scripting
// dictionary becomes a prototype whose properties are the dictionary's terms and whose element
// terms answer collections (item(n) counts from 1, as the object model does; byId, named, all,
// length, remove). Object references are specifiers, found anew on every use; an error the object
// model reports is thrown as an Error with its number and message. A watchdog stops a script that
// runs past its time limit. Main thread only, except interrupt().

#include <chrono>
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

class ScriptEngine {
public:
    // The number a stopped script ends with.
    static constexpr int stoppedErrorNumber = -128;

    struct Outcome {
        bool succeeded = false;
        int errorNumber = 0;
        std::string errorMessage;
        // The script's last value as text.
        std::string result;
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
    // Stops the running script as soon as it can; safe from any thread.
    void interrupt();

private:
    class Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace OrvaneAppKit
