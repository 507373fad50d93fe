#pragma once

// The engine-neutral core of scripting: what a script engine asks of the object model. Every
// request runs as one script command over the root object (a document or the application), finds
// its target anew from the target's specifier, and answers a value or the error number and
// message the object model reported. Main thread only.

#include "KQFileScripting/ScriptCommand.h"
#include "KQFileScripting/ScriptValue.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace KQFileScripting {

class ScriptObject;
class ScriptObjectSpecifier;

struct ScriptResult {
    ScriptValue value;
    int errorNumber = 0;
    std::string errorMessage;

    bool succeeded() const { return errorNumber == 0; }
    friend bool operator==(const ScriptResult&, const ScriptResult&) = default;
};

// Sets one key through the object's class table, reporting -10006 for a key it does not have or
// cannot set.
void setScriptProperty(ScriptObject& object, std::string_view key, const ScriptValue& value);

class ScriptKernel {
public:
    using Root = std::function<std::shared_ptr<ScriptObject>()>;
    using Specifier = std::shared_ptr<const ScriptObjectSpecifier>;

    explicit ScriptKernel(Root root);

    std::shared_ptr<ScriptObject> root() const { return m_root ? m_root() : nullptr; }

    // A target is an object reference, or missing value for the root itself.
    ScriptResult get(const ScriptValue& target, std::string_view key);
    ScriptResult set(const ScriptValue& target, std::string_view key, const ScriptValue& value);
    ScriptResult setProperties(const ScriptValue& target, const ScriptRecord& record);
    // The elements under the key, as references by which each is found again.
    ScriptResult elements(const ScriptValue& target, std::string_view key);
    ScriptResult count(const ScriptValue& target, std::string_view key);
    // Deletes the element at a 1-based index through the element's removal handler.
    ScriptResult remove(const ScriptValue& target, std::string_view key, std::int64_t index);
    // Makes a new element under the key with the properties of the record and answers a reference
    // to it; a requested class chooses among the classes the key holds.
    ScriptResult make(const ScriptValue& target, std::string_view key, const ScriptRecord& properties,
        std::string_view requestedClass = {});
    // Runs a command the target's class handles, with its named arguments, and answers its result;
    // -1708 when the class does not handle it.
    ScriptResult command(const ScriptValue& target, std::string_view key, const ScriptRecord& arguments);
    // Whether a reference still names exactly one object.
    ScriptResult exists(const ScriptValue& target);
    // Runs any other command's work with the target resolved, as the current command.
    ScriptResult run(const ScriptValue& target, const std::function<ScriptValue(ScriptObject&)>& work);

    // References to elements of a target, built without resolving anything: they are evaluated
    // when used.
    static ScriptValue byIndex(const ScriptValue& container, std::string key, std::int64_t index);
    static ScriptValue byName(const ScriptValue& container, std::string key, std::string name);
    static ScriptValue byUniqueID(const ScriptValue& container, std::string key, std::string uniqueID);
    static ScriptValue every(const ScriptValue& container, std::string key);

    // The object a target names; reports -1728 "That object no longer exists." when none.
    std::shared_ptr<ScriptObject> resolve(const ScriptValue& target) const;
    // A reference to the object: its own specifier.
    static ScriptValue reference(const ScriptObject& object);

private:
    Root m_root;
};

} // namespace KQFileScripting
