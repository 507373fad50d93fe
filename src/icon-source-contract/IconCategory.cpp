/*
 * Converts category nodes to and from JSON and hashes them. A node holds no child nodes, only a
 * flag that it has some, so each converts on its own and a list of them is a plain array. The
 * identifier and icon go through their own conversions.
 */
#include "icon-source-contract/IconCategory.h"

#include "icon-source-contract/ContractHash.h"

namespace KQIconSourceContract {

OrderedJSON toJSON(const IconCategory& category)
{
    OrderedJSON object = OrderedJSON::object();
    object["id"] = toJSON(category.id);
    object["title"] = category.title;
    // Both optional members leave their key out when empty, so a count of 0 is still written and
    // stays distinct from an unknown count.
    if (category.icon)
        object["icon"] = toJSON(*category.icon);
    object["hasChildren"] = category.hasChildren;
    object["isSelectable"] = category.isSelectable;
    if (category.approximateCount)
        object["approximateCount"] = *category.approximateCount;
    return object;
}

template<> IconCategory fromJSON<IconCategory>(const platform::JSONValue& json)
{
    IconCategory category;
    category.id = fromJSON<IconCategoryID>(json::required(json, "id"));
    category.title = json::requiredString(json, "title");
    if (const platform::JSONValue* icon = json::optional(json, "icon"))
        category.icon = fromJSON<IconRendition>(*icon);
    // Both flags are required here, so the defaults in the struct don't stand in for a missing
    // key.
    category.hasChildren = json::requiredBool(json, "hasChildren");
    category.isSelectable = json::requiredBool(json, "isSelectable");
    category.approximateCount = json::optionalInteger(json, "approximateCount");
    return category;
}

// The list is the top-level JSON value, not a member of an object, so its name is passed in by
// hand.
template<> std::vector<IconCategory> fromJSON<std::vector<IconCategory>>(const platform::JSONValue& json)
{
    return arrayFromJSON<IconCategory>(json, "categories");
}

} // namespace KQIconSourceContract

std::size_t std::hash<KQIconSourceContract::IconCategory>::operator()(
    const KQIconSourceContract::IconCategory& category) const noexcept
{
    // Covers the same six members that equality compares; a member added to one belongs in the
    // other too.
    return KQIconSourceContract::hashValues(category.id, category.title, category.icon, category.hasChildren,
        category.isSelectable, category.approximateCount);
}
