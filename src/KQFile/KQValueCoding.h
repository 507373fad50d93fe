#pragma once

// Puts one field value of a model object into its object dictionary and takes it back out, by the
// same rules for every field of every model class. Coding never fails an operation: a value that
// cannot be written leaves the dictionary as it was, one that cannot be read comes back absent, and
// each problem is logged as "KQFile coding: …" and gathered while someone collects diagnostics.
//
// Forms, chosen by the declared type of the value: an attachment (ModelFile) is stored as it is; a
// colour as a colour dictionary; any codable value as the JSON the shared coder makes of it (an
// infinity or NaN as "inf", "-inf", "nan", a point as [x, y], byte data as base64); anything else
// is refused with a diagnostic.

#include "KQFile/KQColorCoding.h"
#include "KQFile/ModelIDMapCoding.h"
#include "KQFile/ObjectValue.h"
#include "KQFile/TypeName.h"
#include "platform/foundation/Coding.h"
#include "platform/foundation/DecodingError.h"
#include "platform/foundation/EncodingError.h"
#include "platform/foundation/JSONDecoder.h"
#include "platform/foundation/JSONEncoder.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/GeometryCoding.h"

#include <cmath>
#include <concepts>
#include <cstdint>
#include <expected>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace KQFile {

// Types whose values an object dictionary holds without conversion. Only ModelFile.
template<class T>
concept KQDirectlyStorable = std::same_as<T, ModelFile>;

namespace KQValueCoding {

// The coder every field goes through; it writes non-finite numbers as strings and reads them back.
const platform::JSONEncoder& jsonEncoder();
const platform::JSONDecoder& jsonDecoder();

// Logs the text and adds it to the diagnostics being collected, if any.
void reportDiagnostic(std::string message);

template<class T> struct Collected {
    T value;
    std::vector<std::string> diagnostics;
};

namespace detail {

// The process-wide list of texts being gathered, swapped in and out under its lock.
std::optional<std::vector<std::string>> exchangeCollectedDiagnostics(
    std::optional<std::vector<std::string>> list);

// Installs an empty list for its life and puts the one it found back, also when the
// operation throws; what was gathered meanwhile goes to whoever takes it.
class DiagnosticCollection {
public:
    DiagnosticCollection()
        : m_saved(exchangeCollectedDiagnostics(std::vector<std::string> {}))
    {
    }
    ~DiagnosticCollection()
    {
        if (!m_finished)
            exchangeCollectedDiagnostics(std::move(m_saved));
    }
    DiagnosticCollection(const DiagnosticCollection&) = delete;
    DiagnosticCollection& operator=(const DiagnosticCollection&) = delete;

