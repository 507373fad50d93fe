/*
 * Turns a reply envelope into JSON and back, writing payload and error only when they are set, so
 * an absent key reads back as an empty optional.
 */
#include "icon-source-contract/ResponseEnvelope.h"

namespace KQIconSourceContract {

OrderedJSON toJSON(const ResponseEnvelope& envelope)
{
    OrderedJSON object = OrderedJSON::object();
    object["version"] = envelope.version;
    if (envelope.payload)
        object["payload"] = json::base64(*envelope.payload);
    if (envelope.error)
        object["error"] = toJSON(*envelope.error);
    return object;
}

// Accepts an envelope with both payload and error, or with neither; telling these apart is left to
// the caller.
template<> ResponseEnvelope fromJSON<ResponseEnvelope>(const platform::JSONValue& json)
{
    ResponseEnvelope envelope;
    envelope.version = json::requiredInteger(json, "version");
    if (const platform::JSONValue* payload = json::optional(json, "payload"))
        envelope.payload = json::bytes(*payload, "payload");
    if (const platform::JSONValue* error = json::optional(json, "error"))
        envelope.error = fromJSON<IconSourceError>(*error);
    return envelope;
}

} // namespace KQIconSourceContract
