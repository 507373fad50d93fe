/*
 * Makes the open documents reachable from scripts by the unique ID of their document model. The
 * specifier and the element entry work as a pair: the first writes down a key and an ID, and the
 * second lists the open documents under that key and finds one by that ID. Both listing and lookup
 * walk the application's document controller anew on each call, so a closed document drops out of
 * the results at once.
 */
#include "OrvaneAppKit/Scripting/ScriptingApplication.h"

#include "KQFileScripting/ScriptClass.h"
#include "OrvaneAppKit/Document/OrvaneDocument.h"
#include "OrvaneAppKit/Scripting/ORVDocumentObject.h"
#include "OrvaneAppKit/Scripting/ORVScriptingRegistry.h"
#include "OrvaneCore/Document/DocumentModel.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "platform/ui/DocumentController.h"

namespace OrvaneAppKit {

using KQFileScripting::ScriptObject;

namespace {

// Shared by the specifier and the element entry; if the two differed, a reference handed to a
// script would no longer resolve.
constexpr const char* openDocumentsKey = "scriptingDocuments";

// Empty when the document has no controller or no model, so callers that compare IDs have to rule
// out the empty text first.
std::string scriptedDocumentID(const OrvaneDocument& document)
{
    const auto& controller = document.modelController();
    const auto model = controller ? controller->document() : nullptr;
    return model ? model->id().stringValue() : std::string();
}

// Stands for a document in a result: the script gets its specifier, and every use resolves that to
// the document's own scripting object.
class ScriptedDocumentReference final : public ScriptObject {
public:
    explicit ScriptedDocumentReference(
        std::shared_ptr<const KQFileScripting::ScriptObjectSpecifier> specifier)
        : m_specifier(std::move(specifier))
    {
    }
    // No keys of its own: what the script names through it is the document found anew.
    const KQFileScripting::ScriptClass& scriptClass() const override
    {
        return KQFileScripting::ScriptClass::root();
    }
    std::shared_ptr<const KQFileScripting::ScriptObjectSpecifier> objectSpecifier() const override
    {
        return m_specifier;
    }

private:
    std::shared_ptr<const KQFileScripting::ScriptObjectSpecifier> m_specifier;
};

// Documents of other kinds and closed ones are left out, and the list is empty when no document
// controller is installed. The pointers are borrowed from the controller's documents, so use them
// at once and don't keep them.
std::vector<OrvaneDocument*> scriptedOpenDocuments()
{
    std::vector<OrvaneDocument*> open;
    if (auto* documents = ScriptingApplication::shared().documents) {
        for (const auto& each : documents->documents()) {
            if (auto* document = dynamic_cast<OrvaneDocument*>(each.get()); document && !document->isClosed())
                open.push_back(document);
        }
    }
    return open;
}

} // namespace

ScriptingApplication& ScriptingApplication::shared()
{
    static ScriptingApplication application;
    return application;
}

std::shared_ptr<const KQFileScripting::ScriptObjectSpecifier> ScriptingApplication::documentSpecifier(
    OrvaneDocument& document)
{
    // The ID is taken as text at this moment; the specifier holds no pointer to the document.
    return std::make_shared<KQFileScripting::UniqueIDSpecifier>(
        nullptr, nullptr, openDocumentsKey, scriptedDocumentID(document));
}

std::shared_ptr<ScriptObject> ScriptingApplication::documentReference(OrvaneDocument& document)
{
    return std::make_shared<ScriptedDocumentReference>(documentSpecifier(document));
}

void addOpenDocumentsScripting(KQFileScripting::ScriptClass& documentClass)
{
    documentClass.add(KQFileScripting::ScriptElement {openDocumentsKey, "document",
        [](ScriptObject&) {
            KQFileScripting::ScriptElement::Objects objects;
            for (auto* document : scriptedOpenDocuments()) {
                if (auto object = ORVScriptingRegistry::of(*document).documentObject())
                    objects.push_back(std::move(object));
            }
            return objects;
        },
        [](ScriptObject&, std::string_view uniqueID) -> std::shared_ptr<ScriptObject> {
            for (auto* document : scriptedOpenDocuments()) {
                // An empty ID must not match, because a document without a model answers an empty
                // ID too and would be returned for it.
                if (!uniqueID.empty() && scriptedDocumentID(*document) == uniqueID)
                    return ORVScriptingRegistry::of(*document).documentObject();
            }
            return nullptr;
        },
        {}});
}

} // namespace OrvaneAppKit
