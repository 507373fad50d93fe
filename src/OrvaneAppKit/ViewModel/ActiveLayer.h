// The layer new objects go into and layer-scoped commands act on: made when a document has none,
// changed by the user, and following the canvas selection when the selection leaves it. Announced
// with activeLayerDidChange. Editor state only, never stored in the document.
#pragma once

#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Document/LayerModel.h"

#include <memory>

namespace OrvaneAppKit {

class ActiveLayer {
public:
    explicit ActiveLayer(OrvaneViewModel& viewModel)
        : m_viewModel(viewModel)
    {
    }

    // The active layer, making a primary variant, its alternate and a first layer when missing.
    // Opens no change group and posts nothing.
    std::shared_ptr<OrvaneCore::LayerModel> ensureActiveLayer();
    // Posted every time, also when the layer was already active.
    void setActiveLayer(const OrvaneCore::LayerModel& layer);
    // Leaves selected only the items on the layer.
    void narrowSelection(const OrvaneCore::LayerModel& layer);
    // After a selection change: a selection that touches none of the active layer moves it to the
    // layer of the first selected item.
    void followSelectionLayer();

private:
    void post() const;

    OrvaneViewModel& m_viewModel;
};

} // namespace OrvaneAppKit
