// The frame of one request: the sender's contract version, the request's identifier (used only to
// cancel it) and the call.
#pragma once

#include "icon-source-contract/ContractHash.h"
#include "icon-source-contract/ContractJSON.h"
#include "icon-source-contract/WireCall.h"

#include <cstdint>
#include <string>

namespace KQIconSourceContract {

struct RequestEnvelope {
    std::int64_t version = 0;
    std::string requestID;
    WireCall call;
    friend bool operator==(const RequestEnvelope&, const RequestEnvelope&) = default;
};

OrderedJSON toJSON(const RequestEnvelope& envelope);
template<> RequestEnvelope fromJSON<RequestEnvelope>(const platform::JSONValue& json);

} // namespace KQIconSourceContract

template<> struct std::hash<KQIconSourceContract::RequestEnvelope> {
    std::size_t operator()(const KQIconSourceContract::RequestEnvelope& envelope) const noexcept
    {
        return KQIconSourceContract::hashValues(envelope.version, envelope.requestID, envelope.call);
    }
};
