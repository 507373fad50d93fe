/*
 * Answers the calls that the script prototypes make, translating between JavaScript values and the
 * kernel's ScriptValues. A script object carries only a handle, an index into m_references, and
 * the reference stored there is resolved by the kernel on use. Arguments come in through fromJS(),
 * the kernel does the work, and results go out through toJS(), which wraps references as new
 * script objects. Where scripts use dictionary terms, these are first translated to keys along the
 * lineage of the object's class. A failed kernel result becomes a JavaScript error through
 * throwIfFailed(), and the method returns at once.
 */
#include "OrvaneAppKit/ScriptingJS/ScriptHost.h"

#include "KQFileScripting/ModelFacade.h"
#include "KQFileScripting/ScriptClass.h"
#include "KQFileScripting/ScriptKernel.h"
#include "KQFileScripting/ScriptObject.h"
#include "KQFileScripting/ScriptVerb.h"
#include "OrvaneAppKit/Scripting/ScriptingDictionary.h"

#include <QJSEngine>
#include <cmath>

namespace OrvaneAppKit {

using KQFileScripting::ScriptKernel;
using KQFileScripting::ScriptList;
using KQFileScripting::ScriptRecord;
using KQFileScripting::ScriptResult;
using KQFileScripting::ScriptValue;

// The root's entry is an empty ScriptValue. It takes index 0 before anything is wrapped, so the
// first wrapped object gets handle 1.
ScriptHost::ScriptHost(QJSEngine& engine, ScriptKernel& kernel, const ScriptingDictionary& dictionary,
    const std::vector<KQFileScripting::ScriptVerb>& verbs)
    : m_engine(engine)
    , m_kernel(kernel)
    , m_dictionary(dictionary)
    , m_verbs(verbs)
{
    // Handle 0 is the root object.
    m_references.emplace_back();
}

// A handle outside the table gives null and not the empty value, which would mean the root. With
// three entries, 0 to 2 are found, while -1 and 3 give null.
const ScriptValue& ScriptHost::reference(int handle) const
{
    static const ScriptValue none = KQFileScripting::ScriptNull {};
    if (handle < 0 || static_cast<std::size_t>(handle) >= m_references.size())
        return none;
    return m_references[static_cast<std::size_t>(handle)];
}

// Throwing only marks the error as pending in the engine; the C++ code runs on, so callers must
// return right after it. ScriptEngine::evaluate() reads the "number" property back.
void ScriptHost::throwError(int number, const QString& message)
{
    QJSValue error = m_engine.newErrorObject(QJSValue::GenericError, message);
    error.setProperty("number", number);
    m_engine.throwError(error);
}

// True means that an error is now pending and the caller must return without touching the result's
// value.
bool ScriptHost::throwIfFailed(const ScriptResult& result)
{
    if (result.succeeded())
        return false;
    throwError(result.errorNumber, QString::fromStdString(result.errorMessage));
    return true;
}

// Resolves the reference to ask the live object for its class. An answer without text becomes an
// empty string, which wrap() takes as nothing to wrap.
std::string ScriptHost::classNameOf(const ScriptValue& reference)
{
    const auto result = m_kernel.run(reference,
        [](KQFileScripting::ScriptObject& object) { return ScriptValue(object.scriptClass().name()); });
    return result.value.text() ? *result.value.text() : std::string();
}

// Stores the reference and lets the bootstrap's wrapper make an object of the right prototype.
// Each call adds an entry and makes a new object, so two wraps of the same thing are not equal
// under ===. Entries must keep their positions, because script objects hold the index.
QJSValue ScriptHost::wrap(const ScriptValue& reference)
{
    const std::string className = classNameOf(reference);
    if (className.empty())
        return QJSValue(QJSValue::NullValue);
    m_references.push_back(reference);
    QJSValue pair = m_engine.newArray(2);
    pair.setProperty(0, static_cast<int>(m_references.size() - 1));
    pair.setProperty(1, QString::fromStdString(className));
    return m_wrapper.call({pair});
}

// Picks the conversion at compile time by the type held; lists and records convert their contents
// recursively. A type that no branch names must have a code member, which is given as a number. A
// file URL goes out as its plain path, so when a script hands it back it arrives as text.
QJSValue ScriptHost::toJS(const ScriptValue& value)
{
    return std::visit(
        [&](const auto& held) -> QJSValue {
            using Held = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<Held, KQFileScripting::ScriptMissing>)
                return QJSValue(QJSValue::UndefinedValue);
            else if constexpr (std::is_same_v<Held, KQFileScripting::ScriptNull>)
                return QJSValue(QJSValue::NullValue);
            else if constexpr (std::is_same_v<Held, bool>)
                return QJSValue(held);
            else if constexpr (std::is_same_v<Held, std::int64_t>)
                return QJSValue(static_cast<double>(held));
            else if constexpr (std::is_same_v<Held, double>)
                return QJSValue(held);
            else if constexpr (std::is_same_v<Held, std::string>)
                return QJSValue(QString::fromStdString(held));
            else if constexpr (std::is_same_v<Held, ScriptList>) {
                QJSValue array = m_engine.newArray(static_cast<uint>(held.size()));
                for (std::size_t index = 0; index < held.size(); ++index)
                    array.setProperty(static_cast<quint32>(index), toJS(held[index]));
                return array;
            } else if constexpr (std::is_same_v<Held, ScriptRecord>) {
                QJSValue object = m_engine.newObject();
                for (const auto& [key, each] : held)
                    object.setProperty(QString::fromStdString(key), toJS(each));
                return object;
            } else if constexpr (std::is_same_v<Held, KQFileScripting::ScriptFileURL>)
                return QJSValue(QString::fromStdString(held.path));
            else if constexpr (std::is_same_v<Held, KQFileScripting::ScriptObjectRef>)
                return wrap(ScriptValue(held));
            else
                return QJSValue(static_cast<double>(held.code));
        },
        value.storage);
}

