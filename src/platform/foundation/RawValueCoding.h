#pragma once

// Coding an enumeration by its raw value, a string or an integer, from one table of cases:
//
//     namespace platform {
//     template<>
//     struct Coding<KQCanvasCore::StrokeAlignment> : RawValueCoding<KQCanvasCore::StrokeAlignment> {
//         static constexpr std::string_view typeName = "StrokeAlignment";
//         static constexpr std::array rawValues {
//             std::pair { KQCanvasCore::StrokeAlignment::centre, std::string_view("centre") },
//             std::pair { KQCanvasCore::StrokeAlignment::inside, std::string_view("inside") },
//         };
//     };
//     } // namespace platform
//
// A raw value missing from the table is dataCorrupted on reading ("Cannot initialize
// StrokeAlignment from invalid String value outside"); a value missing from it cannot be encoded.
// The table's second members are std::string_view for string raw values or an integer type.

#include "platform/foundation/NumberText.h"
#include "platform/foundation/StandardCodings.h"

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

namespace platform {

namespace codingDetail {

// Out of line, so that a header declaring an enumeration's coding needs no JSON.
void encodeRawValue(Encoder& encoder, std::string_view raw);
void encodeRawValue(Encoder& encoder, std::int64_t raw);
void encodeRawValue(Encoder& encoder, std::uint64_t raw);
[[noreturn]] void throwMissingRawValue(
    const Encoder& encoder, std::string_view typeName, const std::string& value);
std::string decodeRawString(const Decoder& decoder);
[[noreturn]] void throwInvalidRawValue(
    const Decoder& decoder, std::string_view typeName, std::string_view rawKind, const std::string& rawText);

} // namespace codingDetail

template<class Enum> struct RawValueCoding {
    static void encode(Encoder& encoder, const Enum& value)
    {
        for (const auto& [member, raw] : Coding<Enum>::rawValues) {
            if (member == value) {
                encodeStored(encoder, raw);
                return;
            }
        }
        codingDetail::throwMissingRawValue(encoder, Coding<Enum>::typeName,
            NumberText::formatInteger(static_cast<std::underlying_type_t<Enum>>(value)));
    }

    static Enum decode(const Decoder& decoder)
    {
        using Raw = decltype(storedForm(Coding<Enum>::rawValues[0].second));
        const Raw raw = decodeStored<Raw>(decoder);
        for (const auto& [member, tableRaw] : Coding<Enum>::rawValues) {
            if (tableRaw == raw)
                return member;
        }
        std::string rawText;
        if constexpr (std::is_same_v<Raw, std::string>)
            rawText = raw;
        else
            rawText = NumberText::formatInteger(raw);
        codingDetail::throwInvalidRawValue(
            decoder, Coding<Enum>::typeName, std::is_same_v<Raw, std::string> ? "String" : "Int", rawText);
    }

private:
    static std::string storedForm(std::string_view raw) { return std::string(raw); }
    template<CodingInteger Integer> static Integer storedForm(Integer raw) { return raw; }

    static void encodeStored(Encoder& encoder, std::string_view raw)
    {
        codingDetail::encodeRawValue(encoder, raw);
    }
    template<CodingInteger Integer> static void encodeStored(Encoder& encoder, Integer raw)
    {
        if constexpr (std::is_signed_v<Integer>)
            codingDetail::encodeRawValue(encoder, static_cast<std::int64_t>(raw));
        else
            codingDetail::encodeRawValue(encoder, static_cast<std::uint64_t>(raw));
    }

    template<class Raw> static Raw decodeStored(const Decoder& decoder)
    {
        if constexpr (std::is_same_v<Raw, std::string>) {
            return codingDetail::decodeRawString(decoder);
        } else {
            constexpr std::string_view typeName = codingDetail::integerTypeName<Raw>();
            if constexpr (std::is_signed_v<Raw>)
                return static_cast<Raw>(codingDetail::decodeSignedInteger(
                    decoder, std::numeric_limits<Raw>::min(), std::numeric_limits<Raw>::max(), typeName));
            else
                return static_cast<Raw>(
                    codingDetail::decodeUnsignedInteger(decoder, std::numeric_limits<Raw>::max(), typeName));
        }
    }
};

} // namespace platform
