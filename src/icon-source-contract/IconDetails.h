// Who made an icon and under which licence: what the details pane shows, and the attribution an
// import keeps.
#pragma once

#include "icon-source-contract/ContractJSON.h"
#include "icon-source-contract/IconIdentifiers.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace KQIconSourceContract {

// One free-form line of the details. Reading JSON fills the members by position, so their order
// here matters.
struct IconDetailField {
    std::string label;
    std::string value;
    friend bool operator==(const IconDetailField&, const IconDetailField&) = default;
};

// In JSON only the identifier, the title and the extra list are required; each empty optional
// leaves its key out.
struct IconDetails {
    IconID id;
    std::string title;
    std::optional<std::string> author;
    // Absolute URLs.
    std::optional<std::string> authorURL;
    std::optional<std::string> licenseName;
    // Held apart from the licence name: either may be present without the other, and neither is
    // derived from the other.
    std::optional<std::string> licenseSPDX;
    std::optional<std::string> licenseURL;
    std::optional<std::string> usageRestrictions;
    // Order counts: the same fields in a different order make the details unequal.
    std::vector<IconDetailField> extra;

    friend bool operator==(const IconDetails&, const IconDetails&) = default;
};

OrderedJSON toJSON(const IconDetailField& field);
OrderedJSON toJSON(const IconDetails& details);
template<> IconDetailField fromJSON<IconDetailField>(const platform::JSONValue& json);
template<> IconDetails fromJSON<IconDetails>(const platform::JSONValue& json);

} // namespace KQIconSourceContract

template<> struct std::hash<KQIconSourceContract::IconDetailField> {
    std::size_t operator()(const KQIconSourceContract::IconDetailField& field) const noexcept;
};
// Must not depend on anything that equality ignores, or equal details could hash differently and
// be missed in unordered containers.
template<> struct std::hash<KQIconSourceContract::IconDetails> {
    std::size_t operator()(const KQIconSourceContract::IconDetails& details) const noexcept;
};
