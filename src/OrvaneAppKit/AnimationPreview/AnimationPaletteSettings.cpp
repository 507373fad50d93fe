/*
 * Moves one group of preview settings between three forms: the live preview state, a plain value,
 * and JSON text. Saving runs from the state through a snapshot to text, and loading runs from text
 * through a decoded value whose fields are then set on a state. Both text conversions report
 * failure as an empty optional rather than an exception, and a partial text still decodes because
 * absent keys fall back to the defaults.
 */
#include "OrvaneAppKit/AnimationPreview/AnimationPaletteSettings.h"

#include "OrvaneAppKit/AnimationPreview/AnimationPreviewState.h"
#include "OrvaneCore/Values/ValueHashing.h"
#include "platform/foundation/Coding.h"
#include "platform/foundation/JSONDecoder.h"
#include "platform/foundation/JSONEncoder.h"

namespace OrvaneAppKit {

std::optional<AnimationPaletteSettings> AnimationPaletteSettings::decoded(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    try {
        return platform::JSONDecoder {}.decode<AnimationPaletteSettings>(text);
    } catch (const std::exception&) {
        // A syntax error and a value of the wrong type end the same way here, so a caller cannot
        // tell a damaged text from an empty one.
        return std::nullopt;
    }
}

std::optional<std::string> AnimationPaletteSettings::encoded() const
{
    // JSON has no form for infinity or NaN, so such a choice is turned away before the encoder
    // sees it.
    if (!choice.isFinite())
        return std::nullopt;
    try {
        return platform::JSONEncoder {}.encode(*this);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

AnimationPaletteSettings AnimationPaletteSettings::of(const AnimationPreviewState& state)
{
    return {state.weight(), state.mode(), state.choice(), state.replaceDirection(), state.replaceVariantID()};
}

void AnimationPaletteSettings::apply(AnimationPreviewState& state) const
{
    // Each value goes through its setter, so whoever observes the state hears of these changes
    // just as if the user had made them.
    state.setWeight(weight);
    state.setMode(mode);
    state.setChoice(choice);
    state.setReplaceDirection(replaceDirection);
    state.setReplaceVariantID(replaceVariantID);
}

} // namespace OrvaneAppKit

std::size_t std::hash<OrvaneAppKit::AnimationPaletteSettings>::operator()(
    const OrvaneAppKit::AnimationPaletteSettings& settings) const noexcept
{
    // Whether a target exists is hashed apart from its ID, so no target and a target whose ID
    // happens to hash to 0 still feed in different members.
    return OrvaneCore::hashMembers(settings.weight, settings.mode, settings.choice, settings.replaceDirection,
        settings.replaceVariantID.has_value(),
        settings.replaceVariantID ? std::hash<KQFile::ModelID> {}(*settings.replaceVariantID) : 0);
}

void platform::Coding<OrvaneAppKit::AnimationPaletteSettings>::encode(
    Encoder& encoder, const OrvaneAppKit::AnimationPaletteSettings& settings)
{
    KeyedEncodingContainer container = encoder.keyed();
    container.encode("weight", settings.weight);
    container.encode("mode", settings.mode);
    container.encode("choice", settings.choice);
    container.encode("replaceDirection", settings.replaceDirection);
    // With no target the key is left out altogether, and decoding turns the missing key back into
    // no target.
    container.encodeIfPresent("replaceVariantID", settings.replaceVariantID);
}

OrvaneAppKit::AnimationPaletteSettings platform::Coding<OrvaneAppKit::AnimationPaletteSettings>::decode(
    const Decoder& decoder)
{
    const KeyedDecodingContainer container = decoder.keyed();
    // Starting from a default value gives every missing key its fallback: a text holding only
    // "mode" yields that mode with regular weight and direction "to".
    OrvaneAppKit::AnimationPaletteSettings settings;
    settings.weight
        = container.decodeIfPresent<OrvaneAppKit::PreviewWeight>("weight").value_or(settings.weight);
    settings.mode = container.decodeIfPresent<OrvaneAppKit::PreviewMode>("mode").value_or(settings.mode);
    settings.choice
        = container.decodeIfPresent<OrvaneAppKit::AnimationChoice>("choice").value_or(settings.choice);
    settings.replaceDirection
        = container.decodeIfPresent<OrvaneAppKit::AnimationReplaceDirection>("replaceDirection")
              .value_or(settings.replaceDirection);
    settings.replaceVariantID = container.decodeIfPresent<KQFile::ModelID>("replaceVariantID");
    return settings;
}
