#include "OrvaneAppKitWidgets/ScriptingJS/ScriptEngine.h"

#include "KQFileScripting/ScriptCommand.h"
#include "KQFileScripting/ScriptKernel.h"
#include "KQFileScripting/ScriptVerb.h"
#include "OrvaneAppKit/Scripting/ScriptingDictionary.h"
#include "OrvaneAppKitWidgets/ScriptingJS/ScriptFrameChannel.h"
#include "OrvaneAppKitWidgets/ScriptingJS/ScriptHost.h"
#include "OrvaneAppKitWidgets/ScriptingJS/ScriptWire.h"
#include "OrvaneAppKitWidgets/ScriptingJS/ScriptWorkerProcess.h"

#include <QCborArray>
#include <QCborMap>
#include <fstream>
#include <optional>
#include <poll.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace OrvaneAppKitWidgets {

namespace {

using ScriptEngineClock = std::chrono::steady_clock;

// How often the engine looks up from the worker's socket: the bound on how late a stop, the
// time limit or the memory limit takes effect, and the period of the progress callback.
constexpr std::chrono::milliseconds scriptEngineTick(20);

const std::vector<KQFileScripting::ScriptVerb>& scriptEngineNoVerbs()
{
    static const std::vector<KQFileScripting::ScriptVerb> none;
    return none;
}

ScriptEngine::Outcome scriptEngineFailure(int number, std::string message)
{
    ScriptEngine::Outcome outcome;
    outcome.errorNumber = number;
    outcome.errorMessage = std::move(message);
    return outcome;
}

std::string scriptEngineMegabytes(std::size_t bytes)
{
    return std::to_string(bytes / (1024 * 1024)) + " MB";
}

// A worker that closed its end is given this long to end by itself, so that how it ended (a
// crash's signal) can be told, before it is killed.
constexpr std::chrono::milliseconds scriptEngineEndGrace(200);

// The most characters one text handed to the document may hold: far past any name, text or path.
constexpr std::size_t scriptEngineMaximumTextCharacters = std::size_t(1) << 20;

const char* const scriptEngineMalformed = "The script engine sent a malformed message and was stopped.";
const char* const scriptEngineTooLarge
    = "The script handed the document a value that is too large or nests too deeply, and was stopped.";

// Whether a text of the value, at any depth, is longer than a text may be. The depth is bounded
// by the frame's.
bool scriptEngineHoldsLargeText(const QCborValue& value)
{
    if (value.isString())
        return static_cast<std::size_t>(value.toString().size()) > scriptEngineMaximumTextCharacters;
    if (value.isArray()) {
        for (const auto& each : value.toArray())
            if (scriptEngineHoldsLargeText(each))
                return true;
    } else if (value.isMap()) {
        const QCborMap map = value.toMap();
        for (auto each = map.cbegin(); each != map.cend(); ++each)
            if (scriptEngineHoldsLargeText(each.key()) || scriptEngineHoldsLargeText(each.value()))
                return true;
    } else if (value.isTag())
        return scriptEngineHoldsLargeText(value.taggedValue());
    return false;
}

// The editor's own resident memory.
std::size_t scriptEngineEditorResidentBytes()
{
    std::ifstream statm("/proc/self/statm");
    std::size_t size = 0;
    std::size_t resident = 0;
    if (!(statm >> size >> resident))
        return 0;
    return resident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

} // namespace

class ScriptEngine::Impl {
public:
    Impl(KQFileScripting::ScriptKernel& kernel, const ScriptingDictionary& dictionary,
        const std::vector<KQFileScripting::ScriptVerb>& verbs)
        : host(kernel, dictionary, verbs)
    {
    }