// The reverse of toJS(), though not exactly: every number becomes a double, even one that left as
// a whole number. The order of the tests matters, since an array is also an object and would
// otherwise become a record with the keys "0", "1" and so on.
ScriptValue ScriptHost::fromJS(const QJSValue& value)
{
    if (value.isUndefined())
        return {};
    if (value.isNull())
        return KQFileScripting::ScriptNull {};
    if (value.isBool())
        return value.toBool();
    if (value.isNumber())
        return value.toNumber();
    if (value.isString())
        return value.toString().toStdString();
    if (value.isArray()) {
        ScriptList list;
        const int length = value.property("length").toInt();
        list.reserve(static_cast<std::size_t>(std::max(0, length)));
        for (int index = 0; index < length; ++index)
            list.push_back(fromJS(value.property(static_cast<quint32>(index))));
        return list;
    }
    if (value.isObject()) {
        // A numeric __handle marks an object made by the wrapper, which stands for its stored
        // reference and is not copied as a record. This is how one scripting object is passed as
        // an argument to another.
        const QJSValue handle = value.property("__handle");
        if (handle.isNumber())
            return reference(handle.toInt());
        ScriptRecord record;
        // Object.keys gives own enumerable properties only, so nothing inherited from a prototype
        // ends up in the record.
        const QJSValue keys = m_engine.globalObject().property("Object").property("keys").call({value});
        const int length = keys.property("length").toInt();
        for (int index = 0; index < length; ++index) {
            const QString key = keys.property(static_cast<quint32>(index)).toString();
            record.emplace_back(key.toStdString(), fromJS(value.property(key)));
        }
        return record;
    }
    return {};
}

// Builds the pair itself and does not go through wrap(): handle 0 and the class are fixed, so no
// kernel call is needed and no entry is added.
QJSValue ScriptHost::root()
{
    QJSValue pair = m_engine.newArray(2);
    pair.setProperty(0, 0);
    pair.setProperty(1, QStringLiteral("document"));
    return m_wrapper.call({pair});
}

// After a failure the empty return value doesn't matter, as the script sees the pending error
// instead.
QJSValue ScriptHost::get(int handle, const QString& key)
{
    const auto result = m_kernel.get(reference(handle), key.toStdString());
    if (throwIfFailed(result))
        return {};
    return toJS(result.value);
}

void ScriptHost::set(int handle, const QString& key, const QJSValue& value)
{
    throwIfFailed(m_kernel.set(reference(handle), key.toStdString(), fromJS(value)));
}

void ScriptHost::setProperties(int handle, const QJSValue& record)
{
    // Scripts give terms; the object model takes keys of the object's class and its bases.
    const auto& target = reference(handle);
    // Looked up from the object itself, so terms of a derived class are accepted too.
    const auto lineage = m_dictionary.lineage(classNameOf(target));
    const auto given = fromJS(record);
    const auto* fields = given.record();
    // Text, numbers, arrays and wrapped objects are no records and are refused here.
    if (!fields) {
        throwError(KQFileScripting::scriptValueErrorNumber,
            QStringLiteral("Properties must be given as an object."));
        return;
    }
    // All terms are translated before the kernel is called, so a single unknown term means that
    // none of the properties is set.
    ScriptRecord keyed;
    for (const auto& [term, value] : *fields) {
        std::string key;
        for (const auto* each : lineage) {
            for (const auto& property : each->properties) {
                // The first match along the lineage wins; later classes with the same term are
                // ignored.
                if (property.term == term && key.empty())
                    key = property.key;
            }
        }
        if (key.empty()) {
            throwError(KQFileScripting::scriptCantSetErrorNumber,
                QStringLiteral("That object doesn't have the property \u201c%1\u201d.")
                    .arg(QString::fromStdString(term)));
            return;
        }
        keyed.emplace_back(key, value);
    }
    throwIfFailed(m_kernel.setProperties(target, keyed));
}

