#pragma once

// Runs the Scripts menu's JavaScript files against the frontmost document: each run reaches the
// document through its own scripting registry, with a fresh engine, under the engine's watchdog.
// A run is synchronous on the main thread; its end is reported through the completion at once.

#include "OrvaneAppKit/Application/ScriptsMenuController.h"

#include <chrono>
#include <cstdint>
#include <functional>

namespace OrvaneAppKit {

class OrvaneDocument;

class DocumentScriptRunner final : public ScriptRunner {
public:
    // The largest script file read; a larger one is refused rather than read into memory.
    static constexpr std::uintmax_t maximumScriptBytes = 4 * 1024 * 1024;
    static constexpr const char* errorDomain = "Orvane.Scripting";

    using FrontmostDocument = std::function<OrvaneDocument*()>;

    explicit DocumentScriptRunner(
        FrontmostDocument frontmost, std::chrono::milliseconds timeLimit = std::chrono::seconds(30));

    std::optional<ScriptFailure> prepare(const std::filesystem::path& script) override;
    void execute(const std::filesystem::path& script, Completion completion) override;

private:
    FrontmostDocument m_frontmost;
    std::chrono::milliseconds m_timeLimit;
};

} // namespace OrvaneAppKit
