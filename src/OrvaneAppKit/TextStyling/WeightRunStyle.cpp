/*
 * Packs a run's per-weight values into one JSON string that travels as a text attribute, and
 * unpacks it again. Both directions go through the same coding specialisation, so its keys and
 * value types must change together in encode and decode. Failure ends as "no style" either way: a
 * failed encode gives an empty string, which from() reads as absent.
 */
#include "OrvaneAppKit/TextStyling/WeightRunStyle.h"

#include "platform/foundation/Codable.h"
#include "platform/foundation/DecodingError.h"
#include "platform/foundation/EncodingError.h"
#include "platform/foundation/JSONDecoder.h"
#include "platform/foundation/JSONEncoder.h"

using OrvaneAppKit::WeightRunStyle;
using OrvaneCore::Weighted;

template<> struct platform::Coding<WeightRunStyle> {
    static void encode(Encoder& encoder, const WeightRunStyle& value)
    {
        KeyedEncodingContainer container = encoder.keyed();
        container.encode("fontName", value.fontName);
        container.encode("fontSize", value.fontSize);
        container.encode("kerning", value.kerning);
        container.encode("tracking", value.tracking);
    }
    static WeightRunStyle decode(const Decoder& decoder)
    {
        const KeyedDecodingContainer container = decoder.keyed();
        // The values fill the struct by position, so this order must follow the member
        // declarations; swapped numbers would still compile.
        return {container.decode<Weighted<std::string>>("fontName"),
            container.decode<Weighted<double>>("fontSize"), container.decode<Weighted<double>>("kerning"),
            container.decode<Weighted<double>>("tracking")};
    }
};

namespace OrvaneAppKit {

KQText::TextAttributeValue WeightRunStyle::attributeValue() const
{
    // Non-finite values never reach a styling: the model refuses them.
    try {
        return platform::JSONEncoder {}.encode(*this);
    } catch (const platform::EncodingError&) {
        return std::string();
    }
}

std::optional<WeightRunStyle> WeightRunStyle::from(const KQText::TextAttributes& attributes)
{
    const auto* value = attributes.find(KQText::TextAttributeKey::runStyle);
    // An attribute of another type counts as absent, just like a missing one.
    const auto* text = value ? std::get_if<std::string>(value) : nullptr;
    if (!text || text->empty())
        return std::nullopt;
    try {
        return platform::JSONDecoder {}.decode<WeightRunStyle>(*text);
    } catch (const platform::Error&) {
        return std::nullopt;
    }
}

} // namespace OrvaneAppKit
