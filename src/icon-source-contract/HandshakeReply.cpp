/*
 * Converts the handshake reply to and from a JSON object, leaving the descriptor to its own
 * conversion.
 */
#include "icon-source-contract/HandshakeReply.h"

namespace KQIconSourceContract {

OrderedJSON toJSON(const HandshakeReply& reply)
{
    OrderedJSON object = OrderedJSON::object();
    object["version"] = reply.version;
    object["descriptor"] = toJSON(reply.descriptor);
    // Without a path the key is left out rather than written as null; reading looks it up as
    // optional to match.
    if (reply.extensionBundlePath)
        object["extensionBundlePath"] = *reply.extensionBundlePath;
    return object;
}

template<> HandshakeReply fromJSON<HandshakeReply>(const platform::JSONValue& json)
{
    HandshakeReply reply;
    reply.version = json::requiredInteger(json, "version");
    reply.descriptor = fromJSON<IconSourceDescriptor>(json::required(json, "descriptor"));
    reply.extensionBundlePath = json::optionalString(json, "extensionBundlePath");
    return reply;
}

} // namespace KQIconSourceContract
