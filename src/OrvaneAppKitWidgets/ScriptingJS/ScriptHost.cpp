/*
 * Answers a script's object-model calls, each a name with a CBOR array of arguments. call() picks
 * the method; that method decodes its arguments with reference() and fromWire(), asks the kernel
 * and encodes the outcome, errors included, as an Answer. Objects cross the wire as handles,
 * indexes into m_references, which wrap() hands out and reference() looks up again.
 * setProperties() and make() use the dictionary to turn a script's terms into the keys the kernel
 * takes.
 */
#include "OrvaneAppKitWidgets/ScriptingJS/ScriptHost.h"

#include "KQFileScripting/ModelFacade.h"
#include "KQFileScripting/ScriptClass.h"
#include "KQFileScripting/ScriptKernel.h"
#include "KQFileScripting/ScriptObject.h"
#include "KQFileScripting/ScriptVerb.h"
#include "OrvaneAppKit/Scripting/ScriptingDictionary.h"
#include "OrvaneAppKitWidgets/ScriptingJS/ScriptWire.h"

#include <QCborMap>
#include <algorithm>
#include <cmath>

namespace OrvaneAppKitWidgets {

using KQFileScripting::ScriptKernel;
using KQFileScripting::ScriptList;
using KQFileScripting::ScriptRecord;
using KQFileScripting::ScriptResult;
using KQFileScripting::ScriptValue;

namespace {

// NaN stands for whatever isn't a number, including the undefined value that at() gives for an
// argument left out. reference(), element() and remove() test for it.
double scriptHostNumber(const QCborValue& value)
{
    if (value.isDouble())
        return value.toDouble();
    if (value.isInteger())
        return static_cast<double>(value.toInteger());
    return std::nan("");
}

// The value is undefined here just as it is after a successful set(), so only the presence of the
// Failure tells the two apart.
ScriptHost::Answer scriptHostFailure(int number, QString message)
{
    return ScriptHost::Answer {
        QCborValue(QCborValue::Undefined), ScriptHost::Failure {number, std::move(message)}};
}

ScriptHost::Answer scriptHostValue(QCborValue value)
{
    return ScriptHost::Answer {std::move(value), std::nullopt};
}

} // namespace

ScriptHost::ScriptHost(ScriptKernel& kernel, const ScriptingDictionary& dictionary,
    const std::vector<KQFileScripting::ScriptVerb>& verbs)
    : m_kernel(kernel)
    , m_dictionary(dictionary)
    , m_verbs(verbs)
{
    // Handle 0 is the root object.
    m_references.emplace_back();
}

// A handle that isn't a whole number in range gives null, not the default value held for the root
// at handle 0, so a bad handle isn't taken for the root. The result may point into m_references,
// so callers finish with it before wrap() can append there.
const ScriptValue& ScriptHost::reference(const QCborValue& handle) const
{
    static const ScriptValue none = KQFileScripting::ScriptNull {};
    const double number = scriptHostNumber(handle);
    // Written as !(number >= 0) so that NaN fails too. With three references held, 0, 1 and 2 pass
    // while 3, -1 and 1.5 don't.
    if (!(number >= 0) || number >= static_cast<double>(m_references.size()) || number != std::trunc(number))
        return none;
    return m_references[static_cast<std::size_t>(number)];
}

ScriptHost::Answer ScriptHost::answer(const ScriptResult& result)
{
    if (!result.succeeded())
        return scriptHostFailure(result.errorNumber, QString::fromStdString(result.errorMessage));
    return scriptHostValue(toWire(result.value));
}

// Asks the object itself through the kernel, so the name is that of whatever the reference finds
// now. It is empty when the run yields no text, and wrap() then answers null instead of a handle.
std::string ScriptHost::classNameOf(const ScriptValue& reference)
{
    const auto result = m_kernel.run(reference,
        [](KQFileScripting::ScriptObject& object) { return ScriptValue(object.scriptClass().name()); });
    return result.value.text() ? *result.value.text() : std::string();
}

QCborValue ScriptHost::wrap(const ScriptValue& reference)
{
    const std::string className = classNameOf(reference);
    if (className.empty())
        return QCborValue(nullptr);
    // An equal reference keeps the handle it already has. A new one takes the current size as its
    // handle and is appended at that very index: with only the root held, the first object becomes
    // handle 1. Both containers must grow together, or handles would name the wrong entries.
    auto [found, added] = m_handles.try_emplace(reference, static_cast<int>(m_references.size()));
    if (added)
        m_references.push_back(reference);
    return QCborValue(
        QCborTag(ScriptWire::referenceTag), QCborArray {found->second, QString::fromStdString(className)});
}

// Encodes a kernel value by the alternative it holds, going down into lists and records. Some
// kinds don't survive a round trip: an integer goes out as a double, a file URL as its path and
// the last alternative as its code, so fromWire() makes plain numbers or strings of them.
QCborValue ScriptHost::toWire(const ScriptValue& value)
{
    return std::visit(
        [&](const auto& held) -> QCborValue {
            using Held = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<Held, KQFileScripting::ScriptMissing>)
                return QCborValue(QCborValue::Undefined);
            else if constexpr (std::is_same_v<Held, KQFileScripting::ScriptNull>)
                return QCborValue(nullptr);
            else if constexpr (std::is_same_v<Held, bool>)
                return QCborValue(held);
            else if constexpr (std::is_same_v<Held, std::int64_t>)
                return QCborValue(static_cast<double>(held));
            else if constexpr (std::is_same_v<Held, double>)
                return QCborValue(held);
            else if constexpr (std::is_same_v<Held, std::string>)
                return QCborValue(QString::fromStdString(held));
            else if constexpr (std::is_same_v<Held, ScriptList>) {
                QCborArray array;
                for (const auto& each : held)
                    array.append(toWire(each));
                return array;
            } else if constexpr (std::is_same_v<Held, ScriptRecord>) {
                QCborMap object;
                for (const auto& [key, each] : held)
                    object.insert(QString::fromStdString(key), toWire(each));
                return object;
            } else if constexpr (std::is_same_v<Held, KQFileScripting::ScriptFileURL>)
                return QCborValue(QString::fromStdString(held.path));
            else if constexpr (std::is_same_v<Held, KQFileScripting::ScriptObjectRef>)
                return wrap(ScriptValue(held));
            else
                return QCborValue(static_cast<double>(held.code));
        },
        value.storage);
}

