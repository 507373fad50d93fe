/*
 * Runs scripts in a JavaScript engine for an editor at the other end of a socket. A loop reads
 * CBOR frames: a setup builds the script's object model from a dictionary, and an evaluate request
 * runs one script and is answered with its outcome. While a script runs, each property, element or
 * command it uses comes back through a host call, which writes a request and reads the reply from
 * the same socket before the script continues. The setup must therefore come before the scripts
 * that use the document, and requests and replies must strictly alternate. Two recursive
 * converters carry values between the engine and CBOR, with document objects travelling as tagged
 * handles.
 */
#include "ScriptWorker.h"

#include "OrvaneAppKitWidgets/ScriptingJS/ScriptWire.h"

#include <QCborArray>
#include <QJsonDocument>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

// The prototypes made from the dictionary, and the collections element terms answer. Every
// host method is one call to the editor.
constexpr const char* scriptWorkerBootstrap = R"js(
(function (native, dictionary, global) {
    const host = {};
    for (const name of ["get", "set", "setProperties", "elements", "element", "count", "remove",
                        "exists", "make", "command", "perform"])
        host[name] = function (...args) { return native.call(name, args); };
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
            item(n) { return host.element(handle, key, "index", Number(n)); },
            byId(id) { return host.element(handle, key, "id", String(id)); },
            named(name) { return host.element(handle, key, "name", String(name)); },
            all() { return host.elements(handle, key); },
            get length() { return host.count(handle, key); },
            remove(n) { host.remove(handle, key, Number(n) | 0); },
            make(properties, kind) {
                return host.make(handle, key, properties, kind === undefined ? "" : String(kind));
            },
            [Symbol.iterator]() { return this.all()[Symbol.iterator](); }
        };
    }
    native.installWrapper(wrap);
    for (const verb of native.verbList()) {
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
    const document = wrap([0, "document"]);
    global.Orvane = { enums: Object.freeze(codes) };
    global.document = document;
    // The application's palettes and inspectors are reached through the document scripts run on.
    Object.defineProperty(global, "application", {
        get() { return document.application; },
        configurable: true
    });
})
)js";

// How deeply a value given to the editor may nest; a cyclic object would nest for ever.
constexpr int scriptWorkerMaximumDepth = 64;
// The number of errors of the language itself (a typo, a type error), which have no number of the
// object model.
constexpr int scriptWorkerLanguageErrorNumber = -2700;

} // namespace

// Only keeps the descriptor. Nothing is read or written until serve() runs, and the engine has no
// document objects until a setup arrives.
ScriptWorker::ScriptWorker(int descriptor)
    : m_descriptor(descriptor)
{
}

// Reports and hands back the status without ending the process, so serve() can return it normally
// while editorGone() exits with it.
int ScriptWorker::conversationFailed(const std::string& what)
{
    std::fprintf(stderr, "orvane-script-worker: the editor's conversation failed: %s\n", what.c_str());
    return failureStatus;
}

// Used when the reply to a host call can't be read. The script is then still running further up
// the stack, so returning would let it go on without an answer.
void ScriptWorker::editorGone(const OrvaneAppKitWidgets::ScriptWire::ReadFailure& failure)
{
    // Nothing is left to answer to; no destructor of the engine needs to run. The editor closing
    // the socket is the usual end; anything else is said.
    if (failure.kind == OrvaneAppKitWidgets::ScriptWire::ReadFailure::Kind::closed)
        std::_Exit(0);
    const int status = conversationFailed(failure.description);
    // std::_Exit need not flush the standard streams, so the message is pushed out first.
    std::fflush(stderr);
    std::_Exit(status);
}

