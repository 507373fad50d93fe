/*
 * Exposes the identifying properties of an alternate on top of the canvas properties and layers it
 * inherits. The class table binds script names to the getters, and these fetch the model afresh
 * through canvasAlternate, the hook the base class also uses for metrics and layers. Because the
 * model may be gone by then, each getter has a neutral answer of the same kind as its normal one.
 */
#include "OrvaneAppKit/Scripting/ORVAlternate.h"

#include "KQFileScripting/ScriptClass.h"
#include "OrvaneAppKit/Scripting/ORVScriptingRegistry.h"
#include "OrvaneAppKit/Scripting/ScriptingClassBinding.h"
#include "OrvaneAppKit/Scripting/ScriptingEnums.h"
#include "OrvaneAppKit/Scripting/ScriptingValues.h"
#include "OrvaneCore/Document/AlternateDirection.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/VariantModel.h"

namespace OrvaneAppKit {

using KQFileScripting::ScriptClass;
using KQFileScripting::ScriptValue;

// Built once, on first use. Taking the parent's address calls the parent's classTable, so that
// table exists before this one refers to it.
const ScriptClass& ORVAlternate::classTable()
{
    static const ScriptClass table = [] {
        using ScriptingBinding::property;
        ScriptClass made("ORVAlternate", &ORVAlternateCanvas::classTable());
        made.add(property("scriptingDirection", &ORVAlternate::scriptingDirection));
        made.add(property("scriptingLocales", &ORVAlternate::scriptingLocales));
        made.add(property("scriptingIsPrimary", &ORVAlternate::scriptingIsPrimary));
        made.add(property("scriptingExportSuffix", &ORVAlternate::scriptingExportSuffix));
        return made;
    }();
    return table;
}

std::shared_ptr<OrvaneCore::AlternateModel> ORVAlternate::canvasAlternate() const
{
    return model<OrvaneCore::AlternateModel>();
}

// Builds the name outward: the alternate's unique ID inside the specifier of its variant's facade.
// If the alternate, its variant or that facade is missing there is no container to name it in, and
// the result is null.
std::shared_ptr<const KQFileScripting::ScriptObjectSpecifier> ORVAlternate::makeObjectSpecifier() const
{
    auto alternate = canvasAlternate();
    auto variant = alternate ? alternate->parentVariant() : nullptr;
    auto container = variant ? scripting().facade(variant) : nullptr;
    if (!container)
        return nullptr;
    return uniqueIDSpecifier(
        std::make_shared<KQFileScripting::ScriptClassDescription>(container->scriptClass().name()),
        container->objectSpecifier(), "scriptingAlternates");
}

// An alternate that is gone reads as unspecified rather than as an error.
ScriptValue ORVAlternate::scriptingDirection() const
{
    auto alternate = canvasAlternate();
    return ScriptValue::code(ScriptingEnums::alternateDirection().code(
        alternate ? alternate->direction() : OrvaneCore::AlternateDirection::unspecified));
}

ScriptValue ORVAlternate::scriptingLocales() const
{
    auto alternate = canvasAlternate();
    return ScriptingValues::textList(alternate ? alternate->localeSet() : std::vector<std::string> {});
}

ScriptValue ORVAlternate::scriptingIsPrimary() const
{
    auto alternate = canvasAlternate();
    return alternate ? alternate->isPrimary() : false;
}

ScriptValue ORVAlternate::scriptingExportSuffix() const
{
    auto alternate = canvasAlternate();
    return alternate ? alternate->exportSuffix() : std::string();
}

} // namespace OrvaneAppKit
