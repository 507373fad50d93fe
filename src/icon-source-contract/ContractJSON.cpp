/*
 * Writes contract values as compact JSON text and reads typed fields back out of parsed JSON.
 * Writing walks the value recursively and appends to one string, so nothing is built per level.
 * Reading rests on a few kind-checking functions that throw ContractDecodingError naming the
 * field; the required and optional variants first look up the key and then pass the value to them,
 * using the key as that name.
 */
#include "icon-source-contract/ContractJSON.h"

#include "platform/foundation/Base64.h"

#include <cmath>
#include <limits>

namespace KQIconSourceContract {

namespace {

// Strings without control characters, quotes, backslashes or non-ASCII bytes are copied as they
// are: the Base64 of a large payload is millions of such characters, and escaping them one at a
// time would be most of the cost of a reply.
void writeString(const std::string& text, std::string& out)
{
    // One byte that needs care sends the whole string to the library's escaper; there is no partly
    // copied state to undo.
    bool plain = true;
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x80 || c == '"' || c == '\\') {
            plain = false;
            break;
        }
    }
    if (plain) {
        out += '"';
        out += text;
        out += '"';
    } else {
        // No indentation, non-ASCII text left unescaped, and malformed UTF-8 replaced, where the
        // library's default handler would throw.
        out += OrderedJSON(text).dump(-1, ' ', false, OrderedJSON::error_handler_t::replace);
    }
}

// Appends the value to out and calls itself for elements and members. If it throws, out holds a
// partial document, so serializeJSON keeps its string local and the caller never sees it.
void write(const OrderedJSON& value, std::string& out)
{
    switch (value.type()) {
    case OrderedJSON::value_t::null:
        out += "null";
        break;
    case OrderedJSON::value_t::boolean:
        out += value.get<bool>() ? "true" : "false";
        break;
    case OrderedJSON::value_t::number_integer:
        out += std::to_string(value.get<std::int64_t>());
        break;
    case OrderedJSON::value_t::number_unsigned:
        out += std::to_string(value.get<std::uint64_t>());
        break;
    case OrderedJSON::value_t::number_float:
        // The library would write NaN and infinities as null, silently changing the value, so they
        // are refused first.
        if (!std::isfinite(value.get<double>()))
            throw ContractEncodingError("A number that is not finite cannot be written as JSON.");
        out += value.dump();
        break;
    case OrderedJSON::value_t::string:
        writeString(value.get_ref<const std::string&>(), out);
        break;
    case OrderedJSON::value_t::array: {
        out += '[';
        bool first = true;
        for (const OrderedJSON& element : value) {
            if (!first)
                out += ',';
            first = false;
            write(element, out);
        }
        out += ']';
        break;
    }
    case OrderedJSON::value_t::object: {
        out += '{';
        bool first = true;
        // Visits members in the order they were added, because OrderedJSON does not sort its keys.
        for (const auto& [key, member] : value.items()) {
            if (!first)
                out += ',';
            first = false;
            writeString(key, out);
            out += ':';
            write(member, out);
        }
        out += '}';
        break;
    }
    // Neither kind has a JSON text form: binary exists for the library's binary formats, and
    // discarded marks a failed parse.
    case OrderedJSON::value_t::binary:
    case OrderedJSON::value_t::discarded:
        throw ContractEncodingError("The value cannot be written as JSON.");
    }
}

// Being noreturn lets integer end with a call to it without returning a value.
[[noreturn]] void wrongType(
    std::string_view what, std::string_view expected, const platform::JSONValue& value)
{
    throw ContractDecodingError(std::string(what) + ": expected " + std::string(expected) + " but found "
        + std::string(platform::jsonKindDescription(value)) + ".");
}

} // namespace

std::string serializeJSON(const OrderedJSON& value)
{
    std::string out;
    write(value, out);
    return out;
}

platform::Data serializeJSONData(const OrderedJSON& value)
{
    return platform::dataFromString(serializeJSON(value));
}

