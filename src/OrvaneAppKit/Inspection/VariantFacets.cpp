// The variant pane's keys: the active variant (the parent of the active alternate), its role,
// name suffix after the symbol name, direction setting and locale sets. The suffix and the
// direction are written through the view model's own commands, which name their undo steps.
#include "OrvaneAppKit/Inspection/AlternatePlanConfirmation.h"
#include "OrvaneAppKit/Inspection/InspectorServices.h"
#include "OrvaneAppKit/Inspection/InspectorValueCoercion.h"
#include "OrvaneAppKit/Inspection/SelectionFacetTables.h"
#include "OrvaneAppKit/Inspection/VariantKeys.h"
#include "OrvaneAppKit/StructureCommands/AlternateChangePlanner.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/DocumentModel.h"
#include "OrvaneCore/Document/VariantModel.h"

#include <algorithm>

namespace OrvaneAppKit::SelectionFacetTables {

namespace {

using OrvaneCore::VariantDirectionSetting;

// Null both when no alternate is active and when the alternate reports no parent, so the getters
// and setters that call this test the result before using it.
std::shared_ptr<OrvaneCore::VariantModel> activeVariant(const OrvaneViewModel& viewModel)
{
    auto alternate = viewModel.activeAlternate();
    return alternate ? alternate->parentVariant() : nullptr;
}

// Joins the codes of one set with '+' and the sets with '|', in the order the variant lists them:
// sets {de, en} and {fr} give "de+en|fr". No sets give an empty string, and an empty set between
// two others leaves two bars side by side.
std::string localeSetsToken(const OrvaneCore::VariantModel& variant)
{
    std::string token;
    bool firstSet = true;
    for (const auto& set : variant.localeSets()) {
        if (!firstSet)
            token += '|';
        firstSet = false;
        bool firstCode = true;
        for (const auto& code : set) {
            if (!firstCode)
                token += '+';
            firstCode = false;
            token += code;
        }
    }
    return token;
}

} // namespace

// The table is built once, on the first call, and shared from then on. Its functions capture
// nothing and take the view model as an argument, so one table serves whichever view model is
// passed. A row with {} in place of a setter has no write of its own.
const SelectionFacetTable& variantFacets()
{
    static const SelectionFacetTable table {
        {VariantKeys::variantEnabled,
            {[](OrvaneViewModel& viewModel) -> InspectorValue { return activeVariant(viewModel) != nullptr; },
                {}, std::nullopt}},
        {VariantKeys::variantIsPrimary,
            {[](OrvaneViewModel& viewModel) -> InspectorValue {
                 // Without an active variant this answers false rather than no selection, so
                 // variantEnabled is the key that tells the two cases apart.
                 auto variant = activeVariant(viewModel);
                 return variant && variant->role() == OrvaneCore::VariantRole::primary;
             },
                {}, InspectorValue(false)}},
        {VariantKeys::variantNamePrefix,
            {[](OrvaneViewModel& viewModel) -> InspectorValue {
                 // With no document loaded the prefix is a lone "."; a symbol named "star" gives
                 // "star.".
                 auto document = viewModel.controller()->documentIfLoaded();
                 return (document ? document->symbolName() : std::string()) + ".";
             },
                {}, InspectorValue("")}},
        {VariantKeys::variantSuffix,
            {[](OrvaneViewModel& viewModel) -> InspectorValue {
                 auto variant = activeVariant(viewModel);
                 if (!variant)
                     return InspectorValue::noSelection();
                 // The first character of the stored suffix is dropped, since variantNamePrefix
                 // already ends in the dot: ".alt" reads as "alt". The empty test has to stay,
                 // because substr(1) throws on an empty string.
                 const auto& suffix = variant->nameSuffix();
                 return suffix.empty() ? std::string() : suffix.substr(1);
             },
                [](OrvaneViewModel& viewModel, const InspectorValue& value) {
                    // A value that is not text, or a missing variant, ends the write silently; the
                    // alert sound is kept for text that was refused.
                    const auto* text = value.text();
                    auto variant = activeVariant(viewModel);
                    if (!text || !variant)
                        return;
                    // Text is refused either when cleaning yields nothing or when renameVariant
                    // answers false. The order of the two tests matters, because the cleaned text
                    // may be dereferenced only once it is known to exist.
                    const auto cleaned = OrvaneViewModel::sanitisedNameText(*text);
                    if (!cleaned || !viewModel.renameVariant(*variant, *cleaned))
                        InspectorServices::alertSound();
                },
                std::nullopt}},
        {VariantKeys::variantDirectionIndex,
            {[](OrvaneViewModel& viewModel) -> InspectorValue {
                 auto variant = activeVariant(viewModel);
                 if (!variant)
                     return std::int64_t {0};
                 // The index is a position in allCases, so the getter and the setter must use the
                 // same order, and reordering the enumerators changes what an index selects. A
                 // setting that is not found reads as 0, as does a missing variant.
                 constexpr auto cases = platform::allCases<VariantDirectionSetting>();
                 const auto found = std::find(cases.begin(), cases.end(), variant->directionSetting());
                 return std::int64_t {found == cases.end() ? 0 : found - cases.begin()};
             },
                [](OrvaneViewModel& viewModel, const InspectorValue& value) {
                    auto variant = activeVariant(viewModel);
                    // Only a number is passed to readableInteger; other kinds of value give no
                    // index and the write stops below.
                    const auto index = value.isNumber() ? readableInteger(value) : std::nullopt;
                    constexpr auto cases = platform::allCases<VariantDirectionSetting>();
                    // The range test comes before the subscript: with n cases, 0 to n - 1 are
                    // accepted, and -1 or n changes nothing.
                    if (!variant || !index || *index < 0 || *index >= std::int64_t(cases.size()))
                        return;
                    // The setter does not assign the direction itself. The planner works out the
                    // change for the variant, and the plan is handed over together with the name
                    // of its undo step.
                    const auto plan
                        = AlternateChangePlanner(viewModel).plan(variant, cases[std::size_t(*index)]);
                    confirmAndApplyAlternatePlan(plan, viewModel, "Change Variant Direction");
                },
                InspectorValue(std::int64_t {0})}},
        {VariantKeys::variantLocaleSetsToken,
            {[](OrvaneViewModel& viewModel) -> InspectorValue {
                 auto variant = activeVariant(viewModel);
                 // No active variant and a variant without locale sets both read as an empty
                 // token.
                 return variant ? localeSetsToken(*variant) : std::string();
             },
                {}, InspectorValue("")}},
    };
    return table;
}

} // namespace OrvaneAppKit::SelectionFacetTables