// Handles one request at a time. Frames that answer host calls never reach this loop, because
// call() reads them while evaluate() is still running.
int ScriptWorker::serve()
{
    for (;;) {
        const auto frame = OrvaneAppKitWidgets::ScriptWire::readFrame(m_descriptor);
        if (!frame) {
            // A socket closed between two requests is the normal end and gives status 0; any other
            // failure to read is reported.
            if (frame.error().kind == OrvaneAppKitWidgets::ScriptWire::ReadFailure::Kind::closed)
                return 0;
            return conversationFailed(frame.error().description);
        }
        if (!frame->isMap())
            return conversationFailed("a frame isn't a request");
        const QCborMap message = frame->toMap();
        // A setup gets no answer; the loop goes straight on to the next frame.
        if (message.contains(QStringLiteral("setup")))
            setUp(message.value(QStringLiteral("setup")).toMap());
        else if (message.contains(QStringLiteral("evaluate"))) {
            QCborMap done;
            done.insert(QStringLiteral("done"), evaluate(message.value(QStringLiteral("evaluate")).toMap()));
            QByteArray encoded = QCborValue(done).toCbor();
            // The size is checked before anything is sent, so that an outcome too large for a
            // frame can be replaced by a small refusal. The editor still gets exactly one "done"
            // for its request, and the worker stays ready for the next script.
            if (!OrvaneAppKitWidgets::ScriptWire::fits(encoded)) {
                QCborMap refused;
                refused.insert(QStringLiteral("succeeded"), false);
                refused.insert(QStringLiteral("number"), scriptWorkerLanguageErrorNumber);
                refused.insert(
                    QStringLiteral("message"), QStringLiteral("The script's value is too large to show."));
                // Inserting under a key that exists replaces its value, so the oversized outcome
                // is dropped.
                done.insert(QStringLiteral("done"), refused);
                encoded = QCborValue(done).toCbor();
            }
            // The size has been dealt with above, so a failed write ends the service quietly, just
            // as a closed socket does.
            if (!OrvaneAppKitWidgets::ScriptWire::writeEncoded(m_descriptor, encoded))
                return 0;
        } else
            return conversationFailed("a request is neither a setup nor a script to evaluate");
    }
}

// Prepares the engine by running the bootstrap, which calls back into this object while it runs:
// it installs the wrapper and asks for the verbs. What those calls need must be in place before
// the last line.
void ScriptWorker::setUp(const QCborMap& setup)
{
    // An object without a parent that is handed to newQObject would otherwise belong to the
    // engine, whose garbage collector could delete this worker.
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
    // Must come before the bootstrap is called, since it reads the verbs through verbList(). No
    // wrapper is installed yet, so the verbs have to be plain values, here pairs of a term and a
    // class name, and not references to objects.
    m_verbs = fromWire(setup.value(QStringLiteral("verbs")));
    // The bootstrap's text is a function expression, so evaluating it only yields the function;
    // nothing is defined until it is called below.
    const QJSValue bootstrap = m_engine.evaluate(QString::fromUtf8(scriptWorkerBootstrap));
    // The dictionary arrives as JSON text and is parsed by the engine's own JSON.parse, which
    // gives the bootstrap ordinary script objects to walk.
    const QJSValue dictionary = m_engine.globalObject().property("JSON").property("parse").call(
        {setup.value(QStringLiteral("dictionary")).toString()});
    bootstrap.call({m_engine.newQObject(this), dictionary, m_engine.globalObject()});
}

// Turns one script run into a map the editor can read: either a number and a message, or the
// result as text. An error in the script is a normal outcome here and doesn't end the worker.
QCborMap ScriptWorker::evaluate(const QCborMap& request)
{
    const QJSValue result = m_engine.evaluate(
        request.value(QStringLiteral("source")).toString(), request.value(QStringLiteral("file")).toString());
    QCborMap outcome;
    if (result.isError()) {
        const QJSValue number = result.property("number");
        outcome.insert(QStringLiteral("succeeded"), false);
        outcome.insert(
            QStringLiteral("number"), number.isNumber() ? number.toInt() : scriptWorkerLanguageErrorNumber);
        QString message = result.property("message").toString();
        // Where the script went wrong, for a fault the language found (a syntax error, an unknown
        // name) or one the script threw itself; an error a call into the document raises names its
        // object instead.
        if (const QJSValue line = result.property("lineNumber"); !number.isNumber() && line.isNumber())
            message += QStringLiteral(" (line %1)").arg(line.toInt());
        outcome.insert(QStringLiteral("message"), message);
        return outcome;
    }
    outcome.insert(QStringLiteral("succeeded"), true);
    // Every result is sent as text, so a script ending in 5 and one ending in "5" both send 5; the
    // flag below tells them apart. An undefined result is sent as empty text instead of the word
    // "undefined".
    outcome.insert(QStringLiteral("result"), result.isUndefined() ? QString() : result.toString());
    // Whether the script's last value was text it handed back, which the editor shows.
    outcome.insert(QStringLiteral("resultIsString"), result.isString());
    return outcome;
}

