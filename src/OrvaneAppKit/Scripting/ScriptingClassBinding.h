#pragma once

// Binds a scripting class's keys to member functions of its facade class: the table entry finds
// the object's facade type and calls the accessor, so that overriding the accessor in a subclass
// is all a subclass needs to answer the key its own way.

#include "KQFileScripting/ScriptClass.h"
#include "KQFileScripting/ScriptObject.h"

#include <string>

namespace OrvaneAppKit::ScriptingBinding {

using KQFileScripting::ScriptValue;

template<class T>
KQFileScripting::ScriptProperty property(
    std::string key, ScriptValue (T::*get)() const, void (T::*set)(const ScriptValue&) = nullptr)
{
    KQFileScripting::ScriptProperty made {std::move(key), {}, {}};
    made.get = [get](KQFileScripting::ScriptObject& object) -> ScriptValue {
        auto* facade = dynamic_cast<T*>(&object);
        return facade ? (facade->*get)() : ScriptValue {};
    };
    if (set) {
        made.set = [set](KQFileScripting::ScriptObject& object, const ScriptValue& value) {
            if (auto* facade = dynamic_cast<T*>(&object))
                (facade->*set)(value);
        };
    }
    return made;
}

// A key answered by one accessor that takes the key's index, as item classes with many similar
// keys use.
template<class T, class Key>
KQFileScripting::ScriptProperty keyed(std::string name, Key key, ScriptValue (T::*get)(Key) const,
    void (T::*set)(Key, const ScriptValue&) = nullptr)
{
    KQFileScripting::ScriptProperty made {std::move(name), {}, {}};
    made.get = [get, key](KQFileScripting::ScriptObject& object) -> ScriptValue {
        auto* facade = dynamic_cast<T*>(&object);
        return facade ? (facade->*get)(key) : ScriptValue {};
    };
    if (set) {
        made.set = [set, key](KQFileScripting::ScriptObject& object, const ScriptValue& value) {
            if (auto* facade = dynamic_cast<T*>(&object))
                (facade->*set)(key, value);
        };
    }
    return made;
}

} // namespace OrvaneAppKit::ScriptingBinding
