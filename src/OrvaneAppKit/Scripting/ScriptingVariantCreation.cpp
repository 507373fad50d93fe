/*
 * Creates a variant for a script's make command. The request's kind and preset are separated from
 * the other properties and checked first, so a refused request leaves the document unchanged.
 * Inside one edit step the variant is then made in one of two ways: without a kind it is built
 * directly through the model controller, with a kind the document's view model adds it. The
 * remaining properties are applied to the new facade in that same step.
 */
#include "OrvaneAppKit/Scripting/ScriptingVariantCreation.h"

#include "KQFileScripting/ModelFacade.h"
#include "KQFileScripting/ScriptCommand.h"
#include "KQFileScripting/ScriptingEdit.h"
#include "OrvaneAppKit/Document/OrvaneDocument.h"
#include "OrvaneAppKit/Document/ViewModelEditor.h"
#include "OrvaneAppKit/Scripting/ORVDocumentObject.h"
#include "OrvaneAppKit/Scripting/ORVFacade.h"
#include "OrvaneAppKit/Scripting/ORVScriptingRegistry.h"
#include "OrvaneAppKit/Scripting/ScriptingCreation.h"
#include "OrvaneAppKit/Scripting/ScriptingEnums.h"
#include "OrvaneAppKit/ViewModel/AdornmentSeedLibrary.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Document/AdornmentKind.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Shape/SampleSymbol.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string>