// Reached from the bootstrap's host methods with the method's name and an array of its arguments.
// Reading the name of the document, whose handle is 0, could send {"call": "get", "arguments": [0,
// "name"]}. It blocks until the reply is there, so the script sees an ordinary synchronous call.
QJSValue ScriptWorker::call(const QString& method, const QJSValue& arguments)
{
    QCborArray given;
    const int length = arguments.property("length").toInt();
    for (int index = 0; index < length; ++index) {
        QCborValue each = toWire(arguments.property(static_cast<quint32>(index)), 0);
        // toWire() reports trouble as an error pending in the engine, not through its return
        // value. Leaving here keeps a half-converted request off the socket and lets the error
        // surface in the script.
        if (m_engine.hasError())
            return {};
        given.append(each);
    }
    QCborMap request;
    request.insert(QStringLiteral("call"), method);
    request.insert(QStringLiteral("arguments"), given);
    // A failed write becomes a script error, not the end of the process, so the script can catch
    // it. Returning at once matters: without a request sent, the read below would wait for a reply
    // that isn't coming.
    if (!OrvaneAppKitWidgets::ScriptWire::write(m_descriptor, request)) {
        m_engine.throwError(
            QJSValue::RangeError, QStringLiteral("The value is too large to hand to the document."));
        return {};
    }
    const auto frame = OrvaneAppKitWidgets::ScriptWire::readFrame(m_descriptor);
    // editorGone() doesn't return, so the frame is known to hold a value from here on.
    if (!frame)
        editorGone(frame.error());
    const QCborMap reply = frame->toMap();
    if (reply.contains(QStringLiteral("error"))) {
        // An error is a pair of number and text. The number is set on the thrown object so that
        // evaluate() can find it again if the script doesn't catch the error.
        const QCborArray error = reply.value(QStringLiteral("error")).toArray();
        QJSValue thrown = m_engine.newErrorObject(QJSValue::GenericError, error.at(1).toString());
        thrown.setProperty("number", static_cast<int>(error.at(0).toInteger()));
        m_engine.throwError(thrown);
        return {};
    }
    // A reply without a value, as for a call that only changes something, gives the script
    // undefined, because QCborMap answers Undefined for an absent key.
    return fromWire(reply.value(QStringLiteral("value")));
}

