// Keeps one canvas item per slash of the shown alternate in step with the slashes collection: made,
// updated, re-parented and removed one slash at a time, parked while its group has no item yet,
// and made again after a full rebuild of the canvas.
#pragma once

#include "KQCanvasModelSync/ModelSyncBinding.h"
#include "OrvaneAppKit/CanvasItems/SlashItem.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Document/SlashModel.h"
#include "platform/foundation/Cancellable.h"

#include <memory>

namespace OrvaneAppKit {

class SlashSync {
public:
    using SlashItemMap = CanvasItemRegistry::SlashItemMap;
    using Binding = KQCanvasModelSync::ModelSyncBinding<OrvaneCore::SlashModel, SlashItem>;

    explicit SlashSync(OrvaneViewModel& viewModel);

    SlashItemMap& slashItemsByID() { return m_viewModel.items().slashItemsByID(); }
    const SlashItemMap& slashItemsByID() const { return m_viewModel.items().slashItemsByID(); }
    Binding& binding();

    // Around a full rebuild: the items leave with the others and are made again for the alternate.
    void removeAll();
    void materialiseAll();

private:
    KQCanvasModelSync::SyncParent placedSyncParent(const SlashItem& item) const;
    void setContent(SlashItem& item) const;

    OrvaneViewModel& m_viewModel;
    std::shared_ptr<Binding> m_binding;
    platform::Cancellable m_subscription;
};

} // namespace OrvaneAppKit
