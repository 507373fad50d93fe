/*
 * Offers a document's warnings palette and the application object to scripts by two routes. The
 * property getters answer references as script values, while propertyObject() answers the objects
 * themselves for the same two keys. Both routes get the palette from documentWarningsFacade(), so
 * they name the same facade; a key added to one needs adding to the other.
 */
#include "OrvaneAppKit/Scripting/DocumentInterfaceScripting.h"

#include "KQFileScripting/ScriptClass.h"
#include "KQFileScripting/ScriptKernel.h"
#include "OrvaneAppKit/Scripting/MainActorBridge.h"
#include "OrvaneAppKit/Scripting/ORVApplicationObject.h"
#include "OrvaneAppKit/Scripting/ORVDocumentObject.h"
#include "OrvaneAppKit/Scripting/ORVInterfaceRegistry.h"
#include "OrvaneAppKit/Scripting/ORVScriptingRegistry.h"

namespace OrvaneAppKit {

namespace {

// Null when the registry has no document; the getter turns that into an empty value, and
// propertyObject() passes it on.
std::shared_ptr<ORVWarningsPaletteFacade> documentWarningsFacade(const ORVDocumentObject& document)
{
    auto* owner = document.scripting().document();
    return owner ? ORVInterfaceRegistry::shared().warningsFacade(*owner) : nullptr;
}

} // namespace

void DocumentInterfaceScripting::addProperties(KQFileScripting::ScriptClass& documentClass)
{
    documentClass.add(KQFileScripting::ScriptProperty {"scriptingWarningsPalette",
        [](KQFileScripting::ScriptObject& object) {
            return mainActorSync([&]() -> KQFileScripting::ScriptValue {
                // The cast is unchecked and relies on this property being registered on the
                // document class alone.
                const auto facade = documentWarningsFacade(static_cast<ORVDocumentObject&>(object));
                return facade ? KQFileScripting::ScriptKernel::reference(*facade)
                              : KQFileScripting::ScriptValue {};
            });
        },
        {}});
    documentClass.add(KQFileScripting::ScriptProperty {"scriptingApplication",
        [](KQFileScripting::ScriptObject&) {
            return KQFileScripting::ScriptKernel::reference(*ORVApplicationObject::shared());
        },
        {}});
}

std::shared_ptr<KQFileScripting::ScriptObject> ORVDocumentObject::propertyObject(std::string_view key)
{
    if (key == "scriptingApplication")
        return ORVApplicationObject::shared();
    if (key == "scriptingWarningsPalette")
        return documentWarningsFacade(*this);
    return nullptr;
}

} // namespace OrvaneAppKit
