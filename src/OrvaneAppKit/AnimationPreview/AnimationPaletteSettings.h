// What a document remembers of its animation preview: the preview's weight and rendering mode, the
// effect with all its options, and the direction and target of a replace preview, kept as a short
// JSON text in the document model so that it is saved and travels with the document.
#pragma once

#include "KQFile/ModelID.h"
#include "OrvaneAppKit/PreviewPalette/AnimationChoice.h"
#include "OrvaneAppKit/PreviewPalette/PreviewCellEnumerations.h"

#include <optional>
#include <string>
#include <string_view>

namespace OrvaneAppKit {

class AnimationPreviewState;

struct AnimationPaletteSettings {
    PreviewWeight weight = PreviewWeight::regular;
    PreviewMode mode = PreviewMode::monochrome;
    AnimationChoice choice;
    AnimationReplaceDirection replaceDirection = AnimationReplaceDirection::to;
    std::optional<KQFile::ModelID> replaceVariantID;

    static AnimationPaletteSettings defaults() { return {}; }

    // None for the empty text and for any text that does not decode; nothing is reported.
    static std::optional<AnimationPaletteSettings> decoded(std::string_view text);
    // Compact JSON; none when a number has no JSON form, so that a caller keeps what it stored
    // rather than wiping it with an empty text.
    std::optional<std::string> encoded() const;
    // The text to store: the JSON, or the empty text when it cannot be written.
    std::string jsonString() const { return encoded().value_or(std::string()); }

    static AnimationPaletteSettings of(const AnimationPreviewState& state);
    // Weight, mode, choice (with its change handling), replace direction, then replace target.
    void apply(AnimationPreviewState& state) const;

    friend bool operator==(const AnimationPaletteSettings&, const AnimationPaletteSettings&) = default;
};

} // namespace OrvaneAppKit

template<> struct std::hash<OrvaneAppKit::AnimationPaletteSettings> {
    std::size_t operator()(const OrvaneAppKit::AnimationPaletteSettings& settings) const noexcept;
};

template<> struct platform::Coding<OrvaneAppKit::AnimationPaletteSettings> {
    static void encode(Encoder& encoder, const OrvaneAppKit::AnimationPaletteSettings& settings);
    static OrvaneAppKit::AnimationPaletteSettings decode(const Decoder& decoder);
};
