/*
 * Builds the calls sent to an icon source and turns them into JSON and back. The factory functions
 * set the kind and the fields that kind uses, toJSON writes just those fields, and fromJSON reads
 * them and goes through the same factories. A call made by a factory therefore keeps defaults in
 * its unused fields on both sides, which equality and hashing rely on because they look at the
 * whole struct.
 */
#include "icon-source-contract/WireCall.h"

#include "icon-source-contract/IconSourceError.h"

#include <array>

namespace KQIconSourceContract {

using Kind = WireCall::Kind;

WireCall WireCall::handshake(std::int64_t hostVersion)
{
    WireCall call;
    call.kind = Kind::handshake;
    call.hostVersion = hostVersion;
    return call;
}

// No parent is a valid request and stays distinct from a parent whose identifier is empty.
WireCall WireCall::categories(std::optional<IconCategoryID> parent)
{
    WireCall call;
    call.kind = Kind::categories;
    call.parent = std::move(parent);
    return call;
}

WireCall WireCall::icons(IconQuery query)
{
    WireCall call;
    call.kind = Kind::icons;
    call.query = std::move(query);
    return call;
}

WireCall WireCall::thumbnail(IconID id, ThumbnailSpec spec)
{
    WireCall call;
    call.kind = Kind::thumbnail;
    call.iconID = std::move(id);
    call.spec = spec;
    return call;
}

WireCall WireCall::details(IconID id)
{
    WireCall call;
    call.kind = Kind::details;
    call.iconID = std::move(id);
    return call;
}

WireCall WireCall::importData(IconID id)
{
    WireCall call;
    call.kind = Kind::importData;
    call.iconID = std::move(id);
    return call;
}

namespace {

// Indexed by the numeric value of Kind, so the order here must follow the enumeration. fromJSON
// compares against its own copies of these words; a renamed or added kind has to change in both
// places.
constexpr std::array<std::string_view, 6> kindNames {
    "handshake", "categories", "icons", "thumbnail", "details", "importData"};

} // namespace

// The kind must be one of the enumerators, as the index is not checked. The view points at string
// literals and stays valid for the whole run.
std::string_view kindName(Kind kind)
{
    return kindNames[static_cast<std::size_t>(kind)];
}

OrderedJSON toJSON(const WireCall& call)
{
    OrderedJSON object = OrderedJSON::object();
    object["kind"] = std::string(kindName(call.kind));
    // Fields of other kinds are left out even when they are set, so such values are lost on the
    // way through JSON.
    switch (call.kind) {
    case Kind::handshake:
        object["hostVersion"] = call.hostVersion;
        break;
    case Kind::categories:
        // A missing parent is written by omitting the key, not as null.
        if (call.parent)
            object["parent"] = toJSON(*call.parent);
        break;
    case Kind::icons:
        object["query"] = toJSON(call.query);
        break;
    case Kind::thumbnail:
        object["iconID"] = toJSON(call.iconID);
        object["spec"] = toJSON(call.spec);
        break;
    case Kind::details:
    case Kind::importData:
        object["iconID"] = toJSON(call.iconID);
        break;
    }
    return object;
}

template<> WireCall fromJSON<WireCall>(const platform::JSONValue& json)
{
    // The kind is read first because it decides which other keys are required. The comparison is
    // exact, so "Icons" is an unknown kind.
    std::string kind = json::requiredString(json, "kind");
    if (kind == "handshake")
        return WireCall::handshake(json::requiredInteger(json, "hostVersion"));
    if (kind == "categories") {
        std::optional<IconCategoryID> parent;
        // A null pointer here means there is no parent to read, and the call keeps nullopt.
        if (const platform::JSONValue* value = json::optional(json, "parent"))
            parent = fromJSON<IconCategoryID>(*value);
        return WireCall::categories(std::move(parent));
    }
    if (kind == "icons")
        return WireCall::icons(fromJSON<IconQuery>(json::required(json, "query")));
    if (kind == "thumbnail")
        return WireCall::thumbnail(fromJSON<IconID>(json::required(json, "iconID")),
            fromJSON<ThumbnailSpec>(json::required(json, "spec")));
    if (kind == "details")
        return WireCall::details(fromJSON<IconID>(json::required(json, "iconID")));
    if (kind == "importData")
        return WireCall::importData(fromJSON<IconID>(json::required(json, "iconID")));
    throw IconSourceFailure(IconSourceError::decodingUnsupported(kind));
}

} // namespace KQIconSourceContract
