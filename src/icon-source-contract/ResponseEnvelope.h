// The frame of one reply: the result's own JSON document as bytes on success, the error on failure.
#pragma once

#include "icon-source-contract/ContractHash.h"
#include "icon-source-contract/ContractJSON.h"
#include "icon-source-contract/IconSourceError.h"

#include "platform/foundation/Data.h"

#include <cstdint>
#include <optional>

namespace KQIconSourceContract {

// The server fills exactly one of payload and error, though the type itself does not enforce it.
struct ResponseEnvelope {
    std::int64_t version = 0;
    // A complete JSON document of its own, such as an encoded HandshakeReply, which the envelope's
    // JSON carries as base64 text.
    std::optional<platform::Data> payload;
    std::optional<IconSourceError> error;
    friend bool operator==(const ResponseEnvelope&, const ResponseEnvelope&) = default;
};

OrderedJSON toJSON(const ResponseEnvelope& envelope);
template<> ResponseEnvelope fromJSON<ResponseEnvelope>(const platform::JSONValue& json);

} // namespace KQIconSourceContract

template<> struct std::hash<KQIconSourceContract::ResponseEnvelope> {
    std::size_t operator()(const KQIconSourceContract::ResponseEnvelope& envelope) const noexcept
    {
        // An absent payload adds 0 to the hash, so equal envelopes hash equal whether or not they
        // carry a result.
        std::size_t seed = KQIconSourceContract::hashValues(envelope.version, envelope.error);
        KQIconSourceContract::hashCombine(
            seed, envelope.payload ? KQIconSourceContract::hashBytes(*envelope.payload) : 0);
        return seed;
    }
};
