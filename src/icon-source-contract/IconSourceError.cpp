/*
 * Builds, describes, serialises and hashes the errors that an icon source or the connection to it
 * can report. The kind decides which of the other fields carry meaning, and the factories set just
 * those. One text field serves four kinds but travels under a key that depends on the kind.
 * Reading goes through the factories again, so a decoded error is filled in like one made locally.
 */
#include "icon-source-contract/IconSourceError.h"

#include "icon-source-contract/ContractHash.h"

namespace KQIconSourceContract {

using Kind = IconSourceError::Kind;

IconSourceError IconSourceError::iconNotFound(IconID id)
{
    IconSourceError error;
    error.kind = Kind::iconNotFound;
    error.iconID = std::move(id);
    return error;
}

IconSourceError IconSourceError::network(std::string description)
{
    IconSourceError error;
    error.kind = Kind::network;
    error.text = std::move(description);
    return error;
}

IconSourceError IconSourceError::providerFailure(std::string message)
{
    IconSourceError error;
    error.kind = Kind::providerFailure;
    error.text = std::move(message);
    return error;
}

// Carries no details. When it arrives as an error reply, IconSourceConnection throws
// platform::CancellationError in its place.
IconSourceError IconSourceError::cancelled()
{
    IconSourceError error;
    error.kind = Kind::cancelled;
    return error;
}

// Both parameters have the same type, so swapped arguments would compile: the program's version
// comes first, the host's second. The handshake passes the version from the reply and then its
// own.
IconSourceError IconSourceError::incompatibleContract(std::int64_t extensionVersion, std::int64_t hostVersion)
{
    IconSourceError error;
    error.kind = Kind::incompatibleContract;
    error.extensionVersion = extensionVersion;
    error.hostVersion = hostVersion;
    return error;
}

IconSourceError IconSourceError::decodingUnsupported(std::string kind)
{
    IconSourceError error;
    error.kind = Kind::decodingUnsupported;
    // Holds the kind that was not recognised, not a sentence; errorDescription puts it in
    // quotation marks.
    error.text = std::move(kind);
    return error;
}

// The one kind that connectWithRetry answers with another attempt.
IconSourceError IconSourceError::connectionFailed(std::string description)
{
    IconSourceError error;
    error.kind = Kind::connectionFailed;
    error.text = std::move(description);
    return error;
}

// Makes the sentence shown for an error. The text is appended as it stands, so it should read well
// after the colon: a providerFailure with "No access" gives "The icon source reported an error: No
// access".
std::string IconSourceError::errorDescription() const
{
    switch (kind) {
    case Kind::iconNotFound:
        return "The icon \u201c" + iconID.rawValue + "\u201d is no longer available from this source.";
    case Kind::network:
        return "A network error occurred: " + text;
    case Kind::providerFailure:
        return "The icon source reported an error: " + text;
    case Kind::cancelled:
        return "The request was cancelled.";
    case Kind::incompatibleContract:
        // With an extension version of 0 and a host version of 1, the sentence names v0 for the
        // source and v1 for the host.
        return "This icon source (contract v" + std::to_string(extensionVersion)
            + ") is not compatible with this version of Orvane (contract v" + std::to_string(hostVersion)
            + "). Update whichever is older.";
    case Kind::decodingUnsupported:
        return "The icon source sent data of an unknown kind (\u201c" + text
            + "\u201d). Update whichever of Orvane or the source is older.";
    case Kind::connectionFailed:
        return "The connection to the icon source failed: " + text;
    }
    // Reached only if kind holds a number outside the enumerators, as the cases above return for
    // the named ones.
    return {};
}

// The text field is written as "description" for network and connectionFailed, "message" for
// providerFailure and "unknownKind" for decodingUnsupported. fromJSON asks for the same keys, so a
// renamed key has to change in both.
OrderedJSON toJSON(const IconSourceError& error)
{
    OrderedJSON object = OrderedJSON::object();
    switch (error.kind) {
    case Kind::iconNotFound:
        object["kind"] = "iconNotFound";
        object["iconID"] = toJSON(error.iconID);
        break;
    case Kind::network:
        object["kind"] = "network";
        object["description"] = error.text;
        break;
    case Kind::providerFailure:
        object["kind"] = "providerFailure";
        object["message"] = error.text;
        break;
    case Kind::cancelled:
        object["kind"] = "cancelled";
        break;
    case Kind::incompatibleContract:
        object["kind"] = "incompatibleContract";
        object["extensionVersion"] = error.extensionVersion;
        object["hostVersion"] = error.hostVersion;
        break;
    case Kind::decodingUnsupported:
        object["kind"] = "decodingUnsupported";
        object["unknownKind"] = error.text;
        break;
    case Kind::connectionFailed:
        object["kind"] = "connectionFailed";
        object["description"] = error.text;
        break;
    }
    return object;
}

template<> IconSourceError fromJSON<IconSourceError>(const platform::JSONValue& json)
{
    std::string kind = json::requiredString(json, "kind");
    if (kind == "iconNotFound")
        return IconSourceError::iconNotFound(fromJSON<IconID>(json::required(json, "iconID")));
    if (kind == "network")
        return IconSourceError::network(json::requiredString(json, "description"));
    if (kind == "providerFailure")
        return IconSourceError::providerFailure(json::requiredString(json, "message"));
    if (kind == "cancelled")
        return IconSourceError::cancelled();
    if (kind == "incompatibleContract")
        return IconSourceError::incompatibleContract(
            json::requiredInteger(json, "extensionVersion"), json::requiredInteger(json, "hostVersion"));
    if (kind == "decodingUnsupported")
        return IconSourceError::decodingUnsupported(json::requiredString(json, "unknownKind"));
    if (kind == "connectionFailed")
        return IconSourceError::connectionFailed(json::requiredString(json, "description"));
    // An unknown kind becomes a providerFailure instead of an exception, unlike in IconRendition,
    // so an error reply with a newer kind still reaches the caller as an error. "timeout" ends up
    // as the text Unknown error kind “timeout”. Its other keys are not read, and writing the error
    // again yields "providerFailure".
    return IconSourceError::providerFailure("Unknown error kind \u201c" + kind + "\u201d");
}

} // namespace KQIconSourceContract

std::size_t std::hash<KQIconSourceContract::IconSourceError>::operator()(
    const KQIconSourceContract::IconSourceError& error) const noexcept
{
    // Mixes five fields whatever the kind. Fields the kind does not use keep their initial values
    // when a factory made the error, so they do not set apart two errors made with the same
    // arguments.
    return KQIconSourceContract::hashValues(
        static_cast<int>(error.kind), error.iconID, error.text, error.extensionVersion, error.hostVersion);
}