// Gives a JavaScript array. Each reference in it goes through wrap(), which asks the kernel for
// its class, so a long list costs one lookup per element.
QJSValue ScriptHost::elements(int handle, const QString& key)
{
    const auto result = m_kernel.elements(reference(handle), key.toStdString());
    if (throwIfFailed(result))
        return {};
    return toJS(result.value);
}

// Serves item(), byId() and named(). The specifier is built first and then resolved at once, so a
// failed lookup is thrown here and not at the first use of the object.
QJSValue ScriptHost::element(int handle, const QString& key, const QString& form, const QJSValue& selector)
{
    const auto& container = reference(handle);
    ScriptValue made;
    if (form == QStringLiteral("index")) {
        const double index = selector.toNumber();
        // Both tests are needed: infinity equals its own trunc(), and 1.5 is finite. A missing
        // argument becomes NaN and is refused as well. Zero and negative numbers pass and are left
        // to the kernel.
        if (!std::isfinite(index) || index != std::trunc(index)) {
            throwError(
                KQFileScripting::scriptValueErrorNumber, QStringLiteral("An index must be a whole number."));
            return {};
        }
        made = ScriptKernel::byIndex(container, key.toStdString(), static_cast<std::int64_t>(index));
    } else if (form == QStringLiteral("id"))
        made = ScriptKernel::byUniqueID(container, key.toStdString(), selector.toString().toStdString());
    else
        made = ScriptKernel::byName(container, key.toStdString(), selector.toString().toStdString());
    // As a script's "get item 1" does, the answer names the object found, by its own specifier, so
    // that it keeps naming that object when others come and go.
    const auto found = m_kernel.run(made, [](KQFileScripting::ScriptObject& object) {
        // A missing value is the sign that the object has no specifier of its own; the return
        // below then falls back to the one it was found by.
        return object.objectSpecifier() ? ScriptKernel::reference(object) : ScriptValue {};
    });
    if (throwIfFailed(found))
        return {};
    return wrap(found.value.isMissing() ? made : found.value);
}

// An answer that holds no number counts as 0.
int ScriptHost::count(int handle, const QString& key)
{
    const auto result = m_kernel.count(reference(handle), key.toStdString());
    if (throwIfFailed(result))
        return 0;
    return static_cast<int>(result.value.number().value_or(0));
}

void ScriptHost::remove(int handle, const QString& key, int index)
{
    throwIfFailed(m_kernel.remove(reference(handle), key.toStdString(), index));
}

// Two class names are kept apart. elementClass decides which property terms are accepted;
// requestedClass goes to the kernel and stays empty when the script names no kind.
QJSValue ScriptHost::make(int handle, const QString& key, const QJSValue& properties, const QString& kind)
{
    // The properties are given with terms of the new element's class.
    const auto& container = reference(handle);
    std::string elementClass;
    // Without a kind, the class is the one the dictionary gives for this element key, taken from
    // the first class in the container's lineage that has it.
    for (const auto* each : m_dictionary.lineage(classNameOf(container))) {
        for (const auto& element : each->elements) {
            if (element.key == key.toStdString() && elementClass.empty())
                elementClass = element.elementClass;
        }
    }
    std::string requestedClass;
    if (!kind.isEmpty()) {
        for (const auto& each : m_dictionary.classes) {
            // A kind may be given by its term or by its class name, and the first class that
            // matches is taken.
            if (requestedClass.empty()
                && (QString::fromStdString(each.term) == kind || QString::fromStdString(each.name) == kind))
                requestedClass = each.name;
        }
        if (requestedClass.empty()) {
            throwError(KQFileScripting::scriptValueErrorNumber,
                QStringLiteral("There is no kind of object called \u201c%1\u201d.").arg(kind));
            return {};
        }
        // The kind replaces the element's declared class, so that properties only this kind has
        // are accepted below.
        elementClass = requestedClass;
    }
    ScriptRecord keyed;
    // Only undefined means no properties; null is converted, turns out to be no record and is
    // refused.
    if (!properties.isUndefined()) {
        const auto given = fromJS(properties);
        const auto* fields = given.record();
        if (!fields) {
            throwError(KQFileScripting::scriptValueErrorNumber,
                QStringLiteral("Properties must be given as an object."));
            return {};
        }
        const auto lineage = m_dictionary.lineage(elementClass);
        for (const auto& [term, value] : *fields) {
            std::string found;
            for (const auto* each : lineage) {
                for (const auto& property : each->properties) {
                    if (property.term == term && found.empty())
                        found = property.key;
                }
            }
            if (found.empty()) {
                throwError(KQFileScripting::scriptCantSetErrorNumber,
                    QStringLiteral("That object doesn't have the property \u201c%1\u201d.")
                        .arg(QString::fromStdString(term)));
                return {};
            }
            keyed.emplace_back(found, value);
        }
    }
    // Reached only when every term was translated, so an unknown property creates nothing.
    const auto result = m_kernel.make(container, key.toStdString(), keyed, requestedClass);
    if (throwIfFailed(result))
        return {};
    return toJS(result.value);
}

