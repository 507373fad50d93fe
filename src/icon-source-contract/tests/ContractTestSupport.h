// Shorthands for the contract tests: a value's JSON text, and a value read from text.
#pragma once

#include "icon-source-contract/ContractJSON.h"
#include "icon-source-contract/IconSourceError.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <string_view>

namespace KQIconSourceContract::testing {

template<typename Value> std::string jsonText(const Value& value)
{
    return serializeJSON(toJSON(value));
}

template<typename Value> Value readJSON(std::string_view text)
{
    return fromJSON<Value>(parseJSON(text));
}

// How reading a text fails: not at all (none), with a plain decoding error ("decoding"), or with
// decodingUnsupported ("unsupported:" and the kind).
template<typename Value> std::optional<std::string> readFailure(std::string_view text)
{
    try {
        readJSON<Value>(text);
        return std::nullopt;
    } catch (const ContractDecodingError&) {
        return "decoding";
    } catch (const IconSourceFailure& failure) {
        if (failure.error().kind == IconSourceError::Kind::decodingUnsupported)
            return "unsupported:" + failure.error().text;
        return "error:" + failure.error().errorDescription();
    }
}

inline platform::Data bytes(std::string_view text)
{
    return platform::dataFromString(text);
}

} // namespace KQIconSourceContract::testing
