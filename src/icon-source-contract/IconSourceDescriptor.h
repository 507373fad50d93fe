// How a source describes itself once: name, picture, whether it answers locally or over a
// network, what it can do and the style axes along which its icons vary.
#pragma once

#include "icon-source-contract/ContractJSON.h"
#include "icon-source-contract/IconRendition.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace KQIconSourceContract {

// Travels as the text from rawValue; the number is used only for hashing. A new enumerator needs
// an entry in both rawValue and iconSourceLatency.
enum class IconSourceLatency { instantLocal, remote };

std::string_view rawValue(IconSourceLatency latency);
// The inverse of rawValue. Unknown text gives an empty optional, and it is fromJSON that turns
// this into an exception.
std::optional<IconSourceLatency> iconSourceLatency(std::string_view rawValue);

// Member order matters: fromJSON fills this struct, IconStyleOption and IconStyleAxis by position.
struct IconSourceCapabilities {
    bool supportsTextSearch = false;
    bool supportsLicenseFilter = false;
    friend bool operator==(const IconSourceCapabilities&, const IconSourceCapabilities&) = default;
};

struct IconStyleOption {
    std::string id;
    std::string title;
    friend bool operator==(const IconStyleOption&, const IconStyleOption&) = default;
};

struct IconStyleAxis {
    std::string id;
    std::string title;
    // Order counts: the same options in another sequence make the axes unequal.
    std::vector<IconStyleOption> options;
    // Not checked against `options`; the provider keeps it one of them.
    std::string defaultOptionID;
    friend bool operator==(const IconStyleAxis&, const IconStyleAxis&) = default;
};

struct IconSourceDescriptor {
    std::string displayName;
    std::optional<std::string> subtitle;
    std::optional<IconRendition> icon;
    IconSourceLatency latency = IconSourceLatency::instantLocal;
    IconSourceCapabilities capabilities;
    std::vector<IconStyleAxis> styleAxes;
    // Goes down into the icon, so two descriptors whose pictures differ only in their bytes are
    // unequal.
    friend bool operator==(const IconSourceDescriptor&, const IconSourceDescriptor&) = default;
};

OrderedJSON toJSON(IconSourceLatency latency);
OrderedJSON toJSON(const IconSourceCapabilities& capabilities);
OrderedJSON toJSON(const IconStyleOption& option);
OrderedJSON toJSON(const IconStyleAxis& axis);
OrderedJSON toJSON(const IconSourceDescriptor& descriptor);
// These specialisations must be declared before code that would instantiate fromJSON for the same
// types.
template<> IconSourceLatency fromJSON<IconSourceLatency>(const platform::JSONValue& json);
template<> IconSourceCapabilities fromJSON<IconSourceCapabilities>(const platform::JSONValue& json);
template<> IconStyleOption fromJSON<IconStyleOption>(const platform::JSONValue& json);
template<> IconStyleAxis fromJSON<IconStyleAxis>(const platform::JSONValue& json);
template<> IconSourceDescriptor fromJSON<IconSourceDescriptor>(const platform::JSONValue& json);

} // namespace KQIconSourceContract

template<> struct std::hash<KQIconSourceContract::IconSourceCapabilities> {
    std::size_t operator()(const KQIconSourceContract::IconSourceCapabilities& capabilities) const noexcept
    {
        // Gives each flag its own bit: text search alone is 1, licence filter alone 2, both 3 and
        // neither 0, so the four combinations never collide.
        return (capabilities.supportsTextSearch ? 1 : 0) | (capabilities.supportsLicenseFilter ? 2 : 0);
    }
};
template<> struct std::hash<KQIconSourceContract::IconStyleOption> {
    std::size_t operator()(const KQIconSourceContract::IconStyleOption& option) const noexcept;
};
template<> struct std::hash<KQIconSourceContract::IconStyleAxis> {
    std::size_t operator()(const KQIconSourceContract::IconStyleAxis& axis) const noexcept;
};
// Has to stay in step with the defaulted equality: equal descriptors must hash alike to work as
// keys in unordered containers.
template<> struct std::hash<KQIconSourceContract::IconSourceDescriptor> {
    std::size_t operator()(const KQIconSourceContract::IconSourceDescriptor& descriptor) const noexcept;
};
