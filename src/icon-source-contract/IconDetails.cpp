/*
 * Converts an icon's details to and from JSON and hashes them. Optional texts share one helper
 * that leaves out empty ones, and the two URLs are read through another that treats them apart
 * from plain text. The extra label and value pairs are converted one by one as an array.
 */
#include "icon-source-contract/IconDetails.h"

#include "icon-source-contract/ContractHash.h"

namespace KQIconSourceContract {

namespace {

// An absent URL gives none, while one that is present must pass through the URL conversion. The
// key goes along as the name of the value.
std::optional<std::string> optionalURL(const platform::JSONValue& object, std::string_view key)
{
    if (const platform::JSONValue* value = json::optional(object, key))
        return json::url(*value, key);
    return std::nullopt;
}

// Only a missing value drops the key: an empty string that is present is still written, so the two
// stay distinct after a round trip.
void putOptional(OrderedJSON& object, const char* key, const std::optional<std::string>& value)
{
    if (value)
        object[key] = *value;
}

} // namespace

OrderedJSON toJSON(const IconDetailField& field)
{
    OrderedJSON object = OrderedJSON::object();
    object["label"] = field.label;
    object["value"] = field.value;
    return object;
}

OrderedJSON toJSON(const IconDetails& details)
{
    OrderedJSON object = OrderedJSON::object();
    object["id"] = toJSON(details.id);
    object["title"] = details.title;
    putOptional(object, "author", details.author);
    putOptional(object, "authorURL", details.authorURL);
    putOptional(object, "licenseName", details.licenseName);
    putOptional(object, "licenseSPDX", details.licenseSPDX);
    putOptional(object, "licenseURL", details.licenseURL);
    putOptional(object, "usageRestrictions", details.usageRestrictions);
    // Written even when there are no extra fields, because reading requires the key.
    object["extra"] = arrayToJSON(details.extra);
    return object;
}

template<> IconDetailField fromJSON<IconDetailField>(const platform::JSONValue& json)
{
    // The braces fill the struct by position, label first and then value. Both are strings, so
    // swapping them would still compile.
    return {json::requiredString(json, "label"), json::requiredString(json, "value")};
}

template<> IconDetails fromJSON<IconDetails>(const platform::JSONValue& json)
{
    IconDetails details;
    details.id = fromJSON<IconID>(json::required(json, "id"));
    details.title = json::requiredString(json, "title");
    details.author = json::optionalString(json, "author");
    // URLs are written as ordinary strings but read through the URL helper; the names and
    // restrictions around them are read as plain optional strings.
    details.authorURL = optionalURL(json, "authorURL");
    details.licenseName = json::optionalString(json, "licenseName");
    details.licenseSPDX = json::optionalString(json, "licenseSPDX");
    details.licenseURL = optionalURL(json, "licenseURL");
    details.usageRestrictions = json::optionalString(json, "usageRestrictions");
    details.extra = arrayFromJSON<IconDetailField>(json::required(json, "extra"), "extra");
    return details;
}

} // namespace KQIconSourceContract

std::size_t std::hash<KQIconSourceContract::IconDetailField>::operator()(
    const KQIconSourceContract::IconDetailField& field) const noexcept
{
    return KQIconSourceContract::hashValues(field.label, field.value);
}

std::size_t std::hash<KQIconSourceContract::IconDetails>::operator()(
    const KQIconSourceContract::IconDetails& details) const noexcept
{
    std::size_t seed
        = KQIconSourceContract::hashValues(details.id, details.title, details.author, details.authorURL,
            details.licenseName, details.licenseSPDX, details.licenseURL, details.usageRestrictions);
    // The extra fields are a range, not a single value, so they are hashed separately and folded
    // into the seed of the other eight members.
    KQIconSourceContract::hashCombine(seed, KQIconSourceContract::hashRange(details.extra));
    return seed;
}
