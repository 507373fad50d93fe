// The animation pane's document settings: variable rendering and its style and layout, the
// default animation order, the wiggle direction and angle, the rotate direction, and the editing of
// the active alternate's rotation anchor with its link state and weight note.
#include "OrvaneAppKit/Inspection/AnimationKeys.h"
#include "OrvaneAppKit/Inspection/InspectorValueCoercion.h"
#include "OrvaneAppKit/Inspection/SelectionFacetTables.h"
#include "OrvaneAppKit/Inspection/SelectionTargets.h"
#include "OrvaneAppKit/StructureCommands/RotationAnchorEditing.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/DocumentModel.h"

namespace OrvaneAppKit::SelectionFacetTables {

namespace {

using OrvaneCore::DocumentModel;
using OrvaneCore::SymbolDirection;

// Looked up anew on each read and write, so the facets hold no document of their own. The result
// is null while no document is loaded, and callers check for that.
std::shared_ptr<DocumentModel> documentOf(const OrvaneViewModel& viewModel)
{
    return viewModel.controller()->documentIfLoaded();
}

// A popup of an enumeration's cases in their order; an index outside them changes nothing.
template<class Enum>
SelectionFacet popupFacet(Enum (DocumentModel::*getter)() const, void (DocumentModel::*setter)(Enum))
{
    // The getter and the setter must name the same enumeration, because Enum is deduced from both.
    // The value shown is the position of the stored case in the enumeration's order.
    return {[getter](OrvaneViewModel& viewModel) -> InspectorValue {
                auto document = documentOf(viewModel);
                if (!document)
                    return InspectorValue::noSelection();
                return static_cast<std::int64_t>(OrvaneCore::caseIndex(((*document).*getter)()));
            },
        [setter](OrvaneViewModel& viewModel, const InspectorValue& value) {
            auto document = documentOf(viewModel);
            auto index = readableInteger(value);
            constexpr auto cases = OrvaneCore::allCases<Enum>();
            // The range is tested on the signed index before the cast below, where -1 would turn
            // into a huge position. With three cases, 0 to 2 are accepted and 3 is ignored.
            if (!document || !index || *index < 0 || *index >= static_cast<std::int64_t>(cases.size()))
                return;
            const Enum chosen = cases[static_cast<std::size_t>(*index)];
            // Runs even when the chosen case is the stored one; unlike the variable rendering
            // switch, there is no comparison first.
            SelectionTargets::applyInspectorEdit(
                viewModel, std::nullopt, [&] { ((*document).*setter)(chosen); });
        },
        std::nullopt};
}

// Leaves the setter empty, for values worked out from other settings.
SelectionFacet readOnly(SelectionFacet::Getter getter)
{
    return {std::move(getter), {}, std::nullopt};
}

// No note while the anchor is linked and the same at every weight, and without an alternate.
std::optional<std::string> rotationAnchorWeightNote(const OrvaneViewModel& viewModel)
{
    auto alternate = viewModel.activeAlternate();
    if (!alternate)
        return std::nullopt;
    // A linked anchor that differs between weights moves by the same change at each weight, and
    // the note says so. An unlinked anchor is edited for one weight only, and the note names the
    // weight being presented.
    if (alternate->rotationAnchorLinkedAcrossWeights()) {
        if (alternate->rotationAnchor().isVariable())
            return std::string("Editing all weights by applying delta");
        return std::nullopt;
    }
    return "Editing only the "
        + std::string(OrvaneCore::displayName(SelectionTargets::presentedWeight(viewModel))) + " weight";
}

} // namespace

const SelectionFacetTable& animationFacets()
{
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid. One table can serve several view models because each getter and setter is given
    // the view model it works on.
    static const SelectionFacetTable table {
        {AnimationKeys::animVariableRendering,
            {[](OrvaneViewModel& viewModel) -> InspectorValue {
                 auto document = documentOf(viewModel);
                 if (!document)
                     return InspectorValue::noSelection();
                 return document->valueDrivenShadingEnabled();
             },
                [](OrvaneViewModel& viewModel, const InspectorValue& value) {
                    auto document = documentOf(viewModel);
                    const bool enabled = boolValue(value);
                    // Setting the value that is already stored makes no edit.
                    if (!document || document->valueDrivenShadingEnabled() == enabled)
                        return;
                    SelectionTargets::applyInspectorEdit(
                        viewModel, std::nullopt, [&] { document->setValueDrivenShadingEnabled(enabled); });
                },
                std::nullopt}},
        {AnimationKeys::animVariableSubEnabled, readOnly([](OrvaneViewModel& viewModel) -> InspectorValue {
             // Without a document this reads false instead of "no selection", unlike the switch it
             // follows.
             auto document = documentOf(viewModel);
             return document && document->valueDrivenShadingEnabled();
         })},
        {AnimationKeys::animDefaultStyle,
            popupFacet(&DocumentModel::variableDefaultStyle, &DocumentModel::setVariableDefaultStyle)},
        {AnimationKeys::animLayout,
            popupFacet(&DocumentModel::variableLayout, &DocumentModel::setVariableLayout)},
        {AnimationKeys::animOrder, popupFacet(&DocumentModel::defaultOrder, &DocumentModel::setDefaultOrder)},
        {AnimationKeys::animWiggleDirection,
            popupFacet(&DocumentModel::defaultWiggleDirection, &DocumentModel::setDefaultWiggleDirection)},
        {AnimationKeys::animWiggleCustomEnabled, readOnly([](OrvaneViewModel& viewModel) -> InspectorValue {
             // True only while the wiggle direction is custom, the one case in which the angle
             // below applies.
             auto document = documentOf(viewModel);
             return document && document->defaultWiggleDirection() == SymbolDirection::custom;
         })},
        {AnimationKeys::animWiggleAngle,
            {[](OrvaneViewModel& viewModel) -> InspectorValue {
                 auto document = documentOf(viewModel);
                 if (!document)
                     return InspectorValue::noSelection();
                 return document->defaultWiggleAngle();
             },
                [](OrvaneViewModel& viewModel, const InspectorValue& value) {
                    auto document = documentOf(viewModel);
                    // An angle that is no finite number has no JSON form: the document would break.
                    auto angle = finiteNumber(value);
                    // A value that can't be used leaves the stored angle as it was; nothing is
                    // clamped or replaced by 0.
                    if (!document || !angle)
                        return;
                    SelectionTargets::applyInspectorEdit(
                        viewModel, std::nullopt, [&] { document->setDefaultWiggleAngle(*angle); });
                },
                std::nullopt}},
        {AnimationKeys::animRotateDirection,
            {[](OrvaneViewModel& viewModel) -> InspectorValue {
                 auto document = documentOf(viewModel);
                 if (!document)
                     return InspectorValue::noSelection();
                 // Only anticlockwise reads as 1. Any other stored direction reads as 0, the same
                 // as clockwise.
                 return std::int64_t {
                     document->defaultRotateDirection() == SymbolDirection::anticlockwise ? 1 : 0};
             },
                [](OrvaneViewModel& viewModel, const InspectorValue& value) {
                    auto document = documentOf(viewModel);
                    if (!document)
                        return;
                    // The reverse mapping: 1 is anticlockwise and every other number is clockwise.
                    // An index out of range therefore still makes an edit here, where the popups
                    // above would ignore it.
                    const auto direction = integerValue(value) == 1 ? SymbolDirection::anticlockwise
                                                                    : SymbolDirection::clockwise;
                    SelectionTargets::applyInspectorEdit(
                        viewModel, std::nullopt, [&] { document->setDefaultRotateDirection(direction); });
                },
                std::nullopt}},
        // Showing the marker changes no model, so it is no undo step; only a document window keeps
        // the editing that can show it.
        {AnimationKeys::animRotationAnchorEditing,
            {[](OrvaneViewModel& viewModel) -> InspectorValue {
                 // A view model without this editing gives null: the getter then reads false, and
                 // the setter does nothing.
                 const auto* editing = RotationAnchorEditing::of(viewModel);
                 return editing && editing->isActive();
             },
                [](OrvaneViewModel& viewModel, const InspectorValue& value) {
                    if (auto* editing = RotationAnchorEditing::of(viewModel))
                        editing->setEditing(boolValue(value));
                },
                std::nullopt}},
        {AnimationKeys::animRotationAnchorVariationState,
            readOnly([](OrvaneViewModel& viewModel) -> InspectorValue {
                // The result is 0 for an anchor that is not linked across weights, 1 for a linked
                // one that differs between weights, and 2 for a linked one that is the same
                // everywhere. No active alternate also gives 1. The link is tested first, so an
                // unlinked anchor is 0 whether or not it varies.
                auto alternate = viewModel.activeAlternate();
                if (!alternate)
                    return std::int64_t {1};
                if (!alternate->rotationAnchorLinkedAcrossWeights())
                    return std::int64_t {0};
                return std::int64_t {alternate->rotationAnchor().isVariable() ? 1 : 2};
            })},
        {AnimationKeys::animRotationAnchorWeightNote,
            readOnly([](OrvaneViewModel& viewModel) -> InspectorValue {
                // Having no note reads as an empty text, so the row has a string in every state.
                return rotationAnchorWeightNote(viewModel).value_or(std::string());
            })},
        {AnimationKeys::animRotationAnchorWeightNoteHidden,
            {[](OrvaneViewModel& viewModel) -> InspectorValue {
                 // Asks the same function as the text above, so the two can't disagree: the note
                 // counts as hidden exactly when there is none. For a linked anchor that means
                 // state 1 shows a note and state 2 hides it.
                 return !rotationAnchorWeightNote(viewModel).has_value();
             },
                {}, InspectorValue(true)}},
    };
    return table;
}

} // namespace OrvaneAppKit::SelectionFacetTables
