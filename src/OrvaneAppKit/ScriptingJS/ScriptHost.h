#pragma once

// What the JavaScript prototypes call: each call names its object by a handle into the table of
// references the engine gave out, runs one kernel request and converts the answer, throwing the
// object model's error as a JavaScript Error with "number" and "message". Private to the engine.

#include "KQFileScripting/ScriptValue.h"

#include <QJSValue>
#include <QObject>
#include <QString>
#include <QVariant>
#include <vector>

class QJSEngine;

namespace KQFileScripting {
class ScriptKernel;
struct ScriptResult;
struct ScriptVerb;
} // namespace KQFileScripting

namespace OrvaneAppKit {

struct ScriptingDictionary;

class ScriptHost final : public QObject {
    Q_OBJECT
public:
    ScriptHost(QJSEngine& engine, KQFileScripting::ScriptKernel& kernel,
        const ScriptingDictionary& dictionary, const std::vector<KQFileScripting::ScriptVerb>& verbs);

    // The wrapper for a reference: [handle, class name], made into an object by the prototypes.
    QJSValue wrap(const KQFileScripting::ScriptValue& reference);
    QJSValue toJS(const KQFileScripting::ScriptValue& value);
    KQFileScripting::ScriptValue fromJS(const QJSValue& value);

    Q_INVOKABLE void installWrapper(const QJSValue& wrapper) { m_wrapper = wrapper; }
    Q_INVOKABLE QJSValue root();
    Q_INVOKABLE QJSValue get(int handle, const QString& key);
    Q_INVOKABLE void set(int handle, const QString& key, const QJSValue& value);
    Q_INVOKABLE void setProperties(int handle, const QJSValue& record);
    Q_INVOKABLE QJSValue elements(int handle, const QString& key);
    Q_INVOKABLE QJSValue element(
        int handle, const QString& key, const QString& form, const QJSValue& selector);
    Q_INVOKABLE int count(int handle, const QString& key);
    Q_INVOKABLE void remove(int handle, const QString& key, int index);
    Q_INVOKABLE bool exists(int handle);
    // The kind, when given, is the term or the name of the class to make, for element keys that
    // hold several classes ("canvasItems").
    Q_INVOKABLE QJSValue make(
        int handle, const QString& key, const QJSValue& properties, const QString& kind);
    // A command of the object's class; the arguments are an object of named arguments, or nothing.
    Q_INVOKABLE QJSValue command(int handle, const QString& key, const QJSValue& arguments);
    // The verbs as [term, receiving class] pairs, and one verb sent to an object: the arguments
    // are an object of argument terms, or undefined.
    Q_INVOKABLE QJSValue verbList();
    Q_INVOKABLE QJSValue perform(int handle, const QString& term, const QJSValue& arguments);

private:
    const KQFileScripting::ScriptValue& reference(int handle) const;
    // Throws the result's error into the script; true when there was one.
    bool throwIfFailed(const KQFileScripting::ScriptResult& result);
    void throwError(int number, const QString& message);
    std::string classNameOf(const KQFileScripting::ScriptValue& reference);

    QJSEngine& m_engine;
    KQFileScripting::ScriptKernel& m_kernel;
    const ScriptingDictionary& m_dictionary;
    const std::vector<KQFileScripting::ScriptVerb>& m_verbs;
    QJSValue m_wrapper;
    std::vector<KQFileScripting::ScriptValue> m_references;
};

} // namespace OrvaneAppKit
