/*
 * Answers scripts that talk to the application, through one process-wide object whose class table
 * is built once, on first use. One array of keys and lookup functions feeds both the class table,
 * which hands scripts a reference to a palette, and propertyObject, which returns the object
 * itself, so the two agree on the palette keys. Inspector windows are elements: they are listed,
 * found by ID and closed by index, each time from a fresh list taken from the shared interface
 * registry.
 */
#include "OrvaneAppKit/Scripting/ORVApplicationObject.h"

#include "KQFileScripting/ModelFacade.h"
#include "KQFileScripting/ScriptClass.h"
#include "KQFileScripting/ScriptKernel.h"
#include "KQFileScripting/ScriptObjectSpecifier.h"
#include "OrvaneAppKit/Scripting/MainActorBridge.h"
#include "OrvaneAppKit/Scripting/ORVInterfaceRegistry.h"
#include "OrvaneAppKit/ViewModel/AdornmentSeedLibrary.h"

#include <charconv>

namespace OrvaneAppKit {

namespace {

using KQFileScripting::ScriptObject;
using KQFileScripting::ScriptValue;

struct ApplicationKeyed {
    const char* key;
    // A plain function pointer: the lambdas below capture nothing and spell out their return type,
    // so they convert to it whatever pointer type the registry gives back.
    std::shared_ptr<ScriptObject> (*facade)();
};

// A row added here appears both as a property in classTable and as an object in propertyObject.
const ApplicationKeyed applicationFacadeKeys[] {
    {"scriptingToolPalette",
        []() -> std::shared_ptr<ScriptObject> {
            return ORVInterfaceRegistry::shared().palette(ORVPaletteFacade::Kind::tools);
        }},
    {"scriptingLayersPalette",
        []() -> std::shared_ptr<ScriptObject> {
            return ORVInterfaceRegistry::shared().palette(ORVPaletteFacade::Kind::layers);
        }},
    {"scriptingAlignPalette",
        []() -> std::shared_ptr<ScriptObject> {
            return ORVInterfaceRegistry::shared().palette(ORVPaletteFacade::Kind::align);
        }},
    {"scriptingPreviewWindow",
        []() -> std::shared_ptr<ScriptObject> {
            return ORVInterfaceRegistry::shared().palette(ORVPaletteFacade::Kind::preview);
        }},
    {"scriptingSymbolBrowser",
        []() -> std::shared_ptr<ScriptObject> { return ORVInterfaceRegistry::shared().symbolBrowser(); }},
    {"scriptingAnimationPalette",
        []() -> std::shared_ptr<ScriptObject> { return ORVInterfaceRegistry::shared().animationPalette(); }},
};

// The names keep the order in which the seed library lists the presets.
ScriptValue applicationPresetNames(std::string_view prefix, OrvaneCore::AdornmentKind kind)
{
    KQFileScripting::ScriptList names;
    for (const auto& preset : AdornmentSeedLibrary::presets(prefix, kind))
        names.push_back(preset.name);
    return names;
}

} // namespace

const std::shared_ptr<ORVApplicationObject>& ORVApplicationObject::shared()
{
    static const auto application = std::make_shared<ORVApplicationObject>();
    return application;
}

const KQFileScripting::ScriptClass& ORVApplicationObject::classTable()
{
    static const KQFileScripting::ScriptClass table = [] {
        KQFileScripting::ScriptClass made("application", &KQFileScripting::ScriptClass::root());
        made.add(KQFileScripting::ScriptProperty {"scriptingBadgePresetNames",
            [](ScriptObject&) {
                return mainActorSync(
                    [] { return applicationPresetNames("badge.", OrvaneCore::AdornmentKind::badgePlate); });
            },
            {}});
        made.add(KQFileScripting::ScriptProperty {"scriptingEnclosurePresetNames",
            [](ScriptObject&) {
                return mainActorSync([] {
                    return applicationPresetNames("enclosure.", OrvaneCore::AdornmentKind::enclosure);
                });
            },
            {}});
        for (const auto& each : applicationFacadeKeys) {
            // The function pointer is copied into the closure, which outlives the loop. The lookup
            // runs again on each read, so no palette is fetched while the table is being built.
            made.add(KQFileScripting::ScriptProperty {each.key,
                [facade = each.facade](
                    ScriptObject&) { return KQFileScripting::ScriptKernel::reference(*facade()); },
                {}});
        }
        made.add(KQFileScripting::ScriptElement {"scriptingInspectors", "ORVInspectorFacade",
            [](ScriptObject&) {
                KQFileScripting::ScriptElement::Objects objects;
                for (auto& facade : ORVInterfaceRegistry::shared().inspectorFacades())
                    objects.push_back(std::move(facade));
                return objects;
            },
            [](ScriptObject&, std::string_view uniqueID) -> std::shared_ptr<ScriptObject> {
                std::int64_t id = 0;
                const auto* end = uniqueID.data() + uniqueID.size();
                // The whole text must be consumed as a decimal integer: "12" reads as 12, while
                // "12a" stops at the letter and finds nothing.
                if (std::from_chars(uniqueID.data(), end, id).ptr != end)
                    return nullptr;
                for (auto& facade : ORVInterfaceRegistry::shared().inspectorFacades())
                    if (facade->scriptingID() == id)
                        return facade;
                return nullptr;
            },
            [](ScriptObject&, std::int64_t index) {
                mainActorSync([&] {
                    // The list is fetched in the same block that checks the index and closes the
                    // window, so the index is tested against the very list it is used on.
                    const auto facades = ORVInterfaceRegistry::shared().inspectorFacades();
                    // With three inspectors 0 to 2 pass, while 3 and -1 are reported. The sign has
                    // to be tested before the cast, which would turn -1 into a huge index.
                    if (index < 0 || index >= static_cast<std::int64_t>(facades.size())) {
                        KQFileScripting::ModelFacade::reportNoSuchObject(std::string("that inspector"));
                        return;
                    }
                    facades[static_cast<std::size_t>(index)]->close();
                });
            }});
        return made;
    }();
    return table;
}

// The document is the root, so the specifier has no container specifier (null), and as nothing in
// it varies one instance serves all calls.
std::shared_ptr<const KQFileScripting::ScriptObjectSpecifier> ORVApplicationObject::objectSpecifier() const
{
    // Scripts reach the application through the document they run on.
    static const auto specifier = std::make_shared<KQFileScripting::PropertySpecifier>(
        std::make_shared<KQFileScripting::ScriptClassDescription>("document"), nullptr,
        "scriptingApplication");
    return specifier;
}

// Null for a key outside the palette array, which includes the preset names and the inspectors:
// those are answered through the class table alone.
std::shared_ptr<ScriptObject> ORVApplicationObject::propertyObject(std::string_view key)
{
    for (const auto& each : applicationFacadeKeys)
        if (key == each.key)
            return each.facade();
    return nullptr;
}

} // namespace OrvaneAppKit
