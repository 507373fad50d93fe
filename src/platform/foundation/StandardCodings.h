#pragma once

// The standard types' codings, declared: what a header needs to declare a type's Coding or to
// name a coding, without the JSON tree or the encoder and decoder. A source that encodes or
// decodes includes Coding.h, which defines the template codings (integers, arrays, optionals,
// string-keyed maps) and says the forms.

#include "platform/foundation/Codable.h"
#include "platform/foundation/Data.h"
#include "platform/foundation/UUID.h"

#include <concepts>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace platform {

// The integer types coded as JSON integers (character types are left out on purpose).
template<class T>
concept CodingInteger = std::same_as<T, signed char> || std::same_as<T, short> || std::same_as<T,
    int> || std::same_as<T, long> || std::same_as<T, long long> || std::same_as<T,
    unsigned char> || std::same_as<T, unsigned short> || std::same_as<T, unsigned int> || std::same_as<T,
    unsigned long> || std::same_as<T, unsigned long long>;

namespace codingDetail {

template<CodingInteger T> constexpr std::string_view integerTypeName()
{
    constexpr bool isSigned = std::is_signed_v<T>;
    switch (sizeof(T)) {
    case 1:
        return isSigned ? "Int8" : "UInt8";
    case 2:
        return isSigned ? "Int16" : "UInt16";
    case 4:
        return isSigned ? "Int32" : "UInt32";
    default:
        return isSigned ? "Int" : "UInt";
    }
}

std::int64_t decodeSignedInteger(
    const Decoder& decoder, std::int64_t minimum, std::int64_t maximum, std::string_view typeName);
std::uint64_t decodeUnsignedInteger(const Decoder& decoder, std::uint64_t maximum, std::string_view typeName);
void encodeFloating(Encoder& encoder, double value, std::string_view typeName);
double decodeFloating(const Decoder& decoder, double largestMagnitude, std::string_view typeName);

} // namespace codingDetail

template<> struct Coding<bool> {
    static void encode(Encoder& encoder, const bool& value);
    static bool decode(const Decoder& decoder);
};

template<CodingInteger T> struct Coding<T>;

template<> struct Coding<double> {
    static void encode(Encoder& encoder, const double& value);
    static double decode(const Decoder& decoder);
};

template<> struct Coding<float> {
    static void encode(Encoder& encoder, const float& value);
    static float decode(const Decoder& decoder);
};

template<> struct Coding<std::string> {
    static void encode(Encoder& encoder, const std::string& value);
    static std::string decode(const Decoder& decoder);
};

template<> struct Coding<UUID> {
    static void encode(Encoder& encoder, const UUID& value);
    static UUID decode(const Decoder& decoder);
};

template<> struct Coding<Data> {
    static void encode(Encoder& encoder, const Data& value);
    static Data decode(const Decoder& decoder);
};

template<class T, class Allocator> struct Coding<std::vector<T, Allocator>>;
template<class T> struct Coding<std::optional<T>>;
template<class T, class Compare, class Allocator> struct Coding<std::map<std::string, T, Compare, Allocator>>;

} // namespace platform
