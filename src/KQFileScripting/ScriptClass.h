#pragma once

// One scripting class's tables: its property keys with getter and setter, its element keys with
// the list they answer and, where there is one, the lookup by unique identifier, and the
// commands its objects handle. Classes chain to
// their parent, so a key declared by a base is answered by every subclass that does not replace it.

#include "KQFileScripting/ScriptValue.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace KQFileScripting {

class ScriptObject;

struct ScriptProperty {
    using Getter = std::function<ScriptValue(ScriptObject&)>;
    using Setter = std::function<void(ScriptObject&, const ScriptValue&)>;

    std::string key;
    Getter get;
    // None for a read-only key.
    Setter set;
};

struct ScriptElement {
    using Objects = std::vector<std::shared_ptr<ScriptObject>>;
    using List = std::function<Objects(ScriptObject&)>;
    using ByUniqueID = std::function<std::shared_ptr<ScriptObject>(ScriptObject&, std::string_view)>;
    // Removes the element at a zero-based index of the list; reports its own errors.
    using Remove = std::function<void(ScriptObject&, std::int64_t)>;
    // Makes a new element with the properties of the record; none, with an error reported, when
    // it cannot.
    using Make = std::function<std::shared_ptr<ScriptObject>(ScriptObject&, const ScriptRecord&)>;
    // Makes a new element of the requested class (the element's own class when the script names
    // none), for element keys that hold objects of several classes; preferred to `make`.
    using MakeOfClass
        = std::function<std::shared_ptr<ScriptObject>(ScriptObject&, std::string_view, const ScriptRecord&)>;

    std::string key;
    std::string elementClass;
    List list;
    ByUniqueID byUniqueID;
    Remove remove;
    Make make = {};
    MakeOfClass makeOfClass = {};
};

// A command the class's objects handle (detach, reset and the like): the work runs as the current
// script command with the command's arguments and answers the command's result.
struct ScriptCommandHandler {
    using Handle = std::function<ScriptValue(ScriptObject&, const ScriptRecord& arguments)>;

    std::string key;
    Handle handle;
};

class ScriptClass {
public:
    ScriptClass(std::string name, const ScriptClass* parent)
        : m_name(std::move(name))
        , m_parent(parent)
    {
    }
    ScriptClass(const ScriptClass&) = delete;
    ScriptClass& operator=(const ScriptClass&) = delete;
    ScriptClass(ScriptClass&&) = default;

    // The class every scriptable object belongs to when it says nothing else: no keys.
    static const ScriptClass& root();

    const std::string& name() const { return m_name; }
    const ScriptClass* parent() const { return m_parent; }
    bool isKindOf(std::string_view className) const;

    // Declares or replaces a key of this class.
    ScriptClass& add(ScriptProperty property);
    ScriptClass& add(ScriptElement element);
    ScriptClass& add(ScriptCommandHandler command);

    // The key's entry in this class or the nearest base that declares it.
    const ScriptProperty* property(std::string_view key) const;
    const ScriptElement* element(std::string_view key) const;
    const ScriptCommandHandler* command(std::string_view key) const;

    // The keys declared here, in declaration order (not the inherited ones).
    const std::vector<ScriptProperty>& ownProperties() const { return m_properties; }
    const std::vector<ScriptElement>& ownElements() const { return m_elements; }
    const std::vector<ScriptCommandHandler>& ownCommands() const { return m_commands; }
    // Every key the class answers, bases first, each once.
    std::vector<std::string> allPropertyKeys() const;
    std::vector<std::string> allElementKeys() const;
    std::vector<std::string> allCommandKeys() const;

private:
    std::string m_name;
    const ScriptClass* m_parent;
    std::vector<ScriptProperty> m_properties;
    std::vector<ScriptElement> m_elements;
    std::vector<ScriptCommandHandler> m_commands;
};

} // namespace KQFileScripting
