#include "OrvaneAppKit/Scripting/ORVDocumentObject.h"

#include "KQFileScripting/ScriptClass.h"
#include "OrvaneAppKit/Scripting/DocumentAssetCatalogScripting.h"
#include "OrvaneAppKit/Scripting/DocumentInterfaceScripting.h"
#include "OrvaneAppKit/Scripting/DocumentPathSelectionScripting.h"
#include "OrvaneAppKit/Scripting/DocumentPresentationScripting.h"
#include "OrvaneAppKit/Scripting/DocumentScriptingProperties.h"
#include "OrvaneAppKit/Scripting/DocumentViewStateScripting.h"
#include "OrvaneAppKit/Scripting/ORVScriptingRegistry.h"
#include "OrvaneAppKit/Scripting/ORVVariant.h"
#include "OrvaneAppKit/Scripting/ScriptingApplication.h"
#include "OrvaneAppKit/Scripting/ScriptingVariantCreation.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "platform/foundation/UUID.h"

#include <algorithm>

namespace OrvaneAppKit {

using KQFileScripting::ScriptClass;
using KQFileScripting::ScriptElement;
using KQFileScripting::ScriptObject;

const ScriptClass& ORVDocumentObject::classTable()
{
    static const ScriptClass table = [] {
        ScriptClass made("document", &ScriptClass::root());
        namespace Properties = DocumentScriptingProperties;
        DocumentPresentationScripting::addProperties(made);
        const auto documentOf = [](ScriptObject& object) -> ORVDocumentObject& {
            return static_cast<ORVDocumentObject&>(object);
        };
        made.add(KQFileScripting::ScriptProperty {"scriptingSymbolName",
            [documentOf](ScriptObject& object) { return Properties::symbolName(documentOf(object)); },
            [documentOf](ScriptObject& object, const KQFileScripting::ScriptValue& value) {
                Properties::setSymbolName(documentOf(object), value);
            }});
        made.add(KQFileScripting::ScriptProperty {"scriptingVisible",
            [documentOf](ScriptObject& object) { return Properties::visible(documentOf(object)); },
            [documentOf](ScriptObject& object, const KQFileScripting::ScriptValue& value) {
                Properties::setVisible(documentOf(object), value);
            }});
        made.add(KQFileScripting::ScriptProperty {"scriptingSelection",
            [documentOf](ScriptObject& object) { return Properties::selection(documentOf(object)); },
            [documentOf](ScriptObject& object, const KQFileScripting::ScriptValue& value) {
                Properties::setSelection(documentOf(object), value);
            }});
        made.add(ScriptElement {"scriptingVariants", "ORVVariant",
            [](ScriptObject& object) {
                ScriptElement::Objects objects;
                auto* document = dynamic_cast<ORVDocumentObject*>(&object);
                auto controller = document ? document->scripting().controller() : nullptr;
                if (!controller || !document->scripting().document())
                    return objects;
                auto variants = controller->variants()->all();
                std::stable_sort(variants.begin(), variants.end(),
                    [](const auto& a, const auto& b) { return a->zOrder() < b->zOrder(); });
                for (const auto& variant : variants) {
                    if (auto made = document->scripting().facade(variant))
                        objects.push_back(std::move(made));
                }
                return objects;
            },
            [](ScriptObject& object, std::string_view uniqueID) -> std::shared_ptr<ScriptObject> {
                auto* document = dynamic_cast<ORVDocumentObject*>(&object);
                const auto uuid = platform::UUID::fromString(uniqueID);
                if (!document || !uuid)
                    return nullptr;
                return document->scripting().facadeAs<ORVVariant>(
                    KQFile::ModelID {OrvaneCore::VariantModel::modelType(), *uuid});
            },
            {}, variantMaker()});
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
