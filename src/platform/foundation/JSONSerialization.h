#pragma once

// Reading and writing JSON text with the platform serialiser's rules: the top level is an object or
// an array unless fragments are allowed, numbers must be finite (writing an infinity or NaN fails
// rather than producing null), "/" is written as "\/" unless told otherwise, keys come out sorted
// by byte order, invalid UTF-8 in strings is written as U+FFFD.
//
// Numbers: integers are written as they are; doubles in the shortest text that reads back as the
// same double, with ".0" added to an integral value ("2.0", "-0.0"; "1e+20" keeps its exponent), so
// a double reads back as a double and an integer as an integer. Never depends on the process locale.

#include "platform/foundation/Error.h"
#include "platform/foundation/JSONValue.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

struct JSONReadingOptions {
    // Accept any value at the top level, not only an object or an array.
    bool fragmentsAllowed = false;
    // When positive, text holding more values than this (every object, array, key's value and
    // element counts) is refused: a tree costs tens of bytes a value, so a few bytes of text such
    // as "{}," would otherwise make a reader from the network hold thirty times their size.
    std::size_t maximumValues = 0;
};

struct JSONWritingOptions {
    // Line breaks and two-space indentation, "key" : value.
    bool prettyPrinted = false;
    // Keys are always written in byte order; the option is accepted for callers that name it.
    bool sortedKeys = false;
    // Accept any value at the top level, not only an object or an array.
    bool fragmentsAllowed = false;
    // Write "/" as it is rather than as "\/".
    bool withoutEscapingSlashes = false;
};

class JSONSerializationError : public Error {
public:
    using Error::Error;
};

namespace JSONSerialization {

// Whether `serialize` accepts the value: an object or array at the top level (any value with
// `fragmentsAllowed`), every number finite, no binary or discarded values. Other options are ignored.
bool isValidJSONObject(const JSONValue& value, JSONWritingOptions options = {});

// UTF-8 JSON text; throws JSONSerializationError for a value `isValidJSONObject` refuses.
std::string serialize(const JSONValue& value, JSONWritingOptions options = {});

// Parses UTF-8 JSON text (a leading byte order mark is skipped); throws JSONSerializationError
// with the parser's description for text that is not JSON, for a top level that is not an
// object or array without `fragmentsAllowed`, for numbers beyond the double range, for arrays
// and objects nested more than 512 deep (which the recursive walks over a tree could not take) and
// for more values than `maximumValues` allows.
JSONValue parse(std::string_view text, JSONReadingOptions options = {});

} // namespace JSONSerialization

} // namespace platform
