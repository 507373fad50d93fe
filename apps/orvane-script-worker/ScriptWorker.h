#pragma once

// The JavaScript side of a script run, in a process of its own so that a script that exhausts
// memory or the engine cannot take the editor with it. The editor sends the scripting dictionary
// and the verbs, then scripts to evaluate; every property, element and command a script reaches
// is a call back to the editor over the socket, answered before the script goes on.

#include "OrvaneAppKitWidgets/ScriptingJS/ScriptWire.h"

#include <QCborMap>
#include <QCborValue>
#include <QJSEngine>
#include <QJSValue>
#include <QObject>
#include <QString>
#include <string>

class ScriptWorker final : public QObject {
    Q_OBJECT
public:
    explicit ScriptWorker(int descriptor);

    // The exit status when the editor's side of the conversation went wrong (a frame too large,
    // not CBOR, cut short, a socket that cannot be read), which is said on the standard error.
    static constexpr int failureStatus = 3;

    // Serves the editor until it closes the socket; the process's exit status.
    int serve();

    // One host call, answered by the editor; its error is thrown into the script.
    Q_INVOKABLE QJSValue call(const QString& method, const QJSValue& arguments);
    Q_INVOKABLE void installWrapper(const QJSValue& wrapper) { m_wrapper = wrapper; }
    Q_INVOKABLE QJSValue verbList() const { return m_verbs; }

private:
    void setUp(const QCborMap& setup);
    QCborMap evaluate(const QCborMap& request);
    QCborValue toWire(const QJSValue& value, int depth);
    QJSValue fromWire(const QCborValue& value);
    static int conversationFailed(const std::string& what);
    [[noreturn]] static void editorGone(const OrvaneAppKitWidgets::ScriptWire::ReadFailure& failure);

    int m_descriptor;
    QJSEngine m_engine;
    QJSValue m_wrapper;
    QJSValue m_verbs;
};
