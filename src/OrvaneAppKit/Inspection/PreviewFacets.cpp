// The preview and canvas keys: the weight, size and rendering mode presented, the stand-in
// colours of the rendering modes, the sample text, the canvas background and the variable value.
// Every write replaces one field of the presentation, which registers no undo.
#include "OrvaneAppKit/Inspection/InspectorValueCoercion.h"
#include "OrvaneAppKit/Inspection/PreviewKeys.h"
#include "OrvaneAppKit/Inspection/SelectionFacetTables.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Document/DocumentModel.h"

#include <algorithm>
#include <cmath>

namespace OrvaneAppKit::SelectionFacetTables {

namespace {

using OrvaneCore::PresentationContext;
using OrvaneCore::RGBAColor;

// The empty setter is what makes a key read-only: SelectionProxy::setValue returns on it before it
// defers, names or refreshes anything. With no document default of its own, a key ending in
// "Enabled" reads false while no document is frontmost.
SelectionFacet readOnly(SelectionFacet::Getter getter)
{
    return {std::move(getter), {}, std::nullopt};
}

// Serves an enumeration field as a popup index by casting the enumerator both ways, so the
// enumerators must run from 0 to count - 1 in menu order. The field pointer and the count are
// captured by value because the lambdas live on in the static table after this call.
template<class Enum> SelectionFacet indexFacet(Enum PresentationContext::*field, std::int64_t count)
{
    return {[field](OrvaneViewModel& viewModel) -> InspectorValue {
                return static_cast<std::int64_t>(viewModel.presentation().presentation().*field);
            },
        [field, count](OrvaneViewModel& viewModel, const InspectorValue& value) {
            const std::int64_t index = integerValue(value);
            // The cast below checks nothing, so the range is tested first: with a count of 3, the
            // indices 0 to 2 are stored, while -1 and 3 leave the field as it was.
            // SelectionProxy::setValue still forces a notice for the key, so its control can go
            // back to the stored index.
            if (index < 0 || index >= count)
                return;
            // The edit captures the local index by reference, so it has to run before
            // modifyPresentation returns. The other setters here rely on the same.
            viewModel.presentation().modifyPresentation(
                [&](PresentationContext& context) { context.*field = static_cast<Enum>(index); });
        },
        std::nullopt};
}

// Takes an accessor function instead of a member pointer because the palette colours lie inside
// paletteColours, and a pointer to member cannot name a nested member. The one accessor serves
// both the reading and the write, so the two cannot address different fields.
SelectionFacet colourFacet(RGBAColor& (*field)(PresentationContext&))
{
    return {[field](OrvaneViewModel& viewModel) -> InspectorValue {
                // The accessor wants a mutable reference, so the reading hands it a local copy and
                // leaves the presentation itself alone.
                PresentationContext context = viewModel.presentation().presentation();
                return field(context).color();
            },
        [field](OrvaneViewModel& viewModel, const InspectorValue& value) {
            // A value that holds no colour is ignored and the stored colour stays, unlike the
            // sample text below, which such a write clears.
            const auto* colour = value.colour();
            if (!colour)
                return;
            // The components are tested after the conversion because the converted ones are what
            // is stored. A single NaN or infinite component refuses the whole colour, so no partly
            // updated colour is left behind.
            const RGBAColor stored = RGBAColor::fromColor(*colour);
            // A colour whose components are not finite has no JSON form.
            if (!std::isfinite(stored.red) || !std::isfinite(stored.green) || !std::isfinite(stored.blue)
                || !std::isfinite(stored.alpha))
                return;
            viewModel.presentation().modifyPresentation(
                [&](PresentationContext& context) { field(context) = stored; });
        },
        std::nullopt};
}

// The flag belongs to the document and not to the presentation, so it is looked up through the
// controller; without a loaded document it reads false.
bool valueDrivenShading(const OrvaneViewModel& viewModel)
{
    auto document = viewModel.controller()->documentIfLoaded();
    return document && document->valueDrivenShadingEnabled();
}

} // namespace

// The order of the entries carries into the merged table, and a refresh evaluates the keys in that
// order. Some keys derive from a field another key writes, which works because this family's write
// reach is every family: after a write they are all read again.
const SelectionFacetTable& previewFacets()
{
    // Built on the first call and kept, since SelectionProxy holds the table's address. Each count
    // has to follow its enumeration: index 3 is accepted for the mode but dropped for the weight
    // and the size, and a further enumerator stays out of reach of a write until its count is
    // raised.
    static const SelectionFacetTable table {
        {PreviewKeys::previewWeight, indexFacet(&PresentationContext::weight, 3)},
        {PreviewKeys::previewSize, indexFacet(&PresentationContext::scale, 3)},
        {PreviewKeys::previewMode, indexFacet(&PresentationContext::renderMode, 4)},
        {PreviewKeys::previewMonochromeColour,
            colourFacet([](PresentationContext& context) -> RGBAColor& { return context.monochromeColour; })},
        {PreviewKeys::previewHierarchicalColour, colourFacet([](PresentationContext& context) -> RGBAColor& {
             return context.hierarchicalColour;
         })},
        {PreviewKeys::previewMulticolourColour,
            colourFacet([](PresentationContext& context) -> RGBAColor& { return context.tintColour; })},
        {PreviewKeys::previewPalettePrimary, colourFacet([](PresentationContext& context) -> RGBAColor& {
             return context.paletteColours.primary;
         })},
        {PreviewKeys::previewPaletteSecondary, colourFacet([](PresentationContext& context) -> RGBAColor& {
             return context.paletteColours.secondary;
         })},
        {PreviewKeys::previewPaletteTertiary, colourFacet([](PresentationContext& context) -> RGBAColor& {
             return context.paletteColours.tertiary;
         })},
        {PreviewKeys::previewTextEnabled,
            {[](OrvaneViewModel& viewModel) -> InspectorValue {
                 return viewModel.presentation().presentation().previewTextEnabled;
             },
                [](OrvaneViewModel& viewModel, const InspectorValue& value) {
                    // A value that is not a number switches the sample text off instead of being
                    // ignored; the test comes first, so boolValue is asked about numbers only.
                    const bool enabled = value.isNumber() && boolValue(value);
                    viewModel.presentation().modifyPresentation(
                        [&](PresentationContext& context) { context.previewTextEnabled = enabled; });
                },
                std::nullopt}},
        {PreviewKeys::previewTextFieldEnabled, readOnly([](OrvaneViewModel& viewModel) -> InspectorValue {
             // The same flag as the key above, under a second key that cannot be written.
             return viewModel.presentation().presentation().previewTextEnabled;
         })},
        {PreviewKeys::previewText,
            {[](OrvaneViewModel& viewModel) -> InspectorValue {
                 return viewModel.presentation().presentation().previewText;
             },
                [](OrvaneViewModel& viewModel, const InspectorValue& value) {
                    const auto* text = value.text();
                    // A value without text stores an empty sample, so clearing the control and
                    // writing a marker come to the same.
                    const std::string written = text ? *text : std::string();
                    viewModel.presentation().modifyPresentation(
                        [&](PresentationContext& context) { context.previewText = written; });
                },
                std::nullopt}},
        {PreviewKeys::canvasBackground,
            {[](OrvaneViewModel& viewModel) -> InspectorValue {
                 // The index comes from popupIndex instead of a cast, so the menu's order need not
                 // follow the enumerators. The explicit integer type makes the value an index
                 // whatever integer type popupIndex returns.
                 return std::int64_t {
                     OrvaneCore::popupIndex(viewModel.presentation().presentation().canvasColourScheme)};
             },
                [](OrvaneViewModel& viewModel, const InspectorValue& value) {
                    // No range is tested here: canvasColourSchemeFromPopupIndex alone decides what
                    // an index outside the menu becomes.
                    const auto scheme = OrvaneCore::canvasColourSchemeFromPopupIndex(integerValue(value));
                    viewModel.presentation().modifyPresentation(
                        [&](PresentationContext& context) { context.canvasColourScheme = scheme; });
                },
                std::nullopt}},
        {PreviewKeys::canvasCustomEnabled, readOnly([](OrvaneViewModel& viewModel) -> InspectorValue {
             // Derived from the scheme that canvasBackground writes. It does not guard the custom
             // colour: the setter of canvasCustomBackground stores a colour under any scheme.
             return viewModel.presentation().presentation().canvasColourScheme
                 == OrvaneCore::CanvasColorScheme::custom;
         })},
        {PreviewKeys::canvasCustomBackground, colourFacet([](PresentationContext& context) -> RGBAColor& {
             return context.canvasCustomBackground;
         })},
        {PreviewKeys::previewValueEnabled, readOnly([](OrvaneViewModel& viewModel) -> InspectorValue {
             return valueDrivenShading(viewModel);
         })},
        {PreviewKeys::previewValue,
            {[](OrvaneViewModel& viewModel) -> InspectorValue {
                 return viewModel.presentation().presentation().vdsValue;
             },
                [](OrvaneViewModel& viewModel, const InspectorValue& value) {
                    double number = doubleValue(value);
                    // NaN is caught first because every comparison with it is false, so clamping
                    // would not bring it into range. The rest is limited to 0 through 1: 1.7
                    // becomes 1, -0.2 becomes 0 and infinity becomes 1.
                    number = std::isnan(number) ? 0 : std::clamp(number, 0.0, 1.0);
                    viewModel.presentation().modifyPresentation(
                        [&](PresentationContext& context) { context.vdsValue = number; });
                },
                std::nullopt}},
        {PreviewKeys::previewValueInactiveStyle,
            {[](OrvaneViewModel& viewModel) -> InspectorValue {
                 return std::int64_t {
                     OrvaneCore::popupIndex(viewModel.presentation().presentation().vdsInactiveStyle)};
             },
                [](OrvaneViewModel& viewModel, const InspectorValue& value) {
                    // Only index 1 means hide; any other, such as -1 or 7, falls back to dim. The
                    // reading above takes its index from popupIndex, so a change to that numbering
                    // has to be made here as well.
                    const auto style = integerValue(value) == 1 ? OrvaneCore::VDSInactiveStyle::hide
                                                                : OrvaneCore::VDSInactiveStyle::dim;
                    viewModel.presentation().modifyPresentation(
                        [&](PresentationContext& context) { context.vdsInactiveStyle = style; });
                },
                std::nullopt}},
    };
    return table;
}

} // namespace OrvaneAppKit::SelectionFacetTables