// Unlike perform(), this passes the argument names to the kernel as the script wrote them, with no
// translation from terms. Both undefined and null mean no arguments.
QJSValue ScriptHost::command(int handle, const QString& key, const QJSValue& arguments)
{
    ScriptRecord named;
    if (!arguments.isUndefined() && !arguments.isNull()) {
        const auto given = fromJS(arguments);
        const auto* fields = given.record();
        if (!fields) {
            throwError(KQFileScripting::scriptValueErrorNumber,
                QStringLiteral("Command arguments must be given as an object."));
            return {};
        }
        // Copied, because fields points into given, which ends with this block.
        named = *fields;
    }
    const auto result = m_kernel.command(reference(handle), key.toStdString(), named);
    if (throwIfFailed(result))
        return {};
    return toJS(result.value);
}

// Throws nothing: a lookup that fails or gives no flag answers false, so a script can test an
// object that is gone.
bool ScriptHost::exists(int handle)
{
    return m_kernel.exists(reference(handle)).value.flag().value_or(false);
}

// Gives pairs of term and receiver class. The bootstrap makes a method from each, on the prototype
// of that class, and the method calls perform() with the term alone.
QJSValue ScriptHost::verbList()
{
    QJSValue list = m_engine.newArray(static_cast<quint32>(m_verbs.size()));
    for (std::size_t index = 0; index < m_verbs.size(); ++index) {
        QJSValue pair = m_engine.newArray(2);
        pair.setProperty(0, QString::fromStdString(m_verbs[index].term));
        pair.setProperty(1, QString::fromStdString(m_verbs[index].receiverClass));
        list.setProperty(static_cast<quint32>(index), pair);
    }
    return list;
}

QJSValue ScriptHost::perform(int handle, const QString& term, const QJSValue& arguments)
{
    const auto& receiver = reference(handle);
    const std::string verbTerm = term.toStdString();
    const KQFileScripting::ScriptVerb* verb = nullptr;
    // The verb of the receiver's own class or its nearest base that has one of that term.
    for (const auto* each : m_dictionary.lineage(classNameOf(receiver))) {
        // The lineage is the outer loop, so the nearest class wins whatever the order of the list:
        // a verb listed first for a base still gives way to one of the same term for the
        // receiver's own class.
        for (const auto& candidate : m_verbs) {
            if (!verb && candidate.term == verbTerm && candidate.receiverClass == each->name)
                verb = &candidate;
        }
    }
    if (!verb) {
        throwError(
            KQFileScripting::scriptCantSetErrorNumber, QStringLiteral("That object can't ") + term + ".");
        return {};
    }
    ScriptRecord keyed;
    if (!arguments.isUndefined() && !arguments.isNull()) {
        const auto given = fromJS(arguments);
        const auto* fields = given.record();
        if (!fields) {
            throwError(KQFileScripting::scriptValueErrorNumber,
                QStringLiteral("The arguments of ") + term + QStringLiteral(" must be given as an object."));
            return {};
        }
        for (const auto& [argumentTerm, value] : *fields) {
            // Arguments are known by the verb's own terms and not by the dictionary's. One unknown
            // argument stops the call before the verb has run.
            const auto* key = verb->keyOf(argumentTerm);
            if (!key) {
                throwError(KQFileScripting::scriptValueErrorNumber,
                    term + QStringLiteral(" takes no argument \u201C") + QString::fromStdString(argumentTerm)
                        + QStringLiteral("\u201D."));
                return {};
            }
            keyed.emplace_back(*key, value);
        }
    }
    // The kernel resolves the receiver and runs the verb on the live object. Besides the
    // arguments, the call carries the verb's event code and the root object.
    const auto result = m_kernel.run(receiver, [&](KQFileScripting::ScriptObject& object) {
        const KQFileScripting::ScriptVerbCall call {verb->eventCode, keyed, m_kernel.root()};
        return verb->perform(object, call);
    });
    if (throwIfFailed(result))
        return {};
    return toJS(result.value);
}

} // namespace OrvaneAppKit
