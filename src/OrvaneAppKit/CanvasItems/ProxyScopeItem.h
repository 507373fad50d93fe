// The container that stands for a proxy while the proxy is edited in place; the source layers of
// the proxied alternate are its children and it is the engine's editing scope meanwhile.
#pragma once

#include "KQCanvasCore/Layout/ContainerItem.h"
#include "KQFile/ModelID.h"

namespace OrvaneAppKit {

class ProxyScopeItem final : public KQCanvasCore::BaseContainerItem {
public:
    ProxyScopeItem(KQFile::ModelID proxyID, platform::UUID parentContainerID)
        : BaseContainerItem(platform::UUID::random(), parentContainerID)
        , m_proxyID(std::move(proxyID))
    {
    }

    const KQFile::ModelID& proxyID() const { return m_proxyID; }

private:
    KQFile::ModelID m_proxyID;
};

} // namespace OrvaneAppKit
