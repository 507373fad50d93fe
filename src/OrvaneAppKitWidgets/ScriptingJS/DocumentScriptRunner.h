#pragma once

// Runs the Scripts menu's JavaScript files against the frontmost document: each run reaches the
// document through its own scripting registry, with a fresh engine, under the engine's time and
// memory limits. A run is synchronous on the main thread, which serves the script's requests and,
// through the progress, lets the user stop it; its end is reported through the completion at once.
// A stop the user asked for ends as a cancellation, with what the script had done kept as one
// undo step.

#include "OrvaneAppKit/Application/ScriptsMenuController.h"
#include "OrvaneAppKitWidgets/Namespace.h"
#include "OrvaneAppKitWidgets/ScriptingJS/ScriptProgress.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace OrvaneAppKit {
class OrvaneDocument;
} // namespace OrvaneAppKit

namespace OrvaneAppKitWidgets {

class DocumentScriptRunner final : public ScriptRunner {
public:
    // The largest script file read; a larger one is refused rather than read into memory.
    static constexpr std::uintmax_t maximumScriptBytes = 4 * 1024 * 1024;
    static constexpr const char* errorDomain = "Orvane.Scripting";

    using FrontmostDocument = std::function<OrvaneDocument*()>;

    explicit DocumentScriptRunner(FrontmostDocument frontmost,
        std::chrono::milliseconds timeLimit = std::chrono::seconds(30),
        std::shared_ptr<ScriptProgress> progress = nullptr);

    std::optional<ScriptFailure> prepare(const std::filesystem::path& script) override;
    void execute(const std::filesystem::path& script, Completion completion) override;

    // Receives the string a script that ran to its end returned as its last value, with the
    // script's name; a script whose last value is no string, or an empty one, reports nothing.
    using ResultHandler = std::function<void(const std::string& scriptName, const std::string& result)>;
    void setResultHandler(ResultHandler handler) { m_resultHandler = std::move(handler); }

private:
    FrontmostDocument m_frontmost;
    std::chrono::milliseconds m_timeLimit;
    std::shared_ptr<ScriptProgress> m_progress;
    // A run in progress: the progress delivers events, and nothing may start a second run then.
    bool m_running = false;
    ResultHandler m_resultHandler;
};

} // namespace OrvaneAppKitWidgets
