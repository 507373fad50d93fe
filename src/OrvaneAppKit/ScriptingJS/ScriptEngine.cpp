/*
 * Sets up a JavaScript engine whose objects stand for scriptable ones, and runs scripts in it
 * under a time limit. The bootstrap script builds prototypes from the dictionary's text; their
 * getters, setters and methods call the ScriptHost with a numeric handle, and the host asks the
 * kernel. Construction has a fixed order: application, engine, host, bootstrap, then the globals
 * scripts see. evaluate() runs the script on the calling thread while a second thread waits for
 * the limit, and both that thread and interrupt() stop a script through the engine's interrupt
 * flag.
 */
#include "OrvaneAppKit/ScriptingJS/ScriptEngine.h"

#include "KQFileScripting/FourCharCode.h"
#include "KQFileScripting/ScriptKernel.h"
#include "KQFileScripting/ScriptVerb.h"
#include "OrvaneAppKit/Scripting/ScriptingDictionary.h"
#include "OrvaneAppKit/ScriptingJS/ScriptHost.h"

#include <QCoreApplication>
#include <QJSEngine>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace OrvaneAppKit {

namespace {

// The prototypes made from the dictionary, and the collections element terms answer.
constexpr const char* scriptEngineBootstrap = R"js(
(function (host, dictionary) {
    const byName = {};
    for (const cls of dictionary.classes) byName[cls.name] = cls;
    const base = {
        setProperties(record) { host.setProperties(this.__handle, record); },
        exists() { return host.exists(this.__handle); },
        toString() { return "[" + this.__class + "]"; }
    };
    const protos = {};
    function protoFor(name) {
        if (protos[name]) return protos[name];
        const cls = byName[name];
        const proto = Object.create(cls && cls.inherits ? protoFor(cls.inherits) : base);
        protos[name] = proto;
        if (!cls) return proto;
        for (const p of cls.properties) {
            const key = p.key;
            Object.defineProperty(proto, p.term, {
                get() { return host.get(this.__handle, key); },
                set(value) { host.set(this.__handle, key, value); },
                configurable: true
            });
        }
        for (const c of (cls.commands || [])) {
            const key = c.key;
            Object.defineProperty(proto, c.term, {
                value(args) { return host.command(this.__handle, key, args); },
                configurable: true
            });
        }
        for (const e of cls.elements) {
            const key = e.key;
            Object.defineProperty(proto, e.term, {
                get() { return elements(this.__handle, key); },
                configurable: true
            });
        }
        return proto;
    }
    function wrap(pair) {
        const object = Object.create(protoFor(pair[1]));
        Object.defineProperty(object, "__handle", { value: pair[0] });
        Object.defineProperty(object, "__class", { value: pair[1] });
        return object;
    }
    function elements(handle, key) {
        return {
            item(n) { return host.element(handle, key, "index", n); },
            byId(id) { return host.element(handle, key, "id", String(id)); },
            named(name) { return host.element(handle, key, "name", String(name)); },
            all() { return host.elements(handle, key); },
            get length() { return host.count(handle, key); },
            remove(n) { host.remove(handle, key, n); },
            make(properties, kind) {
                return host.make(handle, key, properties, kind === undefined ? "" : String(kind));
            },
            [Symbol.iterator]() { return this.all()[Symbol.iterator](); }
        };
    }
    host.installWrapper(wrap);
    for (const verb of host.verbList()) {
        const term = verb[0];
        Object.defineProperty(protoFor(verb[1]), term, {
            value: function (args) { return host.perform(this.__handle, term, args); },
            configurable: true
        });
    }
    const codes = {};
    for (const enumeration of dictionary.enumerations) {
        const words = enumeration.name.split(" ");
        const name = words[0] + words.slice(1).map(w => w[0].toUpperCase() + w.slice(1)).join("");
        const table = {};
        for (const each of enumeration.enumerators) {
            let code = 0;
            for (let i = 0; i < 4; ++i) code = code * 256 + each.code.charCodeAt(i);
            table[each.term] = code;
        }
        codes[name] = Object.freeze(table);
    }
    return Object.freeze(codes);
})
)js";

// QJSEngine needs a core application; the editor has one, a headless program that runs scripts
// (a test, a benchmark) gets one here, made once and kept for the process.
bool scriptEngineEnsureApplication()
{
    if (!QCoreApplication::instance()) {
        // QCoreApplication keeps a reference to argc and uses argv for as long as it lives, so
        // these are static like the application itself and are declared before it.
        static int argc = 1;
        static char name[] = "orvane-script";
        static char* argv[] = {name, nullptr};
        static QCoreApplication application(argc, argv);
    }
    // The answer is a constant true, there so that the call can initialise a member ahead of the
    // engine.
    return true;
}

// A static empty list for engines made without verbs; a temporary would be gone while the host
// still reads it.
const std::vector<KQFileScripting::ScriptVerb>& scriptEngineNoVerbs()
{
    static const std::vector<KQFileScripting::ScriptVerb> none;
    return none;
}

} // namespace

