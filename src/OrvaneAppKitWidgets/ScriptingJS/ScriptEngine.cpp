#include "OrvaneAppKitWidgets/ScriptingJS/ScriptEngine.h"

#include "KQFileScripting/ScriptCommand.h"
#include "KQFileScripting/ScriptKernel.h"
#include "KQFileScripting/ScriptVerb.h"
#include "OrvaneAppKit/Scripting/ScriptingDictionary.h"
#include "OrvaneAppKitWidgets/ScriptingJS/ScriptHost.h"
#include "OrvaneAppKitWidgets/ScriptingJS/ScriptWire.h"
#include "OrvaneAppKitWidgets/ScriptingJS/ScriptWorkerProcess.h"

#include <QCborArray>
#include <QCborMap>
#include <optional>
#include <poll.h>
#include <stdexcept>
#include <sys/wait.h>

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
        const auto text = ScriptingDictionary::text();
        QCborMap setup;
        setup.insert(QStringLiteral("dictionary"),
            QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
        setup.insert(QStringLiteral("verbs"), host.verbList());
        QCborMap message;
        message.insert(QStringLiteral("setup"), setup);
        // A worker that has already ended fails this write; the request that follows finds it so
        // and says how it ended.
        (void)ScriptWire::write(worker->descriptor(), message);
        return true;
    }

    // The outcome of a worker that ended without finishing the script.
    Outcome workerEnded()
    {
        const auto status = worker ? worker->exitStatus(true) : std::nullopt;
        worker.reset();
        std::string message = "The script engine stopped unexpectedly";
        if (status && WIFSIGNALED(*status))
            message += " (signal " + std::to_string(WTERMSIG(*status)) + ")";
        return scriptEngineFailure(engineFailedErrorNumber, message + ".");
    }

    // Kills the worker: the script's state is gone with it.
    Outcome stopped(int number, std::string message)
    {
        worker.reset();
        return scriptEngineFailure(number, std::move(message));
    }

    ScriptHost host;
    std::unique_ptr<ScriptWorkerProcess> worker;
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
        impl.worker.reset();
        return scriptEngineFailure(engineFailedErrorNumber, "The script engine could not be started.");
    }
    QCborMap request;
    request.insert(
        QStringLiteral("source"), QString::fromUtf8(source.data(), static_cast<qsizetype>(source.size())));
    request.insert(
        QStringLiteral("file"), QString::fromUtf8(fileName.data(), static_cast<qsizetype>(fileName.size())));
    QCborMap message;
    message.insert(QStringLiteral("evaluate"), request);
    if (!ScriptWire::write(impl.worker->descriptor(), message))
        return impl.workerEnded();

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
            if (impl.whileRunning) {
                impl.whileRunning(elapsed);
                if (impl.interrupted)
                    continue;
            }
        }
        pollfd ready {impl.worker->descriptor(), POLLIN, 0};
        const auto wait = std::min(scriptEngineTick, timeLimit - elapsed);
        const int polled
            = ::poll(&ready, 1, static_cast<int>(std::max<std::chrono::milliseconds::rep>(1, wait.count())));
        if (polled <= 0)
            continue;
        const auto frame = ScriptWire::read(impl.worker->descriptor());
        if (!frame)
            return impl.workerEnded();
        const QCborMap received = frame->toMap();
        if (received.contains(QStringLiteral("done"))) {
            const QCborMap done = received.value(QStringLiteral("done")).toMap();
            Outcome outcome;
            outcome.succeeded = done.value(QStringLiteral("succeeded")).toBool();
            outcome.errorNumber = static_cast<int>(done.value(QStringLiteral("number")).toInteger());
            outcome.errorMessage = done.value(QStringLiteral("message")).toString().toStdString();
            outcome.result = done.value(QStringLiteral("result")).toString().toStdString();
            outcome.resultIsString = done.value(QStringLiteral("resultIsString")).toBool();
            return outcome;
        }
        const auto answer = impl.host.call(received.value(QStringLiteral("call")).toString(),
            received.value(QStringLiteral("arguments")).toArray());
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
        if (!ScriptWire::writeEncoded(impl.worker->descriptor(), encoded))
            return impl.workerEnded();
    }
}

} // namespace OrvaneAppKitWidgets
