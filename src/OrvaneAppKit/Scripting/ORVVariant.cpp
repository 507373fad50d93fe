/*
 * Exposes one variant to scripts by tying named keys to its model. Getters look the model up at
 * each call and answer with a default when it is gone, while setters stop without a change. The
 * suffix is set directly on the model inside a scripting edit; direction and locale sets go
 * through an AlternateChangePlanner on the document's view model, so those two setters also need a
 * view model. Locale sets are kept sorted inside on both sides of a comparison, which the setter
 * relies on to find what to add and remove.
 */
#include "OrvaneAppKit/Scripting/ORVVariant.h"

#include "KQFileScripting/ScriptClass.h"
#include "OrvaneAppKit/Document/OrvaneDocument.h"
#include "OrvaneAppKit/Document/ViewModelEditor.h"
#include "OrvaneAppKit/Scripting/ORVGuideDashScripting.h"
#include "OrvaneAppKit/Scripting/ORVScriptingRegistry.h"
#include "OrvaneAppKit/Scripting/ScriptingClassBinding.h"
#include "OrvaneAppKit/Scripting/ScriptingEnums.h"
#include "OrvaneAppKit/Scripting/ScriptingValues.h"
#include "OrvaneAppKit/StructureCommands/AlternateChangePlanner.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/DocumentModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Document/LayerRole.h"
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
        // Taking the canvas table as parent gives a variant the canvas keys as well, which reach
        // their alternate through canvasAlternate.
        ScriptClass made("ORVVariant", &ORVAlternateCanvas::classTable());
        made.add(property("scriptingName", &ORVVariant::scriptingName));
        made.add(property("scriptingSuffix", &ORVVariant::scriptingSuffix, &ORVVariant::setScriptingSuffix));
        made.add(property("scriptingRole", &ORVVariant::scriptingRole));
        made.add(property("scriptingDirectionSetting", &ORVVariant::scriptingDirectionSetting,
            &ORVVariant::setScriptingDirectionSetting));
        made.add(property(
            "scriptingLocaleSets", &ORVVariant::scriptingLocaleSets, &ORVVariant::setScriptingLocaleSets));
        made.add(property("scriptingVariantKind", &ORVVariant::scriptingVariantKind));
        // The setter is registered although it stores nothing, so that a script setting this key
        // gets its explanatory error.
        made.add(property("scriptingPreset", &ORVVariant::scriptingPreset, &ORVVariant::setScriptingPreset));
        made.add(ScriptElement {"scriptingAlternates", "ORVAlternate",
            [](ScriptObject& object) {
                // The handler receives the general object type; an object that is not a variant
                // has no alternates rather than failing.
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
    // Without a document there is nothing to name the variant in, so it has no specifier.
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
    // Joined with nothing in between, so the suffix must bring its own separator: "bolt" and
    // ".fill" give "bolt.fill".
    return document->symbolName() + variant->nameSuffix();
}

ScriptValue ORVVariant::scriptingSuffix() const
{
    auto variant = model<VariantModel>();
    return variant ? variant->nameSuffix() : std::string();
}

void ORVVariant::setScriptingSuffix(const ScriptValue& value)
{
    // A value that is not text becomes an empty suffix, so it clears the suffix instead of being
    // refused.
    const std::string suffix = value.text() ? *value.text() : std::string();
    // Looks the model up without requiring it: a variant that is gone passes this test and is
    // dealt with by requireModel below. The primary variant is refused before an edit is opened.
    if (auto existing = model<VariantModel>();
        existing && existing->role() == OrvaneCore::VariantRole::primary) {
        reportScriptError(1002, "The primary variant has no suffix.");
        return;
    }
    auto variant = requireModel<VariantModel>();
    if (variant)
        withScriptingEdit([&] { variant->setNameSuffix(suffix); });
}

ScriptValue ORVVariant::scriptingRole() const
{
    // A variant that is gone reads as separate, so this answer alone does not prove that the
    // variant exists.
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
    // Follows the model's order. An alternate whose facade is missing or of another class is left
    // out, so the list can be shorter than the model's.
    for (const auto& alternate : variant->alternates()) {
        if (auto made = std::dynamic_pointer_cast<ORVAlternate>(scripting().facade(alternate)))
            objects.push_back(std::move(made));
    }
    return objects;
}

namespace {

// Null when the document's view model is not a ViewModelEditor. The plain pointer does not keep
// the view model alive; callers use it within one call and do not store it.
OrvaneViewModel* variantScriptingViewModel(OrvaneDocument& document)
{
    auto* editor = dynamic_cast<ViewModelEditor*>(&document.ensureViewModel());
    return editor ? editor->viewModel().get() : nullptr;
}

std::vector<std::vector<std::string>> variantSortedLocaleSets(const VariantModel& variant)
{
    // Sorts the codes inside each set but keeps the order of the sets. Sets then compare equal
    // whatever order their codes came in: "ja", "en" and "en", "ja" are the same set.
    auto sets = variant.localeSets();
    for (auto& set : sets)
        std::sort(set.begin(), set.end());
    return sets;
}

// A text is one set of one code; a list holds sets (lists of codes) or single codes.
std::optional<std::vector<std::vector<std::string>>> variantParseLocaleSets(const ScriptValue& value)
{
    if (const auto* text = value.text()) {
        if (text->empty())
            return std::nullopt;
        return std::vector<std::vector<std::string>> {{*text}};
    }
    // A list may mix both forms: "ja" followed by a list of "zh" and "en" gives the sets {ja} and
    // {en, zh}. An empty list is valid and gives no sets, while one bad item refuses the whole
    // value.
    const auto* list = value.list();
    if (!list)
        return std::nullopt;
    std::vector<std::vector<std::string>> sets;
    for (const auto& item : *list) {
        if (const auto* code = item.text()) {
            if (code->empty())
                return std::nullopt;
            sets.push_back({*code});
            continue;
        }
        const auto codes = ScriptingValues::texts(item);
        // An inner list must hold at least one code; a missing value is refused here too, whatever
        // texts makes of it.
        if (!codes || codes->empty() || item.isMissing())
            return std::nullopt;
        for (const auto& code : *codes) {
            if (code.empty())
                return std::nullopt;
        }
        // Sorted like the variant's own sets, since setScriptingLocaleSets compares the two with
        // plain equality.
        auto sorted = *codes;
        std::sort(sorted.begin(), sorted.end());
        sets.push_back(std::move(sorted));
    }
    return sets;
}

} // namespace

ScriptValue ORVVariant::scriptingDirectionSetting() const
{
    auto variant = model<VariantModel>();
    return ScriptValue::code(ScriptingEnums::variantDirectionSetting().code(
        variant ? variant->directionSetting() : OrvaneCore::VariantDirectionSetting::fixed));
}

void ORVVariant::setScriptingDirectionSetting(const ScriptValue& value)
{
    auto variant = requireModel<VariantModel>();
    if (!variant)
        return;
    // Two steps can fail, a value that is no code and a code that names no setting, and both end
    // in the same error before the view model is asked for.
    const auto code = value.code32();
    const auto setting = code ? ScriptingEnums::variantDirectionSetting().value(*code) : std::nullopt;
    if (!setting) {
        reportScriptError(KQFileScripting::scriptValueErrorNumber, "That is not a direction setting.");
        return;
    }
    auto* document = scripting().document();
    auto* viewModel = document ? variantScriptingViewModel(*document) : nullptr;
    if (!viewModel) {
        reportNoSuchObject(std::string("that variant"));
        return;
    }
    // The change is planned against the variant first and then applied under the name "Change
    // Direction".
    AlternateChangePlanner planner(*viewModel);
    planner.apply(planner.plan(variant, *setting), "Change Direction");
}

ScriptValue ORVVariant::scriptingLocaleSets() const
{
    auto variant = model<VariantModel>();
    KQFileScripting::ScriptList sets;
    if (variant) {
        // The codes come out sorted inside each set, so a script may read them in another order
        // than it wrote them.
        for (const auto& set : variantSortedLocaleSets(*variant))
            sets.push_back(ScriptingValues::textList(set));
    }
    return sets;
}

void ORVVariant::setScriptingLocaleSets(const ScriptValue& value)
{
    auto variant = requireModel<VariantModel>();
    if (!variant)
        return;
    auto* document = scripting().document();
    auto* viewModel = document ? variantScriptingViewModel(*document) : nullptr;
    if (!viewModel) {
        reportNoSuchObject(std::string("that variant"));
        return;
    }
    // The whole value is parsed before anything changes, so a malformed item late in the list
    // cannot leave the sets half replaced.
    const auto wanted = variantParseLocaleSets(value);
    if (!wanted) {
        reportScriptError(
            KQFileScripting::scriptValueErrorNumber, "That is not a list of locale-code lists.");
        return;
    }
    // Taken once, before the first removal, so both loops compare against the sets as they were at
    // the start. With {en} and {ja} present and {ja} and {ko} wanted, {en} is removed, {ko} is
    // added and {ja} is not touched. An empty list removes all sets.
    const auto current = variantSortedLocaleSets(*variant);
    AlternateChangePlanner planner(*viewModel);
    // Sets on both sides are left alone, so their alternates keep their content.
    for (const auto& set : current) {
        if (std::find(wanted->begin(), wanted->end(), set) == wanted->end())
            planner.apply(planner.planRemovingLocaleSet(set, variant), "Remove Locale Set");
    }
    for (const auto& set : *wanted) {
        if (std::find(current.begin(), current.end(), set) == current.end())
            planner.apply(planner.planAddingLocaleSet(set, variant), "Add Locale Set");
    }
}

ScriptValue ORVVariant::scriptingVariantKind() const
{
    auto variant = model<VariantModel>();
    bool badge = false;
    bool enclosure = false;
    bool slash = false;
    // Layers of all alternates count, so one alternate with a badge is enough to make the whole
    // variant a badge. A variant that is gone has no layers and reads as custom.
    if (variant) {
        for (const auto& alternate : variant->alternates()) {
            for (const auto& layer : alternate->layers()) {
                badge = badge || layer->role() == OrvaneCore::LayerRole::badge;
                enclosure = enclosure || layer->role() == OrvaneCore::LayerRole::enclosure;
                slash = slash || layer->role() == OrvaneCore::LayerRole::slash;
            }
        }
    }
    // The first match wins, in the order badge, enclosure, slash: a variant with both an enclosure
    // and a slash is an enclosure.
    const auto kind = badge ? ScriptingEnums::VariantKind::badge
        : enclosure         ? ScriptingEnums::VariantKind::enclosure
        : slash             ? ScriptingEnums::VariantKind::slash
                            : ScriptingEnums::VariantKind::custom;
    return ScriptValue::code(ScriptingEnums::variantKind().code(kind));
}

void ORVVariant::setScriptingPreset(const ScriptValue&)
{
    reportScriptError(KQFileScripting::scriptValueErrorNumber,
        "preset applies only when making a variant (with properties {variant kind:…, preset:…}).");
}

} // namespace OrvaneAppKit