    // A started worker that has been told the dictionary and the verbs; false when none could start.
    bool ensureWorker()
    {
        if (worker)
            return true;
        try {
            worker = std::make_unique<ScriptWorkerProcess>(ScriptWorkerProcess::defaultProgram());
        } catch (const std::runtime_error&) {
            return false;
        }
        channel.emplace(worker->descriptor());
        const auto text = ScriptingDictionary::text();
        QCborMap setup;
        setup.insert(QStringLiteral("dictionary"),
            QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
        setup.insert(QStringLiteral("verbs"), host.verbList());
        QCborMap message;
        message.insert(QStringLiteral("setup"), setup);
        // It goes out with the request, under the run's deadline.
        channel->queue(QCborValue(message).toCbor());
        return true;
    }

    // The outcome of a worker that ended without finishing the script.
    Outcome workerEnded()
    {
        const auto status = worker ? worker->endWithin(scriptEngineEndGrace) : std::nullopt;
        forgetWorker();
        std::string message = "The script engine stopped unexpectedly";
        if (status && WIFSIGNALED(*status))
            message += " (signal " + std::to_string(WTERMSIG(*status)) + ")";
        return scriptEngineFailure(engineFailedErrorNumber, message + ".");
    }

    // Kills the worker: the script's state is gone with it.
    Outcome stopped(int number, std::string message)
    {
        forgetWorker();
        return scriptEngineFailure(number, std::move(message));
    }

    void forgetWorker()
    {
        channel.reset();
        worker.reset();
    }

    ScriptHost host;
    std::unique_ptr<ScriptWorkerProcess> worker;
    std::optional<ScriptFrameChannel> channel;
    std::atomic<bool> interrupted = false;
    std::size_t memoryLimit = defaultMemoryLimit;
    std::function<void(std::chrono::milliseconds)> whileRunning;
};

ScriptEngine::ScriptEngine(KQFileScripting::ScriptKernel& kernel)
    : ScriptEngine(kernel, ScriptingDictionary::shared())
{
}

ScriptEngine::ScriptEngine(KQFileScripting::ScriptKernel& kernel, const ScriptingDictionary& dictionary)
    : ScriptEngine(kernel, dictionary, scriptEngineNoVerbs())
{
}

ScriptEngine::ScriptEngine(KQFileScripting::ScriptKernel& kernel, const ScriptingDictionary& dictionary,
    const std::vector<KQFileScripting::ScriptVerb>& verbs)
    : m_impl(std::make_unique<Impl>(kernel, dictionary, verbs))
{
}

ScriptEngine::~ScriptEngine() = default;

void ScriptEngine::interrupt()
{
    m_impl->interrupted = true;
}

void ScriptEngine::setMemoryLimit(std::size_t bytes)
{
    m_impl->memoryLimit = bytes;
}

void ScriptEngine::setWhileRunning(std::function<void(std::chrono::milliseconds)> whileRunning)
{
    m_impl->whileRunning = std::move(whileRunning);
}

ScriptEngine::Outcome ScriptEngine::evaluate(
    std::string_view source, std::string_view fileName, std::chrono::milliseconds timeLimit)
{
    auto& impl = *m_impl;
    impl.interrupted = false;
    const auto started = ScriptEngineClock::now();
    if (!impl.ensureWorker()) {
        impl.forgetWorker();
        return scriptEngineFailure(engineFailedErrorNumber, "The script engine could not be started.");
    }
    QCborMap request;
    request.insert(
        QStringLiteral("source"), QString::fromUtf8(source.data(), static_cast<qsizetype>(source.size())));
    request.insert(
        QStringLiteral("file"), QString::fromUtf8(fileName.data(), static_cast<qsizetype>(fileName.size())));
    QCborMap message;
    message.insert(QStringLiteral("evaluate"), request);
    const QByteArray encodedRequest = QCborValue(message).toCbor();
    if (!ScriptWire::fits(encodedRequest))
        return impl.stopped(engineFailedErrorNumber, "The script is too large to run.");
    impl.channel->queue(encodedRequest);
    // The editor memory the run may grow from; a worker untrusted and its script hostile, what
    // they make the editor hold is bounded as their own memory is.
    const auto editorBefore = scriptEngineEditorResidentBytes();

    auto lastLook = started - scriptEngineTick;
    for (;;) {
        const auto now = ScriptEngineClock::now();
        const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(now - started);
        if (impl.interrupted)
            return impl.stopped(stoppedErrorNumber, "The script was stopped.");
        if (elapsed >= timeLimit)
            return impl.stopped(stoppedErrorNumber, "The script ran too long and was stopped.");
        // The requests of a busy script come faster than the tick: the memory and the caller are
        // looked at once a tick, not once a request.
        if (now - lastLook >= scriptEngineTick) {
            lastLook = now;
            if (impl.worker->residentBytes() > impl.memoryLimit)
                return impl.stopped(outOfMemoryErrorNumber,
                    "The script used more than " + scriptEngineMegabytes(impl.memoryLimit)
                        + " of memory and was stopped.");
            if (scriptEngineEditorResidentBytes() > editorBefore + editorMemoryLimit)
                return impl.stopped(outOfMemoryErrorNumber,
                    "The script made the editor hold more than " + scriptEngineMegabytes(editorMemoryLimit)
                        + " of memory and was stopped.");
            if (impl.whileRunning) {
                impl.whileRunning(elapsed);
                if (impl.interrupted)
                    continue;
            }
        }
        // Nothing here blocks: the worker is answered only once it has taken the last answer,
        // and a frame comes in as its bytes do, so the deadline and Stop always get their turn.
        auto& channel = *impl.channel;
        const bool sending = channel.sending();
        pollfd ready {channel.descriptor(), static_cast<short>(sending ? POLLOUT : POLLIN), 0};
        const auto wait = std::min(scriptEngineTick, timeLimit - elapsed);
        const int polled
            = ::poll(&ready, 1, static_cast<int>(std::max<std::chrono::milliseconds::rep>(1, wait.count())));
        if (polled <= 0)
            continue;
        if (sending) {
            if (!channel.flush())
                return impl.workerEnded();
            continue;
        }
        const auto arrived = channel.receive();
        if (arrived == ScriptFrameChannel::Received::nothing)
            continue;
        if (arrived == ScriptFrameChannel::Received::closed)
            return impl.workerEnded();
        if (arrived == ScriptFrameChannel::Received::oversized)
            return impl.stopped(engineFailedErrorNumber, scriptEngineMalformed);
        const QByteArray body = channel.takeFrame();
        const auto measured = ScriptWire::measure(body);
        if (measured == ScriptWire::Measure::tooLarge)
            return impl.stopped(outOfMemoryErrorNumber, scriptEngineTooLarge);
        if (measured == ScriptWire::Measure::malformed)
            return impl.stopped(engineFailedErrorNumber, scriptEngineMalformed);
        QCborParserError error;
        const QCborValue frame = QCborValue::fromCbor(body, &error);
        if (error.error != QCborError::NoError || !frame.isMap())
            return impl.stopped(engineFailedErrorNumber, scriptEngineMalformed);
        const QCborMap received = frame.toMap();
        if (received.contains(QStringLiteral("done"))) {
            const QCborValue doneValue = received.value(QStringLiteral("done"));
            if (!doneValue.isMap())
                return impl.stopped(engineFailedErrorNumber, scriptEngineMalformed);
            const QCborMap done = doneValue.toMap();
            Outcome outcome;
            outcome.succeeded = done.value(QStringLiteral("succeeded")).toBool();
            outcome.errorNumber = static_cast<int>(done.value(QStringLiteral("number")).toInteger());
            outcome.errorMessage = done.value(QStringLiteral("message")).toString().toStdString();
            outcome.result = done.value(QStringLiteral("result")).toString().toStdString();
            outcome.resultIsString = done.value(QStringLiteral("resultIsString")).toBool();
            return outcome;
        }
        const QCborValue arguments = received.value(QStringLiteral("arguments"));
        if (scriptEngineHoldsLargeText(arguments))
            return impl.stopped(outOfMemoryErrorNumber, scriptEngineTooLarge);
        const auto answer
            = impl.host.call(received.value(QStringLiteral("call")).toString(), arguments.toArray());
        QCborMap reply;
        if (answer.failure)
            reply.insert(
                QStringLiteral("error"), QCborArray {answer.failure->number, answer.failure->message});
        else
            reply.insert(QStringLiteral("value"), answer.value);
        QByteArray encoded = QCborValue(reply).toCbor();
        if (!ScriptWire::fits(encoded)) {
            // The request was done; only its answer cannot be handed over.
            QCborMap refused;
            refused.insert(QStringLiteral("error"),
                QCborArray {KQFileScripting::scriptValueErrorNumber,
                    QStringLiteral("The answer is too large to hand to the script.")});
            encoded = QCborValue(refused).toCbor();
        }
        channel.queue(encoded);
    }
}

} // namespace OrvaneAppKitWidgets
