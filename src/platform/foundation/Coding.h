#pragma once

// The codings of the standard types; include this header to write or use a Coding (Codable.h says
// how). Forms, as the platform's JSON coders write them:
// - bool: true/false; never read from a number.
// - integers (every width, signed and unsigned; not the character types): a JSON integer. Reading
//   accepts an integral floating value too, but a fraction (2.5) is a typeMismatch and a number
//   outside the type's range (300 for UInt8) is dataCorrupted.
// - double and float: a JSON number; an infinity or NaN fails with EncodingError, or with
//   NonFiniteFloatStrategy::convertToStrings is written as "inf", "-inf", "nan". A float is written
//   as its exact double value. Reading accepts any number; a finite number beyond the float range
//   is dataCorrupted.
// - std::string: a JSON string; std::vector: an array; std::optional: null when absent;
//   std::map with string keys: an object.
// - UUID: its upper-case text; Data (std::vector<std::uint8_t>): base64 text.
// - JSONValue: stored and read as it is.
// Messages name the types as the platform does: Bool, Int (64-bit), Int32, UInt8, Double, String...

#include "platform/foundation/Decoder.h"
#include "platform/foundation/Encoder.h"
#include "platform/foundation/JSONValue.h"
#include "platform/foundation/StandardCodings.h"

#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform {

template<CodingInteger T> struct Coding<T> {
    static void encode(Encoder& encoder, const T& value) { encoder.encodeJSONValue(JSONValue(value)); }
    static T decode(const Decoder& decoder)
    {
        constexpr std::string_view typeName = codingDetail::integerTypeName<T>();
        if constexpr (std::is_signed_v<T>)
            return static_cast<T>(codingDetail::decodeSignedInteger(
                decoder, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), typeName));
        else
            return static_cast<T>(
                codingDetail::decodeUnsignedInteger(decoder, std::numeric_limits<T>::max(), typeName));
    }
};

template<> struct Coding<JSONValue> {
    static void encode(Encoder& encoder, const JSONValue& value);
    static JSONValue decode(const Decoder& decoder);
};

template<class T, class Allocator> struct Coding<std::vector<T, Allocator>> {
    static void encode(Encoder& encoder, const std::vector<T, Allocator>& values)
    {
        UnkeyedEncodingContainer container = encoder.unkeyed();
        for (const T& value : values)
            container.encode(value);
    }
    static std::vector<T, Allocator> decode(const Decoder& decoder)
    {
        UnkeyedDecodingContainer container = decoder.unkeyed();
        std::vector<T, Allocator> values;
        values.reserve(container.count());
        while (!container.isAtEnd())
            values.push_back(container.decode<T>());
        return values;
    }
};

template<class T> struct Coding<std::optional<T>> {
    static void encode(Encoder& encoder, const std::optional<T>& value)
    {
        if (value)
            encoder.encode(*value);
        else
            encoder.encodeNull();
    }
    static std::optional<T> decode(const Decoder& decoder)
    {
        if (decoder.decodeNull())
            return std::nullopt;
        return decoder.decode<T>();
    }
};

template<class T, class Compare, class Allocator>
struct Coding<std::map<std::string, T, Compare, Allocator>> {
    using Map = std::map<std::string, T, Compare, Allocator>;

    static void encode(Encoder& encoder, const Map& values)
    {
        KeyedEncodingContainer container = encoder.keyed();
        for (const auto& [key, value] : values)
            container.encode(key, value);
    }
    static Map decode(const Decoder& decoder)
    {
        const KeyedDecodingContainer container = decoder.keyed();
        Map values;
        for (std::string& key : container.allKeys()) {
            T value = container.decode<T>(key);
            values.emplace(std::move(key), std::move(value));
        }
        return values;
    }
};

} // namespace platform
