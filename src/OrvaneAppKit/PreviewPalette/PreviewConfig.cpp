/*
 * Decides which colours a preview cell is drawn in, builds the default set of cells, and hashes
 * and stores a cell. Colours are settled by rendering mode and source together, and stay symbolic
 * where they depend on the appearance: resolvedColours may return the label colour, which
 * ResolvedColour::rgba turns into black or white later. Custom colours are stored as they were
 * given and checked only when they are resolved. The optional members keep "not set" distinct from
 * any set value in both the hash and the stored form.
 */
#include "OrvaneAppKit/PreviewPalette/PreviewConfig.h"

#include "OrvaneCore/Values/PaletteColors.h"
#include "OrvaneCore/Values/ValueHashing.h"
#include "platform/foundation/Coding.h"

#include <cmath>

namespace OrvaneAppKit {

namespace {

using OrvaneCore::RGBAColor;

// Treats an unset colour and one with a NaN or infinite component alike, so callers cover both
// with a single value_or. One bad component discards the whole colour.
std::optional<RGBAColor> usable(const std::optional<RGBAColor>& colour)
{
    if (!colour || !std::isfinite(colour->red) || !std::isfinite(colour->green)
        || !std::isfinite(colour->blue) || !std::isfinite(colour->alpha))
        return std::nullopt;
    return colour;
}

// Hashes whether there is a value before the value itself. That separates an unset symbolAlongside
// (one flag, false) from one set to false (the flag true, then false).
template<typename T> void hashOptional(std::size_t& seed, const std::optional<T>& value)
{
    OrvaneCore::hashInto(seed, value.has_value());
    if (value)
        OrvaneCore::hashInto(seed, *value);
}

} // namespace

RGBAColor ResolvedColour::rgba(bool darkAppearance) const
{
    if (kind == Kind::fixed)
        return fixed;
    // Any kind but `fixed` follows the appearance: white on dark, black on light.
    return darkAppearance ? RGBAColor::white : RGBAColor::black;
}

ResolvedColours PreviewConfig::resolvedColours(const OrvaneCore::PresentationContext& context) const
{
    // Tested before the source, so a multicolor cell gets no colours even when custom ones are
    // set.
    if (mode == PreviewMode::multicolor)
        return {};
    const OrvaneCore::PaletteColors defaults;
    // The standard colours of palette mode are the default palette: the label colour alone would
    // draw the cell as a hierarchical one, its other levels in shades of the label.
    if (colourSource == PreviewColourSource::standard && mode == PreviewMode::palette)
        return {ResolvedColour::of(defaults.primary), ResolvedColour::of(defaults.secondary),
            ResolvedColour::of(defaults.tertiary)};
    // Only monochrome and hierarchical are left here, and both need just one colour.
    if (colourSource == PreviewColourSource::standard)
        return {ResolvedColour::primaryLabel(), std::nullopt, std::nullopt};
    if (colourSource == PreviewColourSource::document) {
        switch (mode) {
        case PreviewMode::monochrome:
            return {ResolvedColour::of(context.monochromeColour), std::nullopt, std::nullopt};
        case PreviewMode::hierarchical:
            return {ResolvedColour::of(context.hierarchicalColour), std::nullopt, std::nullopt};
        case PreviewMode::palette:
        // Already handled by the first test; it is listed so that the switch names every mode.
        case PreviewMode::multicolor:
            break;
        }
        // Reached only in palette mode, the one mode that uses three colours.
        return {ResolvedColour::of(context.paletteColours.primary),
            ResolvedColour::of(context.paletteColours.secondary),
            ResolvedColour::of(context.paletteColours.tertiary)};
    }
    // The source is `custom` from here on. The fallbacks differ: a missing primary becomes black,
    // while the other two come from the default palette. With only a red primary set, a palette
    // cell gets red, the default secondary and the default tertiary.
    const ResolvedColour primary = ResolvedColour::of(usable(customPrimary).value_or(RGBAColor::black));
    // A custom secondary or tertiary colour is ignored here but stays in the config, ready for a
    // switch to palette mode.
    if (mode != PreviewMode::palette)
        return {primary, std::nullopt, std::nullopt};
    return {primary, ResolvedColour::of(usable(customSecondary).value_or(defaults.secondary)),
        ResolvedColour::of(usable(customTertiary).value_or(defaults.tertiary))};
}

// Gives one cell per weight, one per scale and five single ones: 9 + 3 + 5 = 17.
std::vector<PreviewConfig> PreviewConfig::defaultSet()
{
    std::vector<PreviewConfig> cells;
    // Returns a pointer into the vector, valid only until the next call, since push_back may move
    // the cells to new storage.
    const auto cell = [&](std::string_view title, PreviewWeight weight, PreviewScale scale, PreviewMode mode,
                          bool textAlongside, PreviewColourSource source) {
        PreviewConfig config;
        config.title = title;
        config.weight = weight;
        config.scale = scale;
        config.mode = mode;
        config.textAlongside = textAlongside;
        config.colourSource = source;
        // Set to false rather than left unset, so encode writes the key for these cells.
        config.symbolAlongside = false;
        cells.push_back(std::move(config));
        return &cells.back();
    };
    using Source = PreviewColourSource;
    for (const auto weight : platform::allCases<PreviewWeight>())
        cell(displayTitle(weight), weight, PreviewScale::large, PreviewMode::hierarchical, false,
            Source::standard);
    // The only cells of the set with text alongside.
    for (const auto scale : platform::allCases<PreviewScale>())
        cell(displayTitle(scale), PreviewWeight::regular, scale, PreviewMode::hierarchical, true,
            Source::standard);
    auto* withSymbol = cell("With Symbol", PreviewWeight::regular, PreviewScale::large,
        PreviewMode::hierarchical, false, Source::standard);
    // Both changes have to be made before the next cell is added, while the pointer still holds.
    withSymbol->symbolAlongside = true;
    withSymbol->alongsideSymbol = "square.and.arrow.up";
    cell("Monochrome", PreviewWeight::regular, PreviewScale::large, PreviewMode::monochrome, false,
        Source::standard);
    // This cell and the palette one take the document's colours; the rest of the set uses the
    // standard ones.
    cell("Hierarchical", PreviewWeight::regular, PreviewScale::large, PreviewMode::hierarchical, false,
        Source::document);
    cell("Palette", PreviewWeight::regular, PreviewScale::large, PreviewMode::palette, false,
        Source::document);
    // The source has no effect in this mode, because resolvedColours returns before looking at it.
    cell("Multicolor", PreviewWeight::regular, PreviewScale::large, PreviewMode::multicolor, false,
        Source::standard);
    return cells;
}

RGBAColor sRGBComponents(const platform::Color& colour)
{
    // Converting first gives the components a known meaning: red, green, blue, alpha. The result
    // is kept in a local because `components` may refer into it.
    const platform::Color converted = colour.convertedToSRGB();
    const auto& components = converted.components();
    // Any other count, such as the two of a grey with alpha, gives black; the check also keeps the
    // four index reads below within bounds.
    if (components.size() != 4)
        return RGBAColor::black;
    return {components[0], components[1], components[2], components[3]};
}

} // namespace OrvaneAppKit

