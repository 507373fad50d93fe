/*
 * Converts a source's self-description to JSON and back, and hashes its parts. The descriptor's
 * functions build on those for latency, capabilities, axes and options, and leave the picture to
 * IconRendition. Subtitle and icon may be missing; the other keys are written every time because
 * reading requires them. Names of keys here are the wire format, so the writing and reading sides
 * have to change together.
 */
#include "icon-source-contract/IconSourceDescriptor.h"

#include "icon-source-contract/ContractHash.h"

namespace KQIconSourceContract {

// Only remote is tested, so a newly added enumerator would be written as "instantLocal" until it
// gets a case here.
std::string_view rawValue(IconSourceLatency latency)
{
    return latency == IconSourceLatency::remote ? "remote" : "instantLocal";
}

// The match is exact and case-sensitive: "remote" is found, "Remote" gives nullopt.
std::optional<IconSourceLatency> iconSourceLatency(std::string_view rawValue)
{
    if (rawValue == "instantLocal")
        return IconSourceLatency::instantLocal;
    if (rawValue == "remote")
        return IconSourceLatency::remote;
    return std::nullopt;
}

// Latency travels as a bare string, not as an object with a key of its own.
OrderedJSON toJSON(IconSourceLatency latency)
{
    return std::string(rawValue(latency));
}

OrderedJSON toJSON(const IconSourceCapabilities& capabilities)
{
    OrderedJSON object = OrderedJSON::object();
    object["supportsTextSearch"] = capabilities.supportsTextSearch;
    object["supportsLicenseFilter"] = capabilities.supportsLicenseFilter;
    return object;
}

OrderedJSON toJSON(const IconStyleOption& option)
{
    OrderedJSON object = OrderedJSON::object();
    object["id"] = option.id;
    object["title"] = option.title;
    return object;
}

OrderedJSON toJSON(const IconStyleAxis& axis)
{
    OrderedJSON object = OrderedJSON::object();
    object["id"] = axis.id;
    object["title"] = axis.title;
    object["options"] = arrayToJSON(axis.options);
    object["defaultOptionID"] = axis.defaultOptionID;
    return object;
}

OrderedJSON toJSON(const IconSourceDescriptor& descriptor)
{
    OrderedJSON object = OrderedJSON::object();
    object["displayName"] = descriptor.displayName;
    if (descriptor.subtitle)
        object["subtitle"] = *descriptor.subtitle;
    if (descriptor.icon)
        object["icon"] = toJSON(*descriptor.icon);
    object["latency"] = toJSON(descriptor.latency);
    object["capabilities"] = toJSON(descriptor.capabilities);
    // Written even when there are no axes, since the reader treats the key as required.
    object["styleAxes"] = arrayToJSON(descriptor.styleAxes);
    return object;
}

template<> IconSourceLatency fromJSON<IconSourceLatency>(const platform::JSONValue& json)
{
    std::string text = json::string(json, "latency");
    if (auto latency = iconSourceLatency(text))
        return *latency;
    // Names the key and the offending text: "slow" gives latency: "slow" is not a latency.
    throw ContractDecodingError("latency: \"" + text + "\" is not a latency.");
}

template<> IconSourceCapabilities fromJSON<IconSourceCapabilities>(const platform::JSONValue& json)
{
    // Filled by position. Both members are bool, so swapping them in the struct would still
    // compile and exchange their meanings. Braced initialisers run left to right, so
    // supportsTextSearch is looked up first.
    return {
        json::requiredBool(json, "supportsTextSearch"), json::requiredBool(json, "supportsLicenseFilter")};
}

template<> IconStyleOption fromJSON<IconStyleOption>(const platform::JSONValue& json)
{
    return {json::requiredString(json, "id"), json::requiredString(json, "title")};
}

template<> IconStyleAxis fromJSON<IconStyleAxis>(const platform::JSONValue& json)
{
    // The values follow the member order of IconStyleAxis: id, title, options, defaultOptionID.
    // Exchanging two string members there without changing this line would mix them up silently.
    return {json::requiredString(json, "id"), json::requiredString(json, "title"),
        arrayFromJSON<IconStyleOption>(json::required(json, "options"), "options"),
        json::requiredString(json, "defaultOptionID")};
}

template<> IconSourceDescriptor fromJSON<IconSourceDescriptor>(const platform::JSONValue& json)
{
    IconSourceDescriptor descriptor;
    descriptor.displayName = json::requiredString(json, "displayName");
    descriptor.subtitle = json::optionalString(json, "subtitle");
    // A null pointer means there is no icon to decode; a picture that is present must decode, or
    // the whole descriptor fails with its exception.
    if (const platform::JSONValue* icon = json::optional(json, "icon"))
        descriptor.icon = fromJSON<IconRendition>(*icon);
    descriptor.latency = fromJSON<IconSourceLatency>(json::required(json, "latency"));
    descriptor.capabilities = fromJSON<IconSourceCapabilities>(json::required(json, "capabilities"));
    descriptor.styleAxes = arrayFromJSON<IconStyleAxis>(json::required(json, "styleAxes"), "styleAxes");
    return descriptor;
}

} // namespace KQIconSourceContract

std::size_t std::hash<KQIconSourceContract::IconStyleOption>::operator()(
    const KQIconSourceContract::IconStyleOption& option) const noexcept
{
    return KQIconSourceContract::hashValues(option.id, option.title);
}

std::size_t std::hash<KQIconSourceContract::IconStyleAxis>::operator()(
    const KQIconSourceContract::IconStyleAxis& axis) const noexcept
{
    std::size_t seed = KQIconSourceContract::hashValues(axis.id, axis.title, axis.defaultOptionID);
    // The options go in as a range after the three strings, so the hash covers the same four
    // members as the equality.
    KQIconSourceContract::hashCombine(seed, KQIconSourceContract::hashRange(axis.options));
    return seed;
}

std::size_t std::hash<KQIconSourceContract::IconSourceDescriptor>::operator()(
    const KQIconSourceContract::IconSourceDescriptor& descriptor) const noexcept
{
    // Relies on the std::hash specialisations for IconRendition, through the optional, and for
    // IconSourceCapabilities; latency goes in as its number.
    std::size_t seed = KQIconSourceContract::hashValues(descriptor.displayName, descriptor.subtitle,
        descriptor.icon, static_cast<int>(descriptor.latency), descriptor.capabilities);
    KQIconSourceContract::hashCombine(seed, KQIconSourceContract::hashRange(descriptor.styleAxes));
    return seed;
}
