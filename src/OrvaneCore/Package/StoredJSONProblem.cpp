#include "OrvaneCore/Package/StoredJSONProblem.h"

namespace OrvaneCore {

std::string codingPathText(const platform::CodingPath& path)
{
    std::string text;
    for (const auto& key : path) {
        if (!text.empty())
            text += '.';
        text += key.index ? "Index " + std::to_string(*key.index) : key.name;
    }
    return text;
}

std::string decodingProblemText(const platform::DecodingError& error)
{
    using Kind = platform::DecodingError::Kind;
    switch (error.kind()) {
    case Kind::typeMismatch:
        return "wrong type at " + codingPathText(error.codingPath());
    case Kind::valueNotFound:
        return "missing value at " + codingPathText(error.codingPath());
    case Kind::keyNotFound:
        return "missing field \u201C" + error.missingKey().value_or(std::string()) + "\u201D";
    case Kind::dataCorrupted:
        break;
    }
    return "corrupted data (" + error.debugDescription() + ")";
}

} // namespace OrvaneCore
