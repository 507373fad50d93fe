/*
 * Supplies the class table of documents by forwarding to the documentScriptClass function.
 */
#include "OrvaneAppKit/Scripting/ORVDocumentObject.h"

#include "OrvaneAppKit/Scripting/DocumentScriptClass.h"

namespace OrvaneAppKit {

const KQFileScripting::ScriptClass& ORVDocumentObject::classTable()
{
    return documentScriptClass();
}

} // namespace OrvaneAppKit