// Converts by recursion, one level of depth for each array or record entered. On failure it leaves
// an error pending in the engine and returns a placeholder, so callers must check hasError()
// before using the result.
QCborValue ScriptWorker::toWire(const QJSValue& value, int depth)
{
    // Arguments start at depth 0, so depth 64 still passes and 65 throws. An object that contains
    // itself reaches that limit and stops there instead of exhausting the stack.
    if (depth > scriptWorkerMaximumDepth) {
        m_engine.throwError(QJSValue::RangeError, QStringLiteral("The value nests too deeply."));
        return {};
    }
    if (value.isUndefined())
        return QCborValue(QCborValue::Undefined);
    if (value.isNull())
        return QCborValue(nullptr);
    if (value.isBool())
        return QCborValue(value.toBool());
    // Script numbers are doubles, so whole numbers are sent as doubles too.
    if (value.isNumber())
        return QCborValue(value.toNumber());
    if (value.isString())
        return QCborValue(value.toString());
    // Must come before the test for objects, because an array is an object as well and would
    // otherwise be sent as a record.
    if (value.isArray()) {
        QCborArray list;
        const int length = value.property("length").toInt();
        // Stopping at the first error keeps the remaining elements from being converted for
        // nothing, at this level and at each one above it.
        for (int index = 0; index < length && !m_engine.hasError(); ++index)
            list.append(toWire(value.property(static_cast<quint32>(index)), depth + 1));
        return list;
    }
    if (value.isObject()) {
        // An object of the document is sent as its handle alone, under the reference tag. This has
        // to be tested before the keys are listed: the bootstrap defines __handle as
        // non-enumerable, so Object.keys would miss it and the object would go out as an ordinary
        // record.
        const QJSValue handle = value.property("__handle");
        if (handle.isNumber())
            return QCborValue(QCborTag(OrvaneAppKitWidgets::ScriptWire::referenceTag), handle.toInt());
        QCborMap record;
        // Object.keys lists only the object's own enumerable properties, so inherited ones aren't
        // sent.
        const QJSValue keys = m_engine.globalObject().property("Object").property("keys").call({value});
        const int length = keys.property("length").toInt();
        for (int index = 0; index < length && !m_engine.hasError(); ++index) {
            const QString key = keys.property(static_cast<quint32>(index)).toString();
            record.insert(key, toWire(value.property(key), depth + 1));
        }
        return record;
    }
    return QCborValue(QCborValue::Undefined);
}

// The counterpart of toWire(), except that references differ by direction: the editor sends a
// handle with its class name, while the worker sends back just the handle.
QJSValue ScriptWorker::fromWire(const QCborValue& value)
{
    switch (value.type()) {
    case QCborValue::Undefined:
        return QJSValue(QJSValue::UndefinedValue);
    case QCborValue::Null:
        return QJSValue(QJSValue::NullValue);
    case QCborValue::True:
        return QJSValue(true);
    case QCborValue::False:
        return QJSValue(false);
    case QCborValue::Integer:
        // A script has a single number type, so integers become doubles; they stay exact up to 2
        // to the power of 53.
        return QJSValue(static_cast<double>(value.toInteger()));
    case QCborValue::Double:
        return QJSValue(value.toDouble());
    case QCborValue::String:
        return QJSValue(value.toString());
    case QCborValue::Array: {
        const QCborArray list = value.toArray();
        QJSValue array = m_engine.newArray(static_cast<uint>(list.size()));
        for (qsizetype index = 0; index < list.size(); ++index)
            array.setProperty(static_cast<quint32>(index), fromWire(list.at(index)));
        return array;
    }
    case QCborValue::Map: {
        const QCborMap record = value.toMap();
        QJSValue object = m_engine.newObject();
        for (auto each = record.cbegin(); each != record.cend(); ++each)
            object.setProperty(each.key().toString(), fromWire(each.value()));
        return object;
    }
    case QCborValue::Tag:
        // The installed wrapper turns the pair into an object with the class's prototype: [12,
        // "layer"] becomes one whose __handle is 12 and whose __class is "layer". References can
        // therefore be read only after the bootstrap has installed the wrapper.
        if (value.tag() == QCborTag(OrvaneAppKitWidgets::ScriptWire::referenceTag)) {
            const QCborArray pair = value.taggedValue().toArray();
            QJSValue wrapped = m_engine.newArray(2);
            wrapped.setProperty(0, static_cast<int>(pair.at(0).toInteger()));
            wrapped.setProperty(1, pair.at(1).toString());
            return m_wrapper.call({wrapped});
        }
        // A tag other than the reference tag has no meaning for a script and becomes undefined, as
        // do the remaining CBOR kinds, such as byte strings.
        return QJSValue(QJSValue::UndefinedValue);
    default:
        return QJSValue(QJSValue::UndefinedValue);
    }
}