namespace OrvaneAppKit {

using KQFileScripting::ModelFacade;
using KQFileScripting::ScriptObject;
using KQFileScripting::ScriptRecord;
using ScriptingEnums::VariantKind;

namespace {

constexpr const char* scriptedVariantKindMessage
    = "variant kind must be blank, custom, badge, enclosure, or slash.";

// Returns the first variant with the primary role, or null if the document has none; the caller
// has to cope with null.
std::shared_ptr<OrvaneCore::VariantModel> scriptedPrimaryVariant(
    OrvaneCore::OrvaneModelController& controller)
{
    for (const auto& variant : controller.variants()->all()) {
        if (variant->role() == OrvaneCore::VariantRole::primary)
            return variant;
    }
    return nullptr;
}

// ".variant", then ".variant-2", ".variant-3" … the first no variant of the document has.
std::string scriptedVariantSuffix(OrvaneCore::OrvaneModelController& controller)
{
    std::set<std::string> taken;
    for (const auto& variant : controller.variants()->all())
        taken.insert(variant->nameSuffix());
    // The loop ends because the set of taken names is finite. With \".variant\" and \".variant-3\"
    // taken, the second attempt returns \".variant-2\", so gaps are filled.
    for (int attempt = 1;; ++attempt) {
        std::string suffix = ".variant";
        if (attempt > 1) {
            suffix += '-';
            suffix += std::to_string(attempt);
        }
        if (!taken.contains(suffix))
            return suffix;
    }
}

// Makes a separate variant with a free name suffix, placed above the existing ones in z-order, and
// gives it a primary alternate that takes over the layout metrics of the primary variant.
std::shared_ptr<OrvaneCore::VariantModel> makePlainScriptedVariant(
    OrvaneCore::OrvaneModelController& controller)
{
    const auto primary = scriptedPrimaryVariant(controller);
    // The existing variants and the suffix are read before the new object is made, so the new
    // variant does not influence its own order or name.
    const auto existing = controller.variants()->all();
    std::optional<std::int64_t> highest;
    // The first variant seeds the maximum with its own order, so negative orders work too: -5 and
    // -3 give -3, and the new variant gets -2. With no variants at all it gets 1.
    for (const auto& each : existing)
        highest = std::max(highest.value_or(each->zOrder()), each->zOrder());
    const auto suffix = scriptedVariantSuffix(controller);
    auto variant = controller.variants()->newObject(std::nullopt, [&](OrvaneCore::VariantModel& made) {
        made.setRole(OrvaneCore::VariantRole::separate);
        made.setNameSuffix(suffix);
        made.setZOrder(highest ? *highest + 1 : 1);
    });
    auto alternate = OrvaneCore::SampleSymbol::makePrimaryAlternate(controller, *variant);
    const auto source = primary ? primary->primaryAlternate() : nullptr;
    // Without a primary variant, or without a primary alternate on it, the new alternate keeps the
    // metrics it was made with.
    if (source && alternate) {
        alternate->setBaseline(source->baseline());
        alternate->setCapline(source->capline());
        alternate->setLeftMargin(source->leftMargin());
        alternate->setRightMargin(source->rightMargin());
        alternate->setCustomGuides(source->customGuides());
    }
    return variant;
}

// A checked request. No kind means a plain variant; a preset is present only together with a badge
// or enclosure kind.
struct ScriptedVariantRequest {
    std::optional<VariantKind> kind;
    std::optional<AdornmentSeedLibrary::Preset> preset;
};

// The kind and preset the properties ask for; none, with the error reported, for a refused one.
std::optional<ScriptedVariantRequest> scriptedVariantRequest(
    const std::optional<KQFileScripting::ScriptValue>& kindValue,
    const std::optional<std::string>& presetName)
{
    ScriptedVariantRequest request;
    // A kind value that is not a number counts as no kind given. Without a preset that leads to
    // the plain variant, with one it is an error, since a preset alone does not tell which kind is
    // meant.
    const auto kindNumber = kindValue && kindValue->isNumber() ? kindValue->number() : std::nullopt;
    if (!kindNumber && !presetName)
        return request;
    if (!kindNumber) {
        ModelFacade::reportScriptError(KQFileScripting::scriptValueErrorNumber, scriptedVariantKindMessage);
        return std::nullopt;
    }
    const auto code = kindValue->code32();
    // A number that is no 32-bit code, or a code the enumeration does not know, leaves the kind
    // empty and is refused with the same message as an absent one.
    request.kind = code ? ScriptingEnums::variantKind().value(*code) : std::nullopt;
    if (!request.kind) {
        ModelFacade::reportScriptError(KQFileScripting::scriptValueErrorNumber, scriptedVariantKindMessage);
        return std::nullopt;
    }
    if (*request.kind != VariantKind::badge && *request.kind != VariantKind::enclosure) {
        if (presetName) {
            ModelFacade::reportScriptError(
                KQFileScripting::scriptValueErrorNumber, "Only badge and enclosure variants take a preset.");
            return std::nullopt;
        }
        return request;
    }
    const bool badge = *request.kind == VariantKind::badge;
    const std::string word = badge ? "badge" : "enclosure";
    // The preset is optional for a badge but required for an enclosure, which is why only the
    // enclosure reports a missing parameter.
    if (!presetName) {
        if (!badge) {
            ModelFacade::reportScriptError(KQFileScripting::scriptMissingParameterErrorNumber,
                "An enclosure variant needs a preset (see the application's enclosure preset names).");
            return std::nullopt;
        }
        return request;
    }
    // The word serves both as the prefix of the preset lookup, \"badge.\" or \"enclosure.\", and
    // in the error text below.
    const auto presets = AdornmentSeedLibrary::presets(
        word + ".", badge ? OrvaneCore::AdornmentKind::badgePlate : OrvaneCore::AdornmentKind::enclosure);
    // The name must match exactly, including upper and lower case.
    const auto found = std::find_if(
        presets.begin(), presets.end(), [&](const auto& preset) { return preset.name == *presetName; });
    if (found == presets.end()) {
        ModelFacade::reportScriptError(KQFileScripting::scriptValueErrorNumber,
            "No " + word + " preset named \"" + *presetName + "\" \u2014 see the application's " + word
                + " preset names.");
        return std::nullopt;
    }
    // The preset is copied into the request because the list it was found in ends with this
    // function.
    request.preset = *found;
    return request;
}

OrvaneViewModel::NewVariantKind scriptedNewVariantKind(VariantKind kind)
{
    switch (kind) {
    case VariantKind::blank:
        return OrvaneViewModel::NewVariantKind::blank;
    case VariantKind::custom:
        return OrvaneViewModel::NewVariantKind::custom;
    case VariantKind::badge:
        return OrvaneViewModel::NewVariantKind::badge;
    case VariantKind::enclosure:
        return OrvaneViewModel::NewVariantKind::enclosure;
    case VariantKind::slash:
        return OrvaneViewModel::NewVariantKind::slash;
    }
    // Every named kind returns inside the switch, so only a value outside the enumeration gets
    // here.
    return OrvaneViewModel::NewVariantKind::blank;
}

} // namespace

// Returns the facade of the new variant, or null when the document or its controller is gone, the
// request is refused or no variant could be made.
std::shared_ptr<ScriptObject> makeScriptedVariant(
    ORVScriptingRegistry& registry, const ScriptRecord& properties)
{
    auto* document = registry.document();
    auto controller = document ? registry.controller() : nullptr;
    if (!controller) {
        ModelFacade::reportNoSuchObject(std::nullopt);
        return nullptr;
    }
    std::optional<KQFileScripting::ScriptValue> kindValue;
    std::optional<std::string> presetName;
    ScriptRecord remaining;
    // The kind and the preset are taken out because they steer the creation itself; the other
    // properties keep their order for later. A preset that is not text is treated as not given.
    for (const auto& [key, value] : properties) {
        if (key == "scriptingVariantKind")
            kindValue = value;
        else if (key == "scriptingPreset") {
            if (const auto* text = value.text())
                presetName = *text;
        } else
            remaining.emplace_back(key, value);
    }
    const auto request = scriptedVariantRequest(kindValue, presetName);
    // The error has already been reported by the check, and no edit step has been opened yet.
    if (!request)
        return nullptr;

    // The document is no model object of its own, so the make command forms no step around it:
    // the variant and its properties are one "Create" step here.
    std::shared_ptr<ScriptObject> made;
    KQFileScripting::ScriptingEdit::perform(*controller, std::string("Create"), [&] {
        std::shared_ptr<OrvaneCore::VariantModel> variant;
        if (!request->kind) {
            variant = makePlainScriptedVariant(*controller);
        } else {
            // Kinds other than plain need the document's view model. If the editor is of another
            // class or has no view model, the variant stays null and so does the result.
            auto* editor = dynamic_cast<ViewModelEditor*>(&document->ensureViewModel());
            if (editor && editor->viewModel()) {
                // The preset is passed as a pointer into the request, which lives until this
                // function returns; null stands for no preset.
                variant = editor->viewModel()->addVariant(scriptedNewVariantKind(*request->kind),
                    request->preset ? &*request->preset : nullptr, false);
            }
        }
        made = variant ? registry.facade(variant) : nullptr;
        // The properties are applied inside the step, so undoing \"Create\" covers them together
        // with the variant.
        applyNewObjectProperties(remaining, made.get());
    });
    return made;
}

KQFileScripting::ScriptElement::Make variantMaker()
{
    // An object that is not a document gives null without an error being reported here.
    return [](ScriptObject& object, const ScriptRecord& properties) -> std::shared_ptr<ScriptObject> {
        auto* document = dynamic_cast<ORVDocumentObject*>(&object);
        if (!document)
            return nullptr;
        return makeScriptedVariant(document->scripting(), properties);
    };
}

} // namespace OrvaneAppKit
