#pragma once

// The scripting dictionary: the terms scripts use for the scriptable classes, their property and
// element keys, the commands they handle and the enumerators of every code table, read from the JSON compiled
// into the library. Script engines take their names from it; the class tables it names are the ones the
// object model answers.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace KQFileScripting {
class ScriptClass;
}

namespace OrvaneAppKit {

struct ScriptingDictionary {
    struct Property {
        std::string term;
        std::string key;
        std::string type;
        bool writable = false;
    };
    struct Element {
        std::string term;
        std::string key;
        std::string elementClass;
    };
    // A command the class's objects handle; scripts call it as a method named by the term.
    struct Command {
        std::string term;
        std::string key;
    };
    struct Class {
        std::string name;
        std::string inherits;
        std::string term;
        bool isAbstract = false;
        std::vector<Property> properties;
        std::vector<Element> elements;
        std::vector<Command> commands;
    };
    struct Enumerator {
        std::string term;
        std::string code;
    };
    struct Enumeration {
        std::string name;
        std::vector<Enumerator> enumerators;
    };

    std::vector<Class> classes;
    std::vector<Enumeration> enumerations;

    // The dictionary compiled into the library, parsed once.
    static const ScriptingDictionary& shared();
    static std::string_view text();
    // Parses a dictionary text; none when it is not one.
    static std::optional<ScriptingDictionary> parse(std::string_view text);

    const Class* classNamed(std::string_view name) const;
    // The class and its bases, the class first.
    std::vector<const Class*> lineage(std::string_view name) const;

    // The tables of every scriptable class of the object model.
    static const std::vector<const KQFileScripting::ScriptClass*>& classTables();
};

} // namespace OrvaneAppKit
