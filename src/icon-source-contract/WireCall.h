// The calls that cross an icon-source connection: the handshake and one per provider operation.
#pragma once

#include "icon-source-contract/ContractHash.h"
#include "icon-source-contract/ContractJSON.h"
#include "icon-source-contract/IconIdentifiers.h"
#include "icon-source-contract/IconQuery.h"
#include "icon-source-contract/ThumbnailSpec.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace KQIconSourceContract {

// One flat struct holds the arguments of all kinds, and kind tells which fields carry meaning. Use
// the factory functions to build one, so that the other fields keep their defaults.
struct WireCall {
    // The order is tied to the name table in WireCall.cpp, which is indexed by these values.
    enum class Kind { handshake, categories, icons, thumbnail, details, importData };

    Kind kind = Kind::handshake;
    // handshake.
    std::int64_t hostVersion = 0;
    // categories.
    std::optional<IconCategoryID> parent;
    // icons.
    IconQuery query;
    // thumbnail, details, importData.
    IconID iconID;
    // thumbnail.
    ThumbnailSpec spec;

    static WireCall handshake(std::int64_t hostVersion);
    static WireCall categories(std::optional<IconCategoryID> parent);
    static WireCall icons(IconQuery query);
    static WireCall thumbnail(IconID id, ThumbnailSpec spec);
    static WireCall details(IconID id);
    static WireCall importData(IconID id);

    // Compares unused fields too: two details calls for the same icon differ if one has a stray
    // hostVersion.
    friend bool operator==(const WireCall&, const WireCall&) = default;
};

std::string_view kindName(WireCall::Kind kind);

// Writes "kind" first and then just the fields of that kind.
OrderedJSON toJSON(const WireCall& call);
// An unknown "kind" throws IconSourceFailure with decodingUnsupported.
template<> WireCall fromJSON<WireCall>(const platform::JSONValue& json);

} // namespace KQIconSourceContract

template<> struct std::hash<KQIconSourceContract::WireCall> {
    std::size_t operator()(const KQIconSourceContract::WireCall& call) const noexcept
    {
        // Takes in the same fields as operator==, so equal calls hash alike. A field added to the
        // struct belongs here too.
        return KQIconSourceContract::hashValues(
            static_cast<int>(call.kind), call.hostVersion, call.parent, call.query, call.iconID, call.spec);
    }
};