    std::vector<std::string> finish()
    {
        m_finished = true;
        auto gathered = exchangeCollectedDiagnostics(std::move(m_saved));
        return gathered ? std::move(*gathered) : std::vector<std::string> {};
    }

private:
    std::optional<std::vector<std::string>> m_saved;
    bool m_finished = false;
};

template<class T> struct IsExpected : std::false_type {
};
template<class V, class E> struct IsExpected<std::expected<V, E>> : std::true_type {
};

std::string describe(const platform::DecodingError& error);
std::string describe(const platform::EncodingError& error);

void reportEncodingFailure(std::string_view key, std::string_view type, std::string_view error);
void reportUnsupportedType(std::string_view key, std::string_view type);
void reportDecodingFailure(std::string_view key, std::string_view type, std::string_view error);
void reportMissingColorComponents(std::string_view key);

// Whether a tree the encoder made can be written as JSON (no infinity or NaN slipped in
// through a stored JSON value).
bool isWritable(const platform::JSONValue& value);

template<class T> struct IsVector : std::false_type {
};
template<class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {
    using Element = T;
};
template<class T> struct IsStringMap : std::false_type {
};
template<class T, class C, class A> struct IsStringMap<std::map<std::string, T, C, A>> : std::true_type {
    using Element = T;
};

// A stored value taken as T the way a conditional conversion takes it: numbers (Booleans
// included) convert when no information is lost, arrays and maps when every member does.
template<class T> std::optional<T> storedValueAs(const ObjectValue& stored)
{
    if constexpr (std::same_as<T, bool>) {
        const auto* json = stored.scalar();
        if (!json)
            return std::nullopt;
        if (json->is_boolean())
            return json->get<bool>();
        if (json->is_number()) {
            const double number = json->get<double>();
            if (number == 0 || number == 1)
                return number == 1;
        }
        return std::nullopt;
    } else if constexpr (platform::CodingInteger<T>) {
        const auto* json = stored.scalar();
        if (!json)
            return std::nullopt;
        if (json->is_boolean())
            return static_cast<T>(json->get<bool>() ? 1 : 0);
        if (json->is_number_unsigned()) {
            const auto number = json->get<std::uint64_t>();
            if (number <= static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
                return static_cast<T>(number);
            return std::nullopt;
        }
        if (json->is_number_integer()) {
            const auto number = json->get<std::int64_t>();
            if (std::in_range<T>(number))
                return static_cast<T>(number);
            return std::nullopt;
        }
        // Integral floating values are left to the decoder, which range-checks them.
        return std::nullopt;
    } else if constexpr (std::same_as<T, double>) {
        const auto* json = stored.scalar();
        if (!json)
            return std::nullopt;
        if (json->is_number_float())
            return json->get<double>();
        if (json->is_boolean())
            return json->get<bool>() ? 1.0 : 0.0;
        return std::nullopt;
    } else if constexpr (std::same_as<T, std::string>) {
        if (const auto* text = stored.string())
            return *text;
        return std::nullopt;
    } else if constexpr (IsVector<T>::value) {
        const auto* elements = stored.array();
        if (!elements)
            return std::nullopt;
        T result;
        result.reserve(elements->size());
        for (const auto& element : *elements) {
            auto converted = storedValueAs<typename IsVector<T>::Element>(element);
            if (!converted)
                return std::nullopt;
            result.push_back(std::move(*converted));
        }
        return result;
    } else if constexpr (IsStringMap<T>::value) {
        const auto* members = stored.map();
        if (!members)
            return std::nullopt;
        T result;
        for (const auto& [key, member] : *members) {
            auto converted = storedValueAs<typename IsStringMap<T>::Element>(member);
            if (!converted)
                return std::nullopt;
            result.emplace(key, std::move(*converted));
        }
        return result;
    } else {
        return std::nullopt;
    }
}

} // namespace detail

// Stores an attachment unconverted, replacing any earlier value.
inline void encode(const ModelFile& value, ObjectDictionary& dictionary, std::string_view key)
{
    dictionary.insert_or_assign(std::string(key), ObjectValue(value));
}

// Stores the colour dictionary; a colour without components stores nothing.
inline void encode(const platform::Color& color, ObjectDictionary& dictionary, std::string_view key)
{
    auto coded = KQColorCoding::encode(color);
    if (!coded) {
        detail::reportMissingColorComponents(key);
        return;
    }
    dictionary.insert_or_assign(std::string(key), ObjectValue(std::move(*coded)));
}

// Stores a codable value as the JSON the shared encoder makes of it; a value of any other type
// is refused with a diagnostic.
template<class T>
requires(!KQDirectlyStorable<T> && !std::same_as<T, platform::Color>) void encode(
    const T& value, ObjectDictionary& dictionary, std::string_view key)
{
    if constexpr (platform::Encodable<T>) {
        try {
            auto json = jsonEncoder().encodeToJSONValue(value);
            if (!detail::isWritable(json)) {
                detail::reportEncodingFailure(
                    key, typeName<T>(), "the value holds a number that has no JSON form");
                return;
            }
            dictionary.insert_or_assign(std::string(key), ObjectValue(json));
        } catch (const platform::EncodingError& error) {
            detail::reportEncodingFailure(key, typeName<T>(), detail::describe(error));
        }
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        // Text that is not a std::string (a literal, a view) is stored as a string.
        dictionary.insert_or_assign(std::string(key), ObjectValue(std::string(std::string_view(value))));
    } else {
        detail::reportUnsupportedType(key, typeName<T>());
    }
}

// The value under the key as T, or nothing. A missing key reports nothing; so does a value of
// another type when T is an attachment or has no decoding.
template<class T> std::optional<T> decode(std::string_view key, const ObjectDictionary& dictionary)
{
    const auto found = dictionary.find(key);
    if (found == dictionary.end())
        return std::nullopt;
    const ObjectValue& stored = found->second;
    if constexpr (std::same_as<T, platform::Color>) {
        return KQColorCoding::decode(stored);
    } else if constexpr (KQDirectlyStorable<T>) {
        if (const auto* file = stored.file())
            return *file;
        return std::nullopt;
    } else if constexpr (!platform::Decodable<T>) {
        return std::nullopt;
    } else {
        if (auto direct = detail::storedValueAs<T>(stored))
            return direct;
        const auto json = stored.toJSON();
        if (!json) {
            detail::reportDecodingFailure(key, typeName<T>(), "the value holds an attachment");
            return std::nullopt;
        }
        try {
            return jsonDecoder().decodeFromJSONValue<T>(*json);
        } catch (const platform::DecodingError& error) {
            detail::reportDecodingFailure(key, typeName<T>(), detail::describe(error));
            return std::nullopt;
        }
    }
}

// Runs the operation and returns its value with the diagnostics reported while it ran. When it
// throws, or returns an unexpected error, the failure passes on and the texts are dropped.
// Collections nest: an inner one's texts go only to the inner caller.
template<class Operation> auto collectDiagnostics(Operation&& operation)
{
    using Result = std::invoke_result_t<Operation>;
    detail::DiagnosticCollection collection;
    if constexpr (detail::IsExpected<Result>::value) {
        using Value = typename Result::value_type;
        using Error = typename Result::error_type;
        Result result = std::forward<Operation>(operation)();
        if constexpr (std::is_void_v<Value>) {
            using Outcome = std::expected<std::vector<std::string>, Error>;
            if (!result)
                return Outcome(std::unexpect, std::move(result).error());
            return Outcome(collection.finish());
        } else {
            using Outcome = std::expected<Collected<Value>, Error>;
            if (!result)
                return Outcome(std::unexpect, std::move(result).error());
            auto diagnostics = collection.finish();
            return Outcome(Collected<Value> {std::move(*result), std::move(diagnostics)});
        }
    } else if constexpr (std::is_void_v<Result>) {
        std::forward<Operation>(operation)();
        return collection.finish();
    } else {
        Result value = std::forward<Operation>(operation)();
        auto diagnostics = collection.finish();
        return Collected<Result> {std::move(value), std::move(diagnostics)};
    }
}

} // namespace KQValueCoding

} // namespace KQFile
