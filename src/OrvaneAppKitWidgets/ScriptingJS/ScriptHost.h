#pragma once

// The editor's side of a script's calls: each call names its object by a handle into the table
// of references the engine gave out, runs one kernel request and converts the answer to the
// script worker's wire values, or gives the object model's error as a number and a message.
// Private to the engine.

#include "KQFileScripting/ScriptValue.h"
#include "OrvaneAppKitWidgets/Namespace.h"

#include <QCborArray>
#include <QCborValue>
#include <QString>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace KQFileScripting {
class ScriptKernel;
struct ScriptResult;
struct ScriptVerb;
} // namespace KQFileScripting

namespace OrvaneAppKit {
struct ScriptingDictionary;
} // namespace OrvaneAppKit

namespace OrvaneAppKitWidgets {

class ScriptHost final {
public:
    struct Failure {
        int number = 0;
        QString message;
    };
    // A call's answer: the value, or the error to throw into the script.
    struct Answer {
        QCborValue value;
        std::optional<Failure> failure;
    };

    ScriptHost(KQFileScripting::ScriptKernel& kernel, const ScriptingDictionary& dictionary,
        const std::vector<KQFileScripting::ScriptVerb>& verbs);

    // One call of the worker's host: get, set, setProperties, elements, element, count, remove,
    // exists, make, command or perform, with its arguments as the script gave them.
    Answer call(const QString& name, const QCborArray& arguments);
    // The verbs as [term, receiving class] pairs.
    QCborArray verbList() const;

    // A reference as the [handle, class name] pair the worker wraps; null when it names nothing.
    QCborValue wrap(const KQFileScripting::ScriptValue& reference);
    QCborValue toWire(const KQFileScripting::ScriptValue& value);
    KQFileScripting::ScriptValue fromWire(const QCborValue& value) const;

private:
    const KQFileScripting::ScriptValue& reference(const QCborValue& handle) const;
    std::string classNameOf(const KQFileScripting::ScriptValue& reference);
    Answer answer(const KQFileScripting::ScriptResult& result);

    Answer get(const QCborArray& arguments);
    Answer set(const QCborArray& arguments);
    Answer setProperties(const QCborArray& arguments);
    Answer elements(const QCborArray& arguments);
    Answer element(const QCborArray& arguments);
    Answer count(const QCborArray& arguments);
    Answer remove(const QCborArray& arguments);
    Answer exists(const QCborArray& arguments);
    // The kind, when given, is the term or the name of the class to make, for element keys that
    // hold several classes ("canvasItems").
    Answer make(const QCborArray& arguments);
    // A command of the object's class; the arguments are an object of named arguments, or nothing.
    Answer command(const QCborArray& arguments);
    // One verb sent to an object: the arguments are an object of argument terms, or undefined.
    Answer perform(const QCborArray& arguments);

    KQFileScripting::ScriptKernel& m_kernel;
    const ScriptingDictionary& m_dictionary;
    const std::vector<KQFileScripting::ScriptVerb>& m_verbs;
    // A reference handed out again keeps its handle, so that a script that asks for the same
    // objects over and over does not grow the table.
    std::vector<KQFileScripting::ScriptValue> m_references;
    std::unordered_map<KQFileScripting::ScriptValue, int> m_handles;
};

} // namespace OrvaneAppKitWidgets
