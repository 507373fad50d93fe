#pragma once

// The customisation point through which every value type is coded. A type becomes codable by
// specialising `platform::Coding` with two static functions (either one alone makes it only
// encodable or only decodable):
//
//     namespace platform {
//     template<>
//     struct Coding<KQCanvasCore::Point> {
//         static void encode(Encoder& encoder, const KQCanvasCore::Point& point)
//         {
//             UnkeyedEncodingContainer container = encoder.unkeyed();
//             container.encode(point.x);
//             container.encode(point.y);
//         }
//         static KQCanvasCore::Point decode(const Decoder& decoder)
//         {
//             UnkeyedDecodingContainer container = decoder.unkeyed();
//             const double x = container.decode<double>();
//             const double y = container.decode<double>();
//             return { x, y };
//         }
//     };
//     } // namespace platform
//
// Include "platform/foundation/Coding.h" to write one: it brings the encoder, the decoder and the
// codings of the standard types (Bool, integers, floating values, strings, arrays, optionals,
// string-keyed maps, UUID, Data, JSONValue). A header that only declares a coding, with its
// functions defined in a source file, needs no more than StandardCodings.h. Enumerations coded by
// raw value use RawValueCoding.h.

#include <concepts>

namespace platform {

class Encoder;
class Decoder;

// Left empty: only specialisations code anything.
template<class T> struct Coding {
};

template<class T>
concept Encodable = requires(Encoder& encoder, const T& value)
{
    Coding<T>::encode(encoder, value);
};

template<class T>
concept Decodable = requires(const Decoder& decoder)
{
    {
        Coding<T>::decode(decoder)
        } -> std::convertible_to<T>;
};

template<class T>
concept Codable = Encodable<T> && Decodable<T>;

} // namespace platform