// Numbers become doubles whether CBOR carried them as integers or not, and a tagged handle becomes
// the reference stored for it. Undefined, other tags and other types give a default ScriptValue,
// which counts as missing.
ScriptValue ScriptHost::fromWire(const QCborValue& value) const
{
    switch (value.type()) {
    case QCborValue::Null:
        return KQFileScripting::ScriptNull {};
    case QCborValue::True:
        return true;
    case QCborValue::False:
        return false;
    case QCborValue::Integer:
    case QCborValue::Double:
        return scriptHostNumber(value);
    case QCborValue::String:
        return value.toString().toStdString();
    case QCborValue::Array: {
        const QCborArray array = value.toArray();
        ScriptList list;
        list.reserve(static_cast<std::size_t>(array.size()));
        for (const auto& each : array)
            list.push_back(fromWire(each));
        return list;
    }
    case QCborValue::Map: {
        const QCborMap object = value.toMap();
        ScriptRecord record;
        for (auto each = object.cbegin(); each != object.cend(); ++each)
            record.emplace_back(each.key().toString().toStdString(), fromWire(each.value()));
        return record;
    }
    case QCborValue::Tag:
        if (value.tag() == QCborTag(ScriptWire::referenceTag))
            return reference(value.taggedValue());
        return {};
    default:
        return {};
    }
}

