// The proxy being edited in place: the container that stands for it on the canvas meanwhile and
// one item per shown layer of the alternate it proxies, in that alternate's layer order.
#pragma once

#include "KQFile/ModelID.h"
#include "OrvaneAppKit/CanvasItems/ProxyScopeItem.h"
#include "OrvaneAppKit/CanvasItems/ProxySourceLayerItem.h"
#include "platform/foundation/UUID.h"

#include <memory>
#include <vector>

namespace OrvaneAppKit {

struct ProxyScopeState {
    std::shared_ptr<ProxyScopeItem> container;
    KQFile::ModelID proxyID;
    // Where the proxy's own item was, and where it comes back when the scope closes.
    platform::UUID hostContainerID;
    std::vector<std::shared_ptr<ProxySourceLayerItem>> items;

    friend bool operator==(const ProxyScopeState&, const ProxyScopeState&) = default;
};

} // namespace OrvaneAppKit

template<> struct std::hash<OrvaneAppKit::ProxyScopeState> {
    std::size_t operator()(const OrvaneAppKit::ProxyScopeState& state) const noexcept
    {
        return std::hash<const void*> {}(state.container.get());
    }
};
