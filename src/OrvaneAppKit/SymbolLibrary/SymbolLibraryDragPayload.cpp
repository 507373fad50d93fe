/*
 * Converts a dragged icon's payload to JSON text and back, giving an empty optional for text that
 * is malformed or of another shape.
 */
#include "OrvaneAppKit/SymbolLibrary/SymbolLibraryDragPayload.h"

#include "platform/foundation/JSONSerialization.h"
#include "platform/foundation/JSONValue.h"

#include <exception>

namespace OrvaneAppKit {

std::string SymbolLibraryDragPayload::json() const
{
    platform::JSONValue object = platform::JSONValue::object();
    object["iconID"] = iconID;
    object["title"] = title;
    return platform::JSONSerialization::serialize(object);
}

std::optional<SymbolLibraryDragPayload> SymbolLibraryDragPayload::fromJSON(std::string_view text)
{
    platform::JSONValue object;
    try {
        object = platform::JSONSerialization::parse(text);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    // Arrays and plain values are valid JSON too, so this has to be settled before members are
    // looked up.
    if (!object.is_object())
        return std::nullopt;
    const auto id = object.find("iconID");
    const auto title = object.find("title");
    // The comparisons with end() come first because an end iterator must not be dereferenced.
    if (id == object.end() || title == object.end() || !id->is_string() || !title->is_string())
        return std::nullopt;
    return SymbolLibraryDragPayload {id->get<std::string>(), title->get<std::string>()};
}

} // namespace OrvaneAppKit