// The methods don't check how many arguments came: at() past the end gives undefined, which
// decodes to an empty string, NaN, a null reference or a missing value, and the method or the
// kernel deals with that.
ScriptHost::Answer ScriptHost::call(const QString& name, const QCborArray& arguments)
{
    using Method = Answer (ScriptHost::*)(const QCborArray&);
    static const std::pair<const char*, Method> methods[] = {
        {"get", &ScriptHost::get},
        {"set", &ScriptHost::set},
        {"setProperties", &ScriptHost::setProperties},
        {"elements", &ScriptHost::elements},
        {"element", &ScriptHost::element},
        {"count", &ScriptHost::count},
        {"remove", &ScriptHost::remove},
        {"exists", &ScriptHost::exists},
        {"make", &ScriptHost::make},
        {"command", &ScriptHost::command},
        {"perform", &ScriptHost::perform},
    };
    for (const auto& [each, method] : methods) {
        if (name == QLatin1StringView(each))
            return (this->*method)(arguments);
    }
    return scriptHostFailure(KQFileScripting::scriptValueErrorNumber, QStringLiteral("Unknown host call."));
}

QCborArray ScriptHost::verbList() const
{
    QCborArray list;
    for (const auto& verb : m_verbs)
        list.append(
            QCborArray {QString::fromStdString(verb.term), QString::fromStdString(verb.receiverClass)});
    return list;
}

// The second argument goes to the kernel as it comes, with no lookup of terms in the dictionary;
// set(), elements() and count() do the same.
ScriptHost::Answer ScriptHost::get(const QCborArray& arguments)
{
    return answer(m_kernel.get(reference(arguments.at(0)), arguments.at(1).toString().toStdString()));
}

ScriptHost::Answer ScriptHost::set(const QCborArray& arguments)
{
    const auto result = m_kernel.set(
        reference(arguments.at(0)), arguments.at(1).toString().toStdString(), fromWire(arguments.at(2)));
    if (!result.succeeded())
        return answer(result);
    return scriptHostValue(QCborValue(QCborValue::Undefined));
}

// Every term is translated before the kernel is asked to set anything, so one unknown term fails
// the whole call with nothing set.
ScriptHost::Answer ScriptHost::setProperties(const QCborArray& arguments)
{
    // Scripts give terms; the object model takes keys of the object's class and its bases.
    const auto& target = reference(arguments.at(0));
    const auto lineage = m_dictionary.lineage(classNameOf(target));
    const auto given = fromWire(arguments.at(1));
    const auto* fields = given.record();
    if (!fields)
        return scriptHostFailure(KQFileScripting::scriptValueErrorNumber,
            QStringLiteral("Properties must be given as an object."));
    ScriptRecord keyed;
    for (const auto& [term, value] : *fields) {
        std::string key;
        for (const auto* each : lineage) {
            for (const auto& property : each->properties) {
                // The first match wins, so a term on an earlier class of the lineage hides the
                // same term on a later one.
                if (property.term == term && key.empty())
                    key = property.key;
            }
        }
        if (key.empty())
            return scriptHostFailure(KQFileScripting::scriptCantSetErrorNumber,
                QStringLiteral("That object doesn't have the property \u201c%1\u201d.")
                    .arg(QString::fromStdString(term)));
        keyed.emplace_back(key, value);
    }
    const auto result = m_kernel.setProperties(target, keyed);
    if (!result.succeeded())
        return answer(result);
    return scriptHostValue(QCborValue(QCborValue::Undefined));
}

ScriptHost::Answer ScriptHost::elements(const QCborArray& arguments)
{
    return answer(m_kernel.elements(reference(arguments.at(0)), arguments.at(1).toString().toStdString()));
}

