// Why the stored JSON text of a model field does not read as its value type, in words for the
// user. Each check decodes the text afresh, outside the shared decode cache; a check may keep the
// value it decoded in that cache, so that the first read of the field after the check (a document's
// first compile, just after it was opened) finds it decoded instead of decoding it again.
#pragma once

#include "OrvaneCore/Document/DecodeCache.h"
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

// Whether a check keeps the value it decoded in the shared decode cache.
enum class DecodedValue { dropped, kept };

// Nothing when the text is empty or decodes as T; otherwise a short problem text.
template<class T>
std::optional<std::string> storedJSONProblem(
    const JSONText& text, DecodedValue decoded = DecodedValue::dropped)
{
    if (text.empty())
        return std::nullopt;
    if (!platform::UTF8::isValid(text.text()))
        return std::string("not valid UTF-8");
    try {
        T value = platform::JSONDecoder {}.decode<T>(text.text());
        if (decoded == DecodedValue::kept)
            DecodeCache::keepDecoded(text, std::make_shared<const T>(std::move(value)));
    } catch (const platform::DecodingError& error) {
        return decodingProblemText(error);
    } catch (const std::exception& error) {
        return std::string(error.what());
    }
    return std::nullopt;
}

} // namespace OrvaneCore
