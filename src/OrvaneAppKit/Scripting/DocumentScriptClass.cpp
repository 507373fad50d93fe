/*
 * Builds the class table for documents when it is first asked for, starting from the root script
 * class and letting each feature add its own keys, then hands out that same table on later calls.
 */
#include "OrvaneAppKit/Scripting/DocumentScriptClass.h"

#include "KQFileScripting/ScriptClass.h"
#include "OrvaneAppKit/Scripting/DocumentAssetCatalogScripting.h"
#include "OrvaneAppKit/Scripting/DocumentInterfaceScripting.h"
#include "OrvaneAppKit/Scripting/DocumentPathSelectionScripting.h"
#include "OrvaneAppKit/Scripting/DocumentPresentationScripting.h"
#include "OrvaneAppKit/Scripting/DocumentScriptingProperties.h"
#include "OrvaneAppKit/Scripting/DocumentVariantsScripting.h"
#include "OrvaneAppKit/Scripting/DocumentViewStateScripting.h"
#include "OrvaneAppKit/Scripting/ScriptingApplication.h"

namespace OrvaneAppKit {

using KQFileScripting::ScriptClass;

const ScriptClass& documentScriptClass()
{
    // C++ runs this initialiser once, even when several threads call together. The table is const
    // afterwards, so a new key has to be added before the block returns.
    static const ScriptClass table = [] {
        ScriptClass made("document", &ScriptClass::root());
        DocumentPresentationScripting::addProperties(made);
        DocumentScriptingProperties::addProperties(made);
        DocumentVariantsScripting::addElement(made);
        addAssetCatalogScripting(made);
        addOpenDocumentsScripting(made);
        DocumentPathSelectionScripting::addProperties(made);
        DocumentViewStateScripting::addProperties(made);
        DocumentInterfaceScripting::addProperties(made);
        return made;
    }();
    return table;
}

} // namespace OrvaneAppKit