// Builds a specifier from container, key, form and selector, then runs it at once, so that an
// element the kernel can't find ends as its error and not as a reference. A form other than index
// or id is taken as a name.
ScriptHost::Answer ScriptHost::element(const QCborArray& arguments)
{
    const auto& container = reference(arguments.at(0));
    const std::string key = arguments.at(1).toString().toStdString();
    const QString form = arguments.at(2).toString();
    const QCborValue& selector = arguments.at(3);
    ScriptValue made;
    if (form == QStringLiteral("index")) {
        const double index = scriptHostNumber(selector);
        // Refuses NaN, and with it a selector that isn't a number, as well as infinities and
        // fractions such as 1.5; -1 goes on to the kernel.
        if (!std::isfinite(index) || index != std::trunc(index))
            return scriptHostFailure(
                KQFileScripting::scriptValueErrorNumber, QStringLiteral("An index must be a whole number."));
        made = ScriptKernel::byIndex(container, key, static_cast<std::int64_t>(index));
    } else if (form == QStringLiteral("id"))
        made = ScriptKernel::byUniqueID(container, key, selector.toString().toStdString());
    else
        made = ScriptKernel::byName(container, key, selector.toString().toStdString());
    // As a script's "get item 1" does, the answer names the object found, by its own specifier, so
    // that it keeps naming that object when others come and go.
    const auto found = m_kernel.run(made, [](KQFileScripting::ScriptObject& object) {
        return object.objectSpecifier() ? ScriptKernel::reference(object) : ScriptValue {};
    });
    if (!found.succeeded())
        return answer(found);
    // The lambda gives missing for an object without a specifier of its own; the specifier built
    // above then serves instead.
    return scriptHostValue(wrap(found.value.isMissing() ? made : found.value));
}

ScriptHost::Answer ScriptHost::count(const QCborArray& arguments)
{
    const auto result = m_kernel.count(reference(arguments.at(0)), arguments.at(1).toString().toStdString());
    if (!result.succeeded())
        return answer(result);
    return scriptHostValue(
        QCborValue(static_cast<double>(static_cast<int>(result.value.number().value_or(0)))));
}

ScriptHost::Answer ScriptHost::remove(const QCborArray& arguments)
{
    const double index = scriptHostNumber(arguments.at(2));
    // The double is clamped before the cast, since converting one beyond int's range is undefined
    // in C++: 3e9 becomes 2147483647. A fraction is cut, 2.7 to 2, and NaN or infinity becomes 0.
    const auto result = m_kernel.remove(reference(arguments.at(0)), arguments.at(1).toString().toStdString(),
        std::isfinite(index) ? static_cast<int>(std::clamp(index, -2147483648.0, 2147483647.0)) : 0);
    if (!result.succeeded())
        return answer(result);
    return scriptHostValue(QCborValue(QCborValue::Undefined));
}

// Never answers a Failure: a kernel result that holds no flag simply reads as false.
ScriptHost::Answer ScriptHost::exists(const QCborArray& arguments)
{
    return scriptHostValue(
        QCborValue(m_kernel.exists(reference(arguments.at(0))).value.flag().value_or(false)));
}

// Settles the new element's class first, since its lineage decides which terms the properties may
// use. The container's entry for the key gives that class, unless the script names a kind, which
// takes its place. The kernel is told a class only if a kind was named; otherwise requestedClass
// stays empty.
ScriptHost::Answer ScriptHost::make(const QCborArray& arguments)
{
    // The properties are given with terms of the new element's class.
    const auto& container = reference(arguments.at(0));
    const std::string key = arguments.at(1).toString().toStdString();
    const QCborValue& properties = arguments.at(2);
    const QString kind = arguments.at(3).toString();
    std::string elementClass;
    for (const auto* each : m_dictionary.lineage(classNameOf(container))) {
        for (const auto& element : each->elements) {
            if (element.key == key && elementClass.empty())
                elementClass = element.elementClass;
        }
    }
    std::string requestedClass;
    if (!kind.isEmpty()) {
        for (const auto& each : m_dictionary.classes) {
            if (requestedClass.empty()
                && (QString::fromStdString(each.term) == kind || QString::fromStdString(each.name) == kind))
                requestedClass = each.name;
        }
        if (requestedClass.empty())
            return scriptHostFailure(KQFileScripting::scriptValueErrorNumber,
                QStringLiteral("There is no kind of object called \u201c%1\u201d.").arg(kind));
        elementClass = requestedClass;
    }
    ScriptRecord keyed;
    // Only undefined means no properties; null reaches the record check and is refused.
    if (!properties.isUndefined()) {
        const auto given = fromWire(properties);
        const auto* fields = given.record();
        if (!fields)
            return scriptHostFailure(KQFileScripting::scriptValueErrorNumber,
                QStringLiteral("Properties must be given as an object."));
        const auto lineage = m_dictionary.lineage(elementClass);
        for (const auto& [term, value] : *fields) {
            std::string found;
            for (const auto* each : lineage) {
                for (const auto& property : each->properties) {
                    if (property.term == term && found.empty())
                        found = property.key;
                }
            }
            // Returns before the kernel is asked to make anything, so an unknown property leaves
            // no object behind.
            if (found.empty())
                return scriptHostFailure(KQFileScripting::scriptCantSetErrorNumber,
                    QStringLiteral("That object doesn't have the property \u201c%1\u201d.")
                        .arg(QString::fromStdString(term)));
            keyed.emplace_back(found, value);
        }
    }
    return answer(m_kernel.make(container, key, keyed, requestedClass));
}

