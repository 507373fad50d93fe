#include "KQFile/ModelID.h"

#include "platform/foundation/Coding.h"
#include "platform/foundation/DecodingError.h"

namespace KQFile {

ModelID ModelID::random(ModelType type)
{
    return ModelID {std::move(type), platform::UUID::random()};
}

std::optional<ModelID> ModelID::fromString(std::string_view text)
{
    const auto slash = text.rfind('/');
    if (slash == std::string_view::npos || slash == 0)
        return std::nullopt;
    auto uuid = platform::UUID::fromString(text.substr(slash + 1));
    if (!uuid)
        return std::nullopt;
    return ModelID {ModelType(std::string(text.substr(0, slash))), *uuid};
}

std::string ModelID::stringValue() const
{
    std::string text;
    text.reserve(type.rawValue.size() + 37);
    text += type.rawValue;
    text += '/';
    text += uuid.uuidString();
    return text;
}

std::optional<ModelID> ModelID::fromCodingKey(const platform::CodingKey& key)
{
    if (key.index)
        return std::nullopt;
    return fromString(key.name);
}

bool textOrderLess(const ModelID& a, const ModelID& b)
{
    // Equal types leave the UUIDs, whose byte order is the order of their fixed-width texts.
    if (a.type.rawValue == b.type.rawValue)
        return a.uuid < b.uuid;
    return a.stringValue() < b.stringValue();
}

} // namespace KQFile

void platform::Coding<KQFile::ModelID>::encode(Encoder& encoder, const KQFile::ModelID& id)
{
    encoder.encode(id.stringValue());
}

KQFile::ModelID platform::Coding<KQFile::ModelID>::decode(const Decoder& decoder)
{
    const auto text = decoder.decode<std::string>();
    auto id = KQFile::ModelID::fromString(text);
    if (!id)
        throw DecodingError::dataCorrupted(decoder.codingPath(), "Invalid ModelID string: " + text);
    return std::move(*id);
}
