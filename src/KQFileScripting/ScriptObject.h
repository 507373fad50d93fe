#pragma once

// Anything a script can hold a reference to: an object of some scripting class, with the
// specifier by which scripts name it again later. Model facades and the scripting objects of
// values inside model objects both derive from it.

#include "KQFileScripting/ScriptValue.h"

#include <memory>
#include <string>
#include <string_view>

namespace KQFileScripting {

class ScriptClass;
class ScriptObjectSpecifier;

class ScriptObject : public std::enable_shared_from_this<ScriptObject> {
public:
    virtual ~ScriptObject() = default;

    // The class whose key and element tables answer for this object.
    virtual const ScriptClass& scriptClass() const;
    // How scripts name this object; none when it cannot be named (its container is gone).
    virtual std::shared_ptr<const ScriptObjectSpecifier> objectSpecifier() const { return nullptr; }
    // The unique identifier text by which containers find it; empty when it has none.
    virtual std::string uniqueID() const { return {}; }
    // Sets the keys of the record in order, stopping at the first that reports an error. Model
    // facades make the whole record one undo step.
    virtual void setScriptingProperties(const ScriptRecord& record);
    // The object a property of this one stands for (a text item's rich text), made afresh at each
    // call; none when the key names no such object.
    virtual std::shared_ptr<ScriptObject> propertyObject(std::string_view) { return nullptr; }
};

} // namespace KQFileScripting
