/*
 * Loads a script file, evaluates it in an engine built for that one run and turns the outcome into
 * either no failure or a ScriptFailure. A preliminary check and the run itself share one file
 * reader and the same two failure codes, and both do their work inside mainActorSync. The run
 * wraps the evaluation in an undo group, and a running flag refuses a second run that arrives
 * while the first is still evaluating. Completion and result handler are called last, once the
 * engine is gone and the flag is cleared.
 */
#include "OrvaneAppKitWidgets/ScriptingJS/DocumentScriptRunner.h"

#include "KQFileScripting/ScriptKernel.h"
#include "OrvaneAppKit/Document/OrvaneDocument.h"
#include "OrvaneAppKit/Scripting/MainActorBridge.h"
#include "OrvaneAppKit/Scripting/ORVDocumentObject.h"
#include "OrvaneAppKit/Scripting/ORVScriptingRegistry.h"
#include "OrvaneAppKit/Scripting/ScriptingDictionary.h"
#include "OrvaneAppKit/ScriptingCommands/ScriptingCommandVerbs.h"
#include "OrvaneAppKitWidgets/ScriptingJS/ScriptEngine.h"

#include <fstream>
#include <sstream>

namespace OrvaneAppKitWidgets {

namespace fs = std::filesystem;

namespace {

// The error codes of runs that never started.
constexpr int scriptRunnerUnreadableCode = 2;
constexpr int scriptRunnerNoDocumentCode = 8;
constexpr int scriptRunnerBusyCode = 9;
constexpr const char* scriptEditActionName = "Script Edit";

std::optional<std::string> readScriptSource(const fs::path& script)
{
    // The error_code overloads report a missing or inaccessible path as a plain refusal instead of
    // throwing.
    std::error_code error;
    if (!fs::is_regular_file(script, error))
        return std::nullopt;
    // The size is checked before any byte is read: 4194304 bytes pass, 4194305 are refused.
    const auto size = fs::file_size(script, error);
    if (error || size > DocumentScriptRunner::maximumScriptBytes)
        return std::nullopt;
    std::ifstream stream(script, std::ios::binary);
    if (!stream)
        return std::nullopt;
    std::ostringstream source;
    source << stream.rdbuf();
    // Only the input stream is tested. An empty file sets the fail bit on source, not on stream,
    // so it comes back as an empty string, distinct from nullopt.
    if (stream.bad())
        return std::nullopt;
    return source.str();
}

ScriptFailure scriptRunnerFailure(int code, std::string description)
{
    return ScriptFailure {DocumentScriptRunner::errorDomain, code, std::nullopt, std::move(description)};
}

} // namespace

DocumentScriptRunner::DocumentScriptRunner(FrontmostDocument frontmost, std::chrono::milliseconds timeLimit,
    std::shared_ptr<ScriptProgress> progress)
    : m_frontmost(std::move(frontmost))
    , m_timeLimit(timeLimit)
    , m_progress(std::move(progress))
{
}

// Nothing found here is kept: execute reads the file and asks for the document again, since either
// may change in between. A run in progress is not reported here, only by execute.
std::optional<ScriptFailure> DocumentScriptRunner::prepare(const fs::path& script)
{
    return mainActorSync([&]() -> std::optional<ScriptFailure> {
        if (!readScriptSource(script))
            return scriptRunnerFailure(scriptRunnerUnreadableCode, "The script file could not be read.");
        if (!m_frontmost || !m_frontmost())
            return scriptRunnerFailure(scriptRunnerNoDocumentCode, "Open a document to run scripts on.");
        return std::nullopt;
    });
}

void DocumentScriptRunner::execute(const fs::path& script, Completion completion)
{
    // Declared outside the block so that the text outlives the engine and can be handed on after
    // the completion.
    std::string returned;
    auto failure = mainActorSync([&]() -> std::optional<ScriptFailure> {
        const auto source = readScriptSource(script);
        if (!source)
            return scriptRunnerFailure(scriptRunnerUnreadableCode, "The script file could not be read.");
        // Refused before the undo manager is touched, so a nested attempt leaves the outer run's
        // open group alone.
        if (m_running)
            return scriptRunnerFailure(scriptRunnerBusyCode, "Another script is running.");
        OrvaneDocument* document = m_frontmost ? m_frontmost() : nullptr;
        if (!document)
            return scriptRunnerFailure(scriptRunnerNoDocumentCode, "Open a document to run scripts on.");
        document->ensureViewModel();
        auto& registry = ORVScriptingRegistry::of(*document);
        KQFileScripting::ScriptKernel kernel([&registry] { return registry.documentObject(); });
        ScriptEngine engine(kernel, ScriptingDictionary::shared(), ScriptingCommandVerbs::all());
        // The whole run is one step on the document's undo stack: a script is one edit to the user.
        auto& undo = document->undoManager();
        // The events the progress delivers while the script runs are turns of the main queue; a
        // turn must not close the script's group as the step of that turn.
        const bool groupedByEvent = undo.groupsByEvent();
        undo.setGroupsByEvent(false);
        // No return lies between here and endUndoGrouping: a failed or stopped script comes back
        // as an outcome, so the group is closed for it too.
        undo.beginUndoGrouping();
        bool stopRequested = false;
        if (m_progress) {
            m_progress->begin(script.stem().string());
            // The callback holds references to locals of this block, which is sound because the
            // engine calling it ends with the block. The interrupt only sets a flag, which
            // evaluate acts on when its loop next checks.
            engine.setWhileRunning([&](std::chrono::milliseconds elapsed) {
                if (m_progress->update(elapsed)) {
                    stopRequested = true;
                    engine.interrupt();
                }
            });
        }
        m_running = true;
        const auto outcome = engine.evaluate(*source, script.filename().string(), m_timeLimit);
        m_running = false;
        if (m_progress)
            m_progress->end();
        // The step is named after the script, as a command's step is after the command.
        undo.setActionName(script.stem().empty() ? scriptEditActionName : script.stem().string());
        undo.endUndoGrouping();
        // Puts back the value found before the run, which may have been false.
        undo.setGroupsByEvent(groupedByEvent);
        if (outcome.succeeded) {
            if (outcome.resultIsString)
                returned = outcome.result;
            return std::nullopt;
        }
        // Both tests are needed. A script that exceeds the time limit ends with the same number
        // but no stop request, so it is reported as a script error; one that fails by itself just
        // as the user stops it keeps its own error.
        if (stopRequested && outcome.errorNumber == ScriptEngine::stoppedErrorNumber)
            return ScriptFailure {ScriptFailure::cocoaErrorDomain, ScriptFailure::userCancelledCode,
                outcome.errorMessage, "The script was stopped."};
        ScriptFailure failed = scriptRunnerFailure(outcome.errorNumber, "The script raised an error.");
        if (!outcome.errorMessage.empty())
            failed.scriptErrorMessage = outcome.errorMessage;
        return failed;
    });
    const bool succeeded = !failure;
    // The running flag is already false here, so the completion may start another run.
    if (completion)
        completion(std::move(failure));
    // After the completion, so that whatever the run's end does comes before the result is shown.
    if (succeeded && !returned.empty() && m_resultHandler)
        m_resultHandler(script.stem().string(), returned);
}

} // namespace OrvaneAppKitWidgets