// Holds the engine and the host together. The member order matters: the application must exist
// before the QJSEngine is made, and the host takes a reference to the engine, so it is made after
// it and destroyed before it.
class ScriptEngine::Impl {
public:
    Impl(KQFileScripting::ScriptKernel& kernel, const ScriptingDictionary& dictionary,
        const std::vector<KQFileScripting::ScriptVerb>& verbs)
        : ready(scriptEngineEnsureApplication())
        , host(engine, kernel, dictionary, verbs)
    {
        // The script evaluates to a function and does nothing yet; its work starts with the call
        // further down, once the host object and the dictionary are ready.
        const QJSValue bootstrap = engine.evaluate(QString::fromUtf8(scriptEngineBootstrap));
        // The engine's own JSON.parse turns the dictionary's text into plain objects that the
        // bootstrap can loop over.
        const QJSValue json = engine.globalObject().property("JSON").property("parse").call(
            {QString::fromUtf8(ScriptingDictionary::text().data(),
                static_cast<qsizetype>(ScriptingDictionary::text().size()))});
        const QJSValue hostObject = engine.newQObject(&host);
        // The host is a member of this object. Without this the engine's garbage collector could
        // take it for its own and delete it.
        QJSEngine::setObjectOwnership(&host, QJSEngine::CppOwnership);
        // The call builds the prototypes, hands the host its wrapper function and returns the
        // enumeration tables. A table's name joins the words of the enumeration's name, so "line
        // cap" would become lineCap, and a four-letter code becomes one number, so "abcd" gives
        // 1633837924.
        const QJSValue enumerations = bootstrap.call({hostObject, json});
        QJSValue orvane = engine.newObject();
        orvane.setProperty("enums", enumerations);
        engine.globalObject().setProperty("Orvane", orvane);
        // root() calls the wrapper function, so it works only after the bootstrap has run.
        engine.globalObject().setProperty("document", host.root());
        // The application's palettes and inspectors are reached through the document scripts run on.
        engine.globalObject().setProperty("application", host.root().property("application"));
        (void)dictionary;
    }

    bool ready;
    QJSEngine engine;
    ScriptHost host;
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

// Defined here because Impl is an incomplete type in the header, where the unique_ptr could not
// delete it.
ScriptEngine::~ScriptEngine() = default;

// Only raises the engine's flag. The evaluate() under way then ends with stoppedErrorNumber and
// the message that the script was stopped.
void ScriptEngine::interrupt()
{
    m_impl->engine.setInterrupted(true);
}

ScriptEngine::Outcome ScriptEngine::evaluate(
    std::string_view source, std::string_view fileName, std::chrono::milliseconds timeLimit)
{
    // A flag still set from before would end the new script at once.
    m_impl->engine.setInterrupted(false);
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    bool timedOut = false;
    std::thread watchdog([&] {
        std::unique_lock lock(mutex);
        // The predicate covers a script that ends before this thread starts to wait, as well as
        // spurious wake-ups. wait_for() gives false only when the limit has passed and the script
        // is still not done.
        if (!finished.wait_for(lock, timeLimit, [&] { return done; })) {
            timedOut = true;
            m_impl->engine.setInterrupted(true);
        }
    });
    const QJSValue result
        = m_impl->engine.evaluate(QString::fromUtf8(source.data(), static_cast<qsizetype>(source.size())),
            QString::fromUtf8(fileName.data(), static_cast<qsizetype>(fileName.size())));
    {
        // Setting done under the mutex keeps the wake-up from falling between the watchdog's test
        // and its wait.
        std::lock_guard lock(mutex);
        done = true;
    }
    finished.notify_all();
    // The thread uses the locals of this call by reference, so it must end before they do. After
    // the join timedOut can be read without the lock, and the flag below can no longer be changed
    // by the watchdog.
    watchdog.join();
    const bool interrupted = m_impl->engine.isInterrupted();
    // Cleared so that script objects used after this run are not stopped by it.
    m_impl->engine.setInterrupted(false);

    Outcome outcome;
    // Checked before the result, because a stopped script also leaves an error value, which would
    // otherwise be reported with the wrong number. timedOut tells the limit from a call to
    // interrupt().
    if (interrupted || timedOut) {
        outcome.errorNumber = stoppedErrorNumber;
        outcome.errorMessage
            = timedOut ? "The script ran too long and was stopped." : "The script was stopped.";
        return outcome;
    }
    if (result.isError()) {
        // ScriptHost puts this property on the errors it throws, so a script that doesn't catch
        // one ends with the object model's own number.
        const QJSValue number = result.property("number");
        // Errors of the language itself (a typo, a type error) have no number of the object model.
        outcome.errorNumber = number.isNumber() ? number.toInt() : -2700;
        outcome.errorMessage = result.property("message").toString().toStdString();
        return outcome;
    }
    outcome.succeeded = true;
    // A last value of undefined gives empty text rather than the word "undefined"; a wrapped
    // document gives "[document]" through the prototype's toString().
    outcome.result = result.isUndefined() ? std::string() : result.toString().toStdString();
    return outcome;
}

} // namespace OrvaneAppKit
