/*
 * Supplies the factory values for new documents and builds a presentation from whatever the
 * defaults hold. Choices such as weight and size are stored as positions in the core's case lists,
 * so reordering a list changes what stored numbers mean. Colours are stored as archived data and
 * come back converted to sRGB. Reading starts from the built-in presentation and overwrites its
 * fields one by one.
 */
#include "OrvaneAppKit/Settings/DocumentDefaults.h"

#include "OrvaneAppKit/Settings/ColourData.h"
#include "OrvaneCore/Values/CanvasColourScheme.h"
#include "OrvaneCore/Values/PaletteColours.h"
#include "OrvaneCore/Values/RenderMode.h"
#include "OrvaneCore/Values/Scale.h"
#include "OrvaneCore/Values/Weight.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

namespace OrvaneAppKit {

namespace {

using OrvaneCore::PresentationContext;
using OrvaneCore::RGBAColour;

platform::Data srgbData(const RGBAColour& colour)
{
    return archivedColourData(platform::Color::sRGB(colour.red, colour.green, colour.blue, colour.alpha));
}

// The index is tested as a signed number before the cast, since a negative one would turn into a
// huge unsigned position. In a list of three, 2 gives the last case, while -1 and 3 give the
// fallback.
template<typename Case, std::size_t count>
Case caseAt(const std::array<Case, count>& cases, std::int64_t index, Case fallback)
{
    if (index < 0 || index >= static_cast<std::int64_t>(count))
        return fallback;
    return cases[static_cast<std::size_t>(index)];
}

} // namespace

platform::DefaultsValue::Dictionary DocumentDefaults::factoryDefaults()
{
    const auto palette = OrvaneCore::PaletteColours {};
    const auto builtIn = PresentationContext::defaultContext();
    const auto& weights = OrvaneCore::allWeights;
    const auto regular = std::find(weights.begin(), weights.end(), OrvaneCore::Weight::regular);
    // The position is looked up so that it follows the order of the list; 1 stands in only if the
    // list lacks the regular weight.
    const std::int64_t regularIndex = regular == weights.end() ? 1 : regular - weights.begin();
    return {
        {std::string(canvasSchemeKey), OrvaneCore::popupIndex(OrvaneCore::CanvasColourScheme::system)},
        {std::string(backgroundKey), archivedColourData(platform::Color::white())},
        {std::string(monochromeKey), archivedColourData(platform::Color::black())},
        {std::string(hierarchicalKey), archivedColourData(platform::Color::black())},
        {std::string(palettePrimaryKey), srgbData(palette.primary)},
        {std::string(paletteSecondaryKey), srgbData(palette.secondary)},
        {std::string(paletteTertiaryKey), srgbData(palette.tertiary)},
        {std::string(tintKey), srgbData(builtIn.tintColour)},
        {std::string(sizeKey), 0},
        {std::string(weightKey), regularIndex},
        {std::string(renderModeKey), 0},
        {std::string(sampleTextEnabledKey), true},
        {std::string(sampleTextKey), "Hello World"},
    };
}

PresentationContext presentationFromDocumentDefaults(const platform::UserDefaults& defaults)
{
    using Keys = DocumentDefaults;
    auto presentation = PresentationContext::defaultContext();
    // Where the defaults give no integer this answers 0, which picks the first case of a list. The
    // fallbacks passed to caseAt therefore serve only numbers outside the list.
    const auto integer = [&](std::string_view key) { return defaults.integerValue(key).value_or(0); };
    presentation.canvasColourScheme
        = OrvaneCore::canvasColourSchemeFromPopupIndex(integer(Keys::canvasSchemeKey));
    presentation.scale
        = caseAt(OrvaneCore::allCases<OrvaneCore::Scale>(), integer(Keys::sizeKey), OrvaneCore::Scale::small);
    presentation.weight
        = caseAt(OrvaneCore::allWeights, integer(Keys::weightKey), OrvaneCore::Weight::regular);
    presentation.renderMode = caseAt(
        OrvaneCore::allRenderModes, integer(Keys::renderModeKey), OrvaneCore::RenderMode::monochrome);
    presentation.previewTextEnabled = defaults.boolValue(Keys::sampleTextEnabledKey).value_or(false);
    presentation.previewText = defaults.stringValue(Keys::sampleTextKey).value_or("Hello World");

    // Pairs each key with the field it fills, so one loop treats all the colours alike. The
    // pointers lead into the local presentation and are used only before it is returned.
    const std::pair<std::string_view, RGBAColour*> colours[] = {
        {Keys::backgroundKey, &presentation.canvasCustomBackground},
        {Keys::monochromeKey, &presentation.monochromeColour},
        {Keys::hierarchicalKey, &presentation.hierarchicalColour},
        {Keys::palettePrimaryKey, &presentation.paletteColours.primary},
        {Keys::paletteSecondaryKey, &presentation.paletteColours.secondary},
        {Keys::paletteTertiaryKey, &presentation.paletteColours.tertiary},
        {Keys::tintKey, &presentation.tintColour},
    };
    // A key without data, or with data that does not read as a colour, leaves its field at the
    // built-in value and does not stop the others.
    for (const auto& [key, field] : colours) {
        if (const auto data = defaults.dataValue(key)) {
            if (const auto colour = unarchivedSRGBColour(*data))
                *field = *colour;
        }
    }
    return presentation;
}

} // namespace OrvaneAppKit
