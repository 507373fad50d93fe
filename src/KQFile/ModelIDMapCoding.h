#pragma once

// The coding of maps keyed by model identifiers, apart from ModelID.h so that naming an
// identifier needs no JSON.

#include "KQFile/ModelID.h"
#include "platform/foundation/Coding.h"
#include "platform/foundation/DecodingError.h"

#include <string>
#include <unordered_map>
#include <utility>

// A map keyed by identifiers is an object whose member names are the text forms; a member name
// that is no identifier fails the whole map.
template<class Value, class Hash, class Equal, class Allocator>
struct platform::Coding<std::unordered_map<KQFile::ModelID, Value, Hash, Equal, Allocator>> {
    using Map = std::unordered_map<KQFile::ModelID, Value, Hash, Equal, Allocator>;

    static void encode(Encoder& encoder, const Map& values)
    {
        KeyedEncodingContainer container = encoder.keyed();
        for (const auto& [id, value] : values)
            container.encode(id.codingKey().name, value);
    }
    static Map decode(const Decoder& decoder)
    {
        const KeyedDecodingContainer container = decoder.keyed();
        Map values;
        for (const std::string& key : container.allKeys()) {
            auto id = KQFile::ModelID::fromCodingKey(CodingKey::named(key));
            if (!id)
                throw DecodingError::dataCorrupted(
                    appendingKey(container.codingPath(), CodingKey::named(key)),
                    "Invalid ModelID string: " + key);
            values.emplace(std::move(*id), container.decode<Value>(key));
        }
        return values;
    }
};
