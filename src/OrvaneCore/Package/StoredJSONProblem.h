// Why the stored JSON text of a model field does not read as its value type, in words for the
// user. Each check decodes the text afresh, outside the shared decode cache, and keeps nothing.
#pragma once

#include "OrvaneCore/Document/JSONText.h"
#include "platform/foundation/DecodingError.h"
#include "platform/foundation/JSONDecoder.h"
#include "platform/foundation/UTF8.h"

#include <exception>
#include <optional>
#include <string>
#include <string_view>

namespace OrvaneCore {

// The keys of a coding path joined by "."; a position in an array is written "Index n".
std::string codingPathText(const platform::CodingPath& path);
// The problem text of a decoding failure: "wrong type at …", "missing value at …",
// "missing field “key”" or "corrupted data (…)".
std::string decodingProblemText(const platform::DecodingError& error);

// Nothing when the text is empty or decodes as T; otherwise a short problem text.
template<class T> std::optional<std::string> storedJSONProblem(const JSONText& text)
{
    if (text.empty())
        return std::nullopt;
    if (!platform::UTF8::isValid(text.text()))
        return std::string("not valid UTF-8");
    try {
        (void)platform::JSONDecoder {}.decode<T>(text.text());
    } catch (const platform::DecodingError& error) {
        return decodingProblemText(error);
    } catch (const std::exception& error) {
        return std::string(error.what());
    }
    return std::nullopt;
}

} // namespace OrvaneCore
