// The JSON coding every contract value shares: writing keeps the order in which keys are added and
// refuses non-finite numbers; reading checks kinds strictly (integers must be integral), treats a
// null optional as absent and ignores unknown keys.
#pragma once

#include "platform/foundation/Data.h"
#include "platform/foundation/JSONValue.h"

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace KQIconSourceContract {

// What the writers build: an object keeps its keys in insertion order, the order of the tables.
using OrderedJSON = nlohmann::ordered_json;

// A value that does not fit the contract's form (a missing key, a wrong type, bad Base64).
class ContractDecodingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A value that cannot be written (a number that is not finite).
class ContractEncodingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Compact UTF-8 text; invalid UTF-8 in strings becomes U+FFFD, "/" is written as it is. Throws
// ContractEncodingError for a NaN or an infinity anywhere in the value.
std::string serializeJSON(const OrderedJSON& value);
platform::Data serializeJSONData(const OrderedJSON& value);
// Throws ContractDecodingError for text that is not JSON.
platform::JSONValue parseJSON(std::string_view text);
platform::JSONValue parseJSON(std::span<const std::uint8_t> bytes);

namespace json {

void requireObject(const platform::JSONValue& value, std::string_view what);
// The value under the key; throws when the key is missing or null.
const platform::JSONValue& required(const platform::JSONValue& object, std::string_view key);
// The value under the key, or none when it is missing or null.
const platform::JSONValue* optional(const platform::JSONValue& object, std::string_view key);

std::string string(const platform::JSONValue& value, std::string_view what);
bool boolean(const platform::JSONValue& value, std::string_view what);
// A JSON integer, or a floating-point number with an integral value in range; 1.5 fails.
std::int64_t integer(const platform::JSONValue& value, std::string_view what);
double number(const platform::JSONValue& value, std::string_view what);
platform::Data bytes(const platform::JSONValue& value, std::string_view what);
// An absolute URL: a scheme (a letter, then letters, digits, "+", "-", "."), ":" and more.
std::string url(const platform::JSONValue& value, std::string_view what);
const platform::JSONValue::array_t& array(const platform::JSONValue& value, std::string_view what);

std::string requiredString(const platform::JSONValue& object, std::string_view key);
bool requiredBool(const platform::JSONValue& object, std::string_view key);
std::int64_t requiredInteger(const platform::JSONValue& object, std::string_view key);
std::optional<std::string> optionalString(const platform::JSONValue& object, std::string_view key);
std::optional<std::int64_t> optionalInteger(const platform::JSONValue& object, std::string_view key);

std::string base64(const platform::Data& bytes);

} // namespace json

// Reads a whole contract value; each value's header declares its specialisation.
template<typename Value> Value fromJSON(const platform::JSONValue& json);

template<typename Element>
std::vector<Element> arrayFromJSON(const platform::JSONValue& json, std::string_view what)
{
    std::vector<Element> elements;
    for (const platform::JSONValue& element : json::array(json, what))
        elements.push_back(fromJSON<Element>(element));
    return elements;
}

template<typename Element> OrderedJSON arrayToJSON(const std::vector<Element>& elements)
{
    OrderedJSON array = OrderedJSON::array();
    for (const Element& element : elements)
        array.push_back(toJSON(element));
    return array;
}

template<typename Element> OrderedJSON toJSON(const std::vector<Element>& elements)
{
    return arrayToJSON(elements);
}

// A value as the bytes of its own JSON document, and back: how results travel inside a reply.
template<typename Value> platform::Data encodeDocument(const Value& value)
{
    return serializeJSONData(toJSON(value));
}
template<typename Value> Value decodeDocument(std::span<const std::uint8_t> bytes)
{
    return fromJSON<Value>(parseJSON(bytes));
}

} // namespace KQIconSourceContract