// Argument names go to the kernel untranslated, unlike those of perform(). Undefined and null both
// mean no arguments; any other value must be a record.
ScriptHost::Answer ScriptHost::command(const QCborArray& arguments)
{
    ScriptRecord named;
    const QCborValue& given = arguments.at(2);
    if (!given.isUndefined() && !given.isNull()) {
        const auto value = fromWire(given);
        const auto* fields = value.record();
        if (!fields)
            return scriptHostFailure(KQFileScripting::scriptValueErrorNumber,
                QStringLiteral("Command arguments must be given as an object."));
        named = *fields;
    }
    return answer(
        m_kernel.command(reference(arguments.at(0)), arguments.at(1).toString().toStdString(), named));
}

// The verb and the keys of its arguments are settled first, so an unknown verb or argument ends
// the call before the verb has run.
ScriptHost::Answer ScriptHost::perform(const QCborArray& arguments)
{
    const auto& receiver = reference(arguments.at(0));
    const QString term = arguments.at(1).toString();
    const std::string verbTerm = term.toStdString();
    const KQFileScripting::ScriptVerb* verb = nullptr;
    // The verb of the receiver's own class or its nearest base that has one of that term.
    for (const auto* each : m_dictionary.lineage(classNameOf(receiver))) {
        // Once verb is set, later matches are passed over, so a verb of the receiver's own class
        // beats one of the same term on a base, wherever the two stand in m_verbs.
        for (const auto& candidate : m_verbs) {
            if (!verb && candidate.term == verbTerm && candidate.receiverClass == each->name)
                verb = &candidate;
        }
    }
    if (!verb)
        return scriptHostFailure(
            KQFileScripting::scriptCantSetErrorNumber, QStringLiteral("That object can't ") + term + ".");
    ScriptRecord keyed;
    const QCborValue& given = arguments.at(2);
    if (!given.isUndefined() && !given.isNull()) {
        const auto value = fromWire(given);
        const auto* fields = value.record();
        if (!fields)
            return scriptHostFailure(KQFileScripting::scriptValueErrorNumber,
                QStringLiteral("The arguments of ") + term + QStringLiteral(" must be given as an object."));
        for (const auto& [argumentTerm, each] : *fields) {
            const auto* key = verb->keyOf(argumentTerm);
            if (!key)
                return scriptHostFailure(KQFileScripting::scriptValueErrorNumber,
                    term + QStringLiteral(" takes no argument \u201C") + QString::fromStdString(argumentTerm)
                        + QStringLiteral("\u201D."));
            keyed.emplace_back(*key, each);
        }
    }
    // The kernel finds the object behind receiver and hands it to the lambda, so the verb works on
    // the object itself, while its result is encoded like that of any other call.
    return answer(m_kernel.run(receiver, [&](KQFileScripting::ScriptObject& object) {
        const KQFileScripting::ScriptVerbCall call {verb->eventCode, keyed, m_kernel.root()};
        return verb->perform(object, call);
    }));
}

} // namespace OrvaneAppKitWidgets
