#include "platform/foundation/RawValueCoding.h"

#include "platform/foundation/Coding.h"
#include "platform/foundation/DecodingError.h"
#include "platform/foundation/EncodingError.h"

namespace platform::codingDetail {

void encodeRawValue(Encoder& encoder, std::string_view raw)
{
    encoder.encode(std::string(raw));
}

void encodeRawValue(Encoder& encoder, std::int64_t raw)
{
    encoder.encode(raw);
}

void encodeRawValue(Encoder& encoder, std::uint64_t raw)
{
    encoder.encode(raw);
}

void throwMissingRawValue(const Encoder& encoder, std::string_view typeName, const std::string& value)
{
    throw EncodingError::invalidValue(
        encoder.codingPath(), std::string(typeName) + " value " + value + " has no raw value.");
}

std::string decodeRawString(const Decoder& decoder)
{
    return decoder.decode<std::string>();
}

void throwInvalidRawValue(
    const Decoder& decoder, std::string_view typeName, std::string_view rawKind, const std::string& rawText)
{
    throw DecodingError::dataCorrupted(decoder.codingPath(),
        "Cannot initialize " + std::string(typeName) + " from invalid " + std::string(rawKind) + " value "
            + rawText);
}

} // namespace platform::codingDetail
