// Editing a proxy in place: while its scope is open, each shown layer of the alternate the proxy
// shows stands on the canvas as an item of its own inside a container that takes the proxy's
// place, and moving one writes the proxy's override for that layer. Also hands out the palette
// rows that list those layers under the proxy.
#pragma once

#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Document/AlternateModel.h"

#include <memory>
#include <vector>

namespace OrvaneAppKit {

class ProxyScopeSync;

class ProxyScope {
public:
    explicit ProxyScope(OrvaneViewModel& viewModel);

    // The alternate a proxy shows: its own target alternate, else its target variant's primary one.
    static std::shared_ptr<OrvaneCore::AlternateModel> targetAlternate(const OrvaneCore::ProxyModel& proxy);
    // A proxy showing the very alternate that holds it is never edited in place.
    static bool isSelfTargeting(const OrvaneCore::ProxyModel& proxy);

    // Refused while another scope is open, and for a proxy that is gone, has no target or shows
    // its own alternate.
    void enter(const VariantProxyItem& item);
    // With reselect, the proxy gets its item back and is selected; without, its callers rebuild or
    // delete the proxy's item themselves.
    void exit(bool reselect);
    // Made again from the model; closed when the proxy or its target is gone.
    void refresh();
    // Closes, reselecting, when the user has left the container's editing scope.
    void exitIfLeft();
    bool isInScope(const OrvaneCore::ProxyModel& proxy) const;

    // The shown layers of what the proxy shows, topmost first; none for a proxy without target
    // or one showing its own alternate.
    std::vector<std::shared_ptr<ProxySourceLayerNode>> sourceLayers(const OrvaneCore::ProxyModel& proxy);
    // One node per pair for as long as both live.
    std::shared_ptr<ProxySourceLayerNode> sourceLayerNode(
        const OrvaneCore::ProxyModel& proxy, const OrvaneCore::LayerModel& layer);

private:
    void populate(ProxyScopeState& state, const OrvaneCore::ProxyModel& proxy,
        const OrvaneCore::AlternateModel& alternate);
    // The sync behind the view model, when it is one that serves proxy scopes.
    ProxyScopeSync* sync() const;
    void refreshOnionSkin(bool onlyWhenShowing);

    OrvaneViewModel& m_viewModel;
};

} // namespace OrvaneAppKit
