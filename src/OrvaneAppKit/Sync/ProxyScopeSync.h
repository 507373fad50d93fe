// What the in-place editing of a proxy asks of the model sync behind the view model: the proxy's
// own canvas item made again when its scope closes, and the onion skin whose ghosts follow the
// scope's items.
#pragma once

#include "OrvaneCore/Document/ProxyModel.h"

namespace OrvaneAppKit {

class OnionSkin;

class ProxyScopeSync {
public:
    virtual ~ProxyScopeSync() = default;
    // Binds a canvas item to the proxy again, as the proxies sync would for a new proxy.
    virtual void materialiseProxyItem(const OrvaneCore::ProxyModel& proxy) = 0;
    // None when the sync keeps no onion skin.
    virtual OnionSkin* onionSkin() const = 0;
};

} // namespace OrvaneAppKit
