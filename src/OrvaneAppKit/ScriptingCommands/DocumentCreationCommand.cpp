/*
 * Makes new documents and inspector windows for scripts and answers with a reference to what was
 * made, or with an empty value when nothing was. Both verbs take an optional record of properties,
 * whose terms are translated to property keys and then set on the new object in the order given.
 * For a document the verb translates them before the document is made; for an inspector that waits
 * until it is open, since its class decides the terms.
 */
#include "OrvaneAppKit/ScriptingCommands/DocumentCreationCommand.h"

#include "KQFileScripting/FourCharCode.h"
#include "KQFileScripting/ScriptClass.h"
#include "KQFileScripting/ScriptCommand.h"
#include "KQFileScripting/ScriptKernel.h"
#include "OrvaneAppKit/Document/OrvaneDocument.h"
#include "OrvaneAppKit/Scripting/ORVDocumentObject.h"
#include "OrvaneAppKit/Scripting/ORVScriptingRegistry.h"
#include "OrvaneAppKit/Scripting/ScriptingApplication.h"
#include "OrvaneAppKit/Scripting/ScriptingCreation.h"
#include "OrvaneAppKit/Scripting/ScriptingDictionary.h"
#include "platform/ui/DocumentController.h"

namespace OrvaneAppKit::DocumentCreationCommand {

using KQFileScripting::ScriptRecord;
using KQFileScripting::ScriptValue;

namespace {

// Reported both when there is no documents service and when the new document is of another class
// than OrvaneDocument.
constexpr int documentCreationErrorNumber = 8;

// A record given with the terms of the class (or keys already) as keys of its properties; terms
// the class does not have are kept, so that setting them reports the error.
ScriptRecord creationKeyedProperties(const ScriptValue& given, std::string_view className)
{
    ScriptRecord keyed;
    // A value that is no record, such as an argument left out, counts as no properties and is no
    // error.
    const auto* record = given.record();
    if (!record)
        return keyed;
    const auto lineage = ScriptingDictionary::shared().lineage(className);
    for (const auto& [term, value] : *record) {
        std::string key = term;
        for (const auto* each : lineage) {
            for (const auto& property : each->properties) {
                // The second test fails once the key has been replaced, so the first class in the
                // lineage to translate a term decides and a later one cannot translate it again.
                if (property.term == term && key == term)
                    key = property.key;
            }
        }
        keyed.emplace_back(std::move(key), value);
    }
    return keyed;
}

ScriptValue creationArgument(const ScriptRecord& arguments, std::string_view key)
{
    for (const auto& [name, value] : arguments) {
        if (name == key)
            return value;
    }
    return {};
}

} // namespace

ScriptValue makeDocument(const ScriptRecord& properties)
{
    bool visible = true;
    ScriptRecord remaining;
    for (const auto& [key, value] : properties) {
        // Visibility is taken out because it decides whether windows are made and is not set on
        // the document object. A value that is no boolean is dropped, and the document is shown.
        if (key == "scriptingVisible") {
            if (const auto* flag = std::get_if<bool>(&value.storage))
                visible = *flag;
        } else {
            remaining.emplace_back(key, value);
        }
    }
    auto* documents = ScriptingApplication::shared().documents;
    auto* document = documents ? dynamic_cast<OrvaneDocument*>(&documents->newDocument()) : nullptr;
    if (!document) {
        // Outside a script command there is nothing to carry the error, and the empty value is the
        // only sign of failure.
        if (auto* command = KQFileScripting::ScriptCommand::currentCommand()) {
            command->setScriptErrorNumber(documentCreationErrorNumber);
            command->setScriptErrorString("Couldn't create the document.");
        }
        return {};
    }
    // The content is filled in before the windows are made and before the properties are set, so
    // both meet a populated document.
    document->populateIfEmpty();
    if (visible)
        document->makeWindowControllers();
    if (auto object = ORVScriptingRegistry::of(*document).documentObject()) {
        for (const auto& [key, value] : remaining)
            KQFileScripting::setScriptProperty(*object, key, value);
    }
    return KQFileScripting::ScriptKernel::reference(*ScriptingApplication::documentReference(*document));
}

ScriptValue makeInspector(const ScriptValue& properties)
{
    // The service may be unset, and when set it may still return no inspector; both cases take the
    // same way out below.
    const auto& open = ScriptingApplication::shared().newInspector;
    auto inspector = open ? open() : nullptr;
    const auto* given = properties.record();
    if (!inspector) {
        // Only a script that gave properties gets this far, with no object to put them on; a plain
        // request just ends with the empty value.
        if (given && !given->empty())
            applyNewObjectProperties({}, nullptr);
        return {};
    }
    // Set one by one: a refused key does not stop the others.
    for (const auto& [key, value] : creationKeyedProperties(properties, inspector->scriptClass().name()))
        KQFileScripting::setScriptProperty(*inspector, key, value);
    return KQFileScripting::ScriptKernel::reference(*inspector);
}

const KQFileScripting::ScriptVerbs& verbs()
{
    static const KQFileScripting::ScriptVerbs made = [] {
        KQFileScripting::ScriptVerbs list;
        const auto code = KQFileScripting::fourCharCode("crel");
        // Both verbs have the same event code and receiver, so only their terms tell them apart.
        list.push_back({"makeDocument", "document", code, {{"withProperties", "KeyDictionary"}},
            [](KQFileScripting::ScriptObject&, const KQFileScripting::ScriptVerbCall& call) {
                return makeDocument(
                    creationKeyedProperties(creationArgument(call.arguments, "KeyDictionary"), "document"));
            }});
        list.push_back({"makeInspector", "document", code, {{"withProperties", "KeyDictionary"}},
            [](KQFileScripting::ScriptObject&, const KQFileScripting::ScriptVerbCall& call) {
                return makeInspector(creationArgument(call.arguments, "KeyDictionary"));
            }});
        return list;
    }();
    return made;
}

} // namespace OrvaneAppKit::DocumentCreationCommand
