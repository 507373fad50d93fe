// Keeps one canvas item per proxy of the shown alternate in step with the proxies collection and
// with what each proxy shows: a change anywhere in an alternate recompiles only the proxy items
// (and the proxy being edited in place) that reach that alternate. Closes the in-place editing of
// a proxy when the proxy goes away or the user leaves its scope.
#pragma once

#include "KQCanvasModelSync/ModelSyncBinding.h"
#include "KQFile/ModelCollectionChange.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Document/ProxyModel.h"
#include "platform/foundation/Cancellable.h"

#include <memory>
#include <unordered_set>
#include <vector>

namespace OrvaneAppKit {

class ProxySync {
public:
    using Binding = KQCanvasModelSync::ModelSyncBinding<OrvaneCore::ProxyModel, VariantProxyItem>;
    using AlternateIDs = std::unordered_set<KQFile::ModelID>;

    explicit ProxySync(OrvaneViewModel& viewModel);

    Binding& binding();

    // The alternates of the layers that hold the changed objects, a batch's nested changes
    // included; objects outside any alternate add nothing.
    template<class Model>
    static void collectAlternates(const KQFile::ModelCollectionChange<Model>& change, AlternateIDs& into)
    {
        if (change.kind == KQFile::ModelCollectionChange<Model>::Kind::group) {
            for (const auto& nested : change.changes)
                collectAlternates(nested, into);
            return;
        }
        if (!change.object)
            return;
        if (const auto layer = change.object->owningLayer(); layer && layer->alternateID())
            into.insert(*layer->alternateID());
    }

    // Recompiles the proxy items that show one of the alternates, and the proxy being edited in
    // place when what it shows reaches one of them.
    void refreshDependentProxies(const AlternateIDs& alternates);

    // Around a full rebuild: the in-place editing closes, the items leave with the others and are
    // made again for the alternate.
    void removeAll();
    void materialiseAll();

private:
    void syncProxyChange(const KQFile::ModelCollectionChange<OrvaneCore::ProxyModel>& change);
    bool isSyncCandidate(const OrvaneCore::ProxyModel& proxy) const;
    KQCanvasModelSync::SyncParent placedSyncParent(const VariantProxyItem& item) const;
    void setContent(VariantProxyItem& item) const;

    OrvaneViewModel& m_viewModel;
    std::shared_ptr<Binding> m_binding;
    std::vector<platform::Cancellable> m_subscriptions;
};

} // namespace OrvaneAppKit
