// The document pane's keys: the symbol name, the active alternate's margins at the presented
// weight with their variation state and weight note, and the synced asset catalog.
#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "OrvaneAppKit/Inspection/DocumentKeys.h"
#include "OrvaneAppKit/Inspection/InspectorServices.h"
#include "OrvaneAppKit/Inspection/InspectorValueCoercion.h"
#include "OrvaneAppKit/Inspection/SelectionFacetTables.h"
#include "OrvaneAppKit/Inspection/SelectionTargets.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/DocumentModel.h"

namespace OrvaneAppKit::SelectionFacetTables {

namespace {

using OrvaneCore::AffectedWeights;
using OrvaneCore::Weighted;
using MarginSide = CanvasPresentation::MarginSide;

// The margin comes back by value, so marginFacet has to store what it changed through the
// alternate's setter.
Weighted<double> margin(const OrvaneCore::AlternateModel& alternate, MarginSide side)
{
    return side == MarginSide::left ? alternate.leftMargin() : alternate.rightMargin();
}

// Serves both the note's text and its hidden flag, so the two cannot disagree. Linked margins give
// no note, because a write then shifts every weight; the same link test decides that in
// marginFacet.
std::optional<std::string> marginsNote(const OrvaneViewModel& viewModel)
{
    auto alternate = viewModel.activeAlternate();
    if (!alternate || alternate->marginsLinkedAcrossWeights())
        return std::nullopt;
    return "Editing only the "
        + std::string(OrvaneCore::displayName(SelectionTargets::presentedWeight(viewModel))) + " weight";
}

// Builds the reader and the writer for one side. Both capture the side by value, since they live
// on in the static table after this call. They take the view model as an argument and hold none,
// so they look up the active alternate afresh on each call.
SelectionFacet marginFacet(MarginSide side)
{
    return {[side](OrvaneViewModel& viewModel) -> InspectorValue {
                auto alternate = viewModel.activeAlternate();
                if (!alternate)
                    return InspectorValue::noSelection();
                return margin(*alternate, side).value(SelectionTargets::presentedWeight(viewModel));
            },
        [side](OrvaneViewModel& viewModel, const InspectorValue& value) {
            auto alternate = viewModel.activeAlternate();
            auto wanted = finiteNumber(value);
            // Without an alternate or a finite number the writer leaves before both the edit and
            // the notification.
            if (!alternate || !wanted)
                return;
            // Read once, so that the delta is measured at the same weight the note and the reader
            // show.
            const auto weight = SelectionTargets::presentedWeight(viewModel);
            // The body captures locals by reference, so it has to run before applyInspectorEdit
            // returns.
            SelectionTargets::applyInspectorEdit(viewModel, std::nullopt, [&] {
                Weighted<double> value = margin(*alternate, side);
                if (alternate->marginsLinkedAcrossWeights()) {
                    // Linked margins shift by the same amount and keep their differences. With 10
                    // at the presented weight and 14 at another, writing 15 gives a delta of 5 and
                    // leaves 15 and 19; setting 15 everywhere would flatten them.
                    const double delta = *wanted - value.value(weight);
                    value.update(AffectedWeights::everyWeight(), [&](double each) { return each + delta; });
                } else {
                    // Unlinked margins take the wanted number itself, at the presented weight
                    // alone.
                    value.set(*wanted, AffectedWeights::only(weight));
                }
                // Kept as a callable so that the same store can run plainly or inside disableUndo.
                auto store = [&] {
                    if (side == MarginSide::left)
                        alternate->setLeftMargin(value);
                    else
                        alternate->setRightMargin(value);
                };
                // A margin dragged on the canvas records its own step when the drag ends.
                if (viewModel.presentation().isDraggingMargin())
                    viewModel.controller()->disableUndo(store);
                else
                    store();
            });
            // Sent after the edit, so that whoever reacts reads the stored margin. It is also sent
            // during a margin drag, when the store itself runs with undo disabled.
            KQCanvasCore::LayoutContext context;
            context.customReasons = {OrvaneViewModel::marginsReason()};
            viewModel.engine()->notifyChange(context);
        },
        std::nullopt};
}

} // namespace

const SelectionFacetTable& documentFacets()
{
    // Built on the first call and shared by all view models afterwards. The entries with an empty
    // second member supply no writer.
    static const SelectionFacetTable table {
        {DocumentKeys::symbolName,
            {[](OrvaneViewModel& viewModel) -> InspectorValue {
                 // No loaded document reads as no selection, which is distinct from a document
                 // whose name is empty.
                 auto document = viewModel.controller()->documentIfLoaded();
                 if (!document)
                     return InspectorValue::noSelection();
                 return document->symbolName();
             },
                [](OrvaneViewModel& viewModel, const InspectorValue& value) {
                    // The view model's name rules refuse what is no valid name; anything but text
                    // counts as the empty name, which they refuse too.
                    const auto* text = value.text();
                    if (!viewModel.renameBaseName(text ? std::string_view(*text) : std::string_view()))
                        InspectorServices::alertSound();
                },
                std::nullopt}},
        {DocumentKeys::leftMarginValue, marginFacet(MarginSide::left)},
        {DocumentKeys::rightMarginValue, marginFacet(MarginSide::right)},
        {DocumentKeys::marginsVariationState,
            {[](OrvaneViewModel& viewModel) -> InspectorValue {
                 // The result is 0 for unlinked margins, 1 for linked margins of which at least
                 // one is variable, and 2 for linked margins that are both constant. The link is
                 // tested first, so unlinked margins give 0 even when they vary. Without an
                 // alternate the answer is 1.
                 auto alternate = viewModel.activeAlternate();
                 if (!alternate)
                     return std::int64_t {1};
                 if (!alternate->marginsLinkedAcrossWeights())
                     return std::int64_t {0};
                 const bool variable
                     = alternate->leftMargin().isVariable() || alternate->rightMargin().isVariable();
                 return std::int64_t {variable ? 1 : 2};
             },
                {}, std::nullopt}},
        {DocumentKeys::marginsWeightNote,
            {[](OrvaneViewModel& viewModel) -> InspectorValue { return marginsNote(viewModel).value_or(""); },
                {}, std::nullopt}},
        {DocumentKeys::marginsWeightNoteHidden,
            {[](OrvaneViewModel& viewModel) -> InspectorValue { return !marginsNote(viewModel).has_value(); },
                {}, std::nullopt}},
        {DocumentKeys::syncedAssetCatalogPath,
            {[](OrvaneViewModel& viewModel) -> InspectorValue {
                 // A missing document and a document without a catalog both read "None", the same
                 // text the entry gives as its third member.
                 auto document = viewModel.controller()->documentIfLoaded();
                 if (!document || !document->assetCatalogPath())
                     return "None";
                 return *document->assetCatalogPath();
             },
                {}, InspectorValue("None")}},
        {DocumentKeys::syncedAssetCatalogButtonsHidden,
            {[](OrvaneViewModel& viewModel) -> InspectorValue {
                 // The same test as for the path above, so the buttons are hidden just when that
                 // reader falls back to "None".
                 auto document = viewModel.controller()->documentIfLoaded();
                 return !document || !document->assetCatalogPath();
             },
                {}, std::nullopt}},
    };
    return table;
}

} // namespace OrvaneAppKit::SelectionFacetTables
