// The animation pane's document settings: variable rendering and its style and layout, the
// default animation order, the wiggle direction and angle, and the rotate direction.
#include "OrvaneAppKit/Inspection/InspectorValueCoercion.h"
#include "OrvaneAppKit/Inspection/SelectionFacetTables.h"
#include "OrvaneAppKit/Inspection/SelectionTargets.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Document/DocumentModel.h"

namespace OrvaneAppKit::SelectionFacetTables {

namespace {

using OrvaneCore::DocumentModel;
using OrvaneCore::SymbolDirection;

std::shared_ptr<DocumentModel> documentOf(const OrvaneViewModel& viewModel)
{
    return viewModel.controller()->documentIfLoaded();
}

// A popup of an enumeration's cases in their order; an index outside them changes nothing.
template<class Enum>
SelectionFacet popupFacet(Enum (DocumentModel::*getter)() const, void (DocumentModel::*setter)(Enum))
{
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
            if (!document || !index || *index < 0 || *index >= static_cast<std::int64_t>(cases.size()))
                return;
            const Enum chosen = cases[static_cast<std::size_t>(*index)];
            SelectionTargets::applyInspectorEdit(
                viewModel, std::nullopt, [&] { ((*document).*setter)(chosen); });
        },
        std::nullopt};
}

SelectionFacet readOnly(SelectionFacet::Getter getter)
{
    return {std::move(getter), {}, std::nullopt};
}

} // namespace

const SelectionFacetTable& animationFacets()
{
    static const SelectionFacetTable table {
        {"animVariableRendering",
            {[](OrvaneViewModel& viewModel) -> InspectorValue {
                 auto document = documentOf(viewModel);
                 if (!document)
                     return InspectorValue::noSelection();
                 return document->valueDrivenShadingEnabled();
             },
                [](OrvaneViewModel& viewModel, const InspectorValue& value) {
                    auto document = documentOf(viewModel);
                    const bool enabled = boolValue(value);
                    if (!document || document->valueDrivenShadingEnabled() == enabled)
                        return;
                    SelectionTargets::applyInspectorEdit(
                        viewModel, std::nullopt, [&] { document->setValueDrivenShadingEnabled(enabled); });
                },
                std::nullopt}},
        {"animVariableSubEnabled", readOnly([](OrvaneViewModel& viewModel) -> InspectorValue {
             auto document = documentOf(viewModel);
             return document && document->valueDrivenShadingEnabled();
         })},
        {"animDefaultStyle",
            popupFacet(&DocumentModel::variableDefaultStyle, &DocumentModel::setVariableDefaultStyle)},
        {"animLayout", popupFacet(&DocumentModel::variableLayout, &DocumentModel::setVariableLayout)},
        {"animOrder", popupFacet(&DocumentModel::defaultOrder, &DocumentModel::setDefaultOrder)},
        {"animWiggleDirection",
            popupFacet(&DocumentModel::defaultWiggleDirection, &DocumentModel::setDefaultWiggleDirection)},
        {"animWiggleCustomEnabled", readOnly([](OrvaneViewModel& viewModel) -> InspectorValue {
             auto document = documentOf(viewModel);
             return document && document->defaultWiggleDirection() == SymbolDirection::custom;
         })},
        {"animWiggleAngle",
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
                    if (!document || !angle)
                        return;
                    SelectionTargets::applyInspectorEdit(
                        viewModel, std::nullopt, [&] { document->setDefaultWiggleAngle(*angle); });
                },
                std::nullopt}},
        {"animRotateDirection",
            {[](OrvaneViewModel& viewModel) -> InspectorValue {
                 auto document = documentOf(viewModel);
                 if (!document)
                     return InspectorValue::noSelection();
                 return std::int64_t {
                     document->defaultRotateDirection() == SymbolDirection::anticlockwise ? 1 : 0};
             },
                [](OrvaneViewModel& viewModel, const InspectorValue& value) {
                    auto document = documentOf(viewModel);
                    if (!document)
                        return;
                    const auto direction = integerValue(value) == 1 ? SymbolDirection::anticlockwise
                                                                    : SymbolDirection::clockwise;
                    SelectionTargets::applyInspectorEdit(
                        viewModel, std::nullopt, [&] { document->setDefaultRotateDirection(direction); });
                },
                std::nullopt}},
    };
    return table;
}

} // namespace OrvaneAppKit::SelectionFacetTables
