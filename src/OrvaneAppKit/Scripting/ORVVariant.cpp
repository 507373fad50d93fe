#include "OrvaneAppKit/Scripting/ORVVariant.h"

#include "KQFileScripting/ScriptClass.h"
#include "OrvaneAppKit/Scripting/ORVGuideDashScripting.h"
#include "OrvaneAppKit/Scripting/ORVScriptingRegistry.h"
#include "OrvaneAppKit/Scripting/ScriptingClassBinding.h"
#include "OrvaneAppKit/Scripting/ScriptingEnums.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/DocumentModel.h"
#include "OrvaneCore/Document/VariantEnumerations.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "platform/foundation/UUID.h"

namespace OrvaneAppKit {

using KQFileScripting::ScriptClass;
using KQFileScripting::ScriptElement;
using KQFileScripting::ScriptObject;
using KQFileScripting::ScriptValue;
using OrvaneCore::VariantModel;

const ScriptClass& ORVVariant::classTable()
{
    static const ScriptClass table = [] {
        using ScriptingBinding::property;
        ScriptClass made("ORVVariant", &ORVAlternateCanvas::classTable());
        made.add(property("scriptingName", &ORVVariant::scriptingName));
        made.add(property("scriptingSuffix", &ORVVariant::scriptingSuffix, &ORVVariant::setScriptingSuffix));
        made.add(property("scriptingRole", &ORVVariant::scriptingRole));
        made.add(ScriptElement {"scriptingAlternates", "ORVAlternate",
            [](ScriptObject& object) {
                auto* variant = dynamic_cast<ORVVariant*>(&object);
                return variant ? variant->alternates() : ScriptElement::Objects {};
            },
            {}, {}});
        addGuideElements(made);
        return made;
    }();
    return table;
}

std::shared_ptr<const KQFileScripting::ScriptObjectSpecifier> ORVVariant::makeObjectSpecifier() const
{
    if (!scripting().document())
        return nullptr;
    return uniqueIDSpecifier(
        std::make_shared<KQFileScripting::ScriptClassDescription>("document"), nullptr, "scriptingVariants");
}

std::shared_ptr<OrvaneCore::AlternateModel> ORVVariant::canvasAlternate() const
{
    auto variant = model<VariantModel>();
    return variant ? variant->primaryAlternate() : nullptr;
}

ScriptValue ORVVariant::scriptingName() const
{
    auto variant = model<VariantModel>();
    auto controller = scripting().controller();
    auto document = controller ? controller->document() : nullptr;
    if (!variant || !document)
        return std::string();
    return document->symbolName() + variant->nameSuffix();
}

ScriptValue ORVVariant::scriptingSuffix() const
{
    auto variant = model<VariantModel>();
    return variant ? variant->nameSuffix() : std::string();
}

void ORVVariant::setScriptingSuffix(const ScriptValue& value)
{
    const std::string suffix = value.text() ? *value.text() : std::string();
    auto variant = requireModel<VariantModel>();
    if (variant)
        withScriptingEdit([&] { variant->setNameSuffix(suffix); });
}

ScriptValue ORVVariant::scriptingRole() const
{
    auto variant = model<VariantModel>();
    return ScriptValue::code(
        ScriptingEnums::variantRole().code(variant ? variant->role() : OrvaneCore::VariantRole::separate));
}

std::vector<std::shared_ptr<ScriptObject>> ORVVariant::alternates()
{
    std::vector<std::shared_ptr<ScriptObject>> objects;
    auto variant = model<VariantModel>();
    if (!variant)
        return objects;
    for (const auto& alternate : variant->alternates()) {
        if (auto made = std::dynamic_pointer_cast<ORVAlternate>(scripting().facade(alternate)))
            objects.push_back(std::move(made));
    }
    return objects;
}

} // namespace OrvaneAppKit
