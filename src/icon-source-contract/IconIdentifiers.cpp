/*
 * Writes each identifier type as a bare JSON string and wraps it again on reading, so the
 * distinction between the types exists only in C++ and not in the JSON.
 */
#include "icon-source-contract/IconIdentifiers.h"

namespace KQIconSourceContract {

OrderedJSON toJSON(const IconID& id)
{
    return id.rawValue;
}

OrderedJSON toJSON(const IconCategoryID& id)
{
    return id.rawValue;
}

OrderedJSON toJSON(const IconPageCursor& cursor)
{
    return cursor.rawValue;
}

template<> IconID fromJSON<IconID>(const platform::JSONValue& json)
{
    // A bare string comes without a key, so a description is passed in its place.
    return IconID {json::string(json, "icon identifier")};
}

template<> IconCategoryID fromJSON<IconCategoryID>(const platform::JSONValue& json)
{
    return IconCategoryID {json::string(json, "category identifier")};
}

template<> IconPageCursor fromJSON<IconPageCursor>(const platform::JSONValue& json)
{
    return IconPageCursor {json::string(json, "page cursor")};
}

} // namespace KQIconSourceContract
