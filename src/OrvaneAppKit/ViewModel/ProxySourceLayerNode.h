// A row of the layers palette under a proxy: one layer of the alternate the proxy shows. It holds
// both weakly, so a row outliving its proxy or layer answers with nothing; only the view model
// makes them, so that one pair always has one node.
#pragma once

#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Document/ProxyModel.h"

#include <memory>

namespace OrvaneAppKit {

class ProxySourceLayerNode {
    struct CreationToken { };

public:
    static std::shared_ptr<ProxySourceLayerNode> make(const std::shared_ptr<OrvaneCore::ProxyModel>& proxy,
        const std::shared_ptr<OrvaneCore::LayerModel>& layer)
    {
        return std::make_shared<ProxySourceLayerNode>(CreationToken {}, proxy, layer);
    }
    ProxySourceLayerNode(CreationToken, const std::shared_ptr<OrvaneCore::ProxyModel>& proxy,
        const std::shared_ptr<OrvaneCore::LayerModel>& layer)
        : m_proxy(proxy)
        , m_layer(layer)
    {
    }

    std::shared_ptr<OrvaneCore::ProxyModel> proxy() const { return m_proxy.lock(); }
    std::shared_ptr<OrvaneCore::LayerModel> layer() const { return m_layer.lock(); }

private:
    std::weak_ptr<OrvaneCore::ProxyModel> m_proxy;
    std::weak_ptr<OrvaneCore::LayerModel> m_layer;
};

} // namespace OrvaneAppKit
