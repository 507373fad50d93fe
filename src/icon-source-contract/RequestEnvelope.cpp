/*
 * Turns a request envelope into a JSON object with the keys version, requestID and call, and back;
 * both directions must use the same keys, and WireCall's own conversion handles the nested call.
 */
#include "icon-source-contract/RequestEnvelope.h"

namespace KQIconSourceContract {

OrderedJSON toJSON(const RequestEnvelope& envelope)
{
    OrderedJSON object = OrderedJSON::object();
    object["version"] = envelope.version;
    object["requestID"] = envelope.requestID;
    object["call"] = toJSON(envelope.call);
    return object;
}

template<> RequestEnvelope fromJSON<RequestEnvelope>(const platform::JSONValue& json)
{
    RequestEnvelope envelope;
    envelope.version = json::requiredInteger(json, "version");
    envelope.requestID = json::requiredString(json, "requestID");
    envelope.call = fromJSON<WireCall>(json::required(json, "call"));
    return envelope;
}

} // namespace KQIconSourceContract
