/*
 * Builds the element entries through which scripts list, look up and delete the proxies,
 * adornments and slashes of a container. Listing and deletion call the caller's lists function
 * afresh each time, so an index counts in the order that function gives at that moment. Lookup by
 * ID bypasses the lists and asks the container's registry. A proxy is deleted here, inside a
 * scripting edit, while adornments and slashes go to removal functions of their own.
 */
#include "OrvaneAppKit/Scripting/PlacedInstanceElements.h"

#include "KQFileScripting/ModelFacade.h"
#include "KQFileScripting/ScriptingEdit.h"
#include "OrvaneAppKit/Scripting/ORVProxy.h"
#include "OrvaneAppKit/Scripting/ORVScriptingRegistry.h"
#include "OrvaneAppKit/Scripting/ORVSealedInstances.h"
#include "OrvaneCore/Document/AdornmentModel.h"
#include "OrvaneCore/Document/ProxyModel.h"
#include "OrvaneCore/Document/SlashModel.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "platform/foundation/UUID.h"

namespace OrvaneAppKit {

using KQFileScripting::ScriptElement;
using KQFileScripting::ScriptObject;

namespace {

using PlacedLists = std::function<std::optional<PlacedInstanceLists>(ORVFacade&)>;

// The number picks the kind: 0 for proxies, 1 for adornments, anything else for slashes. An object
// that isn't an ORVFacade, or whose lists function answers none, gives an empty result and no
// error.
ScriptElement::Objects placedInstanceObjects(ScriptObject& object, const PlacedLists& lists, int which)
{
    auto* container = dynamic_cast<ORVFacade*>(&object);
    const auto found = container ? lists(*container) : std::nullopt;
    if (!found)
        return {};
    auto& registry = container->scripting();
    if (which == 0)
        return registry.proxyFacades(found->proxies);
    if (which == 1)
        return registry.adornmentFacades(found->adornments);
    return registry.slashFacades(found->slashes);
}

// Facade and Model must be a matching pair: the ID is looked up under Model's type and the result
// is asked for as Facade. A text that doesn't parse as a UUID gives null.
template<class Facade, class Model> ScriptElement::ByUniqueID placedInstanceByID()
{
    return [](ScriptObject& object, std::string_view uniqueID) -> std::shared_ptr<ScriptObject> {
        auto* container = dynamic_cast<ORVFacade*>(&object);
        const auto uuid = platform::UUID::fromString(uniqueID);
        if (!container || !uuid)
            return nullptr;
        return container->scripting().facadeAs<Facade>(KQFile::ModelID {Model::modelType(), *uuid});
    };
}

} // namespace

// Each closure keeps its own copy of the lists function, so whatever that function captures must
// stay valid as long as the entries do.
std::vector<ScriptElement> placedInstanceElements(PlacedLists lists)
{
    ScriptElement proxies {"scriptingProxies", "ORVProxy",
        [lists](ScriptObject& object) { return placedInstanceObjects(object, lists, 0); },
        placedInstanceByID<ORVProxy, OrvaneCore::ProxyModel>(),
        [lists](ScriptObject& object, std::int64_t index) {
            const auto all = placedInstanceObjects(object, lists, 0);
            auto* container = dynamic_cast<ORVFacade*>(&object);
            std::shared_ptr<OrvaneCore::ProxyModel> proxy;
            // The range check comes before the cast to size_t, which would turn -1 into a huge
            // index. With three proxies, 0 to 2 pass, and 3 leaves the proxy null, which is
            // reported below.
            if (index >= 0 && index < static_cast<std::int64_t>(all.size()))
                if (auto facade = std::dynamic_pointer_cast<ORVFacade>(all[static_cast<std::size_t>(index)]))
                    proxy = facade->model<OrvaneCore::ProxyModel>();
            auto controller = container ? container->scripting().controller() : nullptr;
            if (!proxy || !controller || !container->scripting().document()) {
                KQFileScripting::ModelFacade::reportNoSuchObject(std::string("that proxy"));
                return;
            }
            KQFileScripting::ScriptingEdit::perform(
                *controller, std::string("Script Edit"), [&] { controller->proxies()->deleteObject(proxy); });
        }};
    ScriptElement adornments {"scriptingAdornments", "ORVAdornment",
        [lists](ScriptObject& object) { return placedInstanceObjects(object, lists, 1); },
        placedInstanceByID<ORVAdornment, OrvaneCore::AdornmentModel>(),
        [lists](ScriptObject& object, std::int64_t index) {
            auto* container = dynamic_cast<ORVFacade*>(&object);
            if (container)
                removeAdornmentElement(
                    index, placedInstanceObjects(object, lists, 1), container->scripting());
        }};
    ScriptElement slashes {"scriptingSlashes", "ORVSlash",
        [lists](ScriptObject& object) { return placedInstanceObjects(object, lists, 2); },
        placedInstanceByID<ORVSlash, OrvaneCore::SlashModel>(),
        [lists](ScriptObject& object, std::int64_t index) {
            auto* container = dynamic_cast<ORVFacade*>(&object);
            if (container)
                removeSlashElement(index, placedInstanceObjects(object, lists, 2), container->scripting());
        }};
    return {std::move(proxies), std::move(adornments), std::move(slashes)};
}

} // namespace OrvaneAppKit
