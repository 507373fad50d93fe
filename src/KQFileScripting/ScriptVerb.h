#pragma once

// The commands scripts send to objects beyond reading and setting keys: each verb has its term,
// the class of object that receives it (its subclasses receive it too), its event code and the
// terms of its arguments with the argument keys the handler reads. The engine offers each verb as
// a method of its receiving class; the handler runs as the current script command and reports
// its own errors.

#include "KQFileScripting/ScriptValue.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace KQFileScripting {

class ScriptObject;

// One sending of a verb: its event code, its arguments keyed by their argument keys ("Items",
// "ToEdge"), and the root object the references among them are found from.
struct ScriptVerbCall {
    std::uint32_t eventCode = 0;
    const ScriptRecord& arguments;
    std::shared_ptr<ScriptObject> root;
};

struct ScriptVerb {
    // The result is the command's.
    using Handler = std::function<ScriptValue(ScriptObject& receiver, const ScriptVerbCall& call)>;

    std::string term;
    std::string receiverClass;
    std::uint32_t eventCode = 0;
    // (term, key) pairs.
    std::vector<std::pair<std::string, std::string>> arguments;
    Handler perform;

    // The argument key of a term; none for a term the verb does not take.
    const std::string* keyOf(std::string_view argumentTerm) const
    {
        for (const auto& [term, key] : arguments) {
            if (term == argumentTerm)
                return &key;
        }
        return nullptr;
    }
};

using ScriptVerbs = std::vector<ScriptVerb>;

} // namespace KQFileScripting
