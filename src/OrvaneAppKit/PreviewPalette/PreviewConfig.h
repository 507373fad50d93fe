// One cell of the preview palette: its title, the weight, scale and rendering mode it draws the
// symbol with, where its colours come from, and what stands beside the symbol (a run of text,
// another system symbol, or both). Stored as JSON in the settings; the built-in set seeds them.
#pragma once

#include "OrvaneAppKit/PreviewPalette/PreviewCellEnumerations.h"
#include "OrvaneCore/Values/PresentationContext.h"
#include "OrvaneCore/Values/RGBAColor.h"
#include "platform/foundation/Codable.h"
#include "platform/foundation/UUID.h"
#include "platform/graphics/Color.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace OrvaneAppKit {

// A colour a cell gives its symbol: the appearance's primary label colour, or a fixed sRGB one.
struct ResolvedColour {
    enum class Kind { primaryLabel, fixed };
    Kind kind = Kind::primaryLabel;
    OrvaneCore::RGBAColor fixed;

    static ResolvedColour primaryLabel() { return {}; }
    static ResolvedColour of(OrvaneCore::RGBAColor colour) { return {Kind::fixed, colour}; }
    // The label colour is black on a light appearance and white on a dark one.
    OrvaneCore::RGBAColor rgba(bool darkAppearance) const;

    friend bool operator==(const ResolvedColour&, const ResolvedColour&) = default;
};

// An absent colour means that none is given for that position.
struct ResolvedColours {
    std::optional<ResolvedColour> primary;
    std::optional<ResolvedColour> secondary;
    std::optional<ResolvedColour> tertiary;

    friend bool operator==(const ResolvedColours&, const ResolvedColours&) = default;
};

struct PreviewConfig {
    platform::UUID id = platform::UUID::random();
    std::string title;
    PreviewWeight weight = PreviewWeight::regular;
    PreviewScale scale = PreviewScale::large;
    PreviewMode mode = PreviewMode::hierarchical;
    bool textAlongside = false;
    PreviewColourSource colourSource = PreviewColourSource::standard;
    std::optional<OrvaneCore::RGBAColor> customPrimary;
    std::optional<OrvaneCore::RGBAColor> customSecondary;
    std::optional<OrvaneCore::RGBAColor> customTertiary;
    // Absent means "Aa".
    std::optional<std::string> alongsideText;
    // Absent counts as false.
    std::optional<bool> symbolAlongside;
    std::optional<std::string> alongsideSymbol;

    static constexpr std::string_view defaultAlongsideText = "Aa";

    // Colours that are not finite, as damaged settings may hold, count as absent and take the
    // fallbacks.
    ResolvedColours resolvedColours(const OrvaneCore::PresentationContext& context) const;

    // Seventeen cells with fresh ids: every weight, every scale beside text, a symbol beside a
    // system symbol, and the four modes.
    static std::vector<PreviewConfig> defaultSet();

    friend bool operator==(const PreviewConfig&, const PreviewConfig&) = default;
};

// The colour's red, green, blue and alpha in sRGB; opaque black when it has no such form.
OrvaneCore::RGBAColor sRGBComponents(const platform::Color& colour);

} // namespace OrvaneAppKit

template<> struct std::hash<OrvaneAppKit::PreviewConfig> {
    std::size_t operator()(const OrvaneAppKit::PreviewConfig& config) const noexcept;
};

// The seven required keys always, each optional key only when present; unknown raw values fail.
template<> struct platform::Coding<OrvaneAppKit::PreviewConfig> {
    static void encode(Encoder& encoder, const OrvaneAppKit::PreviewConfig& value);
    static OrvaneAppKit::PreviewConfig decode(const Decoder& decoder);
};
