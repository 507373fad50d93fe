#include "platform/foundation/UserDefaultsFile.h"

#include "platform/foundation/Base64.h"
#include "platform/foundation/JSONSerialization.h"

#include <cmath>
#include <exception>
#include <limits>
#include <optional>

namespace platform::UserDefaultsFile {

namespace {

constexpr std::string_view dataTag = "$data";
constexpr std::string_view realTag = "$real";
constexpr std::string_view dictionaryTag = "$dictionary";

JSONValue tagged(std::string_view tag, JSONValue value)
{
    JSONValue object = JSONValue::object();
    object[std::string(tag)] = std::move(value);
    return object;
}

JSONValue toJSON(const DefaultsValue& value)
{
    switch (value.kind()) {
    case DefaultsValue::Kind::Boolean:
        return *value.asBool();
    case DefaultsValue::Kind::Integer:
        return *value.asInteger();
    case DefaultsValue::Kind::Real: {
        double real = *value.asDouble();
        if (std::isfinite(real))
            return real;
        return tagged(realTag, std::isnan(real) ? "nan" : (real > 0 ? "inf" : "-inf"));
    }
    case DefaultsValue::Kind::String:
        return *value.asString();
    case DefaultsValue::Kind::Data:
        return tagged(dataTag, Base64::encode(*value.asData()));
    case DefaultsValue::Kind::Array: {
        JSONValue array = JSONValue::array();
        for (const auto& element : *value.asArray())
            array.push_back(toJSON(element));
        return array;
    }
    case DefaultsValue::Kind::Dictionary: {
        const auto& dictionary = *value.asDictionary();
        JSONValue object = JSONValue::object();
        for (const auto& [key, element] : dictionary)
            object[key] = toJSON(element);
        if (dictionary.size() == 1 && dictionary.begin()->first.starts_with('$'))
            return tagged(dictionaryTag, std::move(object));
        return object;
    }
    }
    return nullptr;
}

std::optional<DefaultsValue> fromJSON(const JSONValue& json);

std::optional<DefaultsValue::Dictionary> dictionaryFromJSON(const JSONValue& object)
{
    DefaultsValue::Dictionary dictionary;
    for (const auto& [key, element] : object.items()) {
        auto value = fromJSON(element);
        if (!value)
            return std::nullopt;
        dictionary.emplace(key, std::move(*value));
    }
    return dictionary;
}

std::optional<DefaultsValue> taggedFromJSON(std::string_view tag, const JSONValue& content)
{
    if (tag == dataTag && content.is_string()) {
        if (auto data = Base64::decode(content.get_ref<const std::string&>()))
            return DefaultsValue(std::move(*data));
    } else if (tag == realTag && content.is_string()) {
        const auto& text = content.get_ref<const std::string&>();
        if (text == "inf")
            return DefaultsValue(std::numeric_limits<double>::infinity());
        if (text == "-inf")
            return DefaultsValue(-std::numeric_limits<double>::infinity());
        if (text == "nan")
            return DefaultsValue(std::numeric_limits<double>::quiet_NaN());
    } else if (tag == dictionaryTag && content.is_object()) {
        if (auto dictionary = dictionaryFromJSON(content)) {
// GCC 12 at -O3 takes the other alternatives of the moved variant for uninitialised (a false
// -Wmaybe-uninitialized inside libstdc++).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
            return DefaultsValue(std::move(*dictionary));
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
        }
    }
    return std::nullopt;
}

std::optional<DefaultsValue> fromJSON(const JSONValue& json)
{
    switch (json.type()) {
    case JSONValue::value_t::boolean:
        return DefaultsValue(json.get<bool>());
    case JSONValue::value_t::number_integer:
        return DefaultsValue(json.get<std::int64_t>());
    case JSONValue::value_t::number_unsigned: {
        auto value = json.get<std::uint64_t>();
        if (value <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return DefaultsValue(static_cast<std::int64_t>(value));
        return DefaultsValue(static_cast<double>(value));
    }
    case JSONValue::value_t::number_float:
        return DefaultsValue(json.get<double>());
    case JSONValue::value_t::string:
        return DefaultsValue(json.get<std::string>());
    case JSONValue::value_t::array: {
        DefaultsValue::Array array;
        for (const auto& element : json) {
            auto value = fromJSON(element);
            if (!value)
                return std::nullopt;
            array.push_back(std::move(*value));
        }
        return DefaultsValue(std::move(array));
    }
    case JSONValue::value_t::object: {
        if (json.size() == 1) {
            const auto entry = json.begin();
            const std::string& tag = entry.key();
            const JSONValue& content = entry.value();
            // A hand-edited object that only looks tagged stays an ordinary dictionary.
            if (tag == dataTag || tag == realTag || tag == dictionaryTag) {
                if (auto value = taggedFromJSON(tag, content))
                    return value;
            }
        }
        if (auto dictionary = dictionaryFromJSON(json))
            return DefaultsValue(std::move(*dictionary));
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

} // namespace

std::string encode(const DefaultsValue::Dictionary& values)
{
    JSONValue object = JSONValue::object();
    for (const auto& [key, value] : values)
        object[key] = toJSON(value);
    JSONWritingOptions options;
    options.prettyPrinted = true;
    options.withoutEscapingSlashes = true;
    return JSONSerialization::serialize(object, options) + "\n";
}

Decoded decode(std::string_view text)
{
    Decoded decoded;
    JSONValue json;
    try {
        json = JSONSerialization::parse(text);
    } catch (const std::exception& error) {
        // Not only JSONSerializationError: the parser reports some overflows with its own types.
        decoded.problems.push_back(std::string("the file is not JSON: ") + error.what());
        return decoded;
    }
    if (!json.is_object()) {
        decoded.problems.push_back("the file does not hold a JSON object");
        return decoded;
    }
    for (const auto& [key, element] : json.items()) {
        if (auto value = fromJSON(element))
            decoded.values.emplace(key, std::move(*value));
        else
            decoded.problems.push_back("the value of \"" + key + "\" is of no known kind");
    }
    return decoded;
}

} // namespace platform::UserDefaultsFile
