/*
 * Converts import results and their SVG options to and from JSON, handing the payload and the
 * attribution to their own conversions. A failure thrown while reading the payload, such as an
 * unknown kind, passes through to the caller.
 */
#include "icon-source-contract/IconImportResult.h"

namespace KQIconSourceContract {

OrderedJSON toJSON(const SVGImportOptions& options)
{
    OrderedJSON object = OrderedJSON::object();
    object["inferHierarchyFromOpacity"] = options.inferHierarchyFromOpacity;
    return object;
}

OrderedJSON toJSON(const IconImportResult& result)
{
    OrderedJSON object = OrderedJSON::object();
    object["payload"] = toJSON(result.payload);
    // Written for every kind of payload, even symbol templates that ignore it, because reading
    // requires the key.
    object["importOptions"] = toJSON(result.importOptions);
    object["suggestedName"] = result.suggestedName;
    if (result.attribution)
        object["attribution"] = toJSON(*result.attribution);
    return object;
}

template<> SVGImportOptions fromJSON<SVGImportOptions>(const platform::JSONValue& json)
{
    // A required key, so the struct's default of false doesn't fill in for a missing one.
    return {json::requiredBool(json, "inferHierarchyFromOpacity")};
}

template<> IconImportResult fromJSON<IconImportResult>(const platform::JSONValue& json)
{
    IconImportResult result;
    result.payload = fromJSON<IconImportPayload>(json::required(json, "payload"));
    result.importOptions = fromJSON<SVGImportOptions>(json::required(json, "importOptions"));
    result.suggestedName = json::requiredString(json, "suggestedName");
    // A result without attribution is valid, but one that is present must be complete enough to
    // read as icon details.
    if (const platform::JSONValue* attribution = json::optional(json, "attribution"))
        result.attribution = fromJSON<IconDetails>(*attribution);
    return result;
}

} // namespace KQIconSourceContract
