/*
 * Describes one element to the script class through callbacks that reach the document when they
 * are called. Listing goes from the object to its controller, orders the variant models and turns
 * them into facades; lookup skips that walk and asks the registry for a facade by model ID.
 * Neither callback reports an error itself: a listing without a controller or document is empty,
 * and a lookup with a malformed identifier is null.
 */
#include "OrvaneAppKit/Scripting/DocumentVariantsScripting.h"

#include "KQFileScripting/ScriptClass.h"
#include "OrvaneAppKit/Scripting/ORVDocumentObject.h"
#include "OrvaneAppKit/Scripting/ORVScriptingRegistry.h"
#include "OrvaneAppKit/Scripting/ORVVariant.h"
#include "OrvaneAppKit/Scripting/ScriptingVariantCreation.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "platform/foundation/UUID.h"

#include <algorithm>

namespace OrvaneAppKit::DocumentVariantsScripting {

using KQFileScripting::ScriptElement;
using KQFileScripting::ScriptObject;

void addElement(KQFileScripting::ScriptClass& documentClass)
{
    documentClass.add(ScriptElement {"scriptingVariants", "ORVVariant",
        [](ScriptObject& object) {
            ScriptElement::Objects objects;
            auto* document = dynamic_cast<ORVDocumentObject*>(&object);
            auto controller = document ? document->scripting().controller() : nullptr;
            if (!controller || !document->scripting().document())
                return objects;
            auto variants = controller->variants()->all();
            // The stable sort keeps variants of equal z order as the controller lists them, so z
            // orders 2, 0, 2 come out as the 0 and then the two 2s in their former order.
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
}

} // namespace OrvaneAppKit::DocumentVariantsScripting
