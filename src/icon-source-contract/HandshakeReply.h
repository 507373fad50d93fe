// The result of the handshake call: the extension's contract version, its descriptor and the path
// of its bundle.
#pragma once

#include "icon-source-contract/ContractHash.h"
#include "icon-source-contract/ContractJSON.h"
#include "icon-source-contract/IconSourceDescriptor.h"

#include <cstdint>
#include <optional>
#include <string>

namespace KQIconSourceContract {

struct HandshakeReply {
    std::int64_t version = 0;
    IconSourceDescriptor descriptor;
    std::optional<std::string> extensionBundlePath;
    friend bool operator==(const HandshakeReply&, const HandshakeReply&) = default;
};

OrderedJSON toJSON(const HandshakeReply& reply);
template<> HandshakeReply fromJSON<HandshakeReply>(const platform::JSONValue& json);

} // namespace KQIconSourceContract

template<> struct std::hash<KQIconSourceContract::HandshakeReply> {
    std::size_t operator()(const KQIconSourceContract::HandshakeReply& reply) const noexcept
    {
        return KQIconSourceContract::hashValues(reply.version, reply.descriptor, reply.extensionBundlePath);
    }
};
