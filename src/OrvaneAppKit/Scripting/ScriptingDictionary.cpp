/*
 * Turns the JSON text of the scripting dictionary into plain class and enumeration records and
 * answers lookups over them, beside a fixed list of class tables. shared() parses the built-in
 * text on first use and keeps the result; parse() is all or nothing, so a caller gets a whole
 * dictionary or none. lineage() follows the inherits names through classNamed(), and both hand out
 * pointers into the classes vector of the dictionary they are called on.
 */
#include "OrvaneAppKit/Scripting/ScriptingDictionary.h"

#include "KQFileScripting/ScriptClass.h"
#include "OrvaneAppKit/Scripting/ORVAlternate.h"
#include "OrvaneAppKit/Scripting/ORVApplicationObject.h"
#include "OrvaneAppKit/Scripting/ORVDocumentObject.h"
#include "OrvaneAppKit/Scripting/ORVGroup.h"
#include "OrvaneAppKit/Scripting/ORVGuideDashScripting.h"
#include "OrvaneAppKit/Scripting/ORVInterfaceFacade.h"
#include "OrvaneAppKit/Scripting/ORVLayer.h"
#include "OrvaneAppKit/Scripting/ORVPathScripting.h"
#include "OrvaneAppKit/Scripting/ORVProxy.h"
#include "OrvaneAppKit/Scripting/ORVSealedInstances.h"
#include "OrvaneAppKit/Scripting/ORVShapeKinds.h"
#include "OrvaneAppKit/Scripting/ORVTextStorage.h"
#include "OrvaneAppKit/Scripting/ORVVariant.h"

#include <nlohmann/json.hpp>

namespace OrvaneAppKit {

const ScriptingDictionary& ScriptingDictionary::shared()
{
    // A text that fails to parse gives an empty dictionary here rather than an error, so lookups
    // on it find nothing. The static is set up once, even when several threads make the first
    // call.
    static const ScriptingDictionary dictionary = parse(text()).value_or(ScriptingDictionary {});
    return dictionary;
}

std::optional<ScriptingDictionary> ScriptingDictionary::parse(std::string_view text)
{
    // The false turns off exceptions for malformed text, which comes back as a discarded value
    // instead. The check below also refuses valid JSON whose top level is not an object, such as
    // an array.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object())
        return std::nullopt;
    try {
        ScriptingDictionary dictionary;
        for (const auto& each : json.at("classes")) {
            Class made;
            made.name = each.at("name").get<std::string>();
            // Keys read with value() may be missing, as may commands; those read with at() are
            // required, and a missing one throws and drops the whole dictionary.
            made.inherits = each.value("inherits", std::string());
            made.term = each.at("term").get<std::string>();
            made.isAbstract = each.value("abstract", false);
            // Only the exact access text rw makes a property writable; any other text reads as
            // read-only.
            for (const auto& property : each.at("properties"))
                made.properties.push_back({property.at("term").get<std::string>(),
                    property.at("key").get<std::string>(), property.at("type").get<std::string>(),
                    property.at("access").get<std::string>() == "rw"});
            for (const auto& element : each.at("elements"))
                made.elements.push_back({element.at("term").get<std::string>(),
                    element.at("key").get<std::string>(), element.at("class").get<std::string>()});
            if (each.contains("commands")) {
                for (const auto& command : each.at("commands"))
                    made.commands.push_back(
                        {command.at("term").get<std::string>(), command.at("key").get<std::string>()});
            }
            dictionary.classes.push_back(std::move(made));
        }
        for (const auto& each : json.at("enumerations")) {
            Enumeration made;
            made.name = each.at("name").get<std::string>();
            for (const auto& enumerator : each.at("enumerators"))
                made.enumerators.push_back(
                    {enumerator.at("term").get<std::string>(), enumerator.at("code").get<std::string>()});
            dictionary.enumerations.push_back(std::move(made));
        }
        return dictionary;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

// The first class wins when two share a name. The pointer holds only as long as the classes vector
// is neither changed nor destroyed.
const ScriptingDictionary::Class* ScriptingDictionary::classNamed(std::string_view name) const
{
    for (const auto& each : classes) {
        if (each.name == name)
            return &each;
    }
    return nullptr;
}

std::vector<const ScriptingDictionary::Class*> ScriptingDictionary::lineage(std::string_view name) const
{
    std::vector<const Class*> chain;
    // The cap of 32 ends the walk when inherits names form a loop: A inheriting B and B inheriting
    // A gives 32 alternating entries. An unknown starting name gives an empty chain, and an
    // unknown base ends the chain early.
    for (const Class* each = classNamed(name); each && chain.size() < 32; each = classNamed(each->inherits))
        chain.push_back(each);
    return chain;
}

// The list is kept by hand and not derived from the JSON, so a class table joins the result only
// by being added here.
const std::vector<const KQFileScripting::ScriptClass*>& ScriptingDictionary::classTables()
{
    static const std::vector<const KQFileScripting::ScriptClass*> tables {&ORVCanvasItem::classTable(),
        &ORVShapeItem::classTable(), &ORVRectangle::classTable(), &ORVOval::classTable(),
        &ORVLine::classTable(), &ORVPolygon::classTable(), &ORVStar::classTable(), &ORVWave::classTable(),
        &ORVPathItem::classTable(), &ORVInkItem::classTable(), &ORVTextItem::classTable(),
        &ORVTextStorage::classTable(), &ORVGroup::classTable(), &ORVClipMask::classTable(),
        &ORVLayer::classTable(), &ORVAlternateCanvas::classTable(), &ORVAlternate::classTable(),
        &ORVVariant::classTable(), &ORVProxy::classTable(), &ORVAdornment::classTable(),
        &ORVSlash::classTable(), &ORVGuide::classTable(), &ORVDashSegment::classTable(),
        &ORVSubpath::classTable(), &ORVPathPoint::classTable(), &ORVDocumentObject::classTable(),
        &ORVApplicationObject::classTable(), &ORVPaletteFacade::classTable(),
        &ORVInspectorFacade::classTable(), &ORVSymbolLibraryFacade::classTable(),
        &ORVAnimationPaletteFacade::classTable(), &ORVWarningsPaletteFacade::classTable(),
        &ORVSymbolSourceFacade::classTable()};
    return tables;
}

} // namespace OrvaneAppKit
