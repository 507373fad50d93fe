/*
 * Turns an icon query into JSON and back, and hashes it. An optional field without a value is left
 * out of the object instead of being written as null, and a key that is not found on reading
 * leaves its field unset. The hash draws on the same five fields as the defaulted equality.
 */
#include "icon-source-contract/IconQuery.h"

#include "icon-source-contract/ContractHash.h"

namespace KQIconSourceContract {

OrderedJSON toJSON(const IconQuery& query)
{
    OrderedJSON object = OrderedJSON::object();
    if (query.text)
        object["text"] = *query.text;
    if (query.categoryID)
        object["categoryID"] = toJSON(*query.categoryID);
    if (query.cursor)
        object["cursor"] = toJSON(*query.cursor);
    object["pageSize"] = query.pageSize;
    if (query.styleSelections) {
        OrderedJSON selections = OrderedJSON::object();
        for (const auto& [axis, option] : *query.styleSelections)
            selections[axis] = option;
        object["styleSelections"] = std::move(selections);
    }
    return object;
}

template<> IconQuery fromJSON<IconQuery>(const platform::JSONValue& json)
{
    IconQuery query;
    query.text = json::optionalString(json, "text");
    if (const platform::JSONValue* category = json::optional(json, "categoryID"))
        query.categoryID = fromJSON<IconCategoryID>(*category);
    if (const platform::JSONValue* cursor = json::optional(json, "cursor"))
        query.cursor = fromJSON<IconPageCursor>(*cursor);
    // The one key that must be present; toJSON writes it without a condition.
    query.pageSize = json::requiredInteger(json, "pageSize");
    if (const platform::JSONValue* selections = json::optional(json, "styleSelections")) {
        // Must come before the loop, which relies on items() yielding named keys.
        json::requireObject(*selections, "styleSelections");
        std::map<std::string, std::string> map;
        for (const auto& [axis, option] : selections->items())
            map[axis] = json::string(option, "styleSelections");
        query.styleSelections = std::move(map);
    }
    return query;
}

} // namespace KQIconSourceContract

std::size_t std::hash<KQIconSourceContract::IconQuery>::operator()(
    const KQIconSourceContract::IconQuery& query) const noexcept
{
    std::size_t seed
        = KQIconSourceContract::hashValues(query.text, query.categoryID, query.cursor, query.pageSize);
    // Mixes in presence itself, because no map and an empty map compare unequal, yet neither adds
    // a pair below.
    KQIconSourceContract::hashCombine(seed, query.styleSelections ? 1 : 0);
    if (query.styleSelections) {
        // std::map iterates in key order, so equal maps mix their pairs in the same sequence
        // however they were filled.
        for (const auto& [axis, option] : *query.styleSelections)
            KQIconSourceContract::hashCombine(seed, KQIconSourceContract::hashValues(axis, option));
    }
    return seed;
}