platform::JSONValue parseJSON(std::span<const std::uint8_t> bytes)
{
    return parseJSON(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

namespace json {

void requireObject(const platform::JSONValue& value, std::string_view what)
{
    if (!value.is_object())
        wrongType(what, "a dictionary", value);
}

const platform::JSONValue& required(const platform::JSONValue& object, std::string_view key)
{
    if (const platform::JSONValue* value = optional(object, key))
        return *value;
    throw ContractDecodingError("No value for the required key \"" + std::string(key) + "\".");
}

// Also throws when object is not an object at all, so a null result means just a missing or null
// member. The pointer refers into object and is valid only while that object lives unchanged;
// required hands out a reference with the same limit.
const platform::JSONValue* optional(const platform::JSONValue& object, std::string_view key)
{
    requireObject(object, key);
    auto found = object.find(key);
    if (found == object.end() || found->is_null())
        return nullptr;
    return &*found;
}

std::string string(const platform::JSONValue& value, std::string_view what)
{
    if (!value.is_string())
        wrongType(what, "a string", value);
    return value.get<std::string>();
}

bool boolean(const platform::JSONValue& value, std::string_view what)
{
    if (!value.is_boolean())
        wrongType(what, "bool", value);
    return value.get<bool>();
}

std::int64_t integer(const platform::JSONValue& value, std::string_view what)
{
    // The library counts unsigned numbers as integers too, so they are excluded here and get their
    // own range check below.
    if (value.is_number_integer() && !value.is_number_unsigned())
        return value.get<std::int64_t>();
    if (value.is_number_unsigned()) {
        // 9223372036854775807 still converts; 9223372036854775808 is one past the signed maximum
        // and throws.
        auto unsignedValue = value.get<std::uint64_t>();
        if (unsignedValue <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return static_cast<std::int64_t>(unsignedValue);
        throw ContractDecodingError(std::string(what) + ": the number does not fit an integer.");
    }
    if (value.is_number_float()) {
        // Accepts 1e3 as 1000 and 3.0 as 3, while 1.5 fails the trunc test. The range must be
        // checked before the cast, since casting a double that does not fit is undefined
        // behaviour.
        double number = value.get<double>();
        // 2^63 itself is out of range, so the bound is exclusive.
        if (std::isfinite(number) && std::trunc(number) == number && number >= -9223372036854775808.0
            && number < 9223372036854775808.0)
            return static_cast<std::int64_t>(number);
        throw ContractDecodingError(std::string(what) + ": the number is not an integer.");
    }
    wrongType(what, "a number", value);
}

// Takes integers as well as floating-point numbers. Integers beyond 2^53 may be rounded:
// 9007199254740993 becomes 9007199254740992.
double number(const platform::JSONValue& value, std::string_view what)
{
    if (!value.is_number())
        wrongType(what, "a number", value);
    return value.get<double>();
}

platform::Data bytes(const platform::JSONValue& value, std::string_view what)
{
    // A value of another kind already throws inside string, so the Base64 error below is about
    // text alone.
    auto decoded = platform::Base64::decode(string(value, what));
    if (!decoded)
        throw ContractDecodingError(std::string(what) + ": the string is not valid Base64.");
    // Moves the payload out of the optional; returning *decoded would copy it.
    return std::move(*decoded);
}

// Checks the form only and returns the text unchanged. "a:b" passes; ":b" has no scheme and
// "http:" has nothing after the colon, so both throw.
std::string url(const platform::JSONValue& value, std::string_view what)
{
    std::string text = string(value, what);
    auto isAlpha = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    auto colon = text.find(':');
    // The colon test comes first: it stops text[0] from being read in an empty string and, by
    // making valid false, keeps the loop below from running up to npos.
    bool valid = colon != std::string::npos && colon > 0 && isAlpha(text[0]) && colon + 1 < text.size();
    for (std::size_t index = 1; valid && index < colon; ++index) {
        char c = text[index];
        valid = isAlpha(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
    }
    // Refuses spaces, control characters and DEL anywhere. The unsigned cast lets bytes from 0x80
    // up pass even where char is signed.
    for (char c : text)
        valid = valid && static_cast<unsigned char>(c) > 0x20 && c != 0x7f;
    if (!valid)
        throw ContractDecodingError(std::string(what) + ": \"" + text + "\" is not an absolute URL.");
    return text;
}

// Returns a reference to the array inside value, so value must outlive its use.
const platform::JSONValue::array_t& array(const platform::JSONValue& value, std::string_view what)
{
    if (!value.is_array())
        wrongType(what, "an array", value);
    return value.get_ref<const platform::JSONValue::array_t&>();
}

std::string requiredString(const platform::JSONValue& object, std::string_view key)
{
    return string(required(object, key), key);
}

bool requiredBool(const platform::JSONValue& object, std::string_view key)
{
    return boolean(required(object, key), key);
}

std::int64_t requiredInteger(const platform::JSONValue& object, std::string_view key)
{
    return integer(required(object, key), key);
}

std::optional<std::string> optionalString(const platform::JSONValue& object, std::string_view key)
{
    // Only a missing or null member gives nullopt; a member of the wrong kind still throws.
    if (const platform::JSONValue* value = optional(object, key))
        return string(*value, key);
    return std::nullopt;
}

std::optional<std::int64_t> optionalInteger(const platform::JSONValue& object, std::string_view key)
{
    if (const platform::JSONValue* value = optional(object, key))
        return integer(*value, key);
    return std::nullopt;
}

std::string base64(const platform::Data& bytes)
{
    return platform::Base64::encode(bytes);
}

} // namespace json

} // namespace KQIconSourceContract
