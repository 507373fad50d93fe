/*
 * Converts pages of icon summaries to and from JSON and hashes the summaries. The cursor links one
 * page to the next: it is written when there are more results and left out on the last page, so
 * its absence carries meaning.
 */
#include "icon-source-contract/IconPage.h"

#include "icon-source-contract/ContractHash.h"

namespace KQIconSourceContract {

OrderedJSON toJSON(const IconSummary& summary)
{
    OrderedJSON object = OrderedJSON::object();
    object["id"] = toJSON(summary.id);
    object["title"] = summary.title;
    if (summary.usageWarning)
        object["usageWarning"] = *summary.usageWarning;
    return object;
}

OrderedJSON toJSON(const IconPage& page)
{
    OrderedJSON object = OrderedJSON::object();
    // Written even for a page without icons, since reading requires the key.
    object["icons"] = arrayToJSON(page.icons);
    if (page.nextCursor)
        object["nextCursor"] = toJSON(*page.nextCursor);
    // The total is tested for presence, not for its value, so 0 is still written.
    if (page.approximateTotal)
        object["approximateTotal"] = *page.approximateTotal;
    return object;
}

template<> IconSummary fromJSON<IconSummary>(const platform::JSONValue& json)
{
    // Filled by position in the order of identifier, title and warning.
    return {fromJSON<IconID>(json::required(json, "id")), json::requiredString(json, "title"),
        json::optionalString(json, "usageWarning")};
}

template<> IconPage fromJSON<IconPage>(const platform::JSONValue& json)
{
    IconPage page;
    page.icons = arrayFromJSON<IconSummary>(json::required(json, "icons"), "icons");
    if (const platform::JSONValue* cursor = json::optional(json, "nextCursor"))
        page.nextCursor = fromJSON<IconPageCursor>(*cursor);
    page.approximateTotal = json::optionalInteger(json, "approximateTotal");
    return page;
}

} // namespace KQIconSourceContract

std::size_t std::hash<KQIconSourceContract::IconSummary>::operator()(
    const KQIconSourceContract::IconSummary& summary) const noexcept
{
    // Uses all three members that equality compares, so the same icon with a different warning
    // counts as a different summary.
    return KQIconSourceContract::hashValues(summary.id, summary.title, summary.usageWarning);
}