std::size_t std::hash<OrvaneAppKit::PreviewConfig>::operator()(
    const OrvaneAppKit::PreviewConfig& config) const noexcept
{
    // The members that always have a value are hashed together; the six optional ones follow
    // through hashOptional.
    std::size_t seed = OrvaneCore::hashMembers(config.id, config.title, config.weight, config.scale,
        config.mode, config.textAlongside, config.colourSource);
    OrvaneAppKit::hashOptional(seed, config.customPrimary);
    OrvaneAppKit::hashOptional(seed, config.customSecondary);
    OrvaneAppKit::hashOptional(seed, config.customTertiary);
    OrvaneAppKit::hashOptional(seed, config.alongsideText);
    OrvaneAppKit::hashOptional(seed, config.symbolAlongside);
    OrvaneAppKit::hashOptional(seed, config.alongsideSymbol);
    return seed;
}

void platform::Coding<OrvaneAppKit::PreviewConfig>::encode(
    Encoder& encoder, const OrvaneAppKit::PreviewConfig& value)
{
    KeyedEncodingContainer container = encoder.keyed();
    container.encode("id", value.id);
    container.encode("title", value.title);
    container.encode("weight", value.weight);
    container.encode("scale", value.scale);
    container.encode("mode", value.mode);
    container.encode("textAlongside", value.textAlongside);
    container.encode("colourSource", value.colourSource);
    // From here on a key is written only when the member is set, so an absent key means "not set"
    // and not a default value.
    container.encodeIfPresent("customPrimary", value.customPrimary);
    container.encodeIfPresent("customSecondary", value.customSecondary);
    container.encodeIfPresent("customTertiary", value.customTertiary);
    container.encodeIfPresent("alongsideText", value.alongsideText);
    container.encodeIfPresent("symbolAlongside", value.symbolAlongside);
    container.encodeIfPresent("alongsideSymbol", value.alongsideSymbol);
}

OrvaneAppKit::PreviewConfig platform::Coding<OrvaneAppKit::PreviewConfig>::decode(const Decoder& decoder)
{
    const KeyedDecodingContainer container = decoder.keyed();
    OrvaneAppKit::PreviewConfig config;
    // The first seven keys are required and have no fallback, unlike those of AnimationChoice,
    // where every key may be absent.
    config.id = container.decode<platform::UUID>("id");
    config.title = container.decode<std::string>("title");
    config.weight = container.decode<OrvaneAppKit::PreviewWeight>("weight");
    config.scale = container.decode<OrvaneAppKit::PreviewScale>("scale");
    config.mode = container.decode<OrvaneAppKit::PreviewMode>("mode");
    config.textAlongside = container.decode<bool>("textAlongside");
    config.colourSource = container.decode<OrvaneAppKit::PreviewColourSource>("colourSource");
    // The optional keys mirror encodeIfPresent: an absent one leaves the member empty, so a cell
    // comes back with the same members unset as when it was written.
    config.customPrimary = container.decodeIfPresent<OrvaneCore::RGBAColor>("customPrimary");
    config.customSecondary = container.decodeIfPresent<OrvaneCore::RGBAColor>("customSecondary");
    config.customTertiary = container.decodeIfPresent<OrvaneCore::RGBAColor>("customTertiary");
    config.alongsideText = container.decodeIfPresent<std::string>("alongsideText");
    config.symbolAlongside = container.decodeIfPresent<bool>("symbolAlongside");
    config.alongsideSymbol = container.decodeIfPresent<std::string>("alongsideSymbol");
    return config;
}
